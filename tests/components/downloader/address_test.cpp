#include "components/downloader/update_address.h"
#include "downloader_fixture.h"

namespace zrl::downloader {
namespace {

using testing::Contains;
using testing::Field;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using AddressTest = test::DownloaderTest;

TEST(UpdateAddressTest, FilesLieBelowAndPeopleSeeNoSecrets) {
  const struct {
    const char* address;
    const char* file;
    const char* shown;
  } cases[] = {
      {"http://host/lists", "http://host/lists/f.txt", "http://host/lists"},
      {" HTTP://host:8080/lists/ \n", "http://host:8080/lists/f.txt", "http://host:8080/lists/"},
      {"https://host", "https://host/f.txt", "https://host/"},
      {"https://me:pass@host/a b" /* refused */, nullptr, nullptr},
      {"https://me:pass@host/a?key=pass#top", "https://me:pass@host/a/f.txt?key=pass", "https://host/a"},
      {"http://[::1]:81/x", "http://[::1]:81/x/f.txt", "http://[::1]:81/x"},
  };
  for (const auto& [address, file, shown] : cases) {
    if (file == nullptr) {
      EXPECT_THROW(UpdateAddress{address}, Error) << address;
      continue;
    }
    const UpdateAddress parsed(address);
    EXPECT_EQ(parsed.of("f.txt"), file);
    EXPECT_EQ(parsed.shown(), shown);
  }
}

TEST_F(AddressTest, AnAddressThatIsNoneOfHttpIsAnErrorThatDoesNotRepeatIt) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "no update server is named"},
      {" \t", "no update server is named"},
      {"host/secret", "neither http:// nor https://"},
      {"ftp://host/secret", "neither http:// nor https://"},
      {"file:///etc/secret", "neither http:// nor https://"},
      {"http://", "not valid"},
      {"http://me:secret@ho st/", "not valid"},
      {"http://host:99999999/secret", "not valid"},
      {std::string("http://host/secret\0/x", 21), "not valid"},
      {"http://host/secret\r\nX: y", "not valid"},
  };
  for (const auto& [text, reason] : cases) {
    address = text;
    EXPECT_THAT(update(), testing::AllOf(StartsWith("error: "), HasSubstr(reason), Not(HasSubstr("secret"))))
        << text;
  }
  EXPECT_EQ(server.requests().size(), 0u);
}

TEST_F(AddressTest, CredentialsGoToTheServerAndNowhereElse) {
  test::FakeUpdateServer other;
  other.publish("/moved", "moved\n");
  server.publish("/lists/addblack.txt?key=secret", "a\n");
  server.redirect("/lists/delblack.txt?key=secret", other.address() + "/moved");
  server.answer_bytes("/lists/addextension?key=secret",
                      "HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
  address = server.address() + "/lists?key=secret";
  address.insert(7, "me:secret@");
  const std::string status = update();
  EXPECT_THAT(status, StartsWith("2 of 3 list files fetched from " + server.address() + "/lists\n"));
  EXPECT_THAT(status + failures(), Not(HasSubstr("secret")));
  EXPECT_THAT(server.requests(),
              testing::Each(Field(&test::HttpRequest::head, HasSubstr("Authorization: Basic"))));
  ASSERT_EQ(other.requests().size(), 1u);
  EXPECT_THAT(other.requests()[0].head, Not(HasSubstr("Authorization")));
}

}  // namespace
}  // namespace zrl::downloader
