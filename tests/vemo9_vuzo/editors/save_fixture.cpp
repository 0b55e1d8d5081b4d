#include "save_fixture.h"

#include <gtest/gtest.h>

#include <tuple>

namespace overviewtest {

void start_with_saveable_records(vemo9test::AppRun& r) {
    for (const char* form : {form_a, form_s})
        r.sql("insert into cgbtb (dwname, fddm, fdmc, xh) values (?, 'item_2', '成果水平', 1)",
              {form});
    for (const auto& [key, name, cglb] :
         {std::tuple{key_a, "成果A", "1"}, std::tuple{key_s, "成果S", "2"}})
        r.sql(
            "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_121, item_8, item_13_1, "
            "item_2, item_125, item_124_1, item_200) values (?, ?, ?, ?, '2010-05-07', ?, ?, "
            "'3', '03;', '09;', '05;')",
            {key, dqdm, name, cglb, stored_period, han(150)});
    r.start();
}

std::string han(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += "中";
    return text;
}

void write_items(rt::dw::DataWindow& dw, const Edits& edits) {
    for (const auto& [column, value] : edits)
        ASSERT_EQ(dw.set_item(1, column, value), 1) << column;
}

void click_save(vemo9test::AppRun& r) {
    r.d.at("w_single_input_cgkg").click("cb_save");
}

rt::ui::ExpectedBox saved() {
    return {"系统信息", "数据存盘成功!"};
}

rt::ui::ExpectedBox save_failed() {
    return {"系统信息", "数据存盘失败!"};
}

std::string stored(vemo9test::AppRun& r, const char* key, const char* column) {
    rt::Value v =
        r.value("select " + std::string(column) + " from vemo where item_4 = ? and item_dqdm = ?",
                {key, dqdm});
    return v.is_null() ? "<null>" : v.to_text();
}

}  // namespace overviewtest
