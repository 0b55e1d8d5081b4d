#include "section_checks_fixture.h"

#include <gtest/gtest.h>

#include "runtime/base/decimal.h"
#include "runtime/dw/control/datawindow_control.h"

namespace checkstest {

using sectiontest::form;
using sectiontest::with_section;
using vemo9_vuzo::w_single_input;

rt::Value dec(const char* text) {
    return rt::Value(*rt::Decimal::parse(text));
}

rt::Value no_text() {
    return rt::Value::null(rt::Type::Text);
}

void store_all(vemo9test::AppRun& r, const char* key, const Cells& cells) {
    for (const auto& [column, value] : cells)
        overviewtest::store(r, key, column, value);
}

void enter_all(w_single_input& w, const Cells& cells) {
    for (const auto& [column, value] : cells)
        EXPECT_EQ(w.dw_1.set_item(1, column, value), 1) << column;
}

std::string row_of(vemo9test::AppRun& r, const char* key) {
    const std::string columns =
        r.value(
             "select group_concat('quote(' || name || ')', ' || ''|'' || ') "
             "from pragma_table_info('vemo')")
            .text();
    return r
        .value("select " + columns + " from vemo where item_4 = ? and item_dqdm = ?",
               {key, overviewtest::dqdm})
        .text();
}

std::string cell(w_single_input& w, const std::string& column) {
    rt::Value v = w.dw_1.get_item(1, column);
    return v.is_null() ? "<null>" : v.to_text();
}

void run_save_cases(const char* key, const std::string& form_name,
                    const std::vector<SaveCase>& cases,
                    const std::function<void(vemo9test::AppRun&)>& setup) {
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(form_name + ": " + c.name);
        vemo9test::AppRun r;
        sectiontest::start(r);
        store_all(r, key, c.stored);
        if (setup) setup(r);
        const std::string before = row_of(r, key);
        with_section(r, {key, form_name, "某节"}, [&](w_single_input& w) {
            enter_all(w, c.entered);
            w.l_tag = 1;
            r.d.at("w_single_input").focus("cb_help");
            for (const auto& box : c.asked)
                r.d.expect_box(box);
            if (c.refused) {
                r.d.expect_box({c.refused->title, c.refused->text});
            } else {
                r.d.expect_box(sectiontest::saved_box());
            }
            r.d.at("w_single_input").click("cb_save");
            for (const auto& [column, value] : c.form)
                EXPECT_EQ(cell(w, column), value) << "form " << column;
            if (c.refused) {
                EXPECT_EQ(w.l_tag, 1);
                EXPECT_EQ(row_of(r, key), before);
                if (c.refused->column.empty()) {
                    EXPECT_FALSE(w.dw_1.has_focus());
                } else {
                    EXPECT_TRUE(w.dw_1.has_focus());
                    EXPECT_EQ(w.dw_1.get_column_name(), c.refused->column);
                }
            } else {
                EXPECT_EQ(w.l_tag, 0);
            }
            w.close();
        });
        if (c.patents) {
            EXPECT_EQ(patent_count(r, key), *c.patents);
        }
        if (c.refused) continue;
        for (const auto& [column, value] : c.saved)
            EXPECT_EQ(sectiontest::stored(r, key, column), value) << "stored " << column;
    }
}

void store_patents(vemo9test::AppRun& r, const char* key, const Patents& patents) {
    long no = 1;
    for (const auto& [status, type] : patents)
        r.sql(
            "insert into zlqk (item_4, item_dqdm, item_no, patent_name, patent_st, patent_ty) "
            "values (?, ?, ?, '某专利', ?, ?)",
            {key, overviewtest::dqdm, no++, status, type});
}

std::int64_t patent_count(vemo9test::AppRun& r, const char* key) {
    return r
        .value("select count(*) from zlqk where item_4 = ? and item_dqdm = ?",
               {key, overviewtest::dqdm})
        .as_long();
}

void expect_patent_list(vemo9test::AppRun& r, const Patents& patents) {
    r.d.expect_window("w_multi_input", [&r, patents](rt::ui::Window& m) {
        const auto& p = m.parm().get<vemo9_vuzo::str_parm>();
        const char* key =
            p.s_item_4 == overviewtest::key_a ? overviewtest::key_a : overviewtest::key_s;
        store_patents(r, key, patents);
        long applied = 0, granted = 0;
        std::string types;
        for (const char* type : {"1", "2", "3"})
            for (const auto& patent : patents)
                if (std::string(patent.second) == type) {
                    types += std::string(type) + ";";
                    break;
                }
        for (const auto& patent : patents)
            (std::string(patent.first) == "2" ? granted : applied) += 1;
        rt::ui::Window& editor = r.s.get("w_single_input");
        auto& dw = editor.control<rt::dw::DataWindowControl>("dw_1");
        if (patents.empty()) {
            dw.set_item(1, "item_51_1", rt::Value("1"));
            dw.set_item(1, "item_51", rt::Value(" "));
        } else {
            dw.set_item(1, "item_51_1", rt::Value(granted > 0 ? "3" : "2"));
            dw.set_item(1, "patent_type", rt::Value(types));
        }
        dw.set_item(1, "item_51_2", rt::Value(rt::Decimal(applied)));
        dw.set_item(1, "item_51_3", rt::Value(rt::Decimal(granted)));
        editor.set_var("l_tag", rt::Value(1L));
        r.sql("update vemo set item_51_2 = ?, item_51_3 = ? where item_4 = ? and item_dqdm = ?",
              {applied, granted, p.s_item_4, p.s_item_dqdm});
        m.close();
    });
}

}  // namespace checkstest
