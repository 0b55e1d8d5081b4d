// The page model's nested reports (a report between two texts that grows its band, runs over
// a sheet and keeps its height when empty) and continued texts (broken into lines by the GBK
// metric, continued on further sheets that repeat the band's texts and frames).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "runtime/dw/registry.h"
#include "runtime/print/continued_text.h"
#include "runtime/print/fitted_text.h"
#include "runtime/print/layout.h"
#include "tests/runtime/print/print_fixture.h"

using namespace printtest;
using rt::Value;
using testing::ElementsAre;

namespace {

constexpr double px = 0.75;  // points per px

// A4 with 40 px margins: 1042.5 px of body. The report's child: a 20 px header, 20 px rows.
constexpr const char* kForm = R"yaml(
columns:
  - {name: id, type: char(4)}
bands: {detail: {height: 200}}
objects:
  - {kind: text, name: t_above, x: 10, y: 10, width: 200, height: 20, text: 上方}
  - {kind: report, name: r_list, x: 20, y: 40, width: 400, height: 40, report: d_pt_child,
     arguments: [id]}
  - {kind: text, name: t_below, x: 10, y: 100, width: 200, height: 20, text: 下方}
print: {margins: {left: 40, right: 40, top: 40, bottom: 40}}
)yaml";

std::unique_ptr<rt::dw::DataWindow> form(long child_rows) {
    rt::dw::add_definition("d_pt_child", R"yaml(
columns:
  - {name: seq, type: long, x: 0, y: 2, width: 40, height: 16}
  - {name: unit_name, type: char(40), x: 40, y: 2, width: 300, height: 16}
bands: {header: {height: 20}, detail: {height: 20}}
objects:
  - {kind: text, name: t_head, band: header, x: 0, y: 2, width: 300, height: 16, text: 单位名称,
     font: {size: 12}}
)yaml");
    auto dw = make_dw(kForm);
    dw->insert_row(0);
    rt::dw::DataWindow* child = dw->report_child(1, "r_list");
    for (long r = 1; r <= child_rows; ++r) {
        child->insert_row(0);
        child->set_item(r, "seq", Value(r));
        child->set_item(r, "unit_name", Value("单位" + std::to_string(r)));
    }
    return dw;
}

double y_of(const rt::print::Page& page, std::string_view object) {
    auto items = items_of(page, object);
    return items.empty() ? -1 : items.front()->frame.y;
}

}  // namespace

TEST(NestedReportPrint, AnEmptyReportKeepsItsHeightAndShowsItsHeaderOnce) {
    auto doc = rt::print::lay_out(*form(0));
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NEAR(y_of(doc.pages[0], "t_below"), (40 + 100) * px, 1e-6);
    EXPECT_THAT(texts_of(doc.pages[0], "t_head"), ElementsAre("单位名称"));
    EXPECT_NEAR(y_of(doc.pages[0], "t_head"), (40 + 40 + 2) * px, 1e-6);
    EXPECT_TRUE(items_of(doc.pages[0], "unit_name").empty());
    // The child's own font.
    EXPECT_EQ(items_of(doc.pages[0], "t_head")[0]->font.size, 12);
}

TEST(NestedReportPrint, RowsGrowTheBandAndMoveWhatLiesBelowTheReport) {
    auto doc = rt::print::lay_out(*form(5));
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto& page = doc.pages[0];
    // 20 + 5 x 20 = 120 px needed where 40 were defined: what lies below moves 80 px down.
    EXPECT_NEAR(y_of(page, "t_above"), (40 + 10) * px, 1e-6);
    EXPECT_NEAR(y_of(page, "t_below"), (40 + 100 + 80) * px, 1e-6);
    EXPECT_THAT(texts_of(page, "unit_name"),
                ElementsAre("单位1", "单位2", "单位3", "单位4", "单位5"));
    auto names = items_of(page, "unit_name");
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_NEAR(names[i]->frame.y, (40 + 40 + 20 + 20.0 * static_cast<double>(i) + 2) * px,
                    1e-6);
        EXPECT_NEAR(names[i]->frame.x, (40 + 20 + 40) * px, 1e-6);  // inside the report
    }
}

TEST(NestedReportPrint, ARunOfRowsTallerThanTheSheetContinuesBetweenRowsOnTheNext) {
    auto doc = rt::print::lay_out(*form(60));
    ASSERT_EQ(doc.pages.size(), 2u);
    // 1042.5 px of body: the report's header at 40, rows from 60 every 20 px; 49 rows fit.
    auto first = texts_of(doc.pages[0], "unit_name");
    auto second = texts_of(doc.pages[1], "unit_name");
    EXPECT_EQ(first.size(), 49u);
    EXPECT_EQ(first.size() + second.size(), 60u);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(first.back(), "单位" + std::to_string(first.size()));
    EXPECT_EQ(second.front(), "单位" + std::to_string(first.size() + 1));
    // No row is cut: each lies whole inside its sheet's part of the band.
    for (const auto& page : doc.pages)
        for (const auto* it : items_of(page, "unit_name"))
            EXPECT_LE(it->frame.bottom(), it->clip.bottom() + 1e-6);
    EXPECT_TRUE(items_of(doc.pages[0], "t_below").empty());
    EXPECT_EQ(texts_of(doc.pages[1], "t_below"), std::vector<std::string>{"下方"});
    EXPECT_NEAR(y_of(doc.pages[1], "t_below"),
                items_of(doc.pages[1], "unit_name").back()->frame.y + (18 + 20) * px, 1e-6);
}

