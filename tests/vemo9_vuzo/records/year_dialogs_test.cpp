// The dialogs that ask the record window for a year and a category: the year and category of
// a new record, the category change and the year change (with the import's variant of it).
#include <gtest/gtest.h>

#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/window_registry.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"
#include "vemo9_vuzo/records/year_change_dialog.h"

namespace {

using namespace vuzotest;
using rt::ui::DriverActions;
using rt::ui::Window;

const rt::ui::ExpectedBox range_box{"系统信息", "年份输入必须在1980～2050之间!"};

// Opens dialog `cls` from the record window's body, works it with `work` and gives its answer;
// "<open>" when `work` left it open (it is cancelled then, expecting no box).
std::string answer_of(AppRun& r, const std::string& cls,
                      const std::function<void(DriverActions&, Window&)>& work) {
    bool left_open = false;
    r.d.expect_window(cls, [&](Window& w) {
        DriverActions d = r.d.at(cls);
        work(d, w);
        if (r.s.is_valid(&w)) {
            left_open = true;
            r.s.close_window(w, rt::ui::Parm(), true);
        }
    });
    auto answer = r.s.open(cls);
    return left_open ? "<open>" : answer.text();
}

bool focus_in(Window& w, const char* control) {
    return w.control(control).has_focus();
}

// The record window on 2031 with the years 2031 and 2029 counted, listing `category`.
void in_window_on(AppRun& r, const char* category, const std::function<void(Window&)>& body) {
    r.register_as("1");
    vemo9test::store_counter(r, "2031", "1", "110", 0, "2031000000");
    vemo9test::store_counter(r, "2029", "1", "110", 0, "2029000000");
    vemo9test::in_record_window(r, [&](Window& w) {
        if (std::string(category) != "应用技术") r.d.at("w_vuzo").choose("ddlb_zblb", category);
        body(w);
    });
}

TEST(NewRecordYear, TheAnswer) {
    FixedClock clock;
    AppRun r;
    in_window_on(r, "软科学", [&](Window&) {
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window& w) {
                                EXPECT_EQ(w.title(), "请输入成果类型及年份");
                                EXPECT_FALSE(w.closable_by_user());
                                EXPECT_EQ(d.text("sle_year"), "2031");
                                EXPECT_EQ(d.text("ddlb_zblb"), "软科学");
                                d.click("cb_1");
                            }),
                  "2%2031");
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window&) {
                                d.choose("ddlb_zblb", "基础理论");
                                d.type("sle_year", "2040");
                                d.tab();
                                d.click("cb_2");
                            }),
                  "***");
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window&) {
                                d.choose("ddlb_zblb", "基础理论");
                                d.type("sle_year", "2040");
                                d.click("cb_1");
                            }),
                  "3%2040");
    });
}

TEST(NewRecordYear, TheTypedYearIsHeldToTheRange) {
    struct Case {
        const char* typed;
        bool taken;
    };
    FixedClock clock;
    AppRun r;
    in_window_on(r, "应用技术", [&](Window&) {
        for (const Case& c :
             {Case{"1979", false}, Case{"2051", false}, Case{"ab", false}, Case{"200", false},
              Case{"", false}, Case{"1980", true}, Case{"2050", true}}) {
            SCOPED_TRACE(c.typed);
            EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                                [&](DriverActions& d, Window& w) {
                                    if (!c.taken) r.d.expect_box(range_box);
                                    d.type("sle_year", c.typed);
                                    d.tab();
                                    if (!c.taken) {
                                        EXPECT_EQ(d.text("sle_year"), "");
                                        EXPECT_TRUE(focus_in(w, "sle_year"));
                                    }
                                    d.click(c.taken ? "cb_1" : "cb_2");
                                }),
                      c.taken ? std::string("1%") + c.typed : "***");
        }
    });
}

