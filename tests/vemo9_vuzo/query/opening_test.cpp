// The workbench's opening: the user rights, the counter rebuild asked for by the ini file,
// the year pickers, the state of the controls and the by-name contract with the windows of
// the query outputs, the cross-tabulation and the export.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/sys/ini.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

const char* const management_buttons[] = {"cb_4",     "cb_tj", "cb_3",    "cb_selefd",
                                          "cb_gbtxt", "cb_5",  "cb_sort", "cb_saveas"};

TEST(QueryOpening, TheManagementButtonsFollowTheUserType) {
    struct Case {
        std::optional<std::string> usertype;
        bool shown;
    };
    // Enabled right after opening: the three that check their own rows.
    const std::string enabled_at_opening = "10100100";
    AppRun r;
    for (const Case& c :
         {Case{"1", true}, Case{"2", false}, Case{"", false}, Case{std::nullopt, false}}) {
        SCOPED_TRACE(c.usertype.value_or("(unset)"));
        in_query_window(
            r,
            [&](Window& w) {
                std::string enabled;
                for (const char* b : management_buttons) {
                    EXPECT_EQ(w.control(b).visible(), c.shown) << b;
                    enabled += w.control(b).enabled() ? '1' : '0';
                }
                EXPECT_EQ(enabled, enabled_at_opening);
                // What every user type sees.
                for (const char* b : {"cb_find", "cb_help", "cb_exit", "cb_2", "cb_top", "rb_add",
                                      "rb_remove", "ddlb_zblb", "dw_yy", "dw_yy1"})
                    EXPECT_TRUE(w.control(b).visible()) << b;
            },
            c.usertype);
    }
}

TEST(QueryOpening, ReadyWithAnEmptyResultAndTheBlankCategory) {
    AppRun r;
    vemo9test::store_records(r, records_of("2004", 1, "1"));
    vemo9test::count_records(r);
    in_query_window(r, [&](Window& w) {
        EXPECT_EQ(w.kind(), rt::ui::WindowKind::Response);
        EXPECT_FALSE(w.closable_by_user());
        EXPECT_EQ(w.geometry(), (rt::ui::Rect{5, 268, 4142, 2036}));
        EXPECT_EQ(text(w, "sle_1"), " 当前记录: 0/0 ");
        EXPECT_EQ(text(w, "ddlb_zblb"), " ");
        EXPECT_EQ(w.var("l_cglb").to_text(), " ");
        EXPECT_EQ(w.var("rec_count").as_long(), 0);
        EXPECT_EQ(grid(w).row_count(), 0);
        EXPECT_EQ(grid(w).data_object(), "d_vemo_all");
        EXPECT_EQ(grid(w, "dw_8").data_object(), "d_vemo_all");
        for (const char* b : {"cb_query", "cb_tj", "cb_saveas", "cb_sort", "cb_selefd", "cb_gbtxt"})
            EXPECT_FALSE(w.control(b).enabled()) << b;
        for (const char* b : {"cb_find", "cb_top", "cb_prior", "cb_next", "cb_bott", "cb_reset"})
            EXPECT_TRUE(w.control(b).enabled()) << b;
        EXPECT_EQ(text(w, "ddlb_colname"), "单位码" + std::string(50, ' ') + "/item_dqdm");
        EXPECT_EQ(text(w, "ddlb_op"), "=");
        EXPECT_EQ(text(w, "mle_1"), "");
        // The year the picker shows is what its text answers.
        EXPECT_EQ(grid(w, "dw_yy").get_text(), "2004");
        EXPECT_EQ(grid(w, "dw_yy1").get_text(), "2004");
    });
}

