/*
 * Builds a resizable popup in which a key, a title and a text are typed and stored as one row of
 * window_h_t. Saving looks the key up first and then chooses between insert and update. Sizes and
 * button positions that depend on the window come from lay_out, which runs once in the constructor
 * and again on each resize.
 */
#include "vemo9/shell/w_help_input.h"

#include <string>

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

w_help_input::w_help_input(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Popup);
    title("设置帮助信息");
    resizable(true);
    geometry(from_pixels(120, 80, 560, 460));
    st_1.text("窗口名:");
    st_1.geometry(from_pixels(16, 18, 70, 20));
    sle_1.geometry(from_pixels(90, 16, 260, 24));
    st_2.text("标题:");
    st_2.geometry(from_pixels(16, 50, 70, 20));
    sle_2.geometry(from_pixels(90, 48, 440, 24));
    st_3.text("帮助信息:");
    st_3.geometry(from_pixels(16, 82, 70, 20));
    mle_help.geometry(from_pixels(90, 80, 0, 0));
    mle_help.vscroll(true);
    mle_help.auto_vscroll(true);
    cb_print.text("存储");
    cb_print.geometry(from_pixels(0, 0, 90, 28));
    cb_close.text("退出");
    cb_close.geometry(from_pixels(0, 0, 90, 28));
    // This must follow the geometry calls above: lay_out reads the text field's corner and the
    // save button's width from them, and replaces the zero sizes and positions they left.
    lay_out(geometry().width, geometry().height);
    // The key and the title are typed no longer than their columns.
    sle_1.limit(40);
    sle_2.limit(80);
    sle_1.tab_order(10);
    sle_2.tab_order(20);
    mle_help.tab_order(30);
    cb_print.tab_order(40);
    cb_close.tab_order(50);

    cb_print.clicked = [this] { save(); };
    cb_close.clicked = [this] { close(); };
    resize = [this](int width, int height) { lay_out(width, height); };
}

void w_help_input::save() {
    auto& sqlca = session().app<Application>().sqlca;
    // The asterisk marks a key that is not stored: a select without a row leaves it in place,
    // while a found row overwrites it with the key and so leads to the update.
    std::string stored = "*";
    sqlca.select_into("select windowname from window_h_t where windowname = ?", {sle_1.text()},
                      stored);
    session().message_box("", stored);
    if (stored == "*")
        sqlca.execute("insert into window_h_t (windowname, title, help) values (?, ?, ?)",
                      {sle_1.text(), sle_2.text(), mle_help.text()});
    else
        sqlca.execute("update window_h_t set title = ?, help = ? where windowname = ?",
                      {sle_2.text(), mle_help.text(), sle_1.text()});
}

void w_help_input::lay_out(int width, int height) {
    const rt::ui::Rect text = mle_help.geometry();
    // Example: in an area of 560 by 460 with the field at 90, 80, it becomes 395 wide and 180
    // high.
    mle_help.size(width - text.x - 75, height - text.y - 200);
    const rt::ui::Rect save_button = cb_print.geometry();
    cb_print.move((width - save_button.width) / 3, height - 150);
    cb_close.move((width - save_button.width) / 3 + save_button.width + 35, height - 150);
}
RT_WINDOW(w_help_input);

}  // namespace vemo9
