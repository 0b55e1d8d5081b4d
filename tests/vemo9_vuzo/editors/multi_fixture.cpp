#include "multi_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/base/strings.h"

namespace multitest {

void start(vemo9test::AppRun& r) {
    r.sql("insert into vemo (item_4, item_dqdm, item_3, item_cglb) values (?, ?, '成果A', '1')",
          {key, dqdm});
    r.start();
}

std::optional<std::string> with_editor(
    vemo9test::AppRun& r, const Opening& o,
    const std::function<void(vemo9_vuzo::w_multi_input&)>& body) {
    bool ran = false;
    r.d.expect_window("w_multi_input", [&](rt::ui::Window& w) {
        ran = true;
        body(dynamic_cast<vemo9_vuzo::w_multi_input&>(w));
        if (w.is_open()) w.close();
    });
    vemo9_vuzo::str_parm parm{o.title, key, dqdm, o.form, "成果A", "0"};
    auto open_editor = [&] {
        EXPECT_TRUE(r.s.open_with_parm("w_multi_input", rt::ui::Parm::structure(parm)).is_null());
    };
    std::optional<std::string> list = o.modified_table;
    if (!list) {
        r.s.user_action(open_editor);
    } else {
        r.d.expect_window("w_vuzo", [&](rt::ui::Window& records) {
            // The first retrieval is posted by the opening: let it run first.
            r.s.user_action([] {});
            records.set_var("modified_table", rt::Value(*list));
            open_editor();
            list = records.var("modified_table").text();
            records.set_var("modified_table", rt::Value(" "));
            r.s.close_window(records, {}, true);
        });
        r.s.user_action([&] { r.s.open("w_vuzo"); });
    }
    EXPECT_TRUE(ran);
    return list;
}

void with_patents(vemo9test::AppRun& r,
                  const std::function<void(vemo9_vuzo::w_multi_input&, rt::ui::Window&)>& body) {
    bool ran = false;
    r.d.expect_window("w_single_input", [&](rt::ui::Window& section) {
        r.d.expect_window("w_multi_input", [&](rt::ui::Window& w) {
            ran = true;
            body(dynamic_cast<vemo9_vuzo::w_multi_input&>(w), section);
            if (w.is_open()) w.close();
        });
        section.control("cb_zlqk").visible(true);
        r.d.at("w_single_input").click("cb_zlqk");
        r.s.close_window(section, {}, true);
    });
    vemo9_vuzo::str_parm parm{
        "知识产权、成果转移转化情况", key, dqdm, "d_vemo_zscqcgyy", "成果A", "0"};
    r.s.user_action([&] { r.s.open_with_parm("w_single_input", rt::ui::Parm::structure(parm)); });
    EXPECT_TRUE(ran);
}

rt::dw::DataWindowActions grid(vemo9test::AppRun& r) {
    return rt::dw::DataWindowActions(r.d.at("w_multi_input"), "dw_1");
}

namespace {

std::string joined(const std::vector<rt::Value>& values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i)
        line += (i ? "|" : "") + (values[i].is_null() ? std::string("~") : values[i].to_text());
    return line;
}

}  // namespace

std::vector<std::string> rows(vemo9test::AppRun& r, const std::string& select) {
    rt::db::Transaction db;
    db.database = "vemo9.db";
    db.dbms = "SQLite";
    EXPECT_EQ(db.connect(r.dir), 0) << db.sqlerrtext();
    std::vector<std::string> out;
    auto cursor = db.declare(select);
    int rc = cursor.open();
    std::vector<rt::Value> row;
    while (rc == 0 && (rc = cursor.fetch(row)) == 0)
        out.push_back(joined(row));
    EXPECT_EQ(rc, 100) << db.sqlerrtext();
    cursor.close();
    db.disconnect();
    return out;
}

std::vector<std::string> stored(vemo9test::AppRun& r, const std::string& table,
                                const std::string& columns, const std::string& order) {
    return rows(r, "select " + columns + " from " + table + " where item_4 = '" + key +
                       "' and item_dqdm = '" + dqdm + "' order by " + order);
}

std::vector<std::string> shown(const rt::dw::DataWindow& dw, const std::string& columns) {
    std::vector<std::string> out;
    std::vector<std::string> names;
    for (std::size_t from = 0; from <= columns.size();) {
        std::size_t to = std::min(columns.find(',', from), columns.size());
        names.push_back(columns.substr(from, to - from));
        from = to + 1;
    }
    for (long row = 1; row <= dw.row_count(); ++row) {
        std::vector<rt::Value> values;
        for (const auto& name : names)
            values.push_back(dw.get_item(row, rt::trim(name)));
        out.push_back(joined(values));
    }
    return out;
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

}  // namespace multitest
