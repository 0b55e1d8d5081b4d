// The audit rules a fresh installation ships, over a report computed from generated records on
// the shipped template: the computed report passes every rule, and a figure changed by hand
// fails the rule it breaks, and only that rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vemo9_vuzo/statistics/pass_cases.h"

namespace {

using namespace statistics_cases;

// Records of 2017 over every institution type, category, evaluation form, level, stage,
// intellectual-property form and fractional funding, with completing persons whose education,
// birth and title include codes the report has no row for and empty ones.
void store_year(AppRun& r) {
    const char* types[] = {"1", "2", "3", "4", "9"};
    const char* levels[] = {"1", "2", "3", "4", "5", "6", ""};
    const char* educations[] = {"1", "2", "3", "4", "5", "9", "7", ""};
    const char* births[] = {"1990.01", "1978.05", "1965.11", "1955.02", "1940.07", ""};
    const char* titles[] = {"a", "b", "1", "d", ""};
    // Takes the amount in hundredths: 1237 becomes 12.37, so most sums of funding carry decimals.
    auto amount = [](int cents) { return Value(rt::Decimal::from_parts(cents, 2)); };
    // An empty entry in the tables above becomes a null text, not an empty one.
    auto text_or_null = [](const char* t) { return *t ? Value(t) : Value::null(rt::Type::Text); };
    std::vector<Record> records;
    // The attributes repeat with different periods, such as 5, 7, 10 and 4, so 36 records mix
    // their values instead of pairing the same ones each time.
    for (int i = 1; i <= 36; ++i) {
        std::string serial = std::to_string(i);
        // The serial is padded to six digits, so record 7 becomes 2017000007. The test by 5 comes
        // before the test by 7: record 35 is of category 2, and category 3 is left with 7, 14, 21
        // and 28.
        records.push_back({.item_4 = "2017" + std::string(6 - serial.size(), '0') + serial,
                           .item_cglb = i % 5 == 0   ? "2"
                                        : i % 7 == 0 ? "3"
                                                     : "1",
                           .columns = {{"item_62", Value(types[i % 5])},
                                       {"item_163", Value(i % 3 == 0 ? "1" : "0")},
                                       {"item_21", Value(std::to_string(i % 10))},
                                       {"item_2", text_or_null(levels[i % 7])},
                                       {"item_16", Value(std::to_string(i % 4))},
                                       {"item_51", Value(i % 2 ? "1;3;5;" : "6;9;")},
                                       {"item_141", amount(i * 1237)},
                                       {"item_142", amount(i * 75 + 3)},
                                       {"item_145", amount(i * 19)},
                                       {"item_151_1", amount(i * 137)}},
                           .patents = i % 3});
    }
    vemo9test::store_records(r, records);
    // Counts on across the records, giving 108 persons. The periods 8, 6 and 5 repeat together
    // only after 120, so no two persons share the same education, birth and title.
    int n = 0;
    for (const Record& rec : records)
        for (int p = 0; p < 3; ++p, ++n)
            r.sql(
                "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180, item_184, item_182, "
                "item_183) VALUES (?, '110', ?, '完成人', ?, ?, ?)",
                {rec.item_4, p + 1, text_or_null(educations[n % 8]), text_or_null(births[n % 6]),
                 text_or_null(titles[n % 5])});
    // Changes every second record, with types 1, 3, 2, 1 and so on. The numbered parameters let
    // the key come first in the list although the statement uses it last.
    for (std::size_t i = 0; i < records.size(); i += 2)
        r.sql("UPDATE zlqk SET patent_ty = ?2 WHERE item_4 = ?1",
              {records[i].item_4, Value(std::to_string(i % 3 + 1))});
}

// The first row whose `column` holds `text`.
long row_of(DataWindowControl& grid, const char* column, const std::string& text) {
    // The cell is compared as text and the first match wins.
    for (long row = 1; row <= grid.row_count(); ++row)
        if (grid.get_item_string(row, column).to_text() == text) return row;
    // Rows count from 1, so 0 means that no row was found; callers must check it before they use
    // the row.
    return 0;
}

// The rule's text as the viewer prints it: the total equals the sum of institutes, universities,
// enterprises, medical units and others. Converted enterprises are not in that sum.
const char* const no_total = "合计应等于独立科研机构、大专院校、企业、医疗机构、其他之和";

TEST(StatisticsShippedRules, AComputedReportPassesAndAFigureChangedByHandFailsItsRule) {
    AppRun r;
    r.register_as("1");
    // Without shipped rules the audit would have nothing to break, and the first pass below would
    // prove nothing.
    ASSERT_GT(r.value("SELECT count(*) FROM shdmb WHERE shbmc = 'vemo_report'").as_long(), 0);
    store_year(r);
    struct Change {
        const char* column;  // "bh" or "tjtj": how the row is found
        const char* row;
        const char* field;
        // The complete text of the viewer, row by row, so one more broken rule makes the
        // comparison fail.
        std::vector<std::string> lines;
    };
    // The first change breaks a rule over rows in one column, and no total, because kyzzqy is not
    // a part of hj. The second breaks the total of its own row. The third, one more in dzyx of
    // CRY036, breaks both kinds: the persons by title no longer match those by education, and hj
    // no longer matches its parts.
    const Change changes[] = {
        {"bh",
         "CJD02",
         "kyzzqy",
         {"审核未通过！", " ", "纵向条件审核未通过记录如下：",
          "  第7栏：其中：科研机构转制型企业 不满足如下条件:",
          "    应用技术成果数应等于按所处阶段分各项之和"}},
        {"tjtj",
         "item_141",
         "hj",
         {"审核未通过！", " ", "横向条件审核未通过记录如下：",
          "  第49行不满足如下条件:", std::string("    ") + no_total}},
        {"bh",
         "CRY036",
         "dzyx",
         {"审核未通过！", " ", "纵向条件审核未通过记录如下：", "  第5栏：大专院校 不满足如下条件:",
          "    按技术职称分的完成人员之和应等于按文化程度分的完成人员之和", "审核未通过！", " ",
          "横向条件审核未通过记录如下：",
          "  第84行不满足如下条件:", std::string("    ") + no_total}},
    };
    vemo9test::in_statistics_window(r, [&](Window& w) {
        compute(r, w, "2017");
        auto& grid = dw(w, "dw_1");
        r.d.expect_box({"", "审核通过! 符合全国科技成果年度统计要求。"});
        r.d.at("w_tjbb").click("cb_sh");
        // The fourth digit is the audit button, which a passed audit switches off.
        EXPECT_EQ(report_states(w), "11101");

        for (const Change& c : changes) {
            SCOPED_TRACE(c.row);
            const long row = row_of(grid, c.column, c.row);
            ASSERT_GT(row, 0);
            const rt::Value before = grid.get_item_number(row, c.field);
            // An empty cell counts as 0, so the change writes 1 there.
            const rt::Decimal was = before.is_null() ? rt::Decimal(0) : before.as_decimal();
            grid.user_click(row, c.field);
            // The figure is typed as a user would, because such an edit switches the audit button
            // on again; after the passed audit, the click below depends on that.
            ASSERT_TRUE(grid.user_type((was + rt::Decimal(1)).to_string()));
            // Filled by the handler while the viewer is open and compared after the click has
            // returned.
            std::vector<std::string> lines;
            r.d.expect_window("w_show_shjg", [&](Window& v) {
                auto& shown = v.control<DataWindowControl>("dw_1");
                for (long l = 1; l <= shown.row_count(); ++l)
                    lines.push_back(shown.get_item(l, "text").to_text());
                // The viewer must be closed here, or the click that opened it would not come back.
                r.s.close_window(v, {}, true);
            });
            r.d.at("w_tjbb").click("cb_sh");
            EXPECT_EQ(lines, c.lines);
            // The figure as it was: the next change is the only fault.
            grid.user_click(row, c.field);
            ASSERT_TRUE(grid.user_type(was.to_string()));
        }
        // A last passed audit shows that each figure was put back and that no change left a trace.
        r.d.expect_box({"", "审核通过! 符合全国科技成果年度统计要求。"});
        r.d.at("w_tjbb").click("cb_sh");
    });
}

}  // namespace
