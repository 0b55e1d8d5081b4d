#pragma once
// Helpers of the tests of the page of exported records: log rows of `dcqkk` stored by plain
// SQL, the page's lists and marks as text, and the target folder of the page.
#include <string>

#include "tests/vemo9/export/sjdc/sjdc_fixture.h"

namespace sjdctest {

// Logs record `item_4` of "110" under batch `dcpc` of year `nf`.
inline void log_row(AppRun& r, const std::string& dcpc, const std::string& nf,
                    const std::string& item_4) {
    r.sql(
        "INSERT INTO dcqkk (dcpc, nf, sj, item_4, item_3, item_dqdm, item_120) "
        "VALUES (?, ?, '2026-03-01', ?, '成果', '110', '批准')",
        {dcpc, nf, item_4});
}

// Logs one row in each of the batches `from` to `to` of year `nf`, record nf + "00" + batch.
inline void log_batches(AppRun& r, int from, int to, const std::string& nf) {
    for (int b = from; b <= to; ++b) {
        std::string n = std::to_string(b);
        log_row(r, n, nf, nf + std::string(6 - n.size(), '0') + n);
    }
}

// The items of a list as "a,b,c".
inline std::string items(const rt::ui::ListControl& list) {
    std::string out;
    for (int i = 1; i <= list.total_items(); ++i)
        out += (i > 1 ? "," : "") + list.text(i);
    return out;
}

// The batch list's rows as "dcpc:nf:item_4=sfdc;..." in row order.
inline std::string batch_rows(const vemo9::w_sjdc& w) {
    std::string out;
    for (long row = 1; row <= w.dw_2.row_count(); ++row)
        out += (out.empty() ? "" : ";") + w.dw_2.get_item(row, "dcpc").to_text() + ":" +
               w.dw_2.get_item(row, "nf").to_text() + ":" +
               w.dw_2.get_item(row, "item_4").to_text() + "=" +
               w.dw_2.get_item(row, "sfdc").to_text();
    return out;
}

inline std::string exported(long n) {
    return "工作区已导出科技成果条数: " + std::to_string(n);
}

// Picks the drive "/" and then `folder` through the chooser on page 2.
inline void set_target_2(AppRun& r, const std::string& folder) {
    auto w = r.d.at("w_sjdc");
    w.click("cb_1_1");
    w.choose("lb_2_1", "/");
    r.d.expect_box({tip,
                    "如果操作系统是windows98或更低版本的系统，文件目录最好不能有中文、空格、"
                    "下划线等"});
    r.d.expect_folder(folder);
    w.click("cb_2_1");
}

}  // namespace sjdctest
