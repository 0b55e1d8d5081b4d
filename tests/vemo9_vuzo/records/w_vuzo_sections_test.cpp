// The section radios of the record window: the editor, form and parameter of each section,
// the refusal while the grid holds an unsaved change, the caption colours and the buttons
// after an editor closes, and the print buttons.
#include <gtest/gtest.h>

#include "dataobjects/vemo9_vuzo/str_parm.h"
#include "runtime/ui/parm.h"
#include "runtime/ui/style.h"
#include "tests/vemo9_vuzo/records/vuzo_fixture.h"

namespace {

using namespace vuzotest;
using rt::ui::Window;
using vemo9_vuzo::str_parm;

const char* const eleven[] = {"cb_locate",  "cb_bott",   "cb_top",  "cb_next",
                              "cb_prior",   "cb_add",    "cb_sort", "cb_print",
                              "cb_printzs", "cb_upyear", "cb_cgzs"};

std::string eleven_states(Window& w) {
    std::string out;
    for (const char* b : eleven)
        out += enabled(w, b) ? '1' : '0';
    return out;
}

void stored(AppRun& r, const std::string& cglb) {
    management_with_unit(r);
    auto records = records_of("2031", 1, cglb);
    records[0].item_sjdc = "1";
    vemo9test::store_records(r, records);
    vemo9test::count_records(r);
}

TEST(RecordSections, EditorFormAndParameterPerRadio) {
    struct Case {
        const char* cglb;
        const char* radio;
        const char* editor;
        const char* title;
        const char* form;
    };
    const Case cases[] = {
        {"1", "rb_1", "w_single_input_cgkg", "成果概况", "d_vemo_cggk"},
        {"1", "rb_2", "w_single_input", "成果立项、评价情况", "d_vemo_lxpjjl"},
        {"1", "rb_4", "w_single_input", "知识产权、成果转移转化情况", "d_vemo_zscqcgyy"},
        {"1", "rb_5", "w_single_input", "第一完成单位情况", "d_vemo_dywcdw"},
        {"1", "rb_6", "w_multi_input", "合作完成单位情况", "d_vemo_hzwcdw"},
        {"1", "rb_7", "w_multi_input", "成果完成人员名单", "d_vemo_zyyzry"},
        {"1", "rb_3", "w_multi_input", "评价委员会名单", "d_vemo_jdwyhmd"},
        {"1", "rb_jdzs", "w_single_input_jdzs", "评价证书内容", "d_vemo_jdzsnr"},
        {"2", "rb_1", "w_single_input_cgkg", "成果概况", "d_vemo_cggk_jcll"},
        {"2", "rb_8", "w_single_input", "课题立项、评价情况", "d_vemo_pjjl_jcll"},
        {"2", "rb_10", "w_single_input", "第一完成单位情况", "d_vemo_dywcdw_jcll"},
        {"2", "rb_7", "w_multi_input", "成果完成人员名单", "d_vemo_zyyzry"},
        {"3", "rb_1", "w_single_input_cgkg", "成果概况", "d_vemo_cggk_jcll"},
        {"3", "rb_8", "w_single_input", "课题立项、评价情况", "d_vemo_pjjl_jcll"},
        {"3", "rb_10", "w_single_input", "第一完成单位情况", "d_vemo_dywcdw_jcll"},
        {"3", "rb_6", "w_multi_input", "合作完成单位情况", "d_vemo_hzwcdw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cglb) + c.radio);
        FixedClock clock;
        AppRun r;
        stored(r, c.cglb);
        vemo9test::in_record_window(r, [&](Window& w) {
            const char* category = std::string(c.cglb) == "1"   ? "应用技术"
                                   : std::string(c.cglb) == "2" ? "软科学"
                                                                : "基础理论";
            if (std::string(c.cglb) != "1") r.d.at("w_vuzo").choose("ddlb_zblb", category);
            str_parm seen{};
            r.d.expect_window(c.editor, [&](Window& e) {
                seen = e.parm().get<str_parm>();
                e.close();
            });
            r.d.at("w_vuzo").click(c.radio);
            EXPECT_EQ(seen.s_title, c.title);
            EXPECT_EQ(seen.s_item_4, "2031000001");
            EXPECT_EQ(seen.s_item_dqdm, "110");
            EXPECT_EQ(seen.s_datawindow, c.form);
            EXPECT_EQ(seen.s_item_3, "成果1");
            EXPECT_EQ(seen.s_sjdc, "1");
            EXPECT_EQ(var(w, "datawindow_name"), c.form);
        });
    }
}

TEST(RecordSections, RefusedWithUnsavedChangeAndOnAnEmptyList) {
    for (int tag : {1, 2}) {
        SCOPED_TRACE(tag);
        FixedClock clock;
        AppRun r;
        stored(r, "1");
        vemo9test::in_record_window(r, [&](Window& w) {
            w.set_var("l_tag", tag);
            r.d.expect_box({"系统提示", "请先存储，再进入子表！"});
            r.d.at("w_vuzo").click("rb_7");
            // The print refusals; the certificates open whatever is unsaved.
            r.d.expect_box({"系统提示", "当前记录已经修改，但未存盘，请存盘后再打印！"});
            w.control<rt::ui::CommandButton>("cb_print").clicked.trigger();
            r.d.expect_box({"系统提示", "当前记录已经修改，但未存盘，请存盘后再打印！"});
            w.control<rt::ui::CommandButton>("cb_printzs").clicked.trigger();
            bool opened = false;
            r.d.expect_window("w_cgzs_print", [&](Window& p) {
                opened = true;
                p.close();
            });
            w.control<rt::ui::CommandButton>("cb_cgzs").clicked.trigger();
            EXPECT_TRUE(opened);
        });
    }
    FixedClock clock;
    AppRun r;
    r.register_as("1");
    vemo9test::in_record_window(r, [&](Window& w) {
        const std::string before = eleven_states(w);
        r.d.at("w_vuzo").click("rb_7");
        EXPECT_EQ(eleven_states(w), before);
    });
}

// The captions after an add are blue; each editor's close turns its caption black when its
// section is no longer pending or never required, and the eleven buttons come on with the last.
TEST(RecordSections, CaptionsAndButtonsFollowThePendingSections) {
    FixedClock clock;
    AppRun r;
    stored(r, "1");
    vemo9test::in_record_window(r, [&](Window& w) {
        const rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);
        for (const char* rb : {"rb_1", "rb_7", "rb_3"})
            w.control(rb).text_colour(blue);
        w.set_var("modified_table", "成果概况,成果完成人员名单, ");
        // Saving the overview removes its entry.
        r.d.expect_window("w_single_input_cgkg", [&](Window& e) {
            w.set_var("modified_table", "成果完成人员名单, ");
            e.close();
        });
        r.d.at("w_vuzo").click("rb_1");
        EXPECT_EQ(w.control("rb_1").text_colour(), rt::ui::Colour::Black);
        EXPECT_EQ(eleven_states(w), "00000000000");
        // The committee closed unsaved: black; the persons closed unsaved: still blue.
        r.d.expect_window("w_multi_input", [](Window& e) { e.close(); });
        r.d.at("w_vuzo").click("rb_3");
        EXPECT_EQ(w.control("rb_3").text_colour(), rt::ui::Colour::Black);
        r.d.expect_window("w_multi_input", [](Window& e) { e.close(); });
        r.d.at("w_vuzo").click("rb_7");
        EXPECT_EQ(w.control("rb_7").text_colour(), blue);
        EXPECT_EQ(eleven_states(w), "00000000000");
        r.d.expect_window("w_multi_input", [&](Window& e) {
            w.set_var("modified_table", " ");
            e.close();
        });
        r.d.at("w_vuzo").click("rb_7");
        EXPECT_EQ(w.control("rb_7").text_colour(), rt::ui::Colour::Black);
        EXPECT_EQ(eleven_states(w), "11111111111");
    });
}

// Each print window finds the record to print in the record window while it opens.
TEST(RecordSections, PrintWindowsFindTheCurrentRecord) {
    for (const char* button : {"cb_print", "cb_printzs", "cb_cgzs"}) {
        SCOPED_TRACE(button);
        FixedClock clock;
        AppRun r;
        stored(r, "1");
        vemo9test::in_record_window(r, [&](Window& w) {
            std::string seen;
            const std::string window = std::string(button) == "cb_print"     ? "w_vemo_print"
                                       : std::string(button) == "cb_printzs" ? "w_vemo_printzs"
                                                                             : "w_cgzs_print";
            r.d.expect_window(window, [&](Window& p) {
                Window& v = *p.session().window("w_vuzo");
                long row = v.var("cur_row").as_long();
                seen = std::to_string(row) + v.var("l_cglb").to_text() +
                       grid(v).get_item(row, "item_4").to_text() +
                       grid(v).get_item(row, "item_dqdm").to_text();
                p.close();
            });
            w.control<rt::ui::CommandButton>(button).clicked.trigger();
            EXPECT_EQ(seen, "112031000001110");
        });
    }
}

}  // namespace
