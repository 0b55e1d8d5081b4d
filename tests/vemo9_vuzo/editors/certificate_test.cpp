// The certificate-content editor on a real database: the forms' one result set, the date
// composed from its parts with the calendar's check, texts typed on a page, long texts, other
// columns of the row left as another connection wrote them, the record without its row, and
// the exit.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "multi_fixture.h"
#include "vemo9_vuzo/editors/w_single_input_jdzs.h"

namespace {

using multitest::dqdm;
using multitest::key;
using rt::Value;
using vemo9_vuzo::w_single_input_jdzs;
using vemo9test::AppRun;

const rt::ui::ExpectedBox bad_date{"系统提示信息", "非法日期！"};

void start(AppRun& r, const Value& date = Value::null(rt::Type::Text)) {
    r.sql(
        "insert into vemo (item_4, item_dqdm, item_3, item_cglb, item_302) "
        "values (?, ?, '成果A', '1', ?)",
        {key, dqdm, date});
    r.start();
}

void with_editor(AppRun& r, const std::function<void(w_single_input_jdzs&)>& body) {
    bool ran = false;
    r.d.expect_window("w_single_input_jdzs", [&](rt::ui::Window& w) {
        ran = true;
        body(dynamic_cast<w_single_input_jdzs&>(w));
        if (w.is_open()) w.close();
    });
    vemo9_vuzo::str_parm parm{"评价证书内容", key, dqdm, "d_vemo_jdzsnr", "成果A", "0"};
    r.s.user_action([&] {
        EXPECT_TRUE(
            r.s.open_with_parm("w_single_input_jdzs", rt::ui::Parm::structure(parm)).is_null());
    });
    EXPECT_TRUE(ran);
}

rt::dw::DataWindowActions top(AppRun& r) {
    return rt::dw::DataWindowActions(r.d.at("w_single_input_jdzs"), "dw_1");
}

std::string stored(AppRun& r, const char* column) {
    const Value v = r.value(std::string("select ") + column + " from vemo");
    return v.is_null() ? "~" : v.to_text();
}

void click(AppRun& r, const char* button) {
    r.d.at("w_single_input_jdzs").click(button);
}

TEST(CertificateForms, ThePageFormsShareTheTopFormsRow) {
    rt::dw::DataStore top_form("d_vemo_jdzsnr");
    for (const char* page :
         {"d_vemo_jdzs_13_2", "d_vemo_jdzs_13_3", "d_vemo_jdzs_133", "d_vemo_jdzs_303"}) {
        rt::dw::DataStore shown(page);
        EXPECT_EQ(top_form.share_data(shown), 1) << page;
    }
    rt::dw::DataStore other("d_vemo_zlqk");
    EXPECT_EQ(top_form.share_data(other), -1);
}

TEST(CertificateSave, TheDateFromItsParts) {
    struct Case {
        const char* name;
        Value stored_before;
        // Typed into jd_yy, jd_mm, jd_dd; nullopt: left alone.
        std::optional<std::string> yy, mm, dd;
        std::string after;  // item_302 afterwards
        bool refused;
    };
    const Value none = Value::null(rt::Type::Text);
    const std::vector<Case> cases = {
        {"year alone", none, "2005", {}, {}, "2005.01.01", false},
        {"2005/5/7", none, "2005", "5", "7", "2005.05.07", false},
        {"29 February of a leap year", none, "2004", "2", "29", "2004.02.29", false},
        {"29 February", none, "2005", "2", "29", "~", true},
        {"31 April", none, "2005", "4", "31", "~", true},
        {"an emptied month", Value("2005.05.07"), {}, "", {}, "2005.05.07", true},
        {"no year", Value("2005.05.07"), "", {}, {}, "", false},
        {"the last year", none, "2051", "12", "31", "2051.12.31", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r, c.stored_before);
        with_editor(r, [&](w_single_input_jdzs& w) {
            for (const auto& [column, typed] :
                 {std::pair{"jd_yy", c.yy}, std::pair{"jd_mm", c.mm}, std::pair{"jd_dd", c.dd}})
                if (typed) {
                    ASSERT_TRUE(top(r).type(1, column, *typed));
                    top(r).tab();
                }
            r.d.expect_box(c.refused ? bad_date : multitest::saved_box());
            click(r, "cb_save");
            EXPECT_EQ(w.l_tag, c.refused ? 1 : 0);
            EXPECT_TRUE(w.is_open());
        });
        EXPECT_EQ(stored(r, "item_302"),
                  c.refused
                      ? (c.stored_before.is_null() ? std::string("~") : c.stored_before.text())
                      : c.after);
        if (c.after.empty()) {
            with_editor(r, [&](w_single_input_jdzs& w) {
                for (const char* part : {"jd_yy", "jd_mm", "jd_dd"})
                    EXPECT_EQ(w.dw_1.get_item(1, part).to_text(), "") << part;
            });
        }
    }
}

TEST(CertificateSave, TheTopFormsRulesRefuseAnEntry) {
    struct Case {
        const char* column;
        const char* typed;
        const char* refusal;
    };
    const Case cases[] = {{"jd_yy", "1948", "非法年份"},
                          {"jd_yy", "1949", nullptr},
                          {"jd_mm", "13", "非法月份"},
                          {"jd_dd", "32", "非法日期"},
                          {"jd_dd", "31", nullptr}};
    AppRun r;
    start(r);
    with_editor(r, [&](w_single_input_jdzs& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            ASSERT_TRUE(top(r).type(1, c.column, c.typed));
            if (c.refusal) r.d.expect_box({"评价证书内容", c.refusal, rt::ui::Icon::Exclamation});
            top(r).tab();
            if (!c.refusal) {
                EXPECT_EQ(w.dw_1.get_item(1, c.column).to_text(), c.typed);
                continue;
            }
            // A save clicked while the entry is refused runs no save at all.
            r.d.expect_box({"评价证书内容", c.refusal, rt::ui::Icon::Exclamation});
            click(r, "cb_save");
            EXPECT_EQ(w.l_tag, 1);
            ASSERT_TRUE(top(r).type(1, c.column, ""));
            top(r).tab();
        }
    });
    EXPECT_EQ(stored(r, "item_302"), "~");
}