// The ini's sjdrid, exactly "1", asks for the counter rebuild; the pickers show the newest
// counter year either way, and an empty counter table leaves them empty.
TEST(QueryOpening, TheCounterRebuildAskedForByTheIniFile) {
    struct Case {
        const char* name;
        std::optional<std::string> sjdrid;  // nullopt: no key
        bool remove_ini;
        bool rebuild;
    };
    const Case cases[] = {
        {"1", "1", false, true},      {"0", "0", false, false},     {"2", "2", false, false},
        {"yes", "yes", false, false}, {"no key", {}, false, false}, {"no ini", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        vemo9test::store_records(r, records_of("2003", 1, "1"));
        vemo9test::store_records(r, records_of("2005", 1, "2"));
        vemo9test::count_records(r);
        auto ini = r.dir / "vemo9.ini";
        ASSERT_TRUE(rt::sys::set_profile_string(ini, "sjdr", "lauto", "0").ok());
        if (c.sjdrid) {
            ASSERT_TRUE(rt::sys::set_profile_string(ini, "sjdr", "sjdrid", *c.sjdrid).ok());
        }
        r.register_as("1");
        r.start_and_log_in();
        if (c.remove_ini) std::filesystem::remove(ini);
        // The rebuild runs at once with lauto "1" and says so with a repaint, before the
        // workbench is prepared; it writes lauto "0" when it has run.
        bool rebuilt = false;
        r.d.on_repaint([&] {
            if (rebuilt || !r.s.is_valid("w_jsxh_prompt")) return;
            rebuilt = true;
            EXPECT_EQ(rt::sys::profile_string(ini, "sjdr", "lauto", "").value, "1");
        });
        in_query_window(r, [&](Window& w) {
            EXPECT_EQ(grid(w, "dw_yy").get_item(1, "yyear").to_text(), "2005");
            EXPECT_EQ(grid(w, "dw_yy1").get_item(1, "yyear").to_text(), "2005");
        });
        EXPECT_EQ(rebuilt, c.rebuild);
        if (c.remove_ini) {
            EXPECT_FALSE(std::filesystem::exists(ini));
        } else {
            EXPECT_EQ(rt::sys::profile_string(ini, "sjdr", "lauto", "").value, "0");
        }
    }
    AppRun empty;
    in_query_window(empty, [&](Window& w) {
        EXPECT_EQ(grid(w, "dw_yy").row_count(), 1);
        EXPECT_TRUE(grid(w, "dw_yy").get_item(1, "yyear").is_null());
        EXPECT_TRUE(grid(w, "dw_yy1").get_item(1, "yyear").is_null());
    });
}

// Every control the windows of the outputs, the cross-tabulation and the export reach by name
// is there, of its kind, while the workbench is open; the hidden ones stay hidden.
TEST(QueryOpening, TheControlsOtherWindowsReachByName) {
    AppRun r;
    in_query_window(r, [&](Window&) {
        Window& w = r.s.get("w_query");
        using Grid = rt::dw::DataWindowControl;
        for (const char* g : {"dw_1", "dw_yy", "dw_yy1"})
            EXPECT_TRUE(w.control<Grid>(g).visible()) << g;
        for (const char* g :
             {"dw_2", "dw_3", "dw_8", "dw_wcr", "dw_wcrk", "dw_wcdw", "dw_wcdwk", "dw_jdmd",
              "dw_jdmdk", "dw_zlqk", "dw_zlqkk", "dw_unit", "dw_unitexpert"})
            EXPECT_FALSE(w.control<Grid>(g).visible()) << g;
        EXPECT_FALSE(w.control<rt::ui::DropDownListBox>("ddlb_colname_all").visible());
        EXPECT_FALSE(w.control<rt::ui::SingleLineEdit>("sle_retval").visible());
        EXPECT_TRUE(w.control<rt::ui::DropDownListBox>("ddlb_colname").visible());
        EXPECT_TRUE(w.control<rt::ui::MultiLineEdit>("mle_1").visible());
        EXPECT_EQ(w.control<rt::ui::DropDownListBox>("ddlb_colname_all").total_items(), 99);
        EXPECT_EQ(w.control<rt::ui::DropDownListBox>("ddlb_colname").total_items(), 83);
        // The export's child grids carry the objects of the package export where they exist.
        EXPECT_EQ(w.control<Grid>("dw_unit").data_object(), "d_unit_all");
        EXPECT_EQ(w.control<Grid>("dw_unitexpert").data_object(), "d_unitexpert_all");
        EXPECT_EQ(w.control<Grid>("dw_2").data_object(), "d_vemo_query_item");
        EXPECT_EQ(w.control<Grid>("dw_3").data_object(), "d_vemo_all_selfd");
    });
}

TEST(QueryOpening, HelpOpensTheHelpOfTheWorkbenchAndTheLaunchersTheirWindows) {
    AppRun r;
    r.sql("DELETE FROM window_h_t WHERE windowname = 'w_query'");
    in_query_window(r, [&](Window&) {
        r.d.expect_window("w_help", [&](Window& h) {
            EXPECT_EQ(h.parm().text(), "");
            h.close();
        });
        r.d.at("w_query").click("cb_help");
        r.d.expect_window("w_query_sjdc", [&](Window& x) {
            EXPECT_TRUE(x.parm().is_null());
            x.close();
        });
        r.d.at("w_query").click("cb_2");
    });
}

}  // namespace
