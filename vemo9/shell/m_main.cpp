#include "vemo9/shell/m_main.h"

#include <string>

#include "runtime/ui/session.h"
#include "vemo9/shell/f_open_title.h"
#include "vemo9/shell/maintenance_actions.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

m_main::m_main(rt::ui::Window& frame) : Menu(frame, "m_main") {
    // The item opens `cls` with no parameter and waits while it is open.
    auto opens = [this](Item& item, std::string cls) {
        item.clicked = [this, cls = std::move(cls)] { session().open(cls); };
    };
    opens(m_6, "w_glrz");
    opens(m_5, "w_jgmdr");
    opens(m_导出用户注册信息, "w_gljgdc");
    opens(m_vuzo_outcome, "w_vuzo");
    opens(m_vuzo_unit, "w_unit");
    opens(m_sjdr, "w_sjdr_copy");
    opens(m_sjdc, "w_sjdc");
    opens(m_cx, "w_query");
    opens(m_bbtj, "w_tjbb");
    opens(m_csh, "w_ini");
    opens(m_sjbf, "w_pwinput1");
    opens(m_1, "w_pwinput");
    opens(m_4, "w_rename");
    opens(m_2, "w_sjzl");
    opens(m_7, "w_syst_import");
    opens(m_8, "w_dfjhxx");
    opens(m_, "w_help_input");  // a popup: the item returns at once

    m_9.clicked = [this] { build_unit_registry(session()); };
    m_清理数据库日志.clicked = [this] { clean_database_log(session()); };
    m_删除空记录.clicked = [this] { delete_records_without_name(session()); };

    m_help.clicked = [this] {
        auto& app = session().app<Application>();
        app.v_help = "";
        f_open_title(session(), "w_main");
        session().open_with_parm("w_help", app.v_help);
    };

    m_exit.clicked = [this] {
        // A failed disconnection is not reported; the frame closes all the same.
        session().app<Application>().sqlca.disconnect();
        window().close();
    };
}

}  // namespace vemo9
