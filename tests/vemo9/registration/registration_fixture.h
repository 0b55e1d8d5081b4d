#pragma once
// Helpers of the registration tests: a run logged in as a management organisation, the
// registration tables as text for comparisons, GBK bytes, and small outside tools.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/base/gbk.h"
#include "tests/support/app_fixture.h"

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

inline std::string gbk(const std::string& utf8) {
    return rt::gbk::encode(utf8);
}

inline bool have(const char* command) {
    return std::system((std::string("command -v ") + command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace regtest
