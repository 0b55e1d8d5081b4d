// Every packed column of the section forms read back: the boxes ticked at a save are exactly
// the boxes ticked when the record is opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "section_checks_fixture.h"

namespace {

using namespace checkstest;
using overviewtest::key_a;
using overviewtest::key_s;
using rt::Value;
using sectiontest::with_section;
using vemo9_vuzo::w_single_input;
using vemo9test::AppRun;

using Boxes = std::vector<std::string>;

Boxes numbered(const std::string& stem, std::vector<int> numbers) {
    Boxes boxes;
    for (int n : numbers)
        boxes.push_back(stem + std::to_string(n));
    return boxes;
}

Boxes joined(std::vector<Boxes> groups) {
    Boxes all;
    for (const Boxes& g : groups)
        all.insert(all.end(), g.begin(), g.end());
    return all;
}

const Boxes project_boxes = numbered("ktly", {1, 2, 3, 5, 6, 7, 8, 9, 10, 19});
const Boxes property_boxes =
    joined({numbered("zscqxz", {1, 2, 3}), numbered("nouse", {1, 2, 3, 4, 5}),
            numbered("nouse2_", {1, 2, 3, 4, 5}), numbered("hzzhfs", {1, 2, 3, 4}),
            numbered("yyxg", {1, 2, 3, 4}), numbered("zytj", {1, 2, 3, 4}),
            numbered("zhzfzc", {1, 2, 3, 4, 5}), numbered("dwzhzczc", {1, 2, 3, 4})});
const Boxes unit_boxes = joined({numbered("dwsx", {1, 2, 3, 4, 5}), numbered("kyzzqy", {1, 2})});

TEST(SectionRoundTrip, TheBoxesTickedAtASaveAreTickedAgain) {
    struct Trip {
        const char* key;
        std::string form;
        const Boxes& boxes;
        Boxes ticked;
        Cells entered{};
    };
    const std::vector<Trip> trips = {
        {key_a, sectiontest::project_a, project_boxes, {"ktly5"}},
        {key_s,
         sectiontest::project_s,
         project_boxes,
         {"ktly1"},
         {{"item_127", Value("2005BA1")}, {"item_127_1", Value("某课题")}}},
        {key_a,
         sectiontest::property,
         property_boxes,
         {"zscqxz1", "zscqxz3", "nouse3", "nouse2_4", "hzzhfs2", "hzzhfs4", "yyxg1", "yyxg3",
          "zytj2", "zytj4", "zhzfzc1", "zhzfzc5", "dwzhzczc2", "dwzhzczc3"},
         {{"item_32", Value("1")}, {"item_161", Value("7")}, {"zytj_qt_sm", Value("网上")}}},
        {key_a,
         sectiontest::property,
         property_boxes,
         {"zscqxz2", "nouse5", "nouse2_1", "hzzhfs1", "hzzhfs3", "yyxg4", "zytj1", "zytj3",
          "zhzfzc3", "dwzhzczc1", "dwzhzczc4"}},
        {key_a, sectiontest::property, property_boxes, {}},
        {key_a, sectiontest::first_unit_a, unit_boxes, {"dwsx4", "kyzzqy2"}},
        {key_s,
         sectiontest::first_unit_s,
         unit_boxes,
         {"dwsx3", "kyzzqy1"},
         {{"item_41_3", Value("05")}}},
        {key_s,
         sectiontest::first_unit_s,
         unit_boxes,
         {"dwsx5", "kyzzqy2"},
         {{"dwsx_qt_sm", Value("协会")}}},
    };
    for (const auto& t : trips) {
        SCOPED_TRACE(t.form + " " + (t.ticked.empty() ? "none" : t.ticked.front()));
        AppRun r;
        sectiontest::start(r);
        store_patents(r, t.key, {{"1", "1"}});
        with_section(r, {t.key, t.form, "某节"}, [&](w_single_input& w) {
            for (const std::string& box : t.boxes) {
                const bool on = std::find(t.ticked.begin(), t.ticked.end(), box) != t.ticked.end();
                EXPECT_EQ(w.dw_1.set_item(1, box, Value(on ? "1" : "0")), 1) << box;
            }
            enter_all(w, t.entered);
            // The patent row goes with a patent box cleared.
            if (std::find(t.ticked.begin(), t.ticked.end(), "zscqxz1") == t.ticked.end() &&
                t.form == sectiontest::property)
                r.d.expect_box({"系统提示信息", "此操作将删除专利详细情况!!!继续吗？",
                                rt::ui::Icon::Exclamation, rt::ui::Buttons::OkCancel, 1});
            r.d.expect_box(sectiontest::saved_box());
            r.d.at("w_single_input").click("cb_save");
            w.close();
        });
        with_section(r, {t.key, t.form, "某节"}, [&](w_single_input& w) {
            Boxes ticked;
            for (const std::string& box : t.boxes)
                if (cell(w, box) == "1") ticked.push_back(box);
            EXPECT_EQ(ticked, t.ticked);
            w.close();
        });
    }
}

}  // namespace