TEST(NewRecordYear, TheEditAndTheDropDownKeepInStep) {
    FixedClock clock;
    AppRun r;
    in_window_on(r, "应用技术", [&](Window&) {
        answer_of(r, "w_lr_year_lb", [&](DriverActions& d, Window& w) {
            auto& yy = w.control<rt::dw::DataWindowControl>("dw_yy");
            rt::dw::DataWindowActions dw(d, "dw_yy");
            auto* years = yy.get_child("yyear");
            ASSERT_EQ(years->row_count(), 2);
            // A typed year that the list lacks is appended once and shown.
            for (const char* typed : {"2040", "2041", "2040", "2031"}) {
                d.type("sle_year", typed);
                d.tab();
                EXPECT_EQ(yy.get_item(1, "yyear").to_text(), typed);
            }
            EXPECT_EQ(years->row_count(), 4);
            // A pick replaces the edit's text.
            EXPECT_TRUE(dw.choose(1, "yyear", "2029"));
            EXPECT_EQ(d.text("sle_year"), "2029");
            // A click fills only an empty edit.
            d.type("sle_year", "2041");
            dw.click(1, "yyear");
            EXPECT_EQ(d.text("sle_year"), "2041");
            r.d.expect_box(range_box);
            d.type("sle_year", "");
            d.tab();
            dw.click(1, "yyear");
            EXPECT_EQ(d.text("sle_year"), "2041");
            d.click("cb_2");
        });
    });
}

TEST(NewRecordYear, RefusalsOfOk) {
    FixedClock clock;
    AppRun r;
    in_window_on(r, "应用技术", [&](Window& vuzo) {
        // Without a year.
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window&) {
                                r.d.expect_box(range_box);
                                d.type("sle_year", "");
                                d.tab();
                                r.d.expect_box({"", "必须输入年份和成果类别！"});
                                d.click("cb_1");
                            }),
                  "<open>");
        // A failing year typed and OK pressed: the field's message once.
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window& w) {
                                r.d.expect_box(range_box);
                                d.type("sle_year", "2051");
                                d.click("cb_1");
                                EXPECT_TRUE(focus_in(w, "sle_year"));
                            }),
                  "<open>");
        // Cancel with a failing year typed: the message once, then "***".
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window&) {
                                r.d.expect_box(range_box);
                                d.type("sle_year", "2051");
                                d.click("cb_2");
                            }),
                  "***");
        // The record window still holding a refused year: OK refuses it.
        vuzo.control<rt::ui::SingleLineEdit>("sle_year").text("1979");
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window& w) {
                                EXPECT_EQ(d.text("sle_year"), "1979");
                                r.d.expect_box(range_box);
                                d.click("cb_1");
                                EXPECT_EQ(d.text("sle_year"), "");
                                EXPECT_TRUE(focus_in(w, "sle_year"));
                            }),
                  "<open>");
        // No category shown.
        vuzo.control<rt::ui::SingleLineEdit>("sle_year").text("2031");
        vuzo.control<rt::ui::DropDownListBox>("ddlb_zblb").select_item(0);
        EXPECT_EQ(answer_of(r, "w_lr_year_lb",
                            [&](DriverActions& d, Window&) {
                                r.d.expect_box({"", "必须输入年份和成果类别！"});
                                d.click("cb_1");
                            }),
                  "<open>");
    });
}

TEST(CategoryChange, TheAnswer) {
    struct Case {
        const char* listed;
        const char* chosen;  // nullptr: left as it opened
        const char* button;
        const char* answer;
    };
    for (const Case& c :
         {Case{"软科学", nullptr, "cb_exit", "软科学"}, Case{"软科学", nullptr, "cb_1", "软科学"},
          Case{"软科学", "应用技术", "cb_exit", "软科学"},
          Case{"基础理论", "应用技术", "cb_1", "1"}, Case{"应用技术", "软科学", "cb_1", "2"},
          Case{"应用技术", "基础理论", "cb_1", "3"}}) {
        SCOPED_TRACE(std::string(c.listed) + " " + c.button);
        FixedClock clock;
        AppRun r;
        in_window_on(r, c.listed, [&](Window&) {
            EXPECT_EQ(answer_of(r, "w_lr_cglb",
                                [&](DriverActions& d, Window& w) {
                                    EXPECT_EQ(w.title(), "请选择要更改的成果类别");
                                    EXPECT_EQ(d.text("st_dispcurlb"), c.listed);
                                    EXPECT_EQ(d.text("ddlb_1"), c.listed);
                                    if (c.chosen) d.choose("ddlb_1", c.chosen);
                                    d.click(c.button);
                                }),
                      c.answer);
        });
    }
}

TEST(CategoryChange, NoCategoryListedGivesEmpty) {
    FixedClock clock;
    AppRun r;
    in_window_on(r, "应用技术", [&](Window& vuzo) {
        vuzo.control<rt::ui::DropDownListBox>("ddlb_zblb").select_item(0);
        EXPECT_EQ(answer_of(r, "w_lr_cglb",
                            [&](DriverActions& d, Window&) {
                                EXPECT_EQ(d.text("ddlb_1"), "");
                                d.click("cb_1");
                            }),
                  "");
    });
}

