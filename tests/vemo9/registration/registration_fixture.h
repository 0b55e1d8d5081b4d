#pragma once
// Helpers of the registration tests: a run logged in as a management organisation, the
// registration tables as text for comparisons, GBK bytes, and small outside tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"
#include "runtime/ui/function_registry.h"
#include "tests/support/app_fixture.h"
#include "vemo9/registration/w_glrz.h"

namespace regtest {

using vemo9test::AppRun;

// Registers the run as management organisation "110" (with the given name) and opens the
// main frame through the login.
inline void log_in_as_management(AppRun& r) {
    r.register_as("1");
    r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
}

// Every column of every row of userid, rows in code order, as one text.
inline std::string own_rows(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(line, ';') FROM (SELECT quote(unit_code) || ',' || "
            "quote(unit_name) || ',' || quote(unit_addr) || ',' || quote(unit_zip) || ',' || "
            "quote(unit_city) || ',' || quote(unit_bw) || ',' || quote(unit_level) || ',' || "
            "quote(unit_tel) || ',' || quote(unit_checker) || ',' || quote(unit_email) AS line "
            "FROM userid ORDER BY unit_code)")
        .to_text();
}

// Every column of every row of userlist, rows in code order, as one text.
inline std::string unit_rows(AppRun& r) {
    return r
        .value(
            "SELECT group_concat(line, ';') FROM (SELECT quote(unit_code) || ',' || "
            "quote(unit_name) || ',' || quote(unit_addr) || ',' || quote(unit_zip) || ',' || "
            "quote(unit_checker) || ',' || quote(unit_email) || ',' || quote(unit_tel) || ',' || "
            "quote(unit_lrbz) || ',' || quote(unit_no) AS line FROM userlist ORDER BY unit_code)")
        .to_text();
}

// Adds a unit to the register.
inline void add_unit(AppRun& r, const std::string& code, const std::string& name, long no,
                     const std::string& lrbz = "0") {
    r.sql("INSERT INTO userlist (unit_code, unit_name, unit_lrbz, unit_no) VALUES (?, ?, ?, ?)",
          {code, name, lrbz, rt::Value(static_cast<std::int64_t>(no))});
}

// Adds a record registered under an organisation code.
inline void add_record(AppRun& r, const std::string& number, const std::string& dqdm) {
    r.sql("INSERT INTO vemo (item_4, item_dqdm, item_3) VALUES (?, ?, '成果')", {number, dqdm});
}

// The required-field check of the other library, when this program does not hold it yet: the
// same answers from the rows of `cgbtb` ("null" when every listed column of the row is
// filled, else the first empty one's name after the box "系统提示" / name +
// "为必填项，不得为空！").
inline void provide_f_validation() {
    if (rt::ui::find_function("f_validation")) return;
    std::function<std::string(rt::ui::Session&, rt::dw::DataWindow&, std::string_view, long)>
        check = [](rt::ui::Session& s, rt::dw::DataWindow& dw, std::string_view list, long row) {
            if (row == 0 || dw.row_count() < 1) return std::string("null");
            if (dw.accept_text() < 0) return std::string();
            auto& sqlca = s.app<vemo9::Application>().sqlca;
            auto cursor = sqlca.declare("select fddm, fdmc from cgbtb where dwname = ? order by xh",
                                        {std::string(list)});
            std::vector<rt::Value> line;
            cursor.open();
            while (cursor.fetch(line) == 0) {
                rt::Value v = dw.get_item(row, rt::trim(line[0].to_text()));
                if (v.is_null() || rt::trim(v.to_text()).empty()) {
                    s.message_box("系统提示", rt::trim(line[1].to_text()) + "为必填项，不得为空！");
                    return rt::trim(line[0].to_text());
                }
            }
            return std::string("null");
        };
    rt::ui::register_function("f_validation", std::any(check));
}

// The open registration window.
inline vemo9::w_glrz& glrz(AppRun& r) {
    auto* w = r.s.find<vemo9::w_glrz>("w_glrz");
    if (!w) throw std::logic_error("w_glrz is not open");
    return *w;
}

inline std::string gbk(const std::string& utf8) {
    return rt::gbk::encode(utf8);
}

inline bool have(const char* command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace regtest
