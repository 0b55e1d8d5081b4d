// The two gates of the system administrator password in front of the backup and the restore.
#include "runtime/ui/controls/edit.h"
#include "tests/vemo9/maintenance/maintenance_fixture.h"

namespace {

using maintenancetest::open_frame;
using rt::ui::Window;
using vemo9test::AppRun;

struct Gate {
    const char* item;
    const char* gate;
    const char* next;
    const char* wrong_text;
};
const Gate backup_gate{"m_sjbf", "w_pwinput1", "w_sjbf", "口令错！您不能进行数据备份......"};
const Gate restore_gate{"m_1", "w_pwinput", "w_sjhf", "口令错！您不能进行系统恢复......"};

TEST(PasswordGate, OpensTheWindowBehindItOnlyForTheSystemPassword) {
    enum class Stored { setup, plain, no_row, no_table };
    struct Case {
        const char* what;
        Stored stored;
        const char* entry;
        bool opens;
    };
    const Case cases[] = {
        {"the hashed password", Stored::setup, "Sys-0917", true},
        {"blanks around it", Stored::setup, "  Sys-0917 ", true},
        {"an empty entry", Stored::setup, "", false},
        {"another letter case", Stored::setup, "sys-0917", false},
        {"the management password", Stored::setup, "Adm-0917", false},
        {"a legacy plain value", Stored::plain, "Plain-1", true},
        {"a legacy plain value in another case", Stored::plain, "PLAIN-1", false},
        {"no stored row", Stored::no_row, "Sys-0917", false},
        {"no password table", Stored::no_table, "Sys-0917", false},
    };
    // One run per stored state; the restore gate differs in its texts only, so it meets the
    // cases of the stored hash.
    for (Stored stored : {Stored::setup, Stored::plain, Stored::no_row, Stored::no_table}) {
        for (const Gate* g : {&backup_gate, &restore_gate}) {
            if (g == &restore_gate && stored != Stored::setup) continue;
            AppRun r;
            open_frame(r);
            if (stored == Stored::plain) r.sql("update inipw set pw = 'Plain-1'");
            if (stored == Stored::no_row) r.sql("delete from inipw");
            if (stored == Stored::no_table) r.sql("drop table inipw");
            for (const auto& c : cases) {
                if (c.stored != stored) continue;
                SCOPED_TRACE(std::string(c.what) + " at " + g->gate);
                bool handled = false;
                r.d.expect_window(g->gate, [&](Window&) {
                    handled = true;
                    r.d.at(g->gate).type("sle_1", c.entry);
                    r.d.at(g->gate).click("cb_1");
                });
                if (c.opens)
                    r.d.expect_window(g->next, [&](Window&) {
                        EXPECT_FALSE(r.s.is_valid(g->gate));
                        r.d.at(g->next).click("cb_4");
                    });
                else
                    r.d.expect_box({"警告", g->wrong_text});
                r.d.menu(g->item);
                EXPECT_TRUE(handled);
                EXPECT_FALSE(r.s.is_valid(g->gate));
                EXPECT_EQ(r.s.active_window(), &r.s.get("w_main"));
            }
        }
    }
}

TEST(PasswordGate, AsksWithAMaskedEntryAndLeavesWithoutAQuery) {
    for (const Gate* g : {&backup_gate, &restore_gate}) {
        SCOPED_TRACE(g->gate);
        AppRun r;
        open_frame(r);
        r.sql("drop table inipw");  // "退出" reads nothing, so nothing can fail
        r.d.expect_window(g->gate, [&](Window& w) {
            auto& entry = r.d.at(g->gate).control<rt::ui::SingleLineEdit>("sle_1");
            EXPECT_TRUE(entry.password());
            EXPECT_EQ(r.s.focused_control(), &entry);
            EXPECT_EQ(w.title_bar(), g == &backup_gate);
            EXPECT_FALSE(w.control_menu());
            EXPECT_EQ(w.default_button(), nullptr);
            EXPECT_EQ(w.cancel_button(), nullptr);
            EXPECT_EQ(r.d.at(g->gate).text("st_1"),
                      g == &backup_gate ? "请输入系统管理员口令:" : "请输入系统管理员口令：");
            r.d.at(g->gate).tab();
            EXPECT_EQ(r.s.focused_control()->name(), "cb_1");
            r.d.at(g->gate).type("sle_1", vemo9test::system_password);
            r.d.at(g->gate).click("cb_2");
        });
        r.d.menu(g->item);
        EXPECT_FALSE(r.s.is_valid(g->gate));
    }
}

}  // namespace
