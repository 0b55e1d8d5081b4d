// The Word export of the registration form from the print window, with the document
// recorded: the template, pages, writes and document of each category, the number, date and
// text paths, the code-to-name conversion, the bookmark rules, the list pages and their
// limits, and the failures, each leaving the window as it was.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/ui/controls/check_box.h"
#include "tests/vemo9_vuzo/printing/djb_word_fixture.h"
#include "tests/vemo9_vuzo/printing/print_window_fixture.h"
#include "vemo9_vuzo/printing/djb_word_names.h"

using namespace printingtest;
using rt::ui::Window;

namespace {

using Sets = std::vector<std::pair<std::string, rt::Value>>;
using Expect = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The column name is pasted into the statement because a placeholder can stand only for a value;
// the value and the key are bound in that order. The changes stay in the database for later
// exports of the same window.
void set_columns(Pages& p, const char* key, const Sets& sets) {
    for (const auto& [column, value] : sets)
        p.sql("UPDATE vemo SET " + column + " = ? WHERE item_4 = ?", {value, key});
}

// Compares optionals, so nullopt demands that the bookmark was not written at all, while ""
// demands that an empty text was written.
void expect_texts(const DjbExport& e, const Expect& expect) {
    for (const auto& [bookmark, text] : expect)
        EXPECT_EQ(e.text(bookmark), text) << bookmark;
}

// A default-constructed Value is the SQL null.
const rt::Value null;

}  // namespace