TEST(ContinuedText, LinesFollowTheGbkMetricAndKeepExplicitBreaks) {
    struct Case {
        const char* text;
        double width;
        std::vector<std::string> lines;
    };
    // em 10: a Chinese character 10 points wide, an ASCII one 5.
    const Case cases[] = {
        {"中文中", 20, {"中文", "中"}},
        {"abcd中", 20, {"abcd", "中"}},
        {"ab中c", 20, {"ab中", "c"}},
        {"第一行\n第二\r\n\n末", 100, {"第一行", "第二", "", "末"}},
        {"", 20, {""}},
        {"中", 4, {"中"}},  // wider than the frame: a line of its own
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::print::break_lines(c.text, c.width, 10), c.lines) << c.text;
    EXPECT_EQ(rt::print::lines_per_frame(45, 10), 3u);
    EXPECT_EQ(rt::print::lines_per_frame(5, 10), 1u);
}

TEST(ContinuedText, WhatDoesNotFitContinuesInTheSameFrameWithTheBandsTextsAndFrames) {
    auto dw = make_dw(R"yaml(
columns:
  - {name: body, type: long varchar, x: 40, y: 60, width: 404, height: 200, continue: true,
     font: {size: 10}}
  - {name: other, type: char(20), x: 40, y: 300, width: 200, height: 20}
  - {name: plain, type: long varchar, x: 40, y: 330, width: 404, height: 40,
     edit: {style: multiline}}
bands: {detail: {height: 400}}
objects:
  - {kind: text, name: t_title, x: 40, y: 20, width: 300, height: 30, text: 成果简介}
  - {kind: rectangle, name: r_frame, x: 30, y: 55, width: 430, height: 210}
  - {kind: line, name: ln_foot, x: 30, y: 280, width: 430, height: 0}
print: {margins: {left: 40, right: 40, top: 40, bottom: 40}}
)yaml");
    dw->insert_row(0);
    // The frame: 404 px = 303 pt, less 3 pt of sides: 30 characters of 10 pt a line; 200 px =
    // 150 pt high: 10 lines of 15 pt. 701 characters: 24 lines on 3 sheets.
    std::string text;
    for (int i = 0; i < 700; ++i)
        text += (i % 7 == 0) ? "科" : "研";
    text += "完";
    dw->set_item(1, "body", Value(text));
    dw->set_item(1, "other", Value("另一列"));
    dw->set_item(1, "plain", Value(text));
    auto doc = rt::print::lay_out(*dw);
    ASSERT_EQ(doc.pages.size(), 3u);
    std::string joined;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
        const auto& page = doc.pages[p];
        SCOPED_TRACE("sheet " + std::to_string(p + 1));
        EXPECT_EQ(page.number, static_cast<long>(p + 1));
        EXPECT_EQ(page.count, 3);
        EXPECT_THAT(texts_of(page, "t_title"), ElementsAre("成果简介"));
        EXPECT_EQ(items_of(page, "r_frame").size(), 1u);
        EXPECT_EQ(items_of(page, "ln_foot").size(), 1u);
        EXPECT_EQ(items_of(page, "other").size(), p == 0 ? 1u : 0u);
        auto body = items_of(page, "body");
        ASSERT_EQ(body.size(), 1u);
        EXPECT_LE(body[0]->lines.size(), 10u);
        EXPECT_NEAR(body[0]->frame.y, (40 + 60) * px, 1e-6);
        EXPECT_DOUBLE_EQ(body[0]->line_height, 15);
        joined = std::accumulate(body[0]->lines.begin(), body[0]->lines.end(), joined);
    }
    EXPECT_EQ(joined, text);  // nothing lost, nothing twice
    // A text without the key stays in its frame: at the smallest font, the lines that fit.
    auto plain = items_of(doc.pages[0], "plain");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_TRUE(plain[0]->wrap);
    EXPECT_DOUBLE_EQ(plain[0]->font.size, rt::print::kFloorPoints);
    EXPECT_EQ(plain[0]->lines.size(), 4u);
    std::string shown =
        std::accumulate(plain[0]->lines.begin(), plain[0]->lines.end(), std::string());
    EXPECT_TRUE(text.starts_with(shown));
    EXPECT_EQ(items_of(doc.pages[1], "plain").size(), 0u);
}
