#include "tests/support/statistics.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace vemo9test {

std::string report_xh(int n) {
    char xh[8];
    std::snprintf(xh, sizeof xh, "%03d", n);
    return xh;
}

void store_template(AppRun& r, int rows) {
    r.sql("BEGIN");
    r.sql("DELETE FROM vemo_report");
    for (int n = 1; n <= rows; ++n) {
        std::string xh = report_xh(n);
        r.sql("INSERT INTO vemo_report (xh, bh, xmmc, tjtj) VALUES (?, ?, ?, ?)",
              {xh, "R" + xh, "项目" + std::to_string(n), "条件" + std::to_string(n)});
    }
    r.sql("COMMIT");
}

void store_years(AppRun& r, const std::vector<std::string>& years) {
    for (const auto& year : years)
        r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) VALUES (?, '1', '110', 1, ?)",
              {year, year + "000001"});
}

void store_report(AppRun& r, const std::string& year, const std::vector<int>& xh) {
    r.sql("BEGIN");
    for (int n : xh) {
        std::string code = report_xh(n);
        r.sql(
            "INSERT INTO vemo_report_result (xmmc, bh, hj, year, glbmdm, tjtj, xh) "
            "VALUES (?, ?, ?, ?, '110', ?, ?)",
            {"项目" + std::to_string(n), "R" + code, rt::Value(std::int64_t{n}), year,
             "条件" + std::to_string(n), code});
    }
    r.sql("COMMIT");
}

void store_report(AppRun& r, const std::string& year, int rows) {
    std::vector<int> xh;
    for (int n = 1; n <= rows; ++n)
        xh.push_back(n);
    store_report(r, year, xh);
}

void in_statistics_window(AppRun& r, const std::function<void(rt::ui::Window&)>& body) {
    if (!r.s.is_valid("w_main")) r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
    bool opened = false;
    r.d.expect_window("w_tjbb", [&](rt::ui::Window& w) {
        opened = true;
        body(w);
        if (r.s.is_valid(&w)) r.s.close_window(w, {}, true);
    });
    r.d.menu("m_bbtj");
    EXPECT_TRUE(opened) << "the statistics window did not open";
}

}  // namespace vemo9test
