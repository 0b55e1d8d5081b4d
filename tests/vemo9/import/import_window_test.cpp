// The import window itself: what it shows when it opens, the search column list, the row line,
// the progress texts of the grids' writes, help and exit.
#include <gtest/gtest.h>

#include <set>

#include "tests/vemo9/import/import_fixture.h"

namespace {

using importtest::ImportRun;
using rt::ui::Icon;
using rt::ui::Window;
namespace fs = std::filesystem;

const std::string blanks56(56, ' ');

fs::path good_package(ImportRun& r) {
    using namespace importtest;
    return zip(r.scratch.mkdir("pk"), "cgsbqy.zip",
               {{"vemo.txt", record("2024000001", ".", "甲成果") + record("2024000002", ".", "乙")},
                {"cgwcdw.txt", co_unit("2024000001", ".")},
                {"cgwcr.txt", person("2024000001", ".")},
                {"jdwyhmd.txt", member("2024000001", ".")},
                {"zlqk.txt", patent("2024000001", ".")}});
}

void load_good(ImportRun& r) {
    r.choose(good_package(r));
    r.d.expect_box({"提示信息", "数据导入成功!请排重后，再进行存储!!!", Icon::Exclamation});
    r.load();
}

TEST(ImportWindow, OpensWithOnlyTheFirstStepAndTheSearchColumns) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        EXPECT_EQ(w.kind(), rt::ui::WindowKind::Response);
        EXPECT_FALSE(w.title_bar());
        EXPECT_EQ(w.st_1.text(), "数据导入");
        std::set<std::string> enabled;
        for (const char* cb : {"cb_1", "cb_dr", "cb_pc", "cb_del", "cb_save", "cb_tmfg", "cb_2",
                               "cb_help", "cb_3", "cb_upyear"})
            if (w.control(cb).enabled()) enabled.insert(cb);
        EXPECT_EQ(enabled, (std::set<std::string>{"cb_1", "cb_2", "cb_help", "cb_3"}));
        EXPECT_EQ(w.dw_1.row_count(), 0);
        for (const char* sle : {"sle_1", "sle_2", "sle_4"})
            EXPECT_EQ(w.control(sle).text(), "") << sle;
        EXPECT_EQ(w.st_jgmc.text(), "none");
        for (const char* hidden : {"dw_2", "dw_sort", "st_drwjjb", "st_dr", "sle_3"})
            EXPECT_FALSE(w.control(hidden).visible()) << hidden;

        // Tag, 56 blanks, "/" and the column; the initial text, with 40 blanks, is no entry.
        std::set<std::string> items;
        for (int i = 1; i <= w.ddlb_pccol.total_items(); ++i)
            items.insert(w.ddlb_pccol.text(i));
        EXPECT_EQ(items, (std::set<std::string>{
                             "部门地方登记号" + blanks56 + "/item_120",
                             "成果名称" + blanks56 + "/item_3",
                             "研究起止时间" + blanks56 + "/item_8",
                             "邮编" + blanks56 + "/item_38",
                             "成果第一完成单位" + blanks56 + "/item_9",
                             "单位法人代码" + blanks56 + "/item_420",
                             "通讯地址" + blanks56 + "/item_37",
                             "推荐单位" + blanks56 + "/item_128",
                         }));
        EXPECT_TRUE(w.ddlb_pccol.sorted());
        EXPECT_TRUE(w.ddlb_pccol.allow_edit());
        EXPECT_EQ(w.ddlb_pccol.text(), "成果名称" + std::string(40, ' ') + "/item_3");
        EXPECT_EQ(w.ddlb_pccol.selected_index(), 0);

        // A search column chosen with no rows loaded leaves "排重" off; with rows it turns it on.
        r.d.at("w_sjdr_copy").choose("ddlb_pccol", 1);
        EXPECT_FALSE(w.cb_pc.enabled());
        load_good(r);
        w.cb_pc.enabled(false);
        r.d.at("w_sjdr_copy").choose("ddlb_pccol", 2);
        EXPECT_TRUE(w.cb_pc.enabled());
    });
}

TEST(ImportWindow, TheRowLineFollowsClicksAndFocus) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        w.dw_1.user_click(0, rt::dw::no_object);
        EXPECT_EQ(w.sle_4.text(), "当前记录: 0");
        load_good(r);
        EXPECT_EQ(w.sle_4.text(), "当前记录: 1");
        w.dw_1.user_click(2, "item_3");
        EXPECT_EQ(w.sle_4.text(), "当前记录: 2");
        w.dw_1.user_click(0, rt::dw::no_object);
        EXPECT_EQ(w.sle_4.text(), "当前记录: 0");
    });
}

TEST(ImportWindow, WritingTheGridsShowsWhatIsStored) {
    ImportRun r("2");
    r.with_window([&](vemo9::w_sjdr_copy& w) {
        load_good(r);
        struct Writer {
            rt::dw::DataWindowControl& dw;
            std::string text;
        };
        for (const Writer& g :
             {Writer{w.dw_1, "正在存储科技成果主表数据" + std::string(9, ' ')},
              Writer{w.dw_2, "正在存储成果完成单位数据"}, Writer{w.dw_3, "正在存储成果完成人数据"},
              Writer{w.dw_4, "正在存储鉴定委员会人员数据"}}) {
            SCOPED_TRACE(g.dw.data_object());
            std::vector<std::string> shown;
            r.d.on_repaint([&] {
                if (w.sle_3.visible()) shown.push_back(w.sle_3.text());
            });
            EXPECT_EQ(g.dw.update(), 1);
            EXPECT_EQ(shown, std::vector<std::string>{g.text});
            EXPECT_FALSE(w.sle_3.visible());
            EXPECT_EQ(w.sle_3.text(), g.text);
        }
        r.d.on_repaint({});
    });
}

TEST(ImportWindow, HelpAndExit) {
    ImportRun r("2");
    const std::string help =
        r.value("SELECT help FROM window_h_t WHERE windowname = 'w_sjdr_copy'").to_text();
    ASSERT_FALSE(help.empty());
    r.with_window([&](vemo9::w_sjdr_copy&) {
        r.d.expect_window("w_help", [&](Window&) {
            EXPECT_EQ(r.d.at("w_help").text("mle_1"), help);
            r.d.at("w_help").click("cb_1");
        });
        r.d.at("w_sjdr_copy").click("cb_help");
        // Loaded rows that were not stored go without a question.
        load_good(r);
        r.d.at("w_sjdr_copy").click("cb_2");
        EXPECT_FALSE(r.s.is_valid("w_sjdr_copy"));
    });
    EXPECT_EQ(r.value("SELECT count(*) FROM vemo").as_long(), 0);
}

}  // namespace