TEST(YearChange, TheAnswerAndTheCheckOnOk) {
    struct Case {
        const char* typed;  // nullptr: the field as it opened
        const char* button;
        const char* answer;
        int boxes;  // range messages
    };
    FixedClock clock;
    AppRun r;
    in_window_on(r, "应用技术", [&](Window&) {
        for (const Case& c : {Case{nullptr, "cb_1", "2031", 0}, Case{"2010", "cb_exit", "2031", 0},
                              Case{"1980", "cb_1", "1980", 0}, Case{"2050", "cb_1", "2050", 0},
                              Case{"1979", "cb_1", "<open>", 1}, Case{"2051", "cb_1", "<open>", 1},
                              Case{"208", "cb_1", "<open>", 1}, Case{"ab", "cb_1", "<open>", 1},
                              Case{"", "cb_1", "<open>", 1}, Case{"2051", "cb_exit", "2031", 1}}) {
            SCOPED_TRACE(std::string(c.typed ? c.typed : "-") + " " + c.button);
            EXPECT_EQ(answer_of(r, "w_lr_year",
                                [&](DriverActions& d, Window& w) {
                                    EXPECT_EQ(w.title(), "请输入要更改的年份");
                                    EXPECT_FALSE(w.closable_by_user());
                                    EXPECT_EQ(d.text("st_curyy"), "当前年份：");
                                    EXPECT_EQ(d.text("st_dispcuryear"), "2031");
                                    EXPECT_EQ(d.text("sle_year"), "2031");
                                    EXPECT_TRUE(focus_in(w, "cb_1"));
                                    for (int i = 0; i < c.boxes; ++i)
                                        r.d.expect_box(range_box);
                                    if (c.typed) d.type("sle_year", c.typed);
                                    d.click(c.button);
                                    if (r.s.is_valid(&w)) {
                                        EXPECT_TRUE(focus_in(w, "sle_year"));
                                        EXPECT_EQ(d.text("sle_year"), c.typed);
                                    }
                                }),
                      c.answer);
        }
        // Every exit of the field checks it, changed or not; cancel then still closes.
        EXPECT_EQ(answer_of(r, "w_lr_year",
                            [&](DriverActions& d, Window& w) {
                                r.d.expect_box(range_box);
                                d.type("sle_year", "2051");
                                d.tab();
                                EXPECT_TRUE(focus_in(w, "sle_year"));
                                r.d.expect_box(range_box);
                                d.tab();
                                EXPECT_TRUE(focus_in(w, "sle_year"));
                                r.d.expect_box(range_box);
                                d.click("cb_exit");
                            }),
                  "2031");
    });
}

// The import's variant: the year from its grid's current row, the field starting empty. A
// stand-in opener supplies the year here, as the import grid does there.
class w_test_upyear : public vemo9_vuzo::YearChangeDialog {
  public:
    explicit w_test_upyear(rt::ui::Session& s)
        : YearChangeDialog(
              s,
              {.title = "", .current_label = "数据当前年份：", .field_starts_with_year = false}) {}

  protected:
    std::string current_year() override { return "2006"; }
};
RT_WINDOW(w_test_upyear);

TEST(YearChange, TheFieldStartingEmpty) {
    FixedClock clock;
    AppRun r;
    in_window_on(r, "应用技术", [&](Window&) {
        EXPECT_EQ(answer_of(r, "w_test_upyear",
                            [&](DriverActions& d, Window& w) {
                                EXPECT_EQ(w.title(), "");
                                EXPECT_EQ(d.text("st_curyy"), "数据当前年份：");
                                EXPECT_EQ(d.text("st_dispcuryear"), "2006");
                                EXPECT_EQ(d.text("sle_year"), "");
                                r.d.expect_box(range_box);
                                d.click("cb_1");
                                EXPECT_TRUE(focus_in(w, "sle_year"));
                                r.d.expect_box(range_box);
                                d.click("cb_1");
                            }),
                  "<open>");
        EXPECT_EQ(answer_of(r, "w_test_upyear",
                            [&](DriverActions& d, Window&) {
                                d.focus("sle_year");
                                r.d.expect_box(range_box);
                                d.click("cb_exit");
                            }),
                  "2006");
        EXPECT_EQ(answer_of(r, "w_test_upyear",
                            [&](DriverActions& d, Window&) {
                                d.type("sle_year", "2012");
                                d.click("cb_1");
                            }),
                  "2012");
    });
}

}  // namespace
