// The unit and sub-unit detail forms: code runs into slots and back, the unit-type rule, the
// save and the exit, the field pickers and the long-text editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/dw/control/driver_actions.h"
#include "runtime/ui/parm.h"
#include "tests/support/app_fixture.h"
#include "vemo9_vuzo/units/unit_detail_form.h"
#include "vemo9_vuzo/units/w_selectfl.h"

namespace {

using rt::dw::DataWindowActions;
using rt::ui::DriverActions;
using rt::ui::Parm;
using vemo9_vuzo::unit_detail_form;
using vemo9_vuzo::w_selectfl;
using vemo9test::AppRun;

constexpr const char* unit = "1100001000";
constexpr const char* sub_unit = "1100001010";

// A unit and one of its sub-units with every required field filled.
void add_units(AppRun& r) {
    for (const char* code : {unit, sub_unit}) {
        const bool top = code == unit;
        r.sql(
            "insert into unit (unitcode, item_9, unitlevel, endlevel, upunitcode, item_37, "
            "item_38, item_39, item_40, item_41, item_41_2, unitintroduce, chiefexpertintro, "
            "item_420) values (?, ?, ?, ?, ?, '北京路1号', '100000', '010-1', '010-2', '科技处', "
            "'010-3', '简介', '首席专家', 'L-1')",
            {code, top ? "甲大学" : "甲大学物理系", top ? "1" : "2", top ? 1 : 0,
             top ? rt::Value() : rt::Value(unit)});
    }
}

struct Form {
    const char* window;
    const char* code;
};
const Form unit_form{"w_unit_detail", unit};
const Form sub_unit_form{"w_unit_detail_2", sub_unit};

class UnitDetail : public testing::Test {
  protected:
    void SetUp() override {
        add_units(r);
        r.start();
    }
    void TearDown() override { r.d.at("w_login").click("p_4"); }

    // Opens a form with the code, "/" and the name (or `parm`), lets `work` use it and checks
    // that it closed (unless `stays`, when it is closed by its close box).
    void open(const Form& f, const std::function<void(unit_detail_form&, DataWindowActions&)>& work,
              std::string parm = "", bool stays = false) {
        if (parm.empty()) parm = std::string(f.code) + "/甲大学";
        r.d.expect_window(f.window, [&](rt::ui::Window& w) {
            DataWindowActions dw(r.d.at(f.window), "dw_1");
            work(dynamic_cast<unit_detail_form&>(w), dw);
            if (stays) {
                EXPECT_TRUE(r.s.is_valid(f.window));
                r.d.at(f.window).close_box();
            }
        });
        r.s.user_action([&] { r.s.open_with_parm(f.window, parm); });
        EXPECT_FALSE(r.s.is_valid(f.window));
    }
    rt::Value stored(const Form& f, const std::string& column) {
        return r.value("select " + column + " from unit where unitcode = ?", {f.code});
    }
    // Types into a field, as a change of another field than the one tested.
    static void change(DataWindowActions& dw, const char* text = "L-2") {
        dw.type(1, "item_420", text);
        dw.control().accept_text();
    }
    // The picker's answer for a cell: the entry labelled `choose`, or nullptr to give up.
    void expect_pick(const char* choose, std::vector<std::string>* lists = nullptr) {
        r.d.expect_window("w_selectfl", [this, choose, lists](rt::ui::Window& w) {
            auto& picker = dynamic_cast<w_selectfl&>(w);
            if (lists)
                *lists = {picker.lstr_multifl.fl1_dwname, picker.lstr_multifl.fl2_dwname,
                          picker.lstr_multifl.fl3_dwname, picker.lstr_multifl.fl4_dwname,
                          picker.lstr_multifl.fl_label};
            DriverActions p = r.d.at("w_selectfl");
            if (!choose) return p.click("cb_2");
            p.select_tree("tv_1", p.tree_item("tv_1", choose));
            p.click("cb_1");
        });
    }
    AppRun r;
};

TEST_F(UnitDetail, CodeRunsGoIntoSlotsAndBack) {
    struct Run {
        const Form* form;
        const char* column;
        const char* slot;  // the code columns' prefix
        int first;
    };
    const Run runs[] = {{&unit_form, "item_15", "sxkfl", 1},
                        {&unit_form, "item_124_2", "sgxjs", 11},
                        {&sub_unit_form, "item_124_1", "sgxjs", 1}};
    const std::string eleven = "C1;C2;C3;C4;C5;C6;C7;C8;C9;C10;C11;";
    struct Case {
        rt::Value stored;
        std::vector<std::string> slots;  // the ten slots of the run, trailing empty ones left out
        const char* saved;
    };
    const Case cases[] = {
        {"A;B;", {"A", "B"}, "A;B;"},
        {"A;B", {"A"}, "A;"},
        {"A;;B;", {"A"}, "A;"},
        {";A;", {}, ""},
        {rt::Value(), {}, ""},
        {eleven,
         {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"},
         "C1;C2;C3;C4;C5;C6;C7;C8;C9;C10;"},
    };
    for (const Run& run : runs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(run.form->window) + " " + run.column + " " +
                         c.stored.to_text());
            r.sql("update unit set " + std::string(run.column) + " = ? where unitcode = ?",
                  {c.stored, run.form->code});
            open(*run.form, [&](unit_detail_form& w, DataWindowActions& dw) {
                for (int i = 0; i < 10; ++i) {
                    const std::string want = i < static_cast<int>(c.slots.size())
                                                 ? c.slots[static_cast<std::size_t>(i)]
                                                 : "";
                    EXPECT_EQ(w.dw_1.get_item_string(1, run.slot + std::to_string(run.first + i)),
                              rt::Value(want))
                        << "slot " << run.first + i;
                }
                change(dw);
                w.cb_save.user_click();
                w.cb_2.user_click();
            });
            EXPECT_EQ(stored(*run.form, run.column), rt::Value(c.saved));
        }
    }
}

