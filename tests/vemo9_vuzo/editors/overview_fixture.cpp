#include "overview_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "dataobjects/vemo9_vuzo/str_parm.h"

namespace overviewtest {

void start_with_records(vemo9test::AppRun& r) {
    for (const auto& [key, name, cglb] :
         {std::tuple{key_a, "成果A", "1"}, std::tuple{key_s, "成果S", "2"}})
        r.sql("insert into vemo (item_4, item_dqdm, item_3, item_cglb) values (?, ?, ?, ?)",
              {key, dqdm, name, cglb});
    r.start();
}

void store(vemo9test::AppRun& r, const char* key, const std::string& column,
           const rt::Value& value) {
    r.sql("update vemo set " + column + " = ? where item_4 = ? and item_dqdm = ?",
          {value, key, dqdm});
}

const char* form_of(const char* key) {
    return std::string(key) == key_a ? form_a : form_s;
}

void with_editor(vemo9test::AppRun& r, const char* key,
                 const std::function<void(vemo9_vuzo::w_single_input_cgkg&)>& body) {
    bool ran = false;
    r.d.expect_window("w_single_input_cgkg", [&](rt::ui::Window& w) {
        ran = true;
        body(dynamic_cast<vemo9_vuzo::w_single_input_cgkg&>(w));
        if (!w.is_open()) return;
        if (w.var("l_tag").as_long() != 0) r.d.expect_box(close_question(2));
        r.d.at("w_single_input_cgkg").click("cb_close");
    });
    const std::string name = std::string(key) == key_a ? "成果A" : "成果S";
    vemo9_vuzo::str_parm parm{"成果概况", key, dqdm, form_of(key), name, "0"};
    r.s.user_action([&] {
        EXPECT_TRUE(
            r.s.open_with_parm("w_single_input_cgkg", rt::ui::Parm::structure(parm)).is_null());
    });
    EXPECT_TRUE(ran);
}

rt::ui::ExpectedBox close_question(int answer) {
    return {"系统信息",
            "数据窗中有尚未存盘的信息，是否存盘？",
            rt::ui::Icon::Question,
            rt::ui::Buttons::YesNo,
            answer,
            2};
}

std::string item(const rt::dw::DataWindow& dw, const char* column) {
    rt::Value v = dw.get_item(1, column);
    return v.is_null() ? "<null>" : v.to_text();
}

void expect_picker(vemo9test::AppRun& r, std::optional<std::string> answer, Pick* seen) {
    r.d.expect_window("w_selectfl", [answer, seen](rt::ui::Window& w) {
        const auto& levels = w.parm().get<vemo9_vuzo::str_multifl>();
        if (seen) *seen = {levels.fl1_dwname, levels.fl4_dwname, levels.fl_label};
        if (answer)
            w.close_with_return(rt::ui::Parm(*answer));
        else
            w.close();
    });
}

}  // namespace overviewtest
