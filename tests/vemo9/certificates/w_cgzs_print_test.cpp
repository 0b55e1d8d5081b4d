/*
 * Drives the certificate window as a user would and checks its preview, its lists and its buttons.
 * Most tests build a record with a given number of co-operating units and persons, open the window
 * on it, click through the test desktop and read back what the DataWindow prints. A choice in the
 * unit list takes effect when p_1 closes the list, so the tests click p_1, choose entries and
 * click it again. Boxes and windows are announced before the action that raises them. The clock
 * behind the printed date is stopped by the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/list_box.h"
#include "runtime/ui/controls/picture.h"
#include "runtime/ui/window.h"
#include "tests/vemo9/certificates/certificate_fixture.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace certificatetest;

TEST(CertificateWindow, PlaceNameFromProvinceElseMinistryElseNone) {
    // The first case has both names stored, so it shows that the province goes before the
    // ministry; in the last neither exists and the sentence simply has no place name.
    struct Case {
        const char* province;
        const char* ministry;
        const char* city;
    } cases[] = {{"北京市", "国家部委", "北京市"},
                 {nullptr, "国家部委", "国家部委"},
                 {nullptr, nullptr, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.city);
        in_certificate_window(
            record_with(0, 0),
            [&](AppRun& r) {
                if (c.province)
                    r.sql("INSERT INTO province (province_id, province_name) VALUES ('110', ?)",
                          {c.province});
                if (c.ministry)
                    r.sql("INSERT INTO lsbw (bwdm, bwmc) VALUES ('110', ?)", {c.ministry});
                // A province with another code is present in every case, so a lookup that ignores
                // the code 110 would print 他省.
                r.sql("INSERT INTO province (province_id, province_name) VALUES ('999', '他省')");
            },
            [&](AppRun&, rt::ui::Window& w) {
                EXPECT_EQ(w.var("cityname").to_text(), c.city);
                ASSERT_EQ(dw(w).row_count(), 1);
                EXPECT_EQ(item(w, "vtitle"),
                          std::string("　　经审查核实“节能“换热器”'甲'”被确认为") + c.city +
                              "科学技术成果，特发此证。");
                EXPECT_EQ(units_printed(w),
                          (std::vector<std::string>{"第一单位", "", "", "", "", ""}));
                // A null approved number prints as 16 blanks; the date comes from the clock.
                EXPECT_EQ(item(w, "vitem_120"), std::string(16, ' '));
                // Year, month and day are separate number fields, without leading zeros: 5 and 7,
                // not 05 and 07.
                EXPECT_EQ(dw(w).get_item_number(1, "year").as_long(), 2024);
                EXPECT_EQ(dw(w).get_item_number(1, "month").as_long(), 5);
                EXPECT_EQ(dw(w).get_item_number(1, "day").as_long(), 7);
            });
    }
}

TEST(CertificateWindow, UnitsChosenInListOrderUpToSix) {
    in_certificate_window(
        record_with(40, 0), [](AppRun&) {},
        [](AppRun& r, rt::ui::Window& w) {
            auto d = r.d.at("w_cgzs_print");
            // The 40 co-operating units and the first unit. Entry 1 is the first unit, so entry n
            // + 1 is "cgwcdw n".
            ASSERT_EQ(candidates(w).total_items(), 41);
            EXPECT_EQ(candidates(w).text(2), "cgwcdw 1");
            // Select-all is refused with more than six candidates; the tick goes back.
            r.d.expect_box({"系统提示信息", "成果完成单位总计超过6个，不能进行全选"});
            d.click("cbx_1");
            EXPECT_FALSE(d.checked("cbx_1"));
            d.click("p_1");
            EXPECT_TRUE(candidates(w).visible());
            EXPECT_TRUE(w.control<rt::ui::Picture>("p_1").picture_name().ends_with("foldmark.bmp"));
            // Chosen from the bottom up on purpose: entries 4, 3, 2 must come out as cgwcdw 1, 2,
            // 3, in list order and not in the order of the clicks.
            for (int i : {4, 3, 2})
                d.choose("lb_wcdw", i);
            d.click("p_1");
            EXPECT_FALSE(candidates(w).visible());
            EXPECT_EQ(w.control("sle_wcdw").text(), "cgwcdw 1;cgwcdw 2;cgwcdw 3");
            EXPECT_EQ(units_printed(w),
                      (std::vector<std::string>{"cgwcdw 1", "cgwcdw 2", "cgwcdw 3", "", "", ""}));
            // Seven are refused: the list stays open, the preview keeps its certificate.
            d.click("p_1");
            // The entries 2 to 4 are still selected, so these four make seven, one above the
            // limit.
            for (int i : {5, 6, 7, 8})
                d.choose("lb_wcdw", i);
            r.d.expect_box({"系统提示信息", "完成单位的选择一次不得超过6个"});
            d.click("p_1");
            EXPECT_TRUE(candidates(w).visible());
            // The refused choice never reached the certificate: it still has its three units, so
            // the fourth place is empty.
            EXPECT_EQ(item(w, "jhwcdw4"), "");
            // Choosing a selected entry again takes it out. Entries 2 to 7 remain, exactly six,
            // and the last of them is cgwcdw 6.
            d.choose("lb_wcdw", 8);
            d.click("p_1");
            EXPECT_EQ(units_printed(w)[5], "cgwcdw 6");
            // All deselected: the first unit alone.
            d.click("p_1");
            // The same toggling clears the six that are left.
            for (int i = 2; i <= 7; ++i)
                d.choose("lb_wcdw", i);
            d.click("p_1");
            // The field shows the choice and stays empty, although the certificate falls back on
            // the first unit.
            EXPECT_EQ(w.control("sle_wcdw").text(), "");
            EXPECT_EQ(units_printed(w)[0], "第一单位");
        });
}

TEST(CertificateWindow, SelectAllThenUntick) {
    in_certificate_window(
        record_with(5, 0), [](AppRun&) {},
        [](AppRun& r, rt::ui::Window& w) {
            auto d = r.d.at("w_cgzs_print");
            // Five co-operating units and the first make six, the most that select-all accepts, so
            // no box is expected.
            d.click("cbx_1");
            // While select-all is ticked there is nothing to pick by hand, so the button that
            // opens the list is hidden; unticking brings it back.
            EXPECT_FALSE(w.control("p_1").visible());
            EXPECT_EQ(units_printed(w),
                      (std::vector<std::string>{"第一单位", "cgwcdw 1", "cgwcdw 2", "cgwcdw 3",
                                                "cgwcdw 4", "cgwcdw 5"}));
            d.click("cbx_1");
            EXPECT_TRUE(w.control("p_1").visible());
            EXPECT_EQ(w.control("sle_wcdw").text(), "");
            // Unticking clears the selection made by the tick, so the preview returns to the first
            // unit alone.
            EXPECT_EQ(candidates(w).total_selected(), 0);
            EXPECT_EQ(units_printed(w)[1], "");
        });
}

// The texts of a list control from top to bottom; its entries count from 1. An empty list gives an
// empty vector.
std::vector<std::string> entries(rt::ui::Window& w, const char* list) {
    auto& l = w.control<rt::ui::ListControl>(list);
    std::vector<std::string> out;
    for (int i = 1; i <= l.total_items(); ++i)
        out.push_back(l.text(i));
    return out;
}

// Few candidates: the choice in the open list and select-all, each shown in sle_wcdw and lb_1
// and printed in list order; the kind switch empties the preview and keeps the choice.
TEST(CertificateWindow, UnitChoiceOnFewCandidatesAndAcrossTheKindSwitch) {
    using Units = std::vector<std::string>;
    // Without co-operating units the first unit is the one candidate, so picking it and select-all
    // give the same result. In the second case the clicks come in reverse and leave the first unit
    // out, which sets `chosen` apart from `all`.
    struct Case {
        int co_units;
        std::vector<int> clicked;  // entries clicked in the open list
        Units chosen;              // what they apply, in list order
        Units all;                 // what select-all applies
    } cases[] = {
        {0, {1}, {"第一单位"}, {"第一单位"}},
        {2, {3, 2}, {"cgwcdw 1", "cgwcdw 2"}, {"第一单位", "cgwcdw 1", "cgwcdw 2"}},
    };
    // Fills up with empty texts to the certificate's six unit places, the form units_printed
    // gives.
    auto printed = [](const Units& units) {
        Units six = units;
        six.resize(6);
        return six;
    };
    // The form sle_wcdw shows: "cgwcdw 1;cgwcdw 2", with no separator at the ends and an empty
    // text for no units.
    auto joined = [](const Units& units) {
        std::string out;
        for (const auto& u : units)
            out += (out.empty() ? "" : ";") + u;
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.co_units);
        in_certificate_window(
            record_with(c.co_units, 0), [](AppRun&) {},
            [&](AppRun& r, rt::ui::Window& w) {
                auto d = r.d.at("w_cgzs_print");
                // A lambda, because the picture changes with the list: foldmark.bmp while it is
                // open, butxjt.bmp once it is closed.
                auto bitmap = [&] { return w.control<rt::ui::Picture>("p_1").picture_name(); };
                ASSERT_EQ(candidates(w).total_items(), c.co_units + 1);
                EXPECT_EQ(units_printed(w), printed({"第一单位"}));
                EXPECT_EQ(item(w, "fzjg"), "测试单位");

                d.click("p_1");
                EXPECT_TRUE(bitmap().ends_with("foldmark.bmp"));
                for (int i : c.clicked)
                    d.choose("lb_wcdw", i);
                d.click("p_1");
                EXPECT_FALSE(candidates(w).visible());
                EXPECT_TRUE(bitmap().ends_with("butxjt.bmp"));
                EXPECT_EQ(w.control("sle_wcdw").text(), joined(c.chosen));
                EXPECT_EQ(entries(w, "lb_1"), c.chosen);
                EXPECT_EQ(units_printed(w), printed(c.chosen));
                EXPECT_EQ(item(w, "fzjg"), "测试单位");

                // Select-all takes every candidate (no box: six or fewer).
                d.click("cbx_1");
                EXPECT_TRUE(d.checked("cbx_1"));
                EXPECT_FALSE(w.control("p_1").visible());
                EXPECT_EQ(w.control("sle_wcdw").text(), joined(c.all));
                EXPECT_EQ(entries(w, "lb_1"), c.all);
                EXPECT_EQ(units_printed(w), printed(c.all));

                // To the person certificate and back: the preview is empty, the choice stays.
                d.click("rb_2");
                EXPECT_EQ(dw(w).row_count(), 0);
                EXPECT_FALSE(w.control("sle_wcdw").visible());
                EXPECT_FALSE(w.control("p_1").visible());
                d.click("rb_1");
                // Going back restores the layout but retrieves nothing.
                EXPECT_EQ(dw(w).data_object(), "d_cgzs1_a");
                EXPECT_EQ(dw(w).row_count(), 0);
                // Unlike right after the tick, p_1 is visible here although cbx_1 is still ticked;
                // the two clicks below depend on that.
                EXPECT_TRUE(w.control("p_1").visible());
                EXPECT_FALSE(candidates(w).visible());
                EXPECT_TRUE(d.checked("cbx_1"));
                EXPECT_EQ(w.control("sle_wcdw").text(), joined(c.all));
                EXPECT_EQ(entries(w, "lb_1"), c.all);
                EXPECT_EQ(candidates(w).total_selected(), c.co_units + 1);
                // Opening and closing the list without touching an entry applies the kept
                // selection again, and this fills the preview that the switch emptied.
                d.click("p_1");
                d.click("p_1");
                EXPECT_EQ(units_printed(w), printed(c.all));

                // Unticked: nothing chosen, the first unit alone.
                d.click("cbx_1");
                EXPECT_EQ(w.control("sle_wcdw").text(), "");
                EXPECT_TRUE(entries(w, "lb_1").empty());
                EXPECT_EQ(candidates(w).total_selected(), 0);
                EXPECT_EQ(units_printed(w), printed({"第一单位"}));
            });
    }
}

TEST(CertificateWindow, PersonChosenByEntryNotByName) {
    in_certificate_window(
        record_with(1, 0),
        [](AppRun& r) {
            // Ranks 1, 2 and 4, and 5 for 丙 below, leave a gap at 3, so that rank, place in the
            // list and number of persons differ. Two persons share the name 甲.
            const char* rows[][3] = {
                {"1", "乙", "乙单位"}, {"2", "甲", "甲一单位"}, {"4", "甲", "甲二单位"}};
            for (auto& row : rows)
                r.sql(
                    "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180, item_185) "
                    "VALUES (?, '110', ?, ?, ?)",
                    {item_4, rt::Value(std::int64_t{std::stoi(row[0])}), row[1], row[2]});
            r.sql(
                "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180) "
                "VALUES (?, '110', 5, '丙')",
                {item_4});
        },
        [](AppRun& r, rt::ui::Window& w) {
            auto d = r.d.at("w_cgzs_print");
            // Makes a unit choice before the switch, so that sle_wcdw has something to keep.
            d.click("cbx_1");
            d.click("rb_2");
            EXPECT_EQ(dw(w).data_object(), "d_cgzs2");
            EXPECT_EQ(dw(w).row_count(), 0);
            EXPECT_TRUE(w.control("sle_wcdw").text().starts_with("第一单位;"));
            auto& persons = w.control<rt::ui::ListControl>("ddlb_wcr");
            std::vector<std::string> names;
            for (int i = 1; i <= persons.total_items(); ++i)
                names.push_back(persons.text(i));
            // The list goes by name in pinyin order (bing, jia, jia, yi), not by rank, which would
            // put 乙 first.
            EXPECT_EQ(names, (std::vector<std::string>{"丙", "甲", "甲", "乙"}));
            // Nobody is chosen yet, so the press has to end in this box.
            r.d.expect_box({"系统提示信息", "请先选择完成人！"});
            d.click("cb_print");
            // Both persons named 甲 give their own rank and work unit.
            for (auto [entry, rank, unit] :
                 {std::tuple{2, "2", "甲一单位"}, {3, "4", "甲二单位"}}) {
                // Chooses by entry number, because the name 甲 would fit entries 2 and 3 alike.
                d.choose("ddlb_wcr", entry);
                ASSERT_EQ(dw(w).row_count(), 1);
                EXPECT_EQ(item(w, "vitem_187"), rank);
                EXPECT_EQ(item(w, "item_185"), unit);
                // The number of persons, not the highest rank, which is 5.
                EXPECT_EQ(item(w, "vmax"), "4");
                EXPECT_EQ(item(w, "vitem_180"), "甲");
                EXPECT_EQ(item(w, "vitem_120"), std::string(16, ' '));
            }
        });
}

// Opens the window from a record window that has no current record: the preview and the unit list
// are empty, and printing and the Word document are both disabled.
TEST(CertificateWindow, NoCurrentRecordOpensEmpty) {
    AppRun r;
    vuzotest::management_with_unit(r);
    vemo9test::in_record_window(r, [&](rt::ui::Window&) {
        // Registered before the open below, because the checks run when the window appears; they
        // end by closing it.
        r.d.expect_window("w_cgzs_print", [&](rt::ui::Window& w) {
            EXPECT_EQ(dw(w).row_count(), 0);
            EXPECT_EQ(candidates(w).total_items(), 0);
            EXPECT_FALSE(w.control("cb_print").enabled());
            EXPECT_FALSE(w.control("cb_word").enabled());
            w.close();
        });
        r.s.user_action([&] { r.s.open("w_cgzs_print"); });
    });
    EXPECT_TRUE(r.d.finish());
}

}  // namespace
