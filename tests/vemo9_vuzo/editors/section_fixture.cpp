#include "section_fixture.h"

#include <gtest/gtest.h>

#include "dataobjects/vemo9_vuzo/str_parm.h"

namespace sectiontest {

void start(vemo9test::AppRun& r) {
    overviewtest::start_with_records(r);
    overviewtest::store(r, overviewtest::key_a, "item_9", rt::Value("第一单位"));
}

std::optional<std::string> with_section(
    vemo9test::AppRun& r, const Opening& o,
    const std::function<void(vemo9_vuzo::w_single_input&)>& body) {
    bool ran = false;
    r.d.expect_window("w_single_input", [&](rt::ui::Window& w) {
        ran = true;
        body(dynamic_cast<vemo9_vuzo::w_single_input&>(w));
        if (w.is_open()) r.d.at("w_single_input").click("cb_close");
        EXPECT_FALSE(w.is_open());
    });
    const std::string name = std::string(o.key) == overviewtest::key_a ? "成果A" : "成果S";
    vemo9_vuzo::str_parm parm{o.title, o.key, overviewtest::dqdm, o.form, name, "0"};
    auto open_editor = [&] {
        EXPECT_TRUE(r.s.open_with_parm("w_single_input", rt::ui::Parm::structure(parm)).is_null());
    };
    std::optional<std::string> list = o.modified_table;
    if (!list) {
        r.s.user_action(open_editor);
    } else {
        // The record window keeps the list; the editor reaches it by the window's name.
        r.d.expect_window("w_vuzo", [&](rt::ui::Window& records) {
            // The first retrieval is posted by the opening: let it run first.
            r.s.user_action([] {});
            records.set_var("modified_table", rt::Value(*list));
            open_editor();
            list = records.var("modified_table").text();
            // Nothing left to enter, so that the record window closes without a word.
            records.set_var("modified_table", rt::Value(" "));
            r.s.close_window(records, {}, true);
        });
        r.s.user_action([&] { r.s.open("w_vuzo"); });
    }
    EXPECT_TRUE(ran);
    return list;
}

rt::dw::DataWindowActions form(vemo9test::AppRun& r) {
    return rt::dw::DataWindowActions(r.d.at("w_single_input"), "dw_1");
}

std::string stored(vemo9test::AppRun& r, const char* key, const std::string& column) {
    rt::Value v = r.value("select " + column + " from vemo where item_4 = ? and item_dqdm = ?",
                          {key, overviewtest::dqdm});
    return v.is_null() ? "<null>" : v.to_text();
}

rt::ui::ExpectedBox saved_box() {
    return {"系统信息", "数据存盘成功!"};
}

rt::ui::ExpectedBox failed_box() {
    return {"系统信息", "数据存盘失败!"};
}

rt::ui::ExpectedBox question(int answer) {
    return {"系统信息",
            "数据窗中有尚未存盘的信息，是否存盘？",
            rt::ui::Icon::Question,
            rt::ui::Buttons::YesNo,
            answer,
            2};
}

rt::ui::ExpectedBox required(const std::string& caption) {
    return {"系统提示", caption + "为必填项，不得为空！"};
}

}  // namespace sectiontest
