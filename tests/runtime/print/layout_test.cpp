// The page model: a grid over several A4 pages with header and footer and page numbers, the
// paper lying and the zoom, layout units across and down, a freeform form longer than a page,
// groups with trailers, new pages and restarted page counts, and header objects that follow
// the first row of the page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "runtime/print/layout.h"
#include "runtime/print/print_error.h"
#include "tests/runtime/print/print_fixture.h"

using namespace printtest;
using rt::Value;
using rt::print::Item;
using testing::ElementsAre;

namespace {

// px units: A4 is 793.7 x 1122.5 px. Margins of 40 px leave 1042.5 px down; header 40 and
// footer 30 leave 972.5 px for rows of 24 px: 40 rows a page.
constexpr const char* kList = R"yaml(
style: grid
columns:
  - {name: code, type: char(4), heading: 代码, width: 80, height: 24}
  - {name: name, type: char(40), heading: 名称, width: 300, height: 24}
  - {name: amount, type: "numeric(9,2)", heading: 金额, width: 100, height: 24, format: "#,##0.00"}
bands: {header: {height: 40}, detail: {height: 24}, footer: {height: 30}}
objects:
  - {kind: text, name: title_t, band: header, x: 0, y: 0, width: 480, height: 16, text: 成果清单}
  - {kind: compute, name: page_no, band: footer, x: 0, y: 4, width: 300, height: 20,
     expression: "'第 ' + page() + ' 页，共 ' + pageCount() + '页'"}
  - {kind: compute, name: page_sum, band: footer, x: 300, y: 4, width: 100, height: 20,
     expression: "sum(amount for page)", format: "0.00"}
print: {margins: {left: 40, right: 40, top: 40, bottom: 40}}
)yaml";

std::unique_ptr<rt::dw::DataWindow> list(long rows) {
    auto dw = make_dw(kList);
    for (long r = 1; r <= rows; ++r) {
        dw->insert_row(0);
        dw->set_item(r, "code", Value(std::to_string(1000 + r)));
        dw->set_item(r, "name", Value("成果" + std::to_string(r)));
        dw->set_item(r, "amount", Value(rt::Decimal::parse("1000.5").value()));
    }
    return dw;
}

TEST(PageLayout, AGridFlowsOverA4PagesWithHeaderFooterAndPageNumbers) {
    auto dw = list(100);
    auto doc = rt::print::lay_out(*dw);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_NEAR(doc.paper.size().width, 595.3, 0.1);
    EXPECT_NEAR(doc.paper.size().height, 841.9, 0.1);

    const double px = 0.75;  // points per px
    const double code_y = dw->definition().objects[dw->definition().object_index("code")].y;
    long next = 1;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const auto& page = doc.pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_EQ(page.first_row, next);
        EXPECT_EQ(page.last_row, std::min(100L, next + 39));
        EXPECT_THAT(texts_of(page, "title_t"), ElementsAre("成果清单"));
        std::string n = std::to_string(p + 1);
        EXPECT_THAT(texts_of(page, "page_no"), ElementsAre("第 " + n + " 页，共 3页"));
        // Each row in its place below the header; none runs into the footer.
        auto codes = items_of(page, "code");
        ASSERT_EQ(codes.size(), static_cast<std::size_t>(page.last_row - page.first_row + 1));
        for (std::size_t i = 0; i < codes.size(); ++i) {
            EXPECT_EQ(codes[i]->row, page.first_row + static_cast<long>(i));
            EXPECT_EQ(codes[i]->text, std::to_string(1000 + codes[i]->row));
            EXPECT_NEAR(codes[i]->frame.y, (40 + 40 + code_y + 24 * static_cast<double>(i)) * px,
                        1e-6);
        }
        EXPECT_LE(codes.back()->frame.bottom(), (1122.52 - 40 - 30) * px);
        next = page.last_row + 1;
    }
    // Formats apply, and an aggregate over the page runs over the page's rows.
    EXPECT_EQ(texts_of(doc.pages[0], "amount")[0], "1,000.50");
    EXPECT_THAT(texts_of(doc.pages[0], "page_sum"), ElementsAre("40020.00"));
    EXPECT_THAT(texts_of(doc.pages[2], "page_sum"), ElementsAre("20010.00"));
    // The headings head every page, with grid lines under them.
    EXPECT_THAT(texts_of(doc.pages[2], "code_t"), ElementsAre("代码"));
    auto grid_lines = std::count_if(
        doc.pages[2].items.begin(), doc.pages[2].items.end(),
        [](const Item& it) { return it.kind == Item::Kind::Line && it.object.empty(); });
    EXPECT_EQ(grid_lines, 21 * 4);  // header and 20 rows: three columns and the line below
}

