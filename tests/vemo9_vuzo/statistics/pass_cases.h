#pragma once
// The statistics computation's test cases on a real database: a template of condition keys,
// one record of a year of its own per case with its completing persons and patents, the
// computation run in the open statistics window and the non-empty cells of chosen rows.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/command_button.h"
#include "tests/support/records.h"
#include "tests/support/statistics.h"

namespace statistics_cases {

using rt::Value;
using rt::dw::DataWindowControl;
using rt::ui::Window;
using vemo9test::AppRun;
using vemo9test::Record;
using Columns = std::vector<std::pair<std::string, Value>>;

inline DataWindowControl& dw(Window& w, const char* name) {
    return w.control<DataWindowControl>(name);
}

// The keys the computation writes without looking for their rows.
inline const std::vector<std::string> required_keys = {
    "item_51_3",   "item_126=19", "gjkjjh=99", "item_150",  "patent_ty=1", "patent_ty=2",
    "patent_ty=3", "item_51=3",   "item_51=5", "item_51=6", "item_51=9",   "item_51=HJ",
    "item_141",    "item_148",    "item_142",  "item_143",  "item_144",    "item_243",
    "item_244",    "item_145",    "item_149"};

// The keys the case tables look at, beside the required ones.
inline const std::vector<std::string> case_keys = {
    "item_21=1",   "item_21=5",   "item_21=6",   "item_21=9",   "item_123=A",
    "item_123=B",  "item_123=HJ", "item_cglb=1", "item_cglb=2", "item_cglb=3",
    "item_126=03", "item_126=01", "gjkjjh=HJ",   "gjkjjh=05",   "item_125_1=1",
    "item_2=1",    "item_16=1",   "item_125=05", "item_125=07", "item_124_1=1"};

// Replaces the template: row 001 coded "R1" without key, then one row per key, in order.
inline void store_keys(AppRun& r, const std::vector<std::string>& keys) {
    r.sql("DELETE FROM vemo_report");
    r.sql("INSERT INTO vemo_report (xh, xmmc, bh) VALUES ('001', '成果总数', 'R1')");
    int n = 1;
    for (const auto& key : keys)
        r.sql("INSERT INTO vemo_report (xh, xmmc, tjtj) VALUES (?, ?, ?)",
              {vemo9test::report_xh(++n), "项目" + std::to_string(n), key});
}
inline std::vector<std::string> fixture_keys() {
    std::vector<std::string> keys = required_keys;
    keys.insert(keys.end(), case_keys.begin(), case_keys.end());
    return keys;
}

// One record of `year` (its number the year and 000001) with these columns.
inline Record record_of(const std::string& year, Columns columns, const std::string& cglb = "1") {
    return {.item_4 = year + "000001", .item_cglb = cglb, .columns = std::move(columns)};
}

// Computes the report of `year` in the open statistics window.
inline void compute(AppRun& r, Window& w, const std::string& year) {
    dw(w, "dw_yy").set_item(1, "yyear", Value(year));
    r.d.expect_box({"提示", "统计完成！"});
    r.d.at("w_tjbb").click("cb_tj");
}

// The row's label: its key, or its code when it has none.
inline std::string label(DataWindowControl& grid, long row) {
    std::string key = grid.get_item_string(row, "tjtj").to_text();
    return key.empty() ? grid.get_item_string(row, "bh").to_text() : key;
}

// The non-empty number cells of the rows with these labels, "label:column=value" joined by
// blanks, in grid and column order.
inline std::string figures(Window& w, const std::set<std::string>& labels) {
    auto& grid = dw(w, "dw_1");
    std::string out;
    for (long row = 1; row <= grid.row_count(); ++row) {
        std::string l = label(grid, row);
        if (!labels.contains(l)) continue;
        for (const char* c : {"hj", "dlkyjg", "dzyx", "qy", "kyzzqy", "yljg", "qt"}) {
            Value v = grid.get_item_number(row, c);
            if (v.is_null()) continue;
            if (!out.empty()) out += ' ';
            out += l + ":" + c + "=" + v.as_decimal().normalized().to_string();
        }
    }
    return out;
}

inline std::string report_states(Window& w) {
    std::string s;
    for (const char* b : {"cb_save", "cb_saveas", "cb_sb", "cb_sh", "cb_print"})
        s += w.control<rt::ui::CommandButton>(b).enabled() ? '1' : '0';
    return s;
}

// A completing person: education, birth, title.
using Person = std::array<Value, 3>;

struct Case {
    const char* name;
    Columns columns;
    std::string cglb = "1";
    std::string expected;
    std::vector<Person> persons = {};
    std::vector<Value> patents = {};  // their types
};

// The case's persons and patents of the record `item_4`.
inline void store_children(AppRun& r, const std::string& item_4, const Case& c) {
    int n = 0;
    for (const Person& p : c.persons)
        r.sql(
            "INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180, item_184, item_182, "
            "item_183) VALUES (?, '110', ?, '完成人', ?, ?, ?)",
            {item_4, ++n, p[0], p[1], p[2]});
    for (const Value& type : c.patents)
        r.sql("INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_ty) VALUES (?, '110', ?, ?)",
              {item_4, ++n, type});
}

// Each case is the one record of a year of its own, computed in one window on the fixture's
// keys and `more_keys`.
inline void run_cases(const std::vector<Case>& cases, const std::set<std::string>& labels,
                      const std::vector<std::string>& more_keys = {}) {
    AppRun r;
    r.register_as("1");
    std::vector<std::string> keys = fixture_keys();
    keys.insert(keys.end(), more_keys.begin(), more_keys.end());
    store_keys(r, keys);
    std::vector<Record> records;
    for (std::size_t i = 0; i < cases.size(); ++i)
        records.push_back(record_of(std::to_string(2001 + i), cases[i].columns, cases[i].cglb));
    vemo9test::store_records(r, records);
    for (std::size_t i = 0; i < cases.size(); ++i)
        store_children(r, records[i].item_4, cases[i]);
    vemo9test::in_statistics_window(r, [&](Window& w) {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name);
            compute(r, w, std::to_string(2001 + i));
            EXPECT_EQ(figures(w, labels), cases[i].expected);
        }
    });
}

}  // namespace statistics_cases