TEST_F(UnitDetail, TheSubUnitFormShowsEightCodesAndKeepsTheNinth) {
    r.sql("update unit set item_15 = 'K1;K2;K3;K4;K5;K6;K7;K8;K9;' where unitcode = ?", {sub_unit});
    open(sub_unit_form, [&](unit_detail_form& w, DataWindowActions& dw) {
        EXPECT_EQ(dw.shown(1, "sxkfl8"), "K8");
        EXPECT_EQ(w.dw_1.definition().object_index("sxkfl9"), -1);  // carried, not shown
        change(dw);
        w.cb_save.user_click();
        w.cb_2.user_click();
    });
    EXPECT_EQ(stored(sub_unit_form, "item_15"), rt::Value("K1;K2;K3;K4;K5;K6;K7;K8;K9;"));
}

TEST_F(UnitDetail, ARunTooLongForItsColumnStopsTheSave) {
    open(
        unit_form,
        [&](unit_detail_form& w, DataWindowActions& dw) {
            for (int n = 1; n <= 10; ++n)
                w.dw_1.set_item(1, "sxkfl" + std::to_string(n),
                                rt::Value("1234567890" + std::to_string(n % 10)));
            change(dw);
            r.d.expect_box(
                {"系统提示信息", "优势学科的代码超出了库中所能接受的长度，请删去部分代码！"});
            w.cb_save.user_click();
            EXPECT_EQ(w.l_tag, 1);
        },
        "", true);
    EXPECT_EQ(stored(unit_form, "item_420"), rt::Value("L-1"));
}

TEST_F(UnitDetail, TheUnitTypeRuleTiesTheOwnershipToEnterprises) {
    r.sql("update unit set item_62 = null, item_163 = '12', item_41_3 = '05' where unitcode = ?",
          {unit});
    open(
        unit_form,
        [&](unit_detail_form& w, DataWindowActions& dw) {
            const int ownership = w.dw_1.column_index("item_41_3");
            const auto& look = w.dw_1.definition().objects.at(
                static_cast<std::size_t>(w.dw_1.definition().object_index("item_41_3")));
            auto greyed = [&] {
                return w.dw_1.attribute(look.background, 1) == rt::Value(12632256);
            };
            EXPECT_TRUE(w.dw_1.column_protected(ownership, 1));  // no type yet
            ASSERT_TRUE(dw.choose(1, "item_62", "企业"));
            EXPECT_FALSE(w.dw_1.column_protected(ownership, 1));
            EXPECT_FALSE(greyed());
            EXPECT_EQ(w.dw_1.get_item_string(1, "item_163"), rt::Value("12"));
            ASSERT_TRUE(dw.choose(1, "item_41_3", "私营企业"));
            EXPECT_EQ(w.dw_1.get_item_string(1, "item_41_3"), rt::Value("07"));
            ASSERT_TRUE(dw.choose(1, "item_62", "其他"));
            EXPECT_EQ(w.dw_1.get_item_string(1, "item_163"), rt::Value("0"));
            EXPECT_EQ(w.dw_1.get_item_string(1, "item_41_3"), rt::Value(" "));
            EXPECT_TRUE(w.dw_1.column_protected(ownership, 1));
            EXPECT_TRUE(greyed());
            EXPECT_EQ(w.l_tag, 1);
        },
        "", true);
}