TEST(PageLayout, LandscapePaperAndZoomChangeWhatFitsOnAPage) {
    auto dw = list(100);
    dw->print_settings().orientation = 1;
    auto lying = rt::print::lay_out(*dw);
    EXPECT_TRUE(lying.paper.landscape);
    EXPECT_NEAR(lying.paper.size().width, 841.9, 0.1);
    // 793.7 - 80 - 40 - 30 px leave 643.7: 26 rows a page.
    ASSERT_EQ(lying.pages.size(), 4u);
    EXPECT_EQ(lying.pages[0].last_row, 26);
    EXPECT_THAT(texts_of(lying.pages[3], "page_no"), ElementsAre("第 4 页，共 4页"));

    dw->print_settings().orientation = 2;
    dw->print_settings().zoom = 50;
    auto small = rt::print::lay_out(*dw);
    // The margins stay; the bands shrink: 1042.5 px less 20 and 15 leave room for 83 rows of 12.
    ASSERT_EQ(small.pages.size(), 2u);
    EXPECT_EQ(small.pages[0].last_row, 83);
    const Item* code = items_of(small.pages[0], "code")[1];
    const double code_y = dw->definition().objects[dw->definition().object_index("code")].y;
    EXPECT_NEAR(code->frame.y, 30 + (40 + code_y + 24) * 0.375, 1e-6);
    EXPECT_NEAR(code->frame.height, 24 * 0.375, 1e-6);
    EXPECT_DOUBLE_EQ(code->font.size, 4.5);
}

TEST(PageLayout, AReportWithoutRowsIsOnePageOfHeaderAndFooter) {
    auto dw = list(0);
    auto doc = rt::print::lay_out(*dw);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_EQ(doc.pages[0].first_row, 0);
    EXPECT_THAT(texts_of(doc.pages[0], "title_t"), ElementsAre("成果清单"));
    EXPECT_THAT(texts_of(doc.pages[0], "page_no"), ElementsAre("第 1 页，共 1页"));
    EXPECT_TRUE(items_of(doc.pages[0], "code").empty());
}

TEST(PageLayout, SettingsThatLeaveNoPaperAreRefused) {
    auto dw = list(3);
    dw->print_settings().paper = "A9";
    EXPECT_THROW(rt::print::lay_out(*dw), rt::print::PrintError);
    dw->print_settings().paper = "a3";
    EXPECT_NO_THROW(rt::print::lay_out(*dw));
    dw->print_settings().margin_left = 600;
    dw->print_settings().margin_right = 600;
    EXPECT_THROW(rt::print::lay_out(*dw), rt::print::PrintError);
}

// Layout units: 32 make 7 px across, 4 make 1 px down. Margins of 320 and 640 across are 70
// and 140 px, of 400 and 200 down 100 and 50 px; a detail band of 400 is 100 px (75 pt), so
// the 972.5 px left on A4 hold 9 rows a page.
constexpr const char* kLayoutUnits = R"yaml(
style: freeform
units: layout
bands: {detail: {height: 400}}
columns:
  - {name: name, type: char(20), x: 64, y: 40, width: 320, height: 80}
objects:
  - {kind: line, name: l_under, x: 0, y: 120, width: 3200, height: 0, line_width: 8}
print: {margins: {left: 320, right: 640, top: 400, bottom: 200}}
)yaml";

