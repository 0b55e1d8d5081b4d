// The save-as dialog: the answer it hands back, the extension that follows the chosen format
// (on GBK byte lengths, in the name's last component only), the heading flag as text, and its
// two ways out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dataobjects/vemo9_vuzo/str_saveas.h"
#include "runtime/ui/controls/command_button.h"
#include "tests/support/statistics.h"

namespace {

using rt::ui::DriverActions;
using rt::ui::Window;
using vemo9_vuzo::str_saveas;
using vemo9test::AppRun;

// Opens the dialog, lets `work` act on it and gives its answer as "filename|format|header".
std::string answer(AppRun& r, const std::function<void(DriverActions&)>& work) {
    r.d.expect_window("w_saveas", [&](Window&) {
        DriverActions a = r.d.at("w_saveas");
        work(a);
    });
    rt::ui::Parm parm = r.s.open("w_saveas");
    if (!parm.is_structure()) return "no answer";
    auto s = parm.get<str_saveas>();
    return s.filename + "|" + s.l_format + "|" + s.l_header;
}

// Types `name` after choosing the formats in order, then saves.
std::function<void(DriverActions&)> typed(std::string name,
                                          std::initializer_list<const char*> formats) {
    std::vector<const char*> chosen(formats);
    return [name, chosen](DriverActions& a) {
        for (const char* f : chosen)
            a.click(f);
        a.type("sle_filename", name);
        a.click("cb_1");
    };
}

TEST(SaveAsDialog, TheExtensionFollowsTheFormat) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    const std::string app = r.app.gs_apppath;
    struct Case {
        const char* name;
        std::function<void(DriverActions&)> work;
        std::string answer;
    };
    const Case cases[] = {
        {"Save at once", [](DriverActions& a) { a.click("cb_1"); },
         app + "untitled.dbf|dBASE3!|false"},
        {"Text then Excel",
         [](DriverActions& a) {
             a.click("rb_text");
             EXPECT_EQ(a.text("sle_filename").substr(a.text("sle_filename").size() - 12),
                       "untitled.txt");
             a.click("rb_excel");
             a.click("cb_1");
         },
         app + "untitled.xls|Excel!|false"},
        {"Text, Excel, dBASE again", typed(app + "untitled.dbf", {"rb_text", "rb_excel", "rb_dbf"}),
         app + "untitled.dbf|dBASE3!|false"},
        {"DATA.TXT with Excel", typed("DATA.TXT", {"rb_excel"}), "DATA.xls|Excel!|false"},
        {"only the last three bytes", typed("a.b.txt", {"rb_excel"}), "a.b.xls|Excel!|false"},
        {"five bytes", typed("a.txt", {}), "a.dbf|dBASE3!|false"},
        {"four bytes", typed(".txt", {"rb_excel"}), ".txt|Excel!|false"},
        {"four bytes, two-byte extension", typed("x.db", {"rb_text"}), "x.db|Text!|false"},
        {"no dot", typed("report", {"rb_excel"}), "report|Excel!|false"},
        {"four-byte extension", typed("book.xlsx", {"rb_text"}), "book.xlsx|Text!|false"},
        {"dot in a folder", typed("/home/u/a.b/c", {"rb_excel"}), "/home/u/a.b/c|Excel!|false"},
        {"dot, a Chinese character, a letter", typed("报告.中a", {"rb_text"}),
         "报告.txt|Text!|false"},
        {"an empty name", typed("", {"rb_excel"}), "|Excel!|false"},
        {"Cancel",
         [](DriverActions& a) {
             a.click("rb_excel");
             a.click("cbx_header");
             a.type("sle_filename", "x.txt");
             a.click("cb_2");
         },
         "|0|"},
        {"Esc", [](DriverActions& a) { a.esc(); }, "|0|"},
        {"Enter",
         [](DriverActions& a) {
             a.type("sle_filename", "b.txt");
             a.enter();
         },
         "b.dbf|dBASE3!|false"},
        {"heading ticked",
         [](DriverActions& a) {
             a.click("cbx_header");
             a.click("cb_1");
         },
         app + "untitled.dbf|dBASE3!|true"},
        {"heading ticked and cleared",
         [](DriverActions& a) {
             a.click("cbx_header");
             a.click("cbx_header");
             a.click("cb_1");
         },
         app + "untitled.dbf|dBASE3!|false"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(answer(r, c.work), c.answer) << c.name;
}

TEST(SaveAsDialog, LeftOnlyByItsButtons) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    EXPECT_EQ(answer(r,
                     [&](DriverActions& a) {
                         Window& w = r.s.get("w_saveas");
                         auto focused = [&] {
                             return w.focused() ? std::string(w.focused()->name()) : "";
                         };
                         EXPECT_EQ(w.title(), "Save(存贮)");
                         EXPECT_FALSE(w.closable_by_user());
                         EXPECT_TRUE(w.control<rt::ui::CommandButton>("cb_1").default_button());
                         EXPECT_TRUE(w.control<rt::ui::CommandButton>("cb_2").cancel_button());
                         a.close_box();  // there is none: the dialog stays
                         EXPECT_TRUE(r.s.is_valid("w_saveas"));
                         // Tab goes from the name to the two buttons only.
                         a.focus("sle_filename");
                         a.tab();
                         EXPECT_EQ(focused(), "cb_1");
                         a.tab();
                         EXPECT_EQ(focused(), "cb_2");
                         a.tab();
                         EXPECT_EQ(focused(), "sle_filename");
                         a.click("cb_2");
                     }),
              "|0|");
}

}  // namespace
