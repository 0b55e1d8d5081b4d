/*
 * Stores and counts the records, opens a print window from the record window and runs the caller's
 * body in it. The driver's expectation has to be registered before the click or open that brings
 * the window up, because body runs inside it. The `opened` flag then shows that this really
 * happened.
 */
#include "tests/vemo9_vuzo/printing/print_window_fixture.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace printingtest {

void in_print_window(const std::string& cls, const std::string& cglb,
                     const std::function<void(Pages&, rt::ui::Window&)>& body) {
    Pages p;
    vuzotest::management_with_unit(p.r);
    p.store_records();
    vemo9test::count_records(p.r);
    vemo9test::in_record_window(p.r, [&](rt::ui::Window&) {
        const char* list = cglb == "1" ? "应用技术" : cglb == "2" ? "软科学" : "基础理论";
        if (cglb != "1") p.r.d.at("w_vuzo").choose("ddlb_zblb", list);
        bool opened = false;
        p.r.d.expect_window(cls, [&](rt::ui::Window& w) {
            opened = true;
            body(p, w);
            // The body may have closed the window itself, so it is closed here only while still
            // valid.
            if (p.r.s.is_valid(&w)) w.close();
        });
        // An empty list leaves the print buttons off: the window then opens by name.
        if (cglb == "2")
            p.r.s.user_action([&] { p.r.s.open(cls); });
        else
            p.r.d.at("w_vuzo").click(cls == "w_vemo_print" ? "cb_print" : "cb_printzs");
        EXPECT_TRUE(opened);
    });
    EXPECT_TRUE(p.r.d.finish());
}

rt::dw::DataWindowControl& dw_1(rt::ui::Window& w) {
    return w.control<rt::dw::DataWindowControl>("dw_1");
}

std::vector<std::string>& record_loads(rt::ui::Window& w) {
    auto loads = std::make_shared<std::vector<std::string>>();
    dw_1(w).events.retrieveend = [&w, loads](long) { loads->push_back(dw_1(w).data_object()); };
    // The handler's lambda keeps the vector alive, so retrieveend must stay in place while the
    // reference is used.
    return *loads;
}

}  // namespace printingtest