TEST(PageLayout, LayoutUnitsConvertAcrossAndDownApart) {
    auto dw = make_dw(kLayoutUnits);
    for (long r = 1; r <= 10; ++r)
        dw->insert_row(0);
    auto doc = rt::print::lay_out(*dw);
    const double pt = 0.75;  // points per px
    EXPECT_NEAR(doc.content.x, 70 * pt, 1e-6);
    EXPECT_NEAR(doc.content.y, 100 * pt, 1e-6);
    EXPECT_NEAR(doc.content.right(), doc.paper.size().width - 140 * pt, 1e-6);
    EXPECT_NEAR(doc.content.bottom(), doc.paper.size().height - 50 * pt, 1e-6);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.pages[0].last_row, 9);

    auto names = items_of(doc.pages[0], "name");
    ASSERT_EQ(names.size(), 9u);
    const rt::print::Box& second = names[1]->frame;
    EXPECT_NEAR(second.x, (70 + 14) * pt, 1e-6);
    EXPECT_NEAR(second.y, (100 + 100 + 10) * pt, 1e-6);
    EXPECT_NEAR(second.width, 70 * pt, 1e-6);
    EXPECT_NEAR(second.height, 20 * pt, 1e-6);
    const Item* line = items_of(doc.pages[0], "l_under")[0];
    EXPECT_NEAR(line->frame.width, 700 * pt, 1e-6);
    EXPECT_NEAR(line->frame.y, (100 + 30) * pt, 1e-6);
    EXPECT_NEAR(line->line_width, 2 * pt, 1e-6);  // a pen's width counts down
}

// A freeform form of one row, taller than an A4 page (1122 px), in thousandths of an inch:
// the band is 14 inches; a frame rectangle runs down the whole form.
constexpr const char* kForm = R"yaml(
style: freeform
units: in/1000
bands: {detail: {height: 14000}, footer: {height: 400}}
columns:
  - {name: title, type: char(40), x: 500, y: 300, width: 6000, height: 400,
     font: {face: 黑体, size: 16, bold: true}, align: center}
  - {name: item_5, type: date, x: 1500, y: 1000, width: 2000, height: 250, format: "yyyy年mm月dd日"}
  - {name: item_9, type: char(1), x: 1500, y: 1400, width: 3000, height: 250,
     edit: {style: radio, columns: 2, codes: [[国家计划, "1"], [其他, "9"]]}}
  - {name: item_sb, type: char(1), x: 1500, y: 1800, width: 1500, height: 250,
     edit: {style: checkbox, on: "1", off: "0", text: 已上报}}
  - {name: item_13, type: long varchar, x: 500, y: 2400, width: 6000, height: 1000,
     edit: {style: multiline}}
  - {name: item_hy, type: char(2), x: 1500, y: 12500, width: 3000, height: 250,
     edit: {style: dropdownlist, codes: [[农业, "01"], [工业, "02"]]}}
objects:
  - {kind: rectangle, name: r_frame, x: 400, y: 200, width: 6200, height: 13600}
  - {kind: text, name: t_hy, x: 500, y: 12500, width: 900, height: 250, text: 行业：}
  - {kind: compute, name: page_no, band: footer, x: 3000, y: 50, width: 1500, height: 250,
     expression: "page() + '/' + pageCount()"}
print: {margins: {left: 500, right: 500, top: 500, bottom: 500}}
)yaml";

