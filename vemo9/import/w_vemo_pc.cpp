#include "vemo9/import/w_vemo_pc.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

RT_WINDOW(w_vemo_pc);

w_vemo_pc::w_vemo_pc(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Child);
    title("已存入库中成果");
    background_colour(rt::ui::Colour::Silver);
    geometry({603, 1180, 2533, 876});
    dw_1.set_data_object("d_i_vemo_pc");
    dw_1.geometry({5, 0, 2514, 580});
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_1.hsplit_scroll(true);
    dw_1.live_scroll(true);
    cb_1.text("关闭");
    cb_1.geometry({2098, 660, 183, 100});
    open = [this] {
        dw_1.set_trans_object(session().app<Application>().sqlca);
        dw_1.retrieve();
    };
    cb_1.clicked = [this] { close(); };
}

}  // namespace vemo9