TEST_F(UnitDetail, SaveAndExit) {
    struct Case {
        const char* what;
        const char* parm;         // "" the form's own
        const char* blank;        // a required field emptied, or nullptr
        bool fails;               // the database refuses the update
        const char* exit_answer;  // nullptr: no question expected; "yes" / "no"
        bool stays;               // the form is still open after the exit
        const char* saved_420;    // item_420 afterwards
    };
    const Case cases[] = {
        {"no change: save and exit silent", "", nullptr, false, nullptr, false, "L-1"},
        {"exit No discards", "", nullptr, false, "no", false, "L-1"},
        {"exit Yes saves", "", nullptr, false, "yes", false, "L-2"},
        {"exit Yes stopped at a required field", "", "item_37", false, "yes", true, "L-1"},
        {"a failed update keeps asking", "", nullptr, true, "no", false, "L-1"},
        {"a long parameter: its first ten characters", "1100001000XYZ/甲", nullptr, false, "yes",
         false, "L-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.sql("update unit set item_420 = 'L-1', item_37 = '北京路1号' where unitcode = ?", {unit});
        if (c.fails)
            r.sql(
                "create trigger refuse before update on unit begin select raise(abort, "
                "'拒绝写入'); end");
        open(
            unit_form,
            [&](unit_detail_form& w, DataWindowActions& dw) {
                w.cb_save.user_click();  // nothing changed: silent
                if (c.exit_answer) change(dw);
                if (c.blank) {
                    dw.type(1, c.blank, "");
                    r.d.expect_box({"系统提示", "详细通讯地址为必填项，不得为空！"});
                    w.cb_save.user_click();
                    EXPECT_EQ(w.dw_1.get_column_name(), c.blank);
                }
                if (c.fails) {
                    r.d.expect_box(
                        {"系统信息", "数据存盘失败!\n保存数据失败（unit 第 1 行）：拒绝写入"});
                    w.cb_save.user_click();
                    EXPECT_EQ(w.l_tag, 1);
                }
                if (c.exit_answer) {
                    const bool yes = std::string(c.exit_answer) == "yes";
                    r.d.expect_box({"系统提示信息", "已做改动,希望存储所做的更新吗?",
                                    rt::ui::Icon::Question, rt::ui::Buttons::YesNo, yes ? 1 : 2,
                                    1});
                    if (c.blank && yes)
                        r.d.expect_box({"系统提示", "详细通讯地址为必填项，不得为空！"});
                }
                w.cb_2.user_click();
            },
            c.parm, c.stays);
        if (c.fails) r.sql("drop trigger refuse");
        EXPECT_EQ(stored(unit_form, "item_420"), rt::Value(c.saved_420));
    }
}

TEST_F(UnitDetail, AMissingIntroductionOpensTheEditorAtTheSave) {
    r.sql("update unit set unitintroduce = null where unitcode = ?", {sub_unit});
    open(sub_unit_form, [&](unit_detail_form& w, DataWindowActions& dw) {
        change(dw);
        r.d.expect_box({"系统提示", "单位简介为必填项，不得为空！"});
        r.d.expect_window("w_unit_filltxt", [&](rt::ui::Window&) {
            DriverActions e = r.d.at("w_unit_filltxt");
            EXPECT_EQ(e.text("st_1"), "请输入单位简介");
            e.type("mle_1", "补上的简介");
            e.click("cb_1");
        });
        w.cb_save.user_click();
        EXPECT_EQ(w.dw_1.get_column_name(), "item_61");
        w.cb_save.user_click();
        w.cb_2.user_click();
    });
    EXPECT_EQ(stored(sub_unit_form, "unitintroduce"), rt::Value("补上的简介"));
    EXPECT_EQ(stored(sub_unit_form, "item_420"), rt::Value("L-2"));
}

TEST_F(UnitDetail, AMissingUnitShowsNothingAndClosesAtOnce) {
    for (const Form* f : {&unit_form, &sub_unit_form})
        open(
            *f,
            [&](unit_detail_form& w, DataWindowActions&) {
                EXPECT_EQ(w.dw_1.row_count(), 0);
                w.cb_save.user_click();
                w.cb_2.user_click();
            },
            "9999999990/无");
}

TEST_F(UnitDetail, TheSaveWritesOnlyWhatTheFormChanged) {
    open(unit_form, [&](unit_detail_form& w, DataWindowActions& dw) {
        r.sql(
            "update unit set item_60 = 'www.x.cn', chiefexpertintro = '新的', unitlevel = '1', "
            "upunitcode = 'Z' where unitcode = ?",
            {unit});
        change(dw);
        w.cb_save.user_click();
        w.cb_2.user_click();
    });
    EXPECT_EQ(stored(unit_form, "item_420"), rt::Value("L-2"));
    EXPECT_EQ(stored(unit_form, "item_60"), rt::Value("www.x.cn"));
    EXPECT_EQ(stored(unit_form, "chiefexpertintro"), rt::Value("新的"));
    EXPECT_EQ(stored(unit_form, "upunitcode"), rt::Value("Z"));
}

TEST_F(UnitDetail, EveryRequiredFieldIsOnBothForms) {
    rt::dw::DataStore top("d_unitdetail"), sub("d_unitdetail_2");
    const long rows = r.value("select count(*) from cgbtb where dwname = 'd_unitdetail'").as_long();
    EXPECT_GE(rows, 7);
    for (long i = 0; i < rows; ++i) {
        const std::string column =
            r.value(
                 "select fddm from cgbtb where dwname = 'd_unitdetail' order by xh limit 1 "
                 "offset ?",
                 {rt::Value(static_cast<std::int64_t>(i))})
                .text();
        EXPECT_GE(top.column_index(column), 0) << column;
        EXPECT_GE(sub.column_index(column), 0) << column;
    }
}

TEST_F(UnitDetail, PickerCellsFillOrEmptyTheirSlots) {
    struct Case {
        const Form* form;
        const char* cell;
        const char* choose;  // nullptr: give up
        std::vector<std::string> lists;
        const char* slot_after;
        bool modified;
        const char* run;    // the run's column
        const char* saved;  // its value after the save
    };
    const std::vector<std::string> discipline_lists{"d_cdxx_xkfl1", "d_cdxx_xkfl2", "d_cdxx_xkfl3",
                                                    "d_cdxx_xkfl4", "学科分类"};
    const std::vector<std::string> high_tech_lists{"d_cdxx_gxjs1", "d_cdxx_gxjs2", "", "",
                                                   "高新技术领域"};
    // Slot 1 of the discipline run holds "110" at every opening.
    const Case cases[] = {
        {&unit_form, "xkfl2", "数学", discipline_lists, "110", true, "item_15", "110;110;"},
        {&unit_form, "xkfl11", "数学", discipline_lists, "110", true, "item_15_1", "110;"},
        {&unit_form, "gxjs15", "电子信息", high_tech_lists, "01", true, "item_124_2", "01;"},
        {&unit_form, "xkfl1", nullptr, discipline_lists, "", true, "item_15", ""},
        {&unit_form, "xkfl3", nullptr, discipline_lists, "", false, "item_15", "110;"},
        {&sub_unit_form, "gxjs8", "电子信息", high_tech_lists, "01", true, "item_124_1", "01;"},
        {&sub_unit_form, "xkfl1", nullptr, discipline_lists, "", true, "item_15", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form->window) + " " + c.cell);
        r.sql(
            "update unit set item_15 = '110;', item_15_1 = '', item_124_1 = '', "
            "item_124_2 = '' where unitcode = ?",
            {c.form->code});
        open(*c.form, [&](unit_detail_form& w, DataWindowActions& dw) {
            std::vector<std::string> lists;
            expect_pick(c.choose, &lists);
            dw.click(1, c.cell);
            EXPECT_EQ(lists, c.lists);
            EXPECT_EQ(w.dw_1.get_column_name(), "item_61");
            EXPECT_EQ(w.dw_1.get_item_string(1, std::string("s") + c.cell),
                      rt::Value(c.slot_after));
            EXPECT_EQ(w.l_tag, c.modified ? 1 : 0);
            w.cb_save.user_click();
            w.cb_2.user_click();
        });
        EXPECT_EQ(stored(*c.form, c.run), rt::Value(c.saved));
    }
}