TEST(PageLayout, AFreeformFormTallerThanAPageContinuesOnTheNext) {
    auto dw = make_dw(kForm);
    dw->insert_row(0);
    dw->set_item(1, "title", Value("科技成果登记表"));
    dw->set_item(1, "item_5", Value(rt::Date(2023, 5, 7)));
    dw->set_item(1, "item_9", Value("9"));
    dw->set_item(1, "item_sb", Value("1"));
    std::string long_text(400, 'x');
    dw->set_item(1, "item_13", Value(long_text));
    dw->set_item(1, "item_hy", Value("02"));
    auto doc = rt::print::lay_out(*dw);

    // 11.69 in of A4 less 1 in of margins and 0.4 in of footer: 10.29 in a page; 14 in need two.
    ASSERT_EQ(doc.pages.size(), 2u);
    const auto& p1 = doc.pages[0];
    const auto& p2 = doc.pages[1];
    EXPECT_EQ(p1.first_row, 1);
    EXPECT_EQ(p2.first_row, 1);
    EXPECT_THAT(texts_of(p1, "page_no"), ElementsAre("1/2"));
    EXPECT_THAT(texts_of(p2, "page_no"), ElementsAre("2/2"));

    const Item* title = items_of(p1, "title").at(0);
    EXPECT_EQ(title->text, "科技成果登记表");
    EXPECT_NEAR(title->frame.x, 36 + 36, 1e-6);  // margin and x, 0.5 in each
    EXPECT_NEAR(title->frame.y, 36 + 21.6, 1e-6);
    EXPECT_EQ(title->font.face, "黑体");
    EXPECT_DOUBLE_EQ(title->font.size, 16);
    EXPECT_TRUE(title->font.bold);
    EXPECT_EQ(title->align, rt::dw::LayoutObject::Align::Center);
    EXPECT_THAT(texts_of(p1, "item_5"), ElementsAre("2023年05月07日"));

    const Item* plan = items_of(p1, "item_9").at(0);
    EXPECT_EQ(plan->kind, Item::Kind::RadioButtons);
    EXPECT_THAT(plan->options, ElementsAre("国家计划", "其他"));
    EXPECT_EQ(plan->selected, 1);
    EXPECT_EQ(plan->columns, 2);
    const Item* reported = items_of(p1, "item_sb").at(0);
    EXPECT_EQ(reported->kind, Item::Kind::CheckBox);
    EXPECT_TRUE(reported->ticked);
    EXPECT_EQ(reported->text, "已上报");

    // A long text wraps inside its frame, whole: it does not push the form.
    const Item* memo = items_of(p1, "item_13").at(0);
    EXPECT_EQ(std::accumulate(memo->lines.begin(), memo->lines.end(), std::string()), long_text);
    EXPECT_EQ(memo->lines.size(), 5u);
    EXPECT_TRUE(memo->wrap);
    EXPECT_NEAR(memo->frame.height, 72, 1e-6);

    // What lies below the first page's part prints on the second, moved up by that part; the
    // frame prints on both, each part cut to its page.
    EXPECT_TRUE(items_of(p1, "item_hy").empty());
    EXPECT_THAT(texts_of(p2, "item_hy"), ElementsAre("工业"));
    EXPECT_THAT(texts_of(p2, "t_hy"), ElementsAre("行业："));
    const double part = (11.69 - 1 - 0.4) * 72;
    EXPECT_NEAR(items_of(p2, "item_hy")[0]->frame.y, 36 + 12.5 * 72 - part, 0.5);
    ASSERT_EQ(items_of(p1, "r_frame").size(), 1u);
    ASSERT_EQ(items_of(p2, "r_frame").size(), 1u);
    const Item* frame2 = items_of(p2, "r_frame")[0];
    EXPECT_NEAR(frame2->clip.y, 36, 1e-6);
    EXPECT_LT(frame2->frame.y, frame2->clip.y);
    EXPECT_TRUE(items_of(p2, "title").empty());
}

// Rows in groups of a category: a group header with the category, a trailer with the group's
// sum, a summary with the total; `new_page` and `reset_page` vary per test.
std::string grouped(bool new_page, bool reset_page) {
    return std::string(R"yaml(
style: tabular
columns:
  - {name: cat, type: char(2), x: 0, y: 0, width: 60, height: 20}
  - {name: amount, type: long, x: 80, y: 0, width: 60, height: 20}
bands: {header: {height: 20}, detail: {height: 20}, summary: {height: 20}, footer: {height: 20}}
groups:
  - {by: [cat], header: {height: 20}, trailer: {height: 20}, new_page: )yaml") +
           (new_page ? "true" : "false") + ", reset_page: " + (reset_page ? "true" : "false") +
           R"yaml(}
objects:
  - {kind: compute, name: g_title, band: header.1, x: 0, y: 0, width: 200, height: 20,
     expression: "'类别 ' + cat"}
  - {kind: compute, name: g_sum, band: trailer.1, x: 80, y: 0, width: 60, height: 20,
     expression: "sum(amount for group 1)"}
  - {kind: compute, name: total, band: summary, x: 80, y: 0, width: 60, height: 20,
     expression: "sum(amount for all)"}
  - {kind: compute, name: page_no, band: footer, x: 0, y: 0, width: 200, height: 20,
     expression: "page() + '/' + pageCount()"}
)yaml";
}

std::unique_ptr<rt::dw::DataWindow> grouped_rows(bool new_page, bool reset_page) {
    auto dw = make_dw(grouped(new_page, reset_page));
    const std::pair<const char*, int> rows[] = {
        {"A", 1}, {"A", 2}, {"B", 10}, {"C", 100}, {"C", 200}};
    for (auto [cat, amount] : rows) {
        long r = dw->insert_row(0);
        dw->set_item(r, "cat", Value(cat));
        dw->set_item(r, "amount", Value(amount));
    }
    return dw;
}

