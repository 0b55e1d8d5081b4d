// The institution picker of the data import: the own organisation above the registered units,
// the sender highlighted when found, and the choice written into the import window.
#include <gtest/gtest.h>

#include "tests/vemo9/import/import_fixture.h"

namespace {

using importtest::ImportRun;
using rt::dw::DataWindowControl;
using rt::ui::Buttons;
using rt::ui::Icon;
using rt::ui::Window;
namespace fs = std::filesystem;

constexpr const char* no_owner = "必须选择成果归属单位";

// The codes of the highlighted rows.
std::vector<std::string> highlighted(DataWindowControl& list) {
    std::vector<std::string> codes;
    for (long row = 1; row <= list.row_count(); ++row)
        if (list.is_selected(row))
            codes.push_back(list.get_item_string(row, "unit_code").to_text());
    return codes;
}

fs::path package(ImportRun& r, const std::string& name) {
    return importtest::zip(r.scratch.mkdir("pk"), name, {{"readme.txt", "x"}});
}

TEST(InstitutionPicker, HighlightsTheSenderFoundInAnyLetterCase) {
    struct Default {
        const char* package;
        std::vector<std::string> highlighted;
    };
    const Default cases[] = {
        {"cgsbqy.zip", {"110"}},   // a completing unit's package: the own organisation
        {"CGSBABC.ZIP", {"abc"}},  // registered in lower case
        {"cgsbdef.zip", {"DEF"}},
        {"cgsb110.zip", {"110"}},  // the own organisation is row 1, above its namesake
        {"cgsb999.zip", {}},       // not registered
    };
    ImportRun r("1");
    r.sql(
        "INSERT INTO userlist (unit_code, unit_name) VALUES ('abc', '甲所'), ('DEF', '乙所'), "
        "('110', '同代码')");
    for (const Default& c : cases) {
        SCOPED_TRACE(c.package);
        fs::path zip = package(r, c.package);
        r.with_window([&](vemo9::w_sjdr_copy&) {
            r.choose(zip);
            r.d.expect_box({"系统提示信息", no_owner, Icon::Information});
            r.load([&](Window& picker) {
                auto& list = picker.control<DataWindowControl>("dw_1");
                EXPECT_EQ(r.d.at("w_jgxz").text("st_1"), "请选择本次上报成果归并机构");
                ASSERT_EQ(list.row_count(), 4);
                EXPECT_EQ(list.get_item_string(1, "unit_code").to_text(), "110");
                EXPECT_EQ(list.get_item_string(1, "unit_name").to_text(), "测试单位");
                EXPECT_EQ(highlighted(list), c.highlighted);
                r.d.at("w_jgxz").click("cb_2");
            });
        });
    }
}

TEST(InstitutionPicker, WritesTrimmedChoicesAndEmptiesThemOnCancel) {
    ImportRun r("1");
    r.sql("INSERT INTO userlist (unit_code, unit_name) VALUES (' 12', '  第二所 ')");
    fs::path zip = package(r, "cgsb777.zip");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        EXPECT_EQ(w.st_jgmc.text(), "none");
        r.choose(zip);
        // A double-click only makes the row current and highlighted.
        r.d.expect_box({"系统提示信息", "是否将代码为777机构的成果归并到第二所(代码为：12)",
                        Icon::Exclamation, Buttons::OkCancel, 2});
        r.load([&](Window& picker) {
            auto& list = picker.control<DataWindowControl>("dw_1");
            list.user_click(2, "unit_code");
            list.user_double_click(2, "unit_code");
            EXPECT_TRUE(r.s.is_valid("w_jgxz"));
            EXPECT_EQ(highlighted(list), std::vector<std::string>{" 12"});
            r.d.at("w_jgxz").click("cb_1");
        });
        EXPECT_EQ(w.st_jgdm.text(), "12");
        EXPECT_EQ(w.st_jgmc.text(), "第二所");
        EXPECT_EQ(w.st_wcdw.text(), "");

        // "取消" and the close box empty all three texts, those of the other sender too.
        for (const char* how : {"cb_2", "close box"}) {
            SCOPED_TRACE(how);
            w.st_wcdw.text("110");
            r.d.expect_box({"系统提示信息", no_owner, Icon::Information});
            r.load([&](Window&) {
                if (std::string_view(how) == "cb_2")
                    r.d.at("w_jgxz").click("cb_2");
                else
                    r.d.at("w_jgxz").close_box();
            });
            EXPECT_EQ(w.st_jgdm.text(), "");
            EXPECT_EQ(w.st_jgmc.text(), "");
            EXPECT_EQ(w.st_wcdw.text(), "");
        }
    });
}

}  // namespace
