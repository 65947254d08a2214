#include "core/text/secrets.h"

#include <gtest/gtest.h>

namespace zrl {
namespace {

TEST(WithoutSecrets, HidesThePasswordsOfConnectionStringsAndNothingElse) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"postgresql://zrl:s3cret@db.example/zrl", "postgresql://zrl:********@db.example/zrl"},
      {"postgresql://zrl:p%40ss@db.example:5432/zrl", "postgresql://zrl:********@db.example:5432/zrl"},
      {"postgresql://zrl:p@ss@db.example/zrl", "postgresql://zrl:********@db.example/zrl"},
      {"postgresql://zrl:p/a?s#s@db.example/zrl", "postgresql://zrl:********@db.example/zrl"},
      {"postgresql://zrl:two words@db.example/zrl", "postgresql://zrl:********@db.example/zrl"},
      {"postgresql://:s3cret@/zrl", "postgresql://:********@/zrl"},
      {"postgresql://zrl:12/34@db.example/zrl", "postgresql://zrl:********@db.example/zrl"},
      {"postgresql://db.example/zrl?user=u&password=s3cret&x=1",
       "postgresql://db.example/zrl?user=u&password=********&x=1"},
      {"postgresql://db.example/zrl?p%61ssword=s3%26cret&x=1",
       "postgresql://db.example/zrl?p%61ssword=********&x=1"},
      {"host=h user=u password=s3cret dbname=zrl", "host=h user=u password=******** dbname=zrl"},
      {"host=h PASSWORD = 's3 cr\\'et' dbname=zrl", "host=h PASSWORD = ******** dbname=zrl"},
      {"password=two words", "password=********"},
      {"Driver={x};Pwd={a;b};Uid=u", "Driver={x};Pwd=********;Uid=u"},
      {"sslpassword=a;passfile=b;token=c", "sslpassword=********;passfile=b;token=********"},
      {"14: not a connection string of this database: postgresql://u:p@h/d\nnext line",
       "14: not a connection string of this database: postgresql://u:********@h/d\nnext line"},
      {"AccountKey=c2VjcmV0==;SharedAccessKey=s3cret;keywords=free",
       "AccountKey=********;SharedAccessKey=********;keywords=free"},
      {"Provider=Jet;Data Source=x.mdb", "Provider=Jet;Data Source=x.mdb"},
      {"sqlite:C:\\data\\zrl.db", "sqlite:C:\\data\\zrl.db"},
      {"http://lists.example:8080/a/b", "http://lists.example:8080/a/b"},
      {"bob@example.com", "bob@example.com"},
      {"password=", "password="},
      {"compass = north", "compass = ********"},  // in doubt too much
      {"=", "="},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(without_secrets(text), shown) << text;
}

}  // namespace
}  // namespace zrl
