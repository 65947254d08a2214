#include "components/block_lists/uri_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zrl::block_lists {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::size_t many = 100;

// The names in a text, with blanks between them.
std::string names_in(std::string_view text) {
  std::string result;
  for (const std::string& name : find_names(text, many).names) {
    result.append(result.empty() ? "" : " ").append(name);
  }
  return result;
}

struct Case {
  const char* text;
  const char* names;
};

void expect_names(std::initializer_list<Case> cases) {
  for (const Case& one : cases) EXPECT_EQ(names_in(one.text), one.names) << one.text;
}

TEST(UriFinderTest, FindsTheHostOfAUriHoweverItIsWritten) {
  expect_names({
      {"http://spam.test", "spam.test"},
      {"see HTTPS://WWW.Spam.Test:8080/Path?x=1#y now", "spam.test"},
      {"ftp://user:password@files.spam.test/", "spam.test"},
      {"http://www.bank.test@spam.test/", "spam.test"},
      {"http://p@ss:w@rd@spam.test", "spam.test"},
      {"hxxp://spam.test/", "spam.test"},
      {"clickhttp:\\\\spam.test\\x", "spam.test"},
      {"http:////spam.test/", "spam.test"},
      {"http://spam.test./", "spam.test"},
      {"http://spam.html/", "spam.html"},
      {"http://http://spam.test", ""},
      {"http:///", ""},
      {"http://", ""},
      {"http://localhost/ http://-/ http://@/ http://:80/ http://[2001:db8::1]/", ""},
      {"http://one.test,http://two.test;https://three.test", "one.test two.test three.test"},
      {"http%3A%2F%2Fspam%2etest%2Fpath", "spam.test"},
      {"http&#58;&#x2F;&#x2f;sp&#97;m&#0046test&#47;", "spam.test"},
      {"100% &amp; 5%2 &#; &#x; &#99999999999999; %zz &", ""},
      {"http://track.test/?u=http%3A%2F%2Fspam.test%2F", "track.test spam.test"},
      {"http://xn--bcher-kva.test/", "xn--bcher-kva.test"},
      {"http://spam.xn--p1ai/", "spam.xn--p1ai"},
      {"http://b\xC3\xBC"
       "cher.test/ \xC3\xBC"
       "cher.test",
       ""},
      {"\xE8\xAE\xBFwww.spam.test\xE5\x90\xA7", "spam.test"},
  });
}

TEST(UriFinderTest, FindsAddressesInTheFormsThatBrowsersTake) {
  expect_names({
      {"http://192.0.2.1/", "192.0.2.1"},
      {"http://3221225985/", "192.0.2.1"},
      {"http://0xC0000201/", "192.0.2.1"},
      {"http://0300.0.0x2.01/", "192.0.2.1"},
      {"http://192.513/", "192.0.2.1"},
      {"http://192.0.513/", "192.0.2.1"},
      {"http://4294967296/ http://256.1.1.1/ http://1.2.3.4.5/ http://192.16777216/ http://0x/", ""},
      {"http://09.1.1.1/ 09.1.1.1", ""},
      {"the relay 192.0.2.1, version 1.2 of 3221225985", "192.0.2.1"},
  });
}

TEST(UriFinderTest, FindsHostNamesThatStandFree) {
  expect_names({
      {"<p>Visit <b>www.spam.test</b>!</p>", "spam.test"},
      {"(shop.spam.test), \"other.test\".", "spam.test other.test"},
      {"Go to spam.test... or -other.test-", "spam.test other.test"},
      {"one.test...two.test", "one.test two.test"},
      {"john.smith@spam.test", "spam.test"},
      {"<img src=//cdn.spam.test/x.png>", "spam.test"},
      {"spam.test/index.asp?page=a.b.test", "spam.test"},
      {"http://spam.test/path/file.ext/more.info?x=y.test", "spam.test"},
      {"http://spam.test/www.other.test", "spam.test other.test"},
      {"/usr/lib/libc.so C:\\dir\\file.ext readme.txt INDEX.HTML", ""},
      {"e.g. 3.14 v1.2 a..b .test test. . .. -", ""},
      {"spam.t3st _x.test a_.-b.test", "x.test"},
  });
}

TEST(UriFinderTest, ReducesToTheRegisteredDomain) {
  expect_names({
      {"http://a.b.c.spam.test/ http://d.spam.test", "spam.test"},
      {"http://www.shop.co.uk http://shop.com.au http://x.shop.co.jp", "shop.co.uk shop.com.au shop.co.jp"},
      {"http://www.shop.uk http://a.co.com http://b.co.de", "shop.uk co.com co.de"},
      {"http://co.uk/ http://.co.uk/", ""},
      {"http://shop.com.aa/ http://shop.com.zz http://x.shop.co.zw", "com.aa com.zz shop.co.zw"},
      {"http://x.shop.msk.ru http://msk.ru http://x.shop.ac.bw http://x.shop.sch.uk",
       "shop.msk.ru shop.ac.bw shop.sch.uk"},
      {"http://x.a.gov.zw http://x.city.kawasaki.jp http://y.x.b.kawasaki.jp",
       "a.gov.zw city.kawasaki.jp x.b.kawasaki.jp"},
      {"http://a.b.blogspot.com http://1.2.3.4.5.6.7.8.9.shop.net.ua", "blogspot.com shop.net.ua"},
  });
}

TEST(UriFinderTest, LinksGoFirstAndTheNumberIsBounded) {
  const FoundNames found = find_names("free.test other.test http://link.test free.test www.x.test", 3);
  EXPECT_THAT(found.names, ElementsAre("link.test", "x.test", "free.test"));
  EXPECT_FALSE(found.complete);
  EXPECT_TRUE(find_names("http://a.test http://b.test http://A.test", 2).complete);
  EXPECT_THAT(find_names("http://a.test", 0).names, IsEmpty());
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "free" + std::to_string(i) + ".test ";
  EXPECT_EQ(find_names(text + "http://spam.test", 10).names.front(), "spam.test");
}

// Texts that tempt a finder to look at the same bytes again and again. One that does so takes hours.
TEST(UriFinderTest, TakesMegabytesOfAnything) {
  constexpr int times = 200'000;
  for (const char* part : {"a.", "a", ".", "http://", "://", "//", "@", "a@", "x:,", "http:", "%", "&#",
                           "www.", "http://a.b@", "-a.b", "&#00000000"}) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    EXPECT_LE(find_names(text, many).names.size(), 1U) << part;
  }
}

}  // namespace
}  // namespace zrl::block_lists