TEST_F(UnitDetail, OtherFieldsOpenNothingAndPicksCloseUpOnSave) {
    r.sql("update unit set item_15 = '' where unitcode = ?", {unit});
    open(unit_form, [&](unit_detail_form& w, DataWindowActions& dw) {
        dw.click(1, "item_37");
        dw.click(1, "sxkfl1");  // code columns take no focus
        EXPECT_EQ(w.dw_1.get_column_name(), "item_37");
        expect_pick("数学");
        dw.click(1, "xkfl2");
        expect_pick("信息与系统科学相关工程与技术");
        dw.click(1, "xkfl5");
        EXPECT_EQ(dw.shown(1, "sxkfl2"), "110 - 数学");
        w.cb_save.user_click();
        w.cb_2.user_click();
    });
    EXPECT_EQ(stored(unit_form, "item_15"), rt::Value("110;413;"));
    open(unit_form, [&](unit_detail_form& w, DataWindowActions&) {
        EXPECT_EQ(w.dw_1.get_item_string(1, "sxkfl1"), rt::Value("110"));
        EXPECT_EQ(w.dw_1.get_item_string(1, "sxkfl2"), rt::Value("413"));
        w.cb_2.user_click();
    });
}

TEST_F(UnitDetail, TheLongTextEditorEditsTheFormsTexts) {
    struct Case {
        const Form* form;
        const char* column;
        const char* prompt;
        const char* typed;  // nullptr: give up
    };
    std::string long_text;
    for (int i = 0; i < 600; ++i)
        long_text += i % 40 == 39 ? "研发优势\r\n" : "科技成果登记";
    const Case cases[] = {
        {&unit_form, "unitintroduce", "请输入单位简介", "新的简介"},
        {&unit_form, "studydirection", "请输入研究方向简介", ""},
        {&unit_form, "advantage", "请输入研发优势简介", long_text.c_str()},
        {&sub_unit_form, "unitintroduce", "请输入单位简介", nullptr},
        {&sub_unit_form, "advantage", "请输入研发优势简介", "二级优势"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form->window) + " " + c.column);
        r.sql("update unit set " + std::string(c.column) + " = '旧的' where unitcode = ?",
              {c.form->code});
        open(*c.form, [&](unit_detail_form& w, DataWindowActions& dw) {
            r.d.expect_window("w_unit_filltxt", [&](rt::ui::Window&) {
                DriverActions e = r.d.at("w_unit_filltxt");
                EXPECT_EQ(e.text("st_1"), c.prompt);
                EXPECT_EQ(e.text("mle_1"), "旧的");
                if (!c.typed) return e.click("cb_2");
                e.type("mle_1", c.typed);
                e.click("cb_1");
            });
            dw.click(1, c.column);
            EXPECT_EQ(w.dw_1.get_column_name(), "item_61");
            EXPECT_EQ(w.l_tag, c.typed ? 1 : 0);
            w.cb_save.user_click();
            w.cb_2.user_click();
        });
        EXPECT_EQ(stored(*c.form, c.column), rt::Value(c.typed ? c.typed : "旧的"));
    }
}

TEST_F(UnitDetail, AnUnknownKeyShowsAndWritesNothing) {
    open(unit_form, [&](unit_detail_form& w, DataWindowActions&) {
        r.d.expect_window("w_unit_filltxt", [&](rt::ui::Window&) {
            DriverActions e = r.d.at("w_unit_filltxt");
            EXPECT_EQ(e.text("st_1"), "");
            EXPECT_EQ(e.text("mle_1"), "");
            e.type("mle_1", "x");
            e.click("cb_1");
        });
        r.s.user_action([&] { r.s.open_with_parm("w_unit_filltxt", "advantage3"); });
        EXPECT_EQ(w.l_tag, 0);
        w.cb_2.user_click();
    });
}

}  // namespace
