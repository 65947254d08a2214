// What an action writes: one transaction, which nothing waits in, and what is told if it fails.
#include <csignal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "core/contracts/name_lookup.h"
#include "core/text_file.h"
#include "pages/lists/domain_page.h"
#include "pages/settings/general_page.h"
#include "support/shown_page.h"

namespace zrl {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Whether the entry is in the list of the table.
template <typename Test>
bool has(Test& test, Literal table, const std::string& entry) {
  const auto rows = test.rows(table, "entry");
  return std::find(rows.begin(), rows.end(), entry) != rows.end();
}

// While it lives, no file of this process grows beyond the size: a disk that is full.
class FullDisk {
 public:
  explicit FullDisk(std::uintmax_t size) {
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit full{size, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
};

class DomainMoveTest : public testing::Test, public test::ShownPage<DomainPage> {
 protected:
  std::uintmax_t log_size() const { return std::filesystem::file_size(folder.path() / "proxy.db-wal"); }
};

// The levels reach from a disk that takes nothing to one that takes the whole action.
TEST_F(DomainMoveTest, ADomainIsInExactlyOneListHoweverFullTheDiskIs) {
  int lost = 0;
  bool moved = false;
  for (int level = 0; !moved; ++level) {
    ASSERT_LT(level, 60);
    const std::string domain = "spam" + std::to_string(level) + ".example";
    insert("whitelist", "entry", {domain});
    DomainPage& page = shown();
    page.Text1.user_type(domain);
    {
      const FullDisk full(log_size() + static_cast<std::uintmax_t>(level) * 1500);
      page.Command3.user_click();
    }
    moved = has(*this, "blacklist", domain);
    EXPECT_NE(has(*this, "whitelist", domain), moved) << level;
    const std::vector<std::string> record = activity();
    const std::string insertion = "INSERT INTO blacklist (entry) VALUES ('" + domain + "')";
    EXPECT_THAT(record, Contains((moved ? "" : "failed: ") + insertion)) << level;
    const std::string removal = "DELETE FROM whitelist where entry='" + domain + "'";
    EXPECT_THAT(record, Contains((moved ? "" : "failed: ") + removal)) << level;
    EXPECT_EQ(page.List1.items().find(domain) == page.List1.items().size(), moved) << level;
    lost += moved ? 0 : 1;
  }
  EXPECT_GT(lost, 3);
}

TEST_F(DomainMoveTest, AStatementThatFailsByItselfIsSkippedAndTheOthersStay) {
  execute("CREATE TRIGGER no_deletion BEFORE DELETE ON whitelist BEGIN SELECT raise(ABORT, 'no'); END");
  insert("whitelist", "entry", {"spam.example"});
  DomainPage& page = shown();
  page.Text1.user_type("spam.example");
  page.Command3.user_click();
  EXPECT_TRUE(has(*this, "blacklist", "spam.example"));
  EXPECT_TRUE(has(*this, "whitelist", "spam.example"));
  EXPECT_THAT(activity(), Contains("failed: DELETE FROM whitelist where entry='spam.example'"));
}

// Each statement would wait for the lock otherwise.
TEST_F(DomainMoveTest, AnActionThatCannotLockTheDatabaseWaitsOnceAndChangesNothing) {
  insert("whitelist", "entry", {"spam.example"});
  DomainPage& page = shown();
  page.Text1.user_type("spam.example");
  const auto other = console.components().create<Database>();
  const ConnectionHandle locking = other->open_database("sqlite:proxy.db");
  locking->begin_transaction();
  locking->execute(Statement("DELETE FROM words"));
  console.begin_action();
  page.execute(delete_from(list::white_domains, "spam.example"));
  page.execute(insert_into(list::black_domains, "spam.example"));
  console.end_action();
  locking->roll_back();
  EXPECT_THAT(rows("whitelist", "entry"), ElementsAre("spam.example"));
  EXPECT_THAT(rows("blacklist", "entry"), IsEmpty());
  const ActivityRecord& record = console.activity();
  ASSERT_EQ(record.total(), 2u);
  EXPECT_THAT(std::string(record[0].error), HasSubstr("locked"));
  EXPECT_THAT(std::string(record[1].error), HasSubstr("not run: "));
}

// A page whose button does what a test wants.
class ActingPage : public Page {
 public:
  explicit ActingPage(Console& console) : Page(console, "acting", "Acting") {
    Command1.on_click = [this] { act(); };
    Command2.on_click = [this] { execute(insert_into("words", "entry", "nested")); };
    bind_switches({{Check1, "check"}});
  }
  using Page::busy;
  using Page::process_events;

  Button Command1{*this, "Command1", "Act"};
  Button Command2{*this, "Command2", "Nested"};
  CheckBox Check1{*this, "Check1", "Check", ""};
  std::function<void()> act;

 private:
  void load() override { load_switches(); }
};

class ActionWritesTest : public testing::Test, public test::ShownPage<ActingPage> {
 protected:
  int words() { return static_cast<int>(rows("words", "entry").size()); }
  // Runs the action in a click of the page, `before` its first wait.
  void click(ActingPage& page, std::function<void()> action) {
    page.act = std::move(action);
    page.Command1.user_click();
  }
};

TEST_F(ActionWritesTest, NothingWaitsInATransaction) {
  ActingPage& page = shown();
  std::ofstream(folder.path() / "in.txt") << "imported\n";
  const std::string file = (folder.path() / "in.txt").string();
  const std::function<void()> waits[] = {
      [&] { page.process_events(); },
      [&] { console.wait(std::chrono::milliseconds(1)); },
      [&] { console.host().message_box({"title", "text"}); },
      [&] { console.host().show_progress({"text", 1, 2}); },
      [&] { console.host().offer_file(file); },
      [&] { console.names(); },
      [&] { page.component_step("any", [] {}); },
      [&] { page.import_file(list::body_keywords, file); },
      [&] { page.lcase_table(list::body_keywords); },
      [&] { write_text_file(console, folder.path().string(), "out.txt", "text"); },
      [&] {
        page.begin_transaction();
        page.roll_back();
      },
      [&] { page.rows("words", "entry"); },
      [&] { page.open("SELECT * FROM words", Connection::Access::read_only); },
  };
  for (std::size_t i = 0; i < std::size(waits); ++i) {
    execute("DELETE FROM words");
    int before = -1;
    int after = -1;
    click(page, [&] {
      page.execute(insert_into("words", "entry", "written"));
      before = words();
      waits[i]();
      after = words();
      page.execute(insert_into("words", "entry", "again"));
    });
    EXPECT_EQ(before, 0) << i;
    EXPECT_GE(after, 1) << i;
    EXPECT_EQ(words(), after + 1) << i;
  }
}

TEST_F(ActionWritesTest, WhatRunsWhileAnActionWaitsIsCommittedByItself) {
  ActingPage& page = shown();
  int seen = 0;
  host.on_process_events = [&] {
    page.Command2.user_click();
    seen = words();
  };
  click(page, [&] {
    page.execute(insert_into("words", "entry", "outer"));
    page.process_events();
  });
  EXPECT_EQ(seen, 2);
  host.on_process_events = {};
  // An event that code raises belongs to the action.
  click(page, [&] {
    page.execute(insert_into("words", "entry", "outer"));
    page.Command2.user_click();
    seen = words();
  });
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(words(), 4);
}

TEST_F(ActionWritesTest, AFlagThatWasClearedBeforeTheCommitIsSetAgain) {
  ActingPage& page = shown();
  const std::string path = console.settings().path_of("reloadblack");
  click(page, [&] {
    page.raise_flag("reloadblack");
    page.execute(insert_into("words", "entry", "written"));
    console.components().create<Registry>()->write_dword(path, 0);  // the proxy, which reads the old lists
  });
  EXPECT_EQ(registry("reloadblack"), "1");
  EXPECT_THAT(activity(), ElementsAre(path + "=1", "INSERT INTO words (entry) VALUES ('written')"));
  click(page, [&] { console.components().create<Registry>()->write_dword(path, 0); });
  EXPECT_EQ(registry("reloadblack"), "0");
}

TEST_F(ActionWritesTest, WritesOfARecordSetAreNotedAndPartOfTheTransaction) {
  insert("words", "entry", {"one", "two"});
  ActingPage& page = shown();
  int seen = 0;
  click(page, [&] {
    const auto set = page.open("SELECT * FROM words", Connection::Access::updatable);
    page.write_row("change", [&] {
      set->set_text("entry", "changed");
      set->update();
    });
    set->move_next();
    page.write_row("delete", [&] { set->delete_current(); });
    seen = words();
  });
  EXPECT_EQ(seen, 2);
  EXPECT_THAT(rows("words", "entry"), ElementsAre("changed"));
  EXPECT_THAT(activity(), ElementsAre("change", "delete"));
}

TEST_F(ActionWritesTest, ASwitchThatWasNotStoredShowsTheStoredValueAgain) {
  ActingPage& page = shown();
  execute(
      "CREATE TRIGGER no_option BEFORE INSERT ON konf WHEN new.ID='check' BEGIN SELECT raise(ABORT, 'no'); "
      "END");
  page.Check1.user_click();
  EXPECT_FALSE(page.Check1.checked());
  EXPECT_THAT(activity(), ElementsAre("failed: set_option check=1"));
  execute("DROP TRIGGER no_option");
  {
    const FullDisk full(4096);
    page.Check1.user_click();
  }
  EXPECT_FALSE(page.Check1.checked());
  page.Check1.user_click();
  EXPECT_TRUE(page.Check1.checked());
  EXPECT_EQ(option("check"), "1");
}

// Also where the page has a click of its own, which writes several options.
TEST_F(ActionWritesTest, ASwitchOfSeveralOptionsShowsTheStoredValueAgain) {
  set_option("checkmx", 0);
  set_option("checksmtpmx", 0);
  GeneralPage page(console);
  page.initialise();
  {
    const FullDisk full(4096);
    page.mx.user_click();
    page.autoimport.user_click();
  }
  EXPECT_FALSE(page.mx.checked());
  EXPECT_EQ(option("checkmx"), "0");
  EXPECT_EQ(page.autoimport.checked(), option("autoimport") != "0");
}

TEST_F(ActionWritesTest, ExpectedFailuresDoNotCount) {
  ActingPage& page = shown();
  const std::uint64_t before = console.activity().failures();
  page.execute("DELETE * FROM words", DatabaseClient::Failure::expected);
  page.ordered_rows("missing", "name", Literal("x=1"), "prio", DatabaseClient::Failure::expected);
  const ActivityRecord& record = console.activity();
  EXPECT_EQ(record.failures(), before);
  EXPECT_THAT(activity(),
              ElementsAre("failed: DELETE * FROM words", "failed: get_db_array_ordered missing name"));
  EXPECT_TRUE(record[0].expected);
  const FullDisk full(4096);
  page.execute("DELETE FROM words where entry='none'", DatabaseClient::Failure::expected);
  page.execute("INSERT INTO words (entry) VALUES ('x')", DatabaseClient::Failure::expected);
  EXPECT_EQ(record.failures(), before + 1);
}

TEST_F(ActionWritesTest, AConnectionStringWithAPasswordIsNeverRepeated) {
  const std::string path = console.settings().data_provider_path();
  console.settings().regwrite_string(path, "postgresql://zrl:s3cret@db.example/zrl");
  ActingPage& page = shown();
  console.settings().regwrite_string(path, "host=db.example password=s3cret");
  page.initialise();
  ASSERT_EQ(host.boxes.size(), 2u);
  for (const MessageBox& box : host.boxes) {
    EXPECT_THAT(box.text, HasSubstr("not a connection string"));
    EXPECT_THAT(box.text, testing::Not(HasSubstr("s3cret")));
  }
  const ActivityRecord& record = console.activity();
  for (std::uint64_t i = record.first(); i < record.total(); ++i) {
    EXPECT_THAT(std::string(record[i].text) + std::string(record[i].error),
                testing::Not(HasSubstr("s3cret")));
  }
}

}  // namespace
}  // namespace zrl
