#include "vemo9/maintenance/w_condition.h"

#include <string>

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9 {

RT_WINDOW(w_condition);

w_condition::w_condition(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    title("条件选择");
    control_menu(true);
    min_box(false);
    max_box(false);
    resizable(false);
    geometry(from_pixels(200, 200, 320, 230));
    const rt::ui::Colour red(255);
    const rt::ui::Colour blue = rt::ui::rgb(0, 0, 255);
    st_1.text("请选择定位（条件）对象:");
    st_1.text_colour(red);
    st_1.geometry(from_pixels(16, 12, 280, 20));
    int y = 40;
    for (auto* rb : {&rb_nf, &rb_ztfl, &rb_yyhy, &rb_sbdw}) {
        rb->text_colour(blue);
        rb->geometry(from_pixels(40, y, 200, 22));
        y += 28;
        // The label beside the entry names the chosen button.
        rb->clicked = [this, rb] {
            if (rb->checked()) st_2.text(rb->text() + ":");
        };
    }
    rb_nf.text("年份");
    rb_ztfl.text("中图分类号");
    rb_yyhy.text("应用行业");
    rb_sbdw.text("申报单位");
    rb_nf.checked(true);
    st_2.text("年份:");
    st_2.text_colour(red);
    st_2.geometry(from_pixels(16, 160, 100, 22));
    sle_1.auto_hscroll(false);
    sle_1.geometry(from_pixels(120, 157, 180, 24));
}

}  // namespace vemo9
