#include "vemo9/shell/w_main.h"

#include <initializer_list>

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_main);

namespace {

// Visible, and for a top-level item its toolbar entry too.
void show(std::initializer_list<rt::ui::MenuItem*> items, bool shown) {
    for (auto* item : items) {
        item->visible(shown);
        if (item->parent() == &item->menu()) item->toolbar_visible(shown);
    }
}

}  // namespace

w_main::w_main(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Main);
    title("国家澄录系统（v9.0）");
    control_menu(true);
    min_box(true);
    max_box(true);
    resizable(true);
    geometry(from_pixels(0, 0, 1000, 700));
    mdi_1.geometry(from_pixels(0, 0, 1000, 640));
    p_1.picture_name("封面.gif");
    p_1.geometry(from_pixels(100, 60, 800, 500));
    dw_1.visible(false);
    dw_1.set_data_object("d_userid");
    // A failed count is not reported: it counts as registered.
    dw_1.dberror = [](long, std::string, std::string, rt::dw::Buffer, long) { return 1; };

    open = [this] {
        menu_rules();
        auto& app = session().app<Application>();
        if (!app.gs_usertype) {
            bool management = parm().is_text() && parm().text() == "1";
            session().open_with_parm("w_glrz", management ? "1" : "2");
        }
    };
    activate = [this] { menu_rules(); };
}

void w_main::menu_rules() {
    auto& m = main_menu;
    dw_1.set_trans_object(session().app<Application>().sqlca);
    if (dw_1.retrieve() == 0) {
        // Not registered: registration, help and exit only. Items below hidden drop-downs
        // that are not named here keep their state.
        show({&m.m_glrz, &m.m_help, &m.m_exit}, true);
        show({&m.m_5, &m.m_导出用户注册信息, &m.m_vuzo, &m.m_sjdr, &m.m_sjdc, &m.m_cx, &m.m_bbtj,
              &m.m_xtwh},
             false);
        return;
    }
    // Registered (or the count failed, which counts as registered).
    show({&m.m_glrz, &m.m_vuzo, &m.m_sjdr, &m.m_sjdc, &m.m_cx, &m.m_help, &m.m_xtwh}, true);
    // Only "1" opens the full menu; another value or null gives the reduced one.
    bool management = session().app<Application>().gs_usertype == "1";
    show({&m.m_5, &m.m_导出用户注册信息, &m.m_vuzo_unit, &m.m_9, &m.m_sep_3, &m.m_8, &m.m_sep_1,
          &m.m_4},
         management);
    show({&m.m_bbtj}, management);
    show({&m.m_exit}, true);
}

}  // namespace vemo9