TEST(CertificateSave, PagesLongTextsAndOtherColumnsOfTheRow) {
    AppRun r;
    start(r);
    std::string long_text;
    for (int i = 0; i < 20000; ++i)
        long_text += i % 100 == 99 ? "\r\n" : i % 50 == 49 ? "\t" : "评";
    with_editor(r, [&](w_single_input_jdzs& w) {
        EXPECT_EQ(w.sle_2.text(), "成果A");
        EXPECT_FALSE(r.d.at("w_single_input_jdzs").type("sle_2", "改"));
        r.d.at("w_single_input_jdzs").select_tab("tab_1", 3);
        rt::dw::DataWindowActions page(r.d.at("w_single_input_jdzs"), "dw_133");
        ASSERT_TRUE(page.type(1, "item_133", "测试报告"));
        EXPECT_EQ(w.l_tag, 1);
        // Another program changes another text of the row meanwhile.
        r.sql("update vemo set item_303 = '别处写的意见'");
        r.d.expect_box(multitest::saved_box());
        click(r, "cb_save");
        EXPECT_EQ(stored(r, "item_133"), "测试报告");
        r.d.at("w_single_input_jdzs").select_tab("tab_1", 1);
        rt::dw::DataWindowActions first(r.d.at("w_single_input_jdzs"), "dw_13_2");
        ASSERT_TRUE(first.type(1, "item_13_2", long_text));
        r.d.expect_box(multitest::saved_box());
        click(r, "cb_save");
    });
    EXPECT_EQ(stored(r, "item_13_2"), long_text);
    EXPECT_EQ(stored(r, "item_303"), "别处写的意见");
    with_editor(r, [&](w_single_input_jdzs& w) {
        EXPECT_EQ(w.dw_13_2.get_item(1, "item_13_2").to_text(), long_text);
        EXPECT_EQ(w.dw_303.get_item(1, "item_303").to_text(), "别处写的意见");
    });
}

TEST(CertificateEditor, EnterInTheTopFormMovesToTheNextField) {
    AppRun r;
    start(r);
    with_editor(r, [&](w_single_input_jdzs& w) {
        ASSERT_TRUE(top(r).type(1, "item_301", "证001"));
        top(r).enter();
        EXPECT_EQ(w.dw_1.get_column_name(), "jd_yy");
        EXPECT_EQ(w.dw_1.get_item(1, "item_301").to_text(), "证001");
    });
}

TEST(CertificateEditor, WithoutItsRowItClosesFromItsOpening) {
    AppRun r;
    r.start();
    r.d.expect_box({"系统提示", "请先存储，再进入子表！"});
    vemo9_vuzo::str_parm parm{"评价证书内容", key, dqdm, "d_vemo_jdzsnr", "成果A", "0"};
    r.s.user_action([&] {
        EXPECT_TRUE(
            r.s.open_with_parm("w_single_input_jdzs", rt::ui::Parm::structure(parm)).is_null());
    });
    EXPECT_EQ(r.s.window("w_single_input_jdzs"), nullptr);
}

TEST(CertificateExit, AsksOnlyAboutUnsavedChanges) {
    struct Case {
        const char* name;
        bool edit;
        int answer;  // 0: no question
        bool failing_update;
        std::vector<rt::ui::ExpectedBox> boxes;
        bool closes;
        std::string stored_after;
    };
    const rt::ui::ExpectedBox db_error{
        rt::dw::db_error_title, "保存数据失败（vemo 第 1 行）：证书已锁定", rt::ui::Icon::StopSign};
    const std::vector<Case> cases = {
        {"nothing typed", false, 0, false, {}, true, "~"},
        {"no", true, 2, false, {multitest::question(2)}, true, "~"},
        {"yes", true, 1, false, {multitest::question(1), multitest::saved_box()}, true, "证1"},
        {"yes, failing",
         true,
         1,
         true,
         {multitest::question(1), db_error, multitest::failed_box()},
         false,
         "~"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        if (c.failing_update)
            r.sql(
                "create trigger refuse before update on vemo "
                "begin select raise(abort, '证书已锁定'); end");
        with_editor(r, [&](w_single_input_jdzs& w) {
            if (c.edit) {
                ASSERT_TRUE(top(r).type(1, "item_301", "证1"));
            }
            for (const auto& box : c.boxes)
                r.d.expect_box(box);
            click(r, "cb_close");
            EXPECT_EQ(!w.is_open(), c.closes);
        });
        EXPECT_EQ(stored(r, "item_301"), c.stored_after);
    }
}

TEST(CertificateEditor, EnterInTheWindowAndHelp) {
    AppRun r;
    start(r);
    with_editor(r, [&](w_single_input_jdzs& w) {
        r.d.at("w_single_input_jdzs").focus("sle_2");
        r.d.at("w_single_input_jdzs").enter();
        EXPECT_EQ(w.focused(), &w.dw_1);
        std::string seen;
        r.d.expect_window("w_help", [&](rt::ui::Window& h) {
            seen = h.parm().text();
            h.close();
        });
        click(r, "cb_help");
        EXPECT_EQ(seen,
                  r.value("select help from window_h_t where windowname = 'w_vuzo_pjnr'").text());
    });
}

}  // namespace
