#pragma once
// Helpers of the data import tests: member lines of a record package as the export writes
// them (GBK, tab-separated, CRLF), a zip of such members, and a run that works the open import
// window.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "tests/support/app_fixture.h"
#include "tests/support/child_process.h"
#include "vemo9/import/w_sjdr_copy.h"

namespace importtest {

namespace fs = std::filesystem;
using vemo9test::AppRun;

// A line of `fields` joined by tabs, in GBK with CRLF.
inline std::string line(const std::vector<std::string>& fields) {
    std::string s;
    for (std::size_t i = 0; i < fields.size(); ++i)
        s += (i ? "\t" : "") + fields[i];
    return rt::gbk::encode(s + "\r\n");
}

// A line of the records member: the 137 columns of d_i_vemo, empty but for these and `more`.
inline std::string record(const std::string& item_4, const std::string& item_dqdm,
                          const std::string& item_3, const std::string& item_cglb = "1",
                          const std::map<std::string, std::string>& more = {}) {
    static const rt::dw::DataWindow layout("d_i_vemo");
    std::map<std::string, std::string> values = {
        {"item_4", item_4},       {"item_dqdm", item_dqdm},   {"item_3", item_3},
        {"item_cglb", item_cglb}, {"item_9", "第一完成单位"}, {"item_sjdc", "1"},
        {"item_sjdr", "1"}};
    for (const auto& [column, value] : more)
        values[column] = value;
    std::vector<std::string> fields;
    for (int c = 1; c <= layout.column_count(); ++c) {
        auto found = values.find(layout.describe("#" + std::to_string(c) + ".name"));
        fields.push_back(found == values.end() ? "" : found->second);
    }
    return line(fields);
}

// Child lines: co-operating unit (9), person (11), committee member (12), patent (7).
inline std::string co_unit(const std::string& item_4, const std::string& dqdm) {
    return line({item_4, dqdm, "1", "合作单位", "", "", "", "", ""});
}
inline std::string person(const std::string& item_4, const std::string& dqdm,
                          const std::string& item_187 = "1") {
    return line({item_4, dqdm, item_187, "张三", "", "", "", "", "", "", ""});
}
inline std::string member(const std::string& item_4, const std::string& dqdm) {
    return line({item_4, dqdm, "1", "李四", "", "", "", "", "", "", "", ""});
}
inline std::string patent(const std::string& item_4, const std::string& dqdm) {
    return line({item_4, dqdm, "1", "ZL001", "专利", "2", "1"});
}
// A unit line (26 columns: the name 13th, the code 16th, the level 17th, the parent's code
// 23rd) and an expert line (7).
inline std::string unit(const std::string& code, const std::string& name,
                        const std::string& level = "1", const std::string& upunitcode = "") {
    std::vector<std::string> fields(26);
    fields[12] = name;
    fields[15] = code;
    fields[16] = level;
    fields[22] = upunitcode;
    return line(fields);
}
inline std::string expert(const std::string& code, const std::string& item_187 = "1",
                          const std::string& item_180 = "王五") {
    return line({code, item_187, item_180, "1", "", "", ""});
}

using Members = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// Every row of these tables, in the order of their first three columns, as text: what the
// database holds, read past the program's connection.
inline std::string tables(AppRun& r, const std::vector<std::string>& names) {
    sqlite3* db = nullptr;
    std::string all;
    if (sqlite3_open_v2((r.dir / "vemo9.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK)
        for (const std::string& table : names) {
            all += table + ":\n";
            sqlite3_stmt* st = nullptr;
            std::string sql = "SELECT * FROM " + table + " ORDER BY 1, 2, 3";
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
                all += sqlite3_errmsg(db);
                continue;
            }
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* text = sqlite3_column_text(st, c);
                    all += text ? "'" + std::string(reinterpret_cast<const char*>(text)) + "'"
                                : std::string("null");
                    all += ' ';
                }
                all += '\n';
            }
            sqlite3_finalize(st);
        }
    sqlite3_close(db);
    return all;
}

// The rows of a select of one column `x`, one text each.
inline std::vector<std::string> rows(AppRun& r, const std::string& select) {
    std::istringstream all(
        r.value("SELECT ifnull(group_concat(x, char(10)), '') FROM (" + select + ")").to_text());
    std::vector<std::string> out;
    for (std::string text; std::getline(all, text);)
        out.push_back(text);
    return out;
}

// A zip `folder`/`name` of these members.
inline fs::path zip(const fs::path& folder, const std::string& name, const Members& members) {
    fs::create_directories(folder);
    fs::path sources = folder / ".members";
    fs::create_directories(sources);
    std::vector<rt::archive::PackItem> items;
    for (const auto& [m, bytes] : members) {
        fs::path p = sources / m;
        std::ofstream(p, std::ios::binary) << bytes;
        items.push_back({m, p});
    }
    auto packed = rt::archive::pack_zip(folder / name, items);
    EXPECT_TRUE(packed.ok()) << packed.error;
    fs::remove_all(sources);
    return folder / name;
}

// Presses "存储" in child processes, each killed at its next progress repaint in turn (the
// first, the second, ...), until a kill finds `snapshot()` changed: the number of kills that
// left it as it was. Until the commit every kill leaves the database as it was; the first kill
// that does not (or the store's end) finds the whole package.
inline int kills_rolled_back(AppRun& r, const std::function<std::string()>& snapshot) {
    const std::string before = snapshot();
    int rolled_back = 0;
    for (int kill_at = 1; kill_at < 50; ++kill_at) {
        int code = childtest::run([&] {
            int repaints = 0;
            r.d.on_repaint([&] {
                if (++repaints == kill_at) ::kill(::getpid(), SIGKILL);
            });
            r.d.at("w_sjdr_copy").click("cb_save");
            return r.d.finish() ? 0 : 1;
        });
        EXPECT_TRUE(code == -1 || code == 0) << code;
        if (snapshot() != before || (code != -1 && code != 0)) break;
        EXPECT_EQ(code, -1) << "the store ended without storing";
        ++rolled_back;
    }
    return rolled_back;
}

// A run registered as `unit_level` ("1": management organisation "110", "2": completing
// unit), logged in, that opens the import window from the menu and runs `work` on it.
class ImportRun : public AppRun {
  public:
    explicit ImportRun(const std::string& unit_level) {
        register_as(unit_level);
        start_and_log_in();
    }

    void with_window(const std::function<void(vemo9::w_sjdr_copy&)>& work) {
        bool opened = false;
        d.expect_window("w_sjdr_copy", [&](rt::ui::Window& w) {
            opened = true;
            work(static_cast<vemo9::w_sjdr_copy&>(w));
            if (w.is_open()) d.at("w_sjdr_copy").click("cb_2");
        });
        d.menu("m_sjdr");
        EXPECT_TRUE(opened);
    }

    // Chooses `path` through "请选择要导入文件"; nullopt cancels the dialog.
    void choose(const std::optional<fs::path>& path) {
        d.expect_open_file(path ? std::optional<std::string>(path->string()) : std::nullopt);
        d.at("w_sjdr_copy").click("cb_1");
    }

    // Presses "导入"; at a management organisation the picker answers with `picker` ("确定"
    // on the highlighted row unless told otherwise).
    void load(const std::function<void(rt::ui::Window&)>& picker = {}) {
        if (app.gs_usertype == "1")
            d.expect_window("w_jgxz", [&](rt::ui::Window& w) {
                if (picker)
                    picker(w);
                else
                    d.at("w_jgxz").click("cb_1");
            });
        d.at("w_sjdr_copy").click("cb_dr");
    }
};

}  // namespace importtest
