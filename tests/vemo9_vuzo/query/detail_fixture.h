#pragma once
// The record detail view on a real database: records stored under keys of their own, the view
// opened for one of them as the query workbench opens it, and what its forms show.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/dw/control/driver_actions.h"
#include "tests/support/app_fixture.h"
#include "tests/support/records.h"
#include "vemo9_vuzo/query/w_query_detail.h"

namespace detailtest {

using rt::Value;
using vemo9_vuzo::w_query_detail;
using Columns = std::vector<std::pair<std::string, Value>>;

inline std::string key_of(int n) {
    std::string digits = std::to_string(n);
    return "2008" + std::string(6 - digits.size(), '0') + digits;
}

inline const Value null_text = Value::null(rt::Type::Text);

// Stores record number `n` (key_of(n), organisation "110") of that category.
inline void store(vemo9test::AppRun& r, int n, const std::string& cglb, Columns columns = {},
                  int patents = 0) {
    vemo9test::store_records(r, {{.item_4 = key_of(n),
                                  .item_cglb = cglb,
                                  .item_3 = Value("成果" + std::to_string(n)),
                                  .columns = std::move(columns),
                                  .patents = patents}});
}

// Opens the view for record `n` with `category` in s_title and runs `body` on it once its
// first display has run; closes it afterwards when the body left it open.
inline void in_view(vemo9test::AppRun& r, int n, const std::string& category,
                    const std::function<void(w_query_detail&)>& body) {
    bool ran = false;
    r.d.expect_window("w_query_detail", [&](rt::ui::Window& w) {
        ran = true;
        body(dynamic_cast<w_query_detail&>(w));
        if (w.is_open()) w.close();
    });
    const vemo9_vuzo::str_parm parm{category, key_of(n), "110", "", "成果" + std::to_string(n), ""};
    r.s.user_action([&] {
        EXPECT_TRUE(r.s.open_with_parm("w_query_detail", rt::ui::Parm::structure(parm)).is_null());
    });
    EXPECT_TRUE(ran);
}

// A radio button clicked by the user; the posted display has run when it returns.
inline void pick(vemo9test::AppRun& r, const char* radio) {
    r.d.at("w_query_detail").click(radio);
}

inline rt::dw::DataWindowActions grid(vemo9test::AppRun& r, const char* name) {
    return rt::dw::DataWindowActions(r.d.at("w_query_detail"), name);
}

// An item of row 1 as text, "~" for null.
inline std::string item(const rt::dw::DataWindow& dw, const std::string& column) {
    const Value v = dw.get_item_string(1, column);
    return v.is_null() ? "~" : v.text();
}

}  // namespace detailtest
