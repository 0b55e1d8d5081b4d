// Data reorganisation: the check of the stored records for sections never filled.
#include <chrono>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/sys/text_file.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/records/w_sjzl.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* box_title = "系统提示";
constexpr const char* report_name = "vemocheck.txt";
// Progress is repainted this often, not for every record.
constexpr auto repaint_interval = std::chrono::milliseconds(50);

// Each record with the name of its first completing person (lowest item_187), found through
// the person table's key, in key order so that the report is reproducible.
constexpr const char* records_sql =
    "SELECT v.item_cglb, v.item_120, v.item_3, v.item_9, v.item_1, v.item_62, v.item_126, "
    "v.item_32, (SELECT p.item_180 FROM cgwcr p WHERE p.item_4 = v.item_4 AND "
    "p.item_dqdm = v.item_dqdm ORDER BY p.item_187 LIMIT 1) FROM vemo v WHERE v.item_4 LIKE ? "
    "ORDER BY v.item_4, v.item_dqdm";
enum Column { cglb, item_120, item_3, item_9, item_1, item_62, item_126, item_32, person };

// Null, empty or blanks only.
bool missing(const rt::Value& v) {
    return v.is_null() || rt::trim(v.to_text()).empty();
}

std::string category_name(const rt::Value& cglb) {
    std::string code = cglb.is_null() ? "" : cglb.to_text();
    if (code == "1") return "应用技术类成果";
    if (code == "2") return "软科学类成果";
    return "基础理论类成果";
}

// The report's lines for one record; empty when nothing is missing.
std::vector<std::string> block(const std::vector<rt::Value>& r) {
    bool applied = !r[cglb].is_null() && r[cglb].to_text() == "1";
    std::vector<std::string> absent;
    if (missing(r[item_1])) absent.push_back("        成果概况未填！");
    if (missing(r[item_62])) absent.push_back("        第一完成单位情况未填！");
    if (missing(r[item_126]))
        absent.push_back(applied ? "        成果立项、评价情况未填！"
                                 : "        课题立项、评价情况未填！");
    if (applied && missing(r[item_32])) absent.push_back("        知识产权、成果应用情况未填！");
    if (missing(r[person])) absent.push_back("        成果完成人员名单未填！");
    if (absent.empty()) return absent;
    auto text = [](const rt::Value& v) { return v.is_null() ? std::string() : v.to_text(); };
    std::vector<std::string> lines{
        "=====================================>>>", "  部门（地方）登记号：" + text(r[item_120]),
        "  成果名称：" + text(r[item_3]), "  成果第一完成单位：" + text(r[item_9]),
        "  成果类别：" + category_name(r[cglb])};
    lines.insert(lines.end(), absent.begin(), absent.end());
    return lines;
}

}  // namespace

std::optional<long> w_sjzl::write_report(const std::string& year) {
    auto& app = session().app<vemo9::Application>();
    rt::sys::TextWriter report;
    if (!report.open(app.dirs.app_dir() / report_name).ok()) {
        session().message_box(box_title, "不能创建检测报告文件vemocheck.txt！");
        return std::nullopt;
    }
    auto fail = [&](const std::string& reason) -> std::optional<long> {
        session().message_box(box_title, "检测失败！\n" + reason);
        return std::nullopt;
    };
    auto cursor = app.sqlca.declare(records_sql, {rt::Value(year + "%")});
    if (cursor.open() != 0) return fail(app.sqlca.sqlerrtext());
    long counter = 1;
    long reported = 0;
    auto last_repaint = std::chrono::steady_clock::now();
    std::vector<rt::Value> row;
    int rc;
    while ((rc = cursor.fetch(row)) == 0) {
        st_1.text("正在检测......" + std::to_string(counter++));
        if (auto now = std::chrono::steady_clock::now(); now - last_repaint >= repaint_interval) {
            session().repaint();
            last_repaint = now;
        }
        auto lines = block(row);
        if (lines.empty()) continue;
        ++reported;
        for (const auto& line : lines)
            if (auto written = report.write_line(line); !written.ok()) {
                cursor.close();
                return fail(written.message);
            }
    }
    std::string error = app.sqlca.sqlerrtext();
    cursor.close();
    if (rc != 100) return fail(error);
    if (auto closed = report.close(); !closed.ok()) return fail(closed.message);
    return reported;
}

}  // namespace vemo9_vuzo