// Runs a whole export per category and checks it from outside in: files, page order, the window's
// state while working and afterwards, the cover page's exact writes, and the order of writes
// within each page.
TEST(DjbWordExport, TemplatePagesWritesAndDocumentOfEachCategory) {
    struct Case {
        const char* listed;               // the record window's category
        std::optional<std::string> cglb;  // the print window's, when the test sets it
        const char* template_file;
        const char* document;
        std::vector<std::string> pages;
    };
    // Pages both categories share; with_common puts them after the category's own pages, so the
    // cover d_djbnew_pr1_w is written after the pages proper to the category.
    const std::vector<std::string> common = {"d_djbnew_pr1_w", "d_djbnew_pr6", "d_djbnew_pr7",
                                             "d_djb_hzwcdw"};
    auto with_common = [&](std::vector<std::string> pages) {
        pages.insert(pages.end(), common.begin(), common.end());
        return pages;
    };
    // The third case opens the window on a record of category 1 and then empties cglb, which shows
    // that the print window's own variable picks the template and pages.
    const Case cases[] = {
        {"1", std::nullopt, "djbmby.docx", "djby.docx",
         with_common({"d_djbnew_pr2_w", "d_djbnew_pr3_w", "d_djbnew_pr4_w", "d_vemo_djb_zlzk_ysq",
                      "d_vemo_djb_zlzk_ysl"})},
        {"3", std::nullopt, "djbmbrj.docx", "djbrj.docx",
         with_common({"d_djbnew_pr2_jcll_w", "d_djbnew_pr3_jcll_w", "d_djbnew_pr4_jcll_w"})},
        // A record window without category: the other categories' set.
        {"1", "", "djbmbrj.docx", "djbrj.docx",
         with_common({"d_djbnew_pr2_jcll_w", "d_djbnew_pr3_jcll_w", "d_djbnew_pr4_jcll_w"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.template_file + std::string(" ") + c.listed);
        in_print_window("w_vemo_print", c.listed, [&](Pages& p, Window& w) {
            if (c.cglb) w.set_var("cglb", *c.cglb);
            std::vector<std::pair<std::string, bool>> painted;
            // Takes the note and the enabled state at every repaint, because both are back to
            // normal once the click returns.
            p.r.d.on_repaint([&] { painted.emplace_back(w.control("st_4").text(), w.enabled()); });
            DjbExport e = export_word(p, w);
            EXPECT_EQ(e.template_file, c.template_file);
            // pages() is built from the writes, so each page listed here must have written at
            // least one bookmark.
            EXPECT_EQ(e.pages(), c.pages);
            EXPECT_EQ(e.saved, c.document);
            ASSERT_FALSE(p.r.d.documents().empty());
            EXPECT_EQ(p.r.d.documents().back(), (p.r.dir / c.document).string());
            // The note painted before the first page, the window disabled meanwhile; both
            // restored after.
            ASSERT_FALSE(painted.empty());
            EXPECT_EQ(painted.front(),
                      std::make_pair(std::string("正在准备输出word文档，请稍后......"), false));
            EXPECT_TRUE(w.enabled());
            EXPECT_EQ(w.control("st_4").text(), " ");
            // The cover page, column by column: the period cut in two, the date in three.
            std::vector<std::pair<std::string, std::string>> cover;
            // Collects the cover's writes in order. The comparison is exact, so an extra, missing
            // or swapped bookmark fails it.
            for (const DjbWrite& x : e.writes)
                if (x.page == "d_djbnew_pr1_w") cover.emplace_back(x.bookmark, x.text);
            const std::vector<std::pair<std::string, std::string>> expected = {
                {"item_128", "北京市科学技术委员会"},
                {"brq", "2004.05"},
                {"erq", "2006.11"},
                {"item_121yy", "2017"},
                {"item_121mm", "03"},
                {"item_121dd", "08"},
                {"item_120", "9112017Y0001"}};
            EXPECT_EQ(cover, expected);
            // Within a page the writes follow its columns; a list's rows go column by column.
            for (std::size_t i = 1; i < e.writes.size(); ++i) {
                const DjbWrite& a = e.writes[i - 1];
                const DjbWrite& b = e.writes[i];
                // Order is compared only inside a page; a pair that straddles two pages says
                // nothing.
                if (a.page != b.page) continue;
                rt::dw::DataWindow dw(a.page);
                // Leads a bookmark back to the column it was written from: brq and erq to item_8,
                // item_121mm to item_121, item_9c to item_9. On a list page the row number goes
                // first, so item_180_2 becomes item_180, and patent_nam_2 becomes patent_nam and
                // then patent_name.
                auto column_of = [&](std::string bookmark) {
                    if (bookmark == "brq" || bookmark == "erq") bookmark = "item_8";
                    if (bookmark.rfind("item_121", 0) == 0) bookmark = "item_121";
                    if (bookmark == "item_3c" || bookmark == "item_9c") bookmark.pop_back();
                    // Only list pages carry row numbers. Cutting at the last underscore elsewhere
                    // would turn a plain column such as item_128 into "item".
                    if (vemo9_vuzo::djb_word_list(a.page)) {
                        bookmark.erase(bookmark.rfind('_'));
                        if (bookmark == "patent_nam") bookmark = "patent_name";
                    }
                    // A name that leads to no column is caught here; its negative index could
                    // otherwise slip through the comparison below.
                    EXPECT_GE(dw.column_index(bookmark), 0) << bookmark;
                    return dw.column_index(bookmark);
                };
                // Equality is allowed because several writes can share a column: the three parts
                // of item_121, or the rows of one list column.
                EXPECT_LE(column_of(a.bookmark), column_of(b.bookmark))
                    << a.bookmark << " before " << b.bookmark;
            }
            // dw_2 keeps the last page.
            EXPECT_EQ(w.control<rt::dw::DataWindowControl>("dw_2").data_object(), "d_djb_hzwcdw");
        });
    }
}

namespace {

// One export after the record's columns were set, and what it must have written (nullopt:
// nothing).
struct Case {
    const char* name;
    Sets sets;
    Expect expect;
};

// Sets columns and exports once per case, all inside one window. Nothing is reset in between: a
// column a case does not mention keeps the value an earlier case gave it, and some expectations
// rely on that. Every case must end in a saved document.
void run_cases(const char* listed, const std::vector<Case>& cases) {
    in_print_window("w_vemo_print", listed, [&](Pages& p, Window& w) {
        const char* key = std::string(listed) == "1" ? applied : theory;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            set_columns(p, key, c.sets);
            DjbExport e = export_word(p, w);
            EXPECT_FALSE(e.saved.empty());
            expect_texts(e, c.expect);
        }
    });
}

}  // namespace

// One record carries a value for each path, so a single export shows how numbers, dates and texts
// differ when they are null, empty or blank.
TEST(DjbWordExport, NumberDateAndTextPaths) {
    // 12.50 gives 13 and 0.5 gives 1, where rounding half to even would give 12 and 0; -3.7 gives
    // -4. A null or an empty string writes nothing, but three blanks are trimmed and written as an
    // empty text. Trimming takes ordinary spaces only: the full-width spaces around item_12_1
    // stay. July is "07" in item_121mm and "7" in djrq_mm. item_4 is on the page but is not
    // written.
    run_cases("1", {{"numbers rounded half away from zero, dates in two forms, texts trimmed",
                     {{"item_142", "0"},
                      {"item_143", null},
                      {"item_141", "12.50"},
                      {"item_144", "0.5"},
                      {"item_145", "-3.7"},
                      {"item_149", "12345"},
                      {"item_121", "2003-07-05"},
                      {"item_12", " abc "},
                      {"item_12_1", "　x　"},
                      {"item_127", "   "},
                      {"item_14", null},
                      {"item_127_1", ""}},
                     {{"item_142", "0"},
                      {"item_143", std::nullopt},
                      {"item_141", "13"},
                      {"item_144", "1"},
                      {"item_145", "-4"},
                      {"item_149", "12345"},
                      {"item_121yy", "2003"},
                      {"item_121mm", "07"},
                      {"item_121dd", "05"},
                      {"djrq_yy", "2003"},
                      {"djrq_mm", "7"},
                      {"djrq_dd", "5"},
                      {"nf", "2017"},
                      {"item_12", "abc"},
                      {"item_12_1", "　x　"},
                      {"item_127", ""},
                      {"item_14", std::nullopt},
                      {"item_127_1", std::nullopt},
                      {"item_4", std::nullopt}}},
                    {"a null date writes none of its bookmarks",
                     {{"item_121", null}},
                     {{"item_121yy", std::nullopt},
                      {"item_121mm", std::nullopt},
                      {"item_121dd", std::nullopt},
                      {"djrq_yy", std::nullopt},
                      {"djrq_mm", std::nullopt},
                      {"djrq_dd", std::nullopt}}}});
}

// The same column can be converted differently by category, so item_21, item_33 and item_163 are
// exported from both.
TEST(DjbWordExport, CodesBecomeNamesByPageAndColumn) {
    // item_15 keeps its code before the name ("110-数学"), and the unknown code 999 leaves the name
    // empty but keeps "999-". tyyyfl joins two codes: 1 gives the part up to the colon, tyyyfl2's
    // 11 the part after it. In the second case code 4 of item_21 has no name in this category's
    // list and is written as an empty text.
    run_cases("1", {{"applied technology",
                     {{"tyyyfl", "1"},
                      {"tyyyfl2", "11"},
                      {"item_21", "1"},
                      {"item_15", "110"},
                      {"item_15_1", "999"},
                      {"item_163", "1"},
                      {"item_62", "3"},
                      {"item_41_3", null},
                      {"item_33", "4"},
                      {"item_64", "110"},
                      {"item_2", "3"}},
                     {{"tyyyfl", "资金问题：拨款未到位"},
                      {"item_21", "鉴定"},
                      {"item_15", "110-数学"},
                      {"item_15_1", "999-"},
                      {"item_163", "　科研转制企业"},
                      {"item_62", "企业："},
                      {"item_33", "可国（境）内外转让"},
                      {"item_64", "北京市"},
                      {"item_2", "国内领先"}}},
                    {"the research institute turned enterprise only for 1; item_21 of its own list",
                     {{"item_163", "0"}, {"item_21", "4"}},
                     {{"item_163", ""}, {"item_21", ""}}}});
    // Here code 4 of item_21 does have a name, 评审, and item_163 is not converted at all: the
    // stored "1" goes out as it is.
    run_cases("3", {{"other categories",
                     {{"item_21", "4"}, {"item_33", "3"}, {"item_163", "1"}},
                     {{"item_21", "评审"}, {"item_33", "不转让"}, {"item_163", "1"}}}});
}

// Covers the bookmarks whose text is cut from one column or composed from several. Columns that
// merely feed such a text, like gjkjjh or item_41_3, must not be written themselves.
TEST(DjbWordExport, BookmarkRules) {
    // The period is cut by bytes, a Chinese character counting as two: "2004.05", three spaces and
    // 至 make 12, and erq takes bytes 13 to 19. At 13 bytes neither half is written; at 14 erq is
    // "20"; at 19 it is "2006.11". In the last case 年 would fill bytes 19 and 20, so erq stops at
    // "2006.1". A free text is added only when its code is chosen: in the second case 自行转化 is
    // still stored, yet zytj "1;2;" leaves it out. Likewise "01;02;" in item_126 ignores the
    // stored plan 99.
    run_cases("1", {{"13 bytes of period, a plan of the national plan, choices other",
                     {{"item_8", "2004.05   至2"},
                      {"item_3", "高效换热器"},
                      {"tyyyfl", "2"},
                      {"tyyyfl2", null},
                      {"item_32_1", "3;"},
                      {"item_160", null},
                      {"item_126", "01;"},
                      {"gjkjjh", "99"},
                      {"gjkjjh_qt_sm", "某专项"},
                      {"item_123", "9"},
                      {"cgtxxs_qt_sm_yy", "说明一"},
                      {"zytj", "1;9;"},
                      {"zytj_qt_sm", "自行转化"},
                      {"item_62", "3"},
                      {"item_41_3", null}},
                     {{"brq", std::nullopt},
                      {"erq", std::nullopt},
                      {"item_8", std::nullopt},
                      {"item_3", "高效换热器"},
                      {"item_3c", "高效换热器"},
                      {"tyyyfl", "技术问题："},
                      {"tyyyfl2", std::nullopt},
                      {"item_32_1", "市场问题："},
                      {"item_126", "国家计划：其他国家科技计划：某专项"},
                      {"gjkjjh", std::nullopt},
                      {"item_123", "其他应用技术：说明一"},
                      {"zytj", "协议定价、其他：自行转化"},
                      {"item_62", "企业："},
                      {"item_41_3", std::nullopt}}},
                    {"14 bytes, no other among the codes, the project source other",
                     {{"item_8", "2004.05   至20"},
                      {"zytj", "1;2;"},
                      {"item_123", "1"},
                      {"item_126", "19;"},
                      {"ktly_qt_sm", "自筹"},
                      {"item_62", "9"},
                      {"dwsx_qt_sm", "民办"},
                      {"item_201", "9"},
                      {"yjxs_qt_sm", null},
                      {"item_41_3", "05"}},
                     {{"brq", "2004.05"},
                      {"erq", "20"},
                      {"zytj", "协议定价、挂牌交易"},
                      {"item_123", "新技术"},
                      {"item_126", "其他：自筹"},
                      {"item_62", "其他：民办"},
                      {"item_201", "其他："}}},
                    {"19 bytes; the national plan with another source is a list of names",
                     {{"item_8", "2004.05   至2006.11"}, {"item_126", "01;02;"}, {"item_62", "1"}},
                     {{"brq", "2004.05"},
                      {"erq", "2006.11"},
                      {"item_126", "国家计划、部门计划"},
                      {"item_62", "独立科研机构"}}},
                    {"a Chinese character across byte 19 is not cut in half",
                     {{"item_8", "2004.05   至2006.1年"}, {"item_62", "3"}, {"item_41_3", "05"}},
                     {{"erq", "2006.1"}, {"item_62", "企业：有限责任公司"}}}});
    // The other categories have their own pages, so the rule for item_62 and the copy of item_9
    // are checked there again; the free text for choice 9 now comes from cgtxxs_qt_sm_rj and goes
    // into item_210.
    run_cases("3", {{"the first unit of the other categories",
                     {{"item_62", "3"},
                      {"item_41_3", null},
                      {"item_210", "9"},
                      {"cgtxxs_qt_sm_rj", "软说明"},
                      {"item_9", "北京热工所"}},
                     {{"item_62", "企业："},
                      {"item_210", "其他：软说明"},
                      {"item_9", "北京热工所"},
                      {"item_9c", "北京热工所"}}}});
}

TEST(DjbWordExport, ListPagesRowByRow) {
    in_print_window("w_vemo_print", "1", [&](Pages& p, Window& w) {
        // Two further codes of the item_183 list, one in lower and one in upper case, to be found
        // exactly as spelled.
        p.sql(
            "INSERT OR REPLACE INTO zdxx (zddm, xxdm, xxmc, sort) VALUES "
            "('item_183', 'd', '小写d级', '20'), ('item_183', 'B', '大写B级', '21')");
        // Stored by place 3, 1, 2: 赵六, 张三, 李四.
        p.sql("UPDATE cgwcr SET item_183 = 'd', item_185 = NULL WHERE item_180 = '张三'");
        // 7 is no known code for item_181 and must come out as an empty text; the blanks around
        // item_185 must survive, as list texts are not trimmed.
        p.sql(
            "UPDATE cgwcr SET item_183 = 'B', item_181 = '7', item_185 = ' 李四单位 ' "
            "WHERE item_180 = '李四'");
        // A second patent of the first patent list, with a null name.
        p.sql(
            "INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_no, patent_name, patent_st) "
            "VALUES (?, ?, 4, 'ZL201510000004.4', NULL, '2')",
            {applied, dqdm});
        DjbExport e = export_word(p, w);
        // Rows are numbered by place, not by storage order, so 赵六, stored first, is row 3. A null
        // in an existing row is written as an empty text (item_185_1, patent_nam_2), unlike on the
        // single-row pages; nullopt shows up for rows past the end, such as item_180_4. The two
        // patent lists share one run of bookmarks: the first fills rows 1 to 5, the second starts
        // at 6.
        expect_texts(e, {{"item_180_1", "张三"},
                         {"item_180_2", "李四"},
                         {"item_180_3", "赵六"},
                         {"item_180_4", std::nullopt},
                         {"item_183_1", "小写d级"},
                         {"item_183_2", "大写B级"},
                         {"item_183_3", "中国工程院院士"},
                         {"item_181_1", "男"},
                         {"item_181_2", ""},
                         {"item_181_3", "女"},
                         {"item_184_3", "其他"},
                         {"item_185_1", ""},
                         {"item_185_2", " 李四单位 "},
                         {"item_185_3", ""},
                         {"item_186_1", std::nullopt},
                         {"item_192_1", "孙一"},
                         {"item_191_1", "主任委员"},
                         {"item_198_2", "中国科学院院士"},
                         {"item_193_1", std::nullopt},
                         {"item_170_2", "合作单位2"},
                         {"patent_no_1", "ZL201510000001.1"},
                         {"patent_no_2", "ZL201510000004.4"},
                         {"patent_nam_2", ""},
                         {"patent_no_3", std::nullopt},
                         {"patent_no_6", "201610000002.2"},
                         {"patent_nam_6", "一种翅片"}});
        EXPECT_FALSE(e.saved.empty());
    });
}

// Overfills two lists and checks that the surplus is reported while the export still finishes.
TEST(DjbWordExport, ListsLongerThanTheTemplate) {
    in_print_window("w_vemo_print", "1", [&](Pages& p, Window& w) {
        // Wraps the inserts of both loops in one transaction, so that they are committed together.
        p.sql("BEGIN");
        // Adds 18 people to the three already there, which makes 21 for 20 rows.
        for (int n = 4; n <= 21; ++n)
            p.sql("INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180) VALUES (?, ?, ?, ?)",
                  {applied, dqdm, rt::Value(std::int64_t{n}), "完成人" + std::to_string(n)});
        // Adds 6 patents to the one already in the first list. Of these 7, rows 1 to 5 hold the
        // old one and then ZL4 to ZL7, so ZL8 and ZL9 are left out.
        for (int n = 4; n <= 9; ++n)
            p.sql(
                "INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_no, patent_name, "
                "patent_st) VALUES (?, ?, ?, ?, '专利', '2')",
                {applied, dqdm, rt::Value(std::int64_t{n}), "ZL" + std::to_string(n)});
        p.sql("COMMIT");
        // Both lists are reported in a single box, patents first, in the order their pages are
        // written.
        p.r.d.expect_box({"系统提示信息",
                          "下列名单超出Word模板的行数，多出的行未写入：\n"
                          "已授权专利共7行，只写入5行\n成果完成人员名单共21行，只写入20行"});
        DjbExport e = export_word(p, w);
        // The surplus patents must not run on into row 6, which belongs to the second list.
        expect_texts(e, {{"patent_no_5", "ZL7"},
                         {"patent_no_6", "201610000002.2"},
                         {"item_180_20", "完成人20"}});
        // Too many rows is a notice and not a failure: the document is saved and opened all the
        // same.
        EXPECT_EQ(e.saved, "djby.docx");
        EXPECT_EQ(p.r.d.documents().size(), 1u);
    });
}

// Provokes each failure in turn in one window, so every later export also proves that the one
// before left the window usable.
TEST(DjbWordExport, FailuresLeaveTheWindowUsableAndNoDocument) {
    in_print_window("w_vemo_print", "1", [&](Pages& p, Window& w) {
        auto& st_4 = w.control("st_4");
        // A bookmark the template lacks ends the export at that write.
        p.r.d.expect_box({"错误", "Word模板文件djbmby.docx中没有书签：item_121yy"});
        // The inner braces are the set of missing bookmarks. item_121yy comes right after erq on
        // the cover, so erq is the last text recorded and item_121mm and item_120 are not reached.
        DjbExport e = export_word(p, w, {{"item_121yy"}});
        EXPECT_EQ(e.pages().back(), "d_djbnew_pr1_w");
        EXPECT_EQ(e.text("erq"), "2006.11");
        EXPECT_EQ(e.text("item_121mm"), std::nullopt);
        EXPECT_EQ(e.text("item_120"), std::nullopt);
        // The page being written when the export stopped stays in dw_2.
        EXPECT_EQ(w.control<rt::dw::DataWindowControl>("dw_2").data_object(), "d_djbnew_pr1_w");
        EXPECT_EQ(e.saved, "");
        EXPECT_TRUE(w.enabled());
        EXPECT_EQ(st_4.text(), " ");
        // A template that is not there, and a document that cannot be written.
        p.r.d.expect_box({"错误", "找不到Word模板文件：djbmby.docx"});
        // The second member marks the template as unreadable: the export ends before its first
        // write.
        e = export_word(p, w, {{}, true});
        EXPECT_TRUE(e.writes.empty());
        p.r.d.expect_box({"错误", "不能写入Word文档djby.docx：只读"});
        // The third member makes the save fail, after the writes have been made.
        e = export_word(p, w, {{}, false, true});
        EXPECT_EQ(e.saved, "");
        EXPECT_TRUE(w.enabled());
        EXPECT_EQ(st_4.text(), " ");
        EXPECT_TRUE(p.r.d.documents().empty());
        // The blank form is refused before anything is made.
        p.r.d.at("w_vemo_print").click("cbx_blank");
        int repaints = 0;
        // Set after the click on cbx_blank, so that only repaints caused by the export are
        // counted.
        p.r.d.on_repaint([&] { ++repaints; });
        p.r.d.expect_box({"系统提示信息", "对不起，空表不能生成word文档"});
        e = export_word(p, w);
        // An empty name shows the template was not even asked for, and zero repaints show that the
        // waiting note was not painted.
        EXPECT_EQ(e.template_file, "");
        EXPECT_EQ(repaints, 0);
        EXPECT_TRUE(p.r.d.documents().empty());
    });
}
