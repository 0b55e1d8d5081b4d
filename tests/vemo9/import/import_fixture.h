#pragma once
// Helpers of the data import tests: member lines of a record package as the export writes
// them (GBK, tab-separated, CRLF), a zip of such members, and a run that works the open import
// window.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/base/gbk.h"
#include "runtime/dw/datawindow.h"
#include "tests/support/app_fixture.h"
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
// A unit line (26 columns, the code 16th, the name 13th) and an expert line (7).
inline std::string unit(const std::string& code, const std::string& name) {
    std::vector<std::string> fields(26);
    fields[12] = name;
    fields[15] = code;
    fields[16] = "1";
    return line(fields);
}
inline std::string expert(const std::string& code) {
    return line({code, "1", "王五", "1", "", "", ""});
}

using Members = std::vector<std::pair<std::string, std::string>>;  // name, bytes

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
