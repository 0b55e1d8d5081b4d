#include "vemo9_vuzo/records/w_lr_cglb.h"

#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9_vuzo {

RT_WINDOW(w_lr_cglb);

namespace {

using vemo9::from_pixels;

constexpr rt::ui::Colour red = 255;

struct Category {
    const char* name;
    const char* code;
};
constexpr Category categories[] = {{"应用技术", "1"}, {"软科学", "2"}, {"基础理论", "3"}};

}  // namespace

w_lr_cglb::w_lr_cglb(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    control_menu(false);
    lay_out();
    open = [this] {
        st_dispcurlb.text(listed());
        ddlb_1.text(listed());
    };
    cb_1.clicked = [this] { accept(); };
    cb_exit.clicked = [this] { close_with_return(listed()); };
}

void w_lr_cglb::lay_out() {
    title("请选择要更改的成果类别");
    geometry(from_pixels(300, 200, 340, 160));
    st_curyy.text("当前成果类别：");
    st_curyy.weight(700);
    st_curyy.geometry(from_pixels(16, 20, 170, 22));
    st_dispcurlb.weight(700);
    st_dispcurlb.text_colour(red);
    st_dispcurlb.border(rt::ui::Border::Box);
    st_dispcurlb.geometry(from_pixels(190, 18, 120, 24));
    st_yy.text("请输入要更改的成果类别：");
    st_yy.weight(700);
    st_yy.geometry(from_pixels(16, 58, 170, 22));
    ddlb_1.sorted(true);
    for (const auto& c : categories)
        ddlb_1.add_item(c.name);
    ddlb_1.geometry(from_pixels(190, 54, 120, 24));
    ddlb_1.tab_order(10);
    cb_1.text("&O确定");
    cb_1.geometry(from_pixels(60, 110, 90, 30));
    cb_1.tab_order(20);
    cb_exit.text("&C取消");
    cb_exit.geometry(from_pixels(190, 110, 90, 30));
    cb_exit.tab_order(30);
}

std::string w_lr_cglb::listed() const {
    const auto* vuzo = session().window("w_vuzo");
    return vuzo ? vuzo->control("ddlb_zblb").text() : "";
}

void w_lr_cglb::accept() {
    std::string shown = ddlb_1.text();
    if (shown == listed()) {
        close_with_return(shown);
        return;
    }
    std::string code;
    for (const auto& c : categories)
        if (shown == c.name) code = c.code;
    close_with_return(code);
}

}  // namespace vemo9_vuzo