// The objects shown on a page in order, as "object=text".
std::vector<std::string> shown(const rt::print::Page& page) {
    std::vector<std::string> out;
    for (const auto& it : page.items)
        if (!it.object.empty()) out.push_back(it.object + "=" + it.text);
    return out;
}

TEST(PageLayout, GroupsPrintHeaderRowsAndTrailerThenTheSummary) {
    auto dw = grouped_rows(false, false);
    auto doc = rt::print::lay_out(*dw);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_THAT(
        shown(doc.pages[0]),
        ElementsAre("g_title=类别 A", "cat=A", "amount=1", "cat=A", "amount=2", "g_sum=3",
                    "g_title=类别 B", "cat=B", "amount=10", "g_sum=10", "g_title=类别 C", "cat=C",
                    "amount=100", "cat=C", "amount=200", "g_sum=300", "total=313", "page_no=1/1"));
    // The trailer lies right below its group's last row.
    const auto& items = doc.pages[0].items;
    auto at = [&](const std::string& object, long row) {
        for (const auto& it : items)
            if (it.object == object && it.row == row) return it.frame.y;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(at("g_sum", 2), at("amount", 2) + 15);
}

TEST(PageLayout, AGroupStartsANewPageAndMayRestartThePageCount) {
    auto counted = rt::print::lay_out(*grouped_rows(true, false));
    ASSERT_EQ(counted.pages.size(), 3u);
    EXPECT_EQ(counted.pages[1].first_row, 3);
    EXPECT_EQ(counted.pages[2].first_row, 4);
    EXPECT_THAT(texts_of(counted.pages[2], "page_no"), ElementsAre("3/3"));
    EXPECT_THAT(texts_of(counted.pages[2], "total"), ElementsAre("313"));

    auto restarted = rt::print::lay_out(*grouped_rows(false, true));
    ASSERT_EQ(restarted.pages.size(), 3u);
    for (const auto& page : restarted.pages)
        EXPECT_THAT(texts_of(page, "page_no"), ElementsAre("1/1"));
}

// A heading shown only above rows of kind A (visible depends on the row), and a header text
// that names the kind: both follow the first row of each page.
constexpr const char* kHeading = R"yaml(
style: tabular
columns:
  - {name: kind, type: char(1), x: 0, y: 0, width: 60, height: 20}
bands: {header: {height: 20}, detail: {height: 20}}
objects:
  - {kind: text, name: t_a, band: header, x: 0, y: 0, width: 100, height: 20, text: 甲类成果,
     visible: "if(kind = 'A', 1, 0)"}
  - {kind: compute, name: c_kind, band: header, x: 100, y: 0, width: 100, height: 20,
     expression: "if(isnull(kind), '无', kind)"}
print: {paper: A5}
)yaml";

TEST(PageLayout, HeaderObjectsFollowTheFirstRowOfThePage) {
    // A5 is 793.7 px tall: 38 rows of 20 px below a 20 px header.
    auto dw = make_dw(kHeading);
    for (int r = 1; r <= 80; ++r) {
        dw->insert_row(0);
        dw->set_item(r, "kind", Value(r <= 38 || r > 76 ? "A" : "B"));
    }
    auto doc = rt::print::lay_out(*dw);
    ASSERT_EQ(doc.pages.size(), 3u);
    EXPECT_EQ(doc.pages[1].first_row, 39);
    EXPECT_THAT(texts_of(doc.pages[0], "t_a"), ElementsAre("甲类成果"));
    EXPECT_TRUE(texts_of(doc.pages[1], "t_a").empty());
    EXPECT_THAT(texts_of(doc.pages[2], "t_a"), ElementsAre("甲类成果"));
    EXPECT_THAT(texts_of(doc.pages[1], "c_kind"), ElementsAre("B"));

    auto empty = make_dw(kHeading);
    auto blank = rt::print::lay_out(*empty);
    EXPECT_TRUE(texts_of(blank.pages[0], "t_a").empty());
    EXPECT_THAT(texts_of(blank.pages[0], "c_kind"), ElementsAre("无"));
}

}  // namespace
