#pragma once
// The query-result export as its tests see it: records stored with child rows and a unit with
// an expert, the workbench retrieved and filtered as a user does it, the export window opened
// from it, and the files it writes read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace exporttest {

using namespace querytest;
namespace fs = std::filesystem;
using rt::ui::Window;

inline constexpr const char* tip = "系统提示信息";

// Record `item_3` of 2024 with one child row of each kind, named after unit "单位" + item_3.
inline Record record(const std::string& item_3, int serial, const std::string& sjdr) {
    return {.item_4 = "2024" + std::string(5, '0') + std::to_string(serial),
            .item_3 = rt::Value(item_3),
            .item_9 = rt::Value("单位" + item_3),
            .item_sjdr = sjdr,
            .units = 1,
            .persons = 2,
            .members = 1,
            .patents = 1};
}

// Stores the records with their counter rows, which give the workbench its years.
inline void store(AppRun& r, const std::vector<Record>& records) {
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
}

// A unit named "单位" + item_3 with code "U" + item_3 and one expert.
inline void store_unit(AppRun& r, const std::string& item_3) {
    r.sql("INSERT INTO unit (unitcode, item_9) VALUES (?, ?)",
          {rt::Value("U" + item_3), rt::Value("单位" + item_3)});
    r.sql("INSERT INTO unitexpert (unitcode, item_187, item_180) VALUES (?, 1, '专家')",
          {rt::Value("U" + item_3)});
}

inline void retrieve(AppRun& r, const std::string& year = "2024") {
    pick_year(r, "dw_yy", year);
    pick_year(r, "dw_yy1", year);
    r.d.at("w_query").click("cb_find");
    r.s.user_action([] {});
}

// Opens the export window from the workbench and runs `body`, leaving it by "退出".
inline void in_export(AppRun& r, const std::function<void(Window&)>& body) {
    bool opened = false;
    r.d.expect_window("w_query_sjdc", [&](Window& w) {
        opened = true;
        body(w);
        if (r.s.is_valid(&w)) r.d.at("w_query_sjdc").click("cb_4");
    });
    r.d.at("w_query").click("cb_2");
    EXPECT_TRUE(opened) << "the export window did not open";
}

// Picks "/" in the drive list, then `folder` through the chooser.
inline void set_target(AppRun& r, const std::string& folder) {
    auto w = r.d.at("w_query_sjdc");
    w.click("cb_1");
    w.choose("lb_2", "/");
    r.d.expect_folder(folder);
    w.click("cb_2");
}

inline void close_note(AppRun& r) {
    r.d.expect_window("w_delay", [&](Window&) { r.d.at("w_delay").click("cb_1"); });
}

inline std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A dBASE table read back by Debian's python3-dbfread: "v=<version> n=<records>", one line per
// field "NAME T len dec", then one line per record of the values' repr joined by " | ".
inline bool have_dbfread() {
    return std::system("/usr/bin/python3 -c 'import dbfread' >/dev/null 2>&1") == 0;
}
inline std::vector<std::string> read_dbase(const fs::path& dbf, const fs::path& work) {
    std::ofstream(work / "reader.py") << R"PY(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='gbk', char_decode_errors='strict', load=True)
h = t.header
out = ['v=%02x n=%d' % (h.dbversion, h.numrecords)]
out += ['%s %s %d %d' % (f.name, f.type, f.length, f.decimal_count) for f in t.fields]
for r in t.records:
    out.append(' | '.join(repr(v) for v in r.values()))
sys.stdout.buffer.write(('\n'.join(out) + '\n').encode('utf-8'))
)PY";
    std::string cmd = "/usr/bin/python3 '" + (work / "reader.py").string() + "' '" + dbf.string() +
                      "' > '" + (work / "read.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << bytes_of(work / "read.txt");
    return lines_of(bytes_of(work / "read.txt"));
}

}  // namespace exporttest
