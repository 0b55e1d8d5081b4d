// The save-as dialog: its answer after Save or Cancel, the extension each format gives the
// name, and the heading flag as text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dataobjects/vemo9_vuzo/str_saveas.h"
#include "tests/support/app_fixture.h"

namespace {

using rt::ui::Window;
using vemo9_vuzo::str_saveas;
using vemo9test::AppRun;

// Opens w_saveas, works it with `body`, and gives its answer as "filename|l_format|l_header".
std::string answer(AppRun& r, const std::function<void(rt::ui::DriverActions&)>& body) {
    r.d.expect_window("w_saveas", [&](Window&) {
        auto d = r.d.at("w_saveas");
        body(d);
    });
    const rt::ui::Parm p = r.s.open("w_saveas");
    const auto& a = p.get<str_saveas>();
    return a.filename + "|" + a.l_format + "|" + a.l_header;
}

TEST(SaveAsDialog, Answers) {
    AppRun r;
    const std::string home = r.app.gs_apppath;
    using Actions = rt::ui::DriverActions;
    struct Case {
        const char* name;
        std::function<void(Actions&)> body;
        std::string expected;
    };
    auto typed = [](const char* name, const char* format) {
        return [name, format](Actions& d) {
            d.click(format);
            d.type("sle_filename", name);
            d.click("cb_1");
        };
    };
    const Case cases[] = {
        {"saved at once", [](Actions& d) { d.click("cb_1"); }, home + "untitled.dbf|dBASE3!|false"},
        {"text then excel",
         [](Actions& d) {
             d.click("rb_text");
             d.click("rb_excel");
             d.click("cb_1");
         },
         home + "untitled.xls|Excel!|false"},
        {"back to dbase",
         [](Actions& d) {
             d.click("rb_text");
             d.click("rb_dbf");
             d.click("cb_1");
         },
         home + "untitled.dbf|dBASE3!|false"},
        {"a typed name takes the format's extension", typed("DATA.TXT", "rb_excel"),
         "DATA.xls|Excel!|false"},
        {"only the last three bytes", typed("a.b.txt", "rb_excel"), "a.b.xls|Excel!|false"},
        {"five bytes", typed("a.txt", "rb_dbf"), "a.dbf|dBASE3!|false"},
        {"four bytes stay", typed(".txt", "rb_excel"), ".txt|Excel!|false"},
        {"a short extension stays", typed("x.db", "rb_text"), "x.db|Text!|false"},
        {"no dot", typed("report", "rb_text"), "report|Text!|false"},
        {"a long extension stays", typed("book.xlsx", "rb_text"), "book.xlsx|Text!|false"},
        {"a Chinese character in the extension", typed("ab.表x", "rb_text"), "ab.txt|Text!|false"},
        {"an empty name", typed("", "rb_text"), "|Text!|false"},
        {"headings ticked",
         [](Actions& d) {
             d.click("cbx_header");
             d.click("cb_1");
         },
         home + "untitled.dbf|dBASE3!|true"},
        {"headings ticked and cleared",
         [](Actions& d) {
             d.click("cbx_header");
             d.click("cbx_header");
             d.click("cb_1");
         },
         home + "untitled.dbf|dBASE3!|false"},
        {"cancel",
         [](Actions& d) {
             d.click("rb_text");
             d.type("sle_filename", "x.txt");
             d.click("cbx_header");
             d.click("cb_2");
         },
         "|0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(answer(r, c.body), c.expected);
    }
}

}  // namespace
