// The export window: its buttons by user type, the target folder from the drive list and the
// chooser, the refusals before anything is written, and a second opening that starts empty.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/vemo9/query_export/query_export_fixture.h"

namespace {

using namespace exporttest;

// cb_5 is expected for user type "1" alone. Type "2" and a null type both hide it, while cb_3 and
// cb_4 stay visible in all three runs.
TEST(QueryExportWindow, ButtonsByUserType) {
    struct Case {
        std::optional<std::string> usertype;
        bool dbase;
    };
    for (const auto& c : std::vector<Case>{{"1", true}, {"2", false}, {std::nullopt, false}}) {
        SCOPED_TRACE(c.usertype.value_or("null"));
        AppRun r;
        in_query_window(
            r,
            [&](Window&) {
                in_export(r, [&](Window& w) {
                    EXPECT_EQ(w.title(), "按查询条件导出数据");
                    EXPECT_EQ(w.control("cb_5").visible(), c.dbase);
                    EXPECT_TRUE(w.control("cb_3").visible());
                    EXPECT_TRUE(w.control("cb_4").visible());
                    EXPECT_FALSE(w.control("dw_2").visible());
                });
            },
            c.usertype);
    }
}

TEST(QueryExportWindow, TargetFolderAndASecondOpening) {
    AppRun r;
    const fs::path out = r.scratch.mkdir("out");
    in_query_window(r, [&](Window&) {
        in_export(r, [&](Window& w) {
            auto a = r.d.at("w_query_sjdc");
            a.click("cb_1");
            EXPECT_TRUE(w.control("lb_2").visible());
            // Choosing an entry does two things at once: it closes the list again and puts the
            // entry into sle_1.
            a.choose("lb_2", "/");
            EXPECT_FALSE(w.control("lb_2").visible());
            EXPECT_EQ(w.control("sle_1").text(), "/");
            // The chooser answers with a slash at the end, and the field must show the folder
            // without it.
            r.d.expect_folder(out.string() + "/");
            a.click("cb_2");
            EXPECT_EQ(w.control("sle_1").text(), out.string());
            // nullopt stands for a cancelled chooser, which must leave the folder chosen before in
            // place.
            r.d.expect_folder(std::nullopt);
            a.click("cb_2");
            EXPECT_EQ(w.control("sle_1").text(), out.string());
        });
        in_export(r, [&](Window& w) { EXPECT_EQ(w.control("sle_1").text(), ""); });
    });
}

TEST(QueryExportWindow, RefusalsWriteNothing) {
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    // The record is in the database, but the grid stays empty until retrieve() below, so the first
    // opening has nothing to export.
    store(r, {record("A", 1, "0")});
    const fs::path out = r.scratch.mkdir("out");
    in_query_window(r, [&](Window& q) {
        in_export(r, [&](Window&) {
            auto a = r.d.at("w_query_sjdc");
            for (const char* button : {"cb_3", "cb_5"}) {
                r.d.expect_box({tip, "请输入传输目录"});
                a.click(button);
            }
            // "missing" is never created. An export that made the folder itself would also fail
            // the emptiness check at the end.
            set_target(r, (out / "missing").string());
            r.d.expect_box({tip, "非法路径"});
            a.click("cb_3");
            set_target(r, out.string());
            r.d.expect_box({tip, "无导出记录，不能进行导出操作！"});
            a.click("cb_5");
        });
        retrieve(r);
        // Now the grid has a row, yet with item_sjdr at "0" the answer is the same as for an empty
        // grid: rows alone are not enough.
        grid(q).set_item(1, "item_sjdr", rt::Value("0"));
        in_export(r, [&](Window&) {
            set_target(r, out.string());
            r.d.expect_box({tip, "无导出记录，不能进行导出操作！"});
            r.d.at("w_query_sjdc").click("cb_3");
        });
    });
    // Covers all the refusals above, as the later ones had this existing folder as their target.
    EXPECT_TRUE(fs::is_empty(out));
}

}  // namespace
