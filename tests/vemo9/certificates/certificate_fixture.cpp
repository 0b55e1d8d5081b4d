#include "tests/vemo9/certificates/certificate_fixture.h"

#include <gtest/gtest.h>

#include "runtime/base/datetime.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace certificatetest {
namespace {

struct Today {
    Today() { rt::set_fixed_now(*rt::DateTime::parse("2024-05-07 09:00:00")); }
    ~Today() { rt::clear_fixed_now(); }
};

}  // namespace

// Opens the certificate window from the record window over one stored record, `prepare`
// having changed the database first, and runs `body` while it is open.
void in_certificate_window(const Record& record, const std::function<void(AppRun&)>& prepare,
                           const std::function<void(AppRun&, rt::ui::Window&)>& body) {
    Today today;
    AppRun r;
    vuzotest::management_with_unit(r);
    vemo9test::store_records(r, {record});
    r.sql("DELETE FROM province");
    r.sql("DELETE FROM lsbw");
    prepare(r);
    vemo9test::count_records(r);
    vemo9test::in_record_window(r, [&](rt::ui::Window&) {
        bool opened = false;
        r.d.expect_window("w_cgzs_print", [&](rt::ui::Window& w) {
            opened = true;
            body(r, w);
            if (r.s.is_valid(&w)) w.close();
        });
        r.d.at("w_vuzo").click("cb_cgzs");
        EXPECT_TRUE(opened);
    });
    EXPECT_TRUE(r.d.finish());
}

rt::dw::DataWindowControl& dw(rt::ui::Window& w, const char* name) {
    return w.control<rt::dw::DataWindowControl>(name);
}
std::string item(rt::ui::Window& w, const char* column) {
    return dw(w).get_item_string(1, column).to_text();
}
rt::ui::ListBox& candidates(rt::ui::Window& w) {
    return w.control<rt::ui::ListBox>("lb_wcdw");
}
std::vector<std::string> units_printed(rt::ui::Window& w) {
    std::vector<std::string> out;
    for (int i = 1; i <= 6; ++i)
        out.push_back(item(w, ("jhwcdw" + std::to_string(i)).c_str()));
    return out;
}

Record record_with(int units, int persons) {
    return Record{.item_4 = item_4,
                  .item_3 = rt::Value("节能“换热器”'甲'"),
                  .item_9 = rt::Value("第一单位"),
                  .units = units,
                  .persons = persons};
}

}  // namespace certificatetest
