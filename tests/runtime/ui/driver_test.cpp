// The driver fails on what it did not expect and on what was expected but never came; file
// dialogs check the chosen name against the filter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/file_dialog.h"
#include "runtime/ui/window_registry.h"
#include "tests/runtime/ui/ui_fixture.h"

using namespace rt::ui;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Gives the driver three things to answer: a message box, a modal window and an open-file dialog.
// What the script got back is kept in answer and file, so that a test can check the script's side
// as well as the driver's.
class w_t_asker : public Window {
  public:
    explicit w_t_asker(Session& s) : Window(s) {
        cb_ask.clicked = [this] {
            // The trailing 2 is the default button, which an expectation may check as
            // default_button. It differs from the 1 that an unexpected box returns, so the two
            // cannot be confused.
            answer = session().message_box("系统提示信息", "希望存储所做的更新吗?",
                                           Icon::Exclamation, Buttons::YesNo, 2);
        };
        cb_dialog.clicked = [this] { session().open("w_t_modal"); };
        cb_file.clicked = [this] {
            // A cancelled dialog gives an empty result, so it is tested before path is read.
            auto f =
                session().ui().open_file({.title = "选择文件",
                                          .default_extension = "ZIP",
                                          .filter = "压缩文件(*.ZIP),*.ZIP,ARJ 文件(*.ARJ),*.ARJ"});
            file = f ? f->path : "cancelled";
        };
    }
    CommandButton cb_ask{*this, "cb_ask"};
    CommandButton cb_dialog{*this, "cb_dialog"};
    CommandButton cb_file{*this, "cb_file"};
    int answer = 0;
    std::string file;
};
RT_WINDOW(w_t_asker);

class w_t_modal : public Window {
  public:
    explicit w_t_modal(Session& s) : Window(s) {
        // Being a response window makes it modal: the driver has to deal with it before the click
        // that opened it can finish.
        kind(WindowKind::Response);
        cb_1.clicked = [this] { close(); };
    }
    CommandButton cb_1{*this, "cb_1"};
};
RT_WINDOW(w_t_modal);

class DriverTest : public uitest::UiTest {
  protected:
    w_t_asker& asker() {
        s.open("w_t_asker");
        return *s.find<w_t_asker>("w_t_asker");
    }
    // Takes the failures collected so far, so that TearDown does not report them.
    std::vector<std::string> take_failures() { return std::exchange(failures, {}); }
};

TEST_F(DriverTest, ExpectedBoxIsAnswered) {
    auto& w = asker();
    // The answer field is what message_box returns to the script; the other fields are compared
    // with the box shown.
    d.expect_box({.title = "系统提示信息",
                  .text = "希望存储所做的更新吗?",
                  .icon = Icon::Exclamation,
                  .buttons = Buttons::YesNo,
                  .answer = 2,
                  .default_button = 2});
    d.click("cb_ask");
    EXPECT_EQ(w.answer, 2);
}

TEST_F(DriverTest, FailsOnUnexpectedOrDifferentBox) {
    auto& w = asker();
    // Nothing is expected yet, so the box is reported, but the script still gets an answer and
    // runs on: 1, not its default button 2.
    d.click("cb_ask");
    EXPECT_EQ(w.answer, 1);
    // Differs from the box shown in its icon, Question against Exclamation, which is enough for a
    // failure.
    d.expect_box({"系统提示信息", "希望存储所做的更新吗?", Icon::Question, Buttons::YesNo});
    d.click("cb_ask");
    auto f = take_failures();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_THAT(f[0], HasSubstr("unexpected message box"));
    EXPECT_THAT(f[1], HasSubstr("expected [系统提示信息] \"希望存储所做的更新吗?\" Question"));
    EXPECT_THAT(f[1], HasSubstr("shown [系统提示信息] \"希望存储所做的更新吗?\" Exclamation"));
}

TEST_F(DriverTest, FailsOnExpectationsLeftOver) {
    d.expect_box({"提示信息", "您必须输入原口令！"});
    d.expect_window("w_t_modal", [](Window&) {});
    d.expect_script_error("超出范围");
    d.expect_folder("/tmp");
    // TearDown calls finish() again, so this call must also use up the leftovers; otherwise they
    // would be reported a second time and fail the test.
    EXPECT_FALSE(d.finish());
    EXPECT_THAT(take_failures(), ElementsAre(HasSubstr("message box was not shown: [提示信息]"),
                                             HasSubstr("window w_t_modal was not opened"),
                                             HasSubstr("script error did not happen: 超出范围"),
                                             HasSubstr("folder chooser")));
}

TEST_F(DriverTest, FailsOnUnexpectedModalWindowAndClosesIt) {
    asker();
    // With no expectation queued the driver reports the window and closes it itself, so the script
    // that opened it can go on.
    d.click("cb_dialog");
    EXPECT_FALSE(s.is_valid("w_t_modal"));
    d.expect_window("w_t_modal", [](Window&) {});  // a handler that leaves it open
    d.click("cb_dialog");
    EXPECT_FALSE(s.is_valid("w_t_modal"));
    EXPECT_THAT(take_failures(), ElementsAre(HasSubstr("unexpected modal window w_t_modal"),
                                             HasSubstr("handler of w_t_modal left it open")));
}

TEST_F(DriverTest, FileDialogChecksTheFilterIgnoringCase) {
    auto& w = asker();
    // The lower-case .zip passes the pattern *.ZIP.
    d.expect_open_file("/home/u/包/abc.zip");
    d.click("cb_file");
    EXPECT_EQ(w.file, "/home/u/包/abc.zip");
    d.expect_open_file("/home/u/abc");  // the default extension is added
    d.click("cb_file");
    EXPECT_EQ(w.file, "/home/u/abc.ZIP");
    // An empty optional plays the user cancelling the dialog.
    d.expect_open_file(std::nullopt);
    d.click("cb_file");
    EXPECT_EQ(w.file, "cancelled");
    // Looks at the failures without taking them: the three dialogs so far must have raised none,
    // so the one taken below belongs to the .txt name.
    EXPECT_THAT(failures, IsEmpty());

    d.expect_open_file("/home/u/abc.txt");
    d.click("cb_file");
    EXPECT_THAT(take_failures(), ElementsAre(HasSubstr("abc.txt does not match the filter")));
    // The cancelled dialog and the one with the refused name are recorded too, which makes four.
    ASSERT_EQ(d.file_dialogs().size(), 4u);
    EXPECT_EQ(d.file_dialogs()[0].title, "选择文件");
}

TEST(FileFilterTest, ParsesPairsAndMatchesPatterns) {
    // Commas separate descriptions and pattern lists in turn, and semicolons separate the patterns
    // of one list. The five fields here make two pairs; the fifth has no partner and is dropped.
    auto filters = parse_filter("文本文件(*.TXT;*.DAT),*.TXT;*.DAT,所有文件(*.*),*.*,残缺");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "文本文件(*.TXT;*.DAT)");
    EXPECT_THAT(filters[0].patterns, ElementsAre("*.TXT", "*.DAT"));
    // A pattern has to cover the whole name: a.txt.zip contains .txt but does not end with it, and
    // txt has no dot. The mixed case of .Dat does not matter.
    const std::pair<const char*, bool> names[] = {
        {"a.txt", true}, {"成果.Dat", true}, {"a.txt.zip", false}, {"txt", false}};
    for (auto [name, matches] : names)
        EXPECT_EQ(filters[0].matches(name), matches) << name;
    // The pattern *.* takes a name without a dot as well, although *.TXT insists on its dot.
    EXPECT_TRUE(filters[1].matches("任何名字"));
}

}  // namespace
