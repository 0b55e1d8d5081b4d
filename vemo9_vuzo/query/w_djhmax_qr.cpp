#include "vemo9_vuzo/query/w_djhmax_qr.h"

#include <optional>
#include <string>

#include "runtime/base/convert.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9_vuzo {

RT_WINDOW(w_djhmax_qr);

namespace {

using vemo9::from_pixels;

constexpr rt::ui::Colour grey = rt::ui::rgb(192, 192, 192);

const char* category_name(const std::string& cglb) {
    if (cglb == "1") return "应用技术类成果";
    if (cglb == "2") return "软科学类成果";
    if (cglb == "3") return "基础理论类成果";
    return nullptr;
}

}  // namespace

w_djhmax_qr::w_djhmax_qr(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    lay_out();
    open = [this] { open_dialog(); };
    cb_1.clicked = [this] { accept(); };
    cb_2.clicked = [this] { close_with_return(-1); };
}

void w_djhmax_qr::lay_out() {
    title("赋登记号");
    background_colour(grey);
    geometry(from_pixels(300, 220, 360, 150));
    st_1.text("请确认起始值:");
    st_1.geometry(from_pixels(16, 24, 100, 22));
    st_2.text("应用类");
    st_2.geometry(from_pixels(118, 24, 120, 22));
    sle_y.geometry(from_pixels(240, 20, 90, 24));
    sle_y.limit(6);
    sle_y.tab_order(20);
    gb_1.geometry(from_pixels(16, 56, 314, 60));
    cb_1.text("确定");
    cb_1.geometry(from_pixels(50, 76, 90, 30));
    cb_1.tab_order(10);
    cb_2.text("取消");
    cb_2.geometry(from_pixels(200, 76, 90, 30));
    cb_2.tab_order(30);
}

void w_djhmax_qr::open_dialog() {
    const auto& parm = this->parm().get<str_cglbmax>();
    maxdjh_i = parm.cgs;
    if (const char* name = category_name(parm.cglb)) st_2.text(name);
    sle_y.text(std::to_string(parm.cgs));
}

void w_djhmax_qr::accept() {
    const std::string typed = sle_y.text();
    auto number = rt::isnumber(typed) ? rt::number(typed) : std::nullopt;
    if (!number) {
        session().message_box("系统提示信息", "请输入数字");
        return;
    }
    close_with_return(number->to_long_truncated());
}

}  // namespace vemo9_vuzo
