#include "vemo9_vuzo/statistics/w_print_page.h"

#include <charconv>

#include "runtime/base/strings.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"

namespace vemo9_vuzo {

RT_WINDOW(w_print_page);

namespace {

constexpr int bold = 700;
// The name 打印到文件 proposes, with its four blanks.
constexpr const char* proposed_file = "report1.prn    ";

rt::ui::Font font(const char* face, int size, bool is_bold) {
    return {face, size, is_bold ? bold : 400};
}

}  // namespace

w_print_page::w_print_page(rt::ui::Session& session) : Window(session) {
    kind(rt::ui::WindowKind::Response);
    title("打印");
    control_menu(true);
    background_colour(rt::ui::rgb(192, 192, 192));
    lay_out();

    open = [this] { open_dialog(); };
    em_copies.modified = [this] { s_attr_print.copies = em_copies.text(); };
    dw_1.itemchanged = [this](long, const std::string&, const std::string& data) {
        s_attr_print.page_rangeinclude = data;
        return 0;
    };
    sle_filename.modified = [this] { s_attr_print.filename = sle_filename.text(); };
    cbx_collate.clicked = [this] { s_attr_print.collate = cbx_collate.checked() ? "YES" : "NO"; };
    cbx_filename.clicked = [this] { file_ticked(); };
    cb_2.clicked = [this] {
        this->session().ui().print_setup();
        show_printer();
    };
    cb_cancel.clicked = [this] {
        s_attr_print.copies = "0";
        close_with_return(rt::ui::Parm::structure(s_attr_print));
    };
    sle_range.modified = [this] { s_attr_print.page_range = sle_range.text(); };
    sle_range.getfocus = [this] {
        rb_range.checked(true);
        rb_all.checked(false);
    };
    rb_range.clicked = [this] { sle_range.set_focus(); };
    rb_all.clicked = [this] { s_attr_print.page_range = "  "; };
    cb_print.clicked = [this] { close_with_return(rt::ui::Parm::structure(s_attr_print)); };
}

void w_print_page::lay_out() {
    using vemo9::from_pixels;
    geometry(from_pixels(200, 150, 470, 262));
    const rt::ui::Font caption = font("宋体", 9, true);
    const rt::ui::Colour silver = rt::ui::rgb(192, 192, 192);
    struct Place {
        rt::ui::Control& control;
        const char* text;
        rt::ui::Rect at;
        rt::ui::Font font;
        int tab;
    };
    const Place places[] = {
        {st_1, "打印机:", from_pixels(12, 14, 60, 20), caption, 0},
        {st_printer, "", from_pixels(76, 14, 266, 20), caption, 0},
        {st_2, "拷贝份数：", from_pixels(12, 46, 80, 20), caption, 0},
        {em_copies, "", from_pixels(96, 42, 80, 24), font("MS Sans Serif", 8, false), 20},
        {gb_1, " 打印页 ", from_pixels(12, 76, 330, 112), caption, 30},
        {rb_all, "所有页", from_pixels(24, 98, 80, 20), font("宋体", 9, false), 0},
        {rb_range, "页范围", from_pixels(24, 126, 72, 20), font("宋体", 9, false), 0},
        {sle_range, "", from_pixels(100, 124, 232, 24), font("MS Sans Serif", 8, true), 50},
        {st_3, "输入页号和/或页范围，用逗号分隔。例：2,5,8-10", from_pixels(24, 152, 308, 32),
         font("宋体", 9, false), 0},
        {st_4, "打印：", from_pixels(12, 202, 52, 20), caption, 0},
        {dw_1, "", from_pixels(66, 198, 190, 24), caption, 70},
        {cb_print, "打印", from_pixels(358, 12, 96, 28), caption, 10},
        {cb_cancel, "取消", from_pixels(358, 46, 96, 28), caption, 40},
        {cb_2, "打印机...", from_pixels(358, 80, 96, 28), caption, 80},
        {cbx_filename, "打印到文件", from_pixels(358, 124, 104, 20), caption, 0},
        {sle_filename, "", from_pixels(358, 148, 104, 24), font("MS Serif", 8, true), 60},
        {cbx_collate, "校勘拷贝", from_pixels(358, 186, 104, 20), caption, 0},
    };
    for (const Place& p : places) {
        p.control.text(p.text);
        p.control.geometry(p.at);
        p.control.font(p.font);
        p.control.tab_order(p.tab);
        rt::ui::ControlKind k = p.control.kind();
        if (k == rt::ui::ControlKind::StaticText || k == rt::ui::ControlKind::GroupBox ||
            k == rt::ui::ControlKind::RadioButton || k == rt::ui::ControlKind::CheckBox)
            p.control.background_colour(silver);
    }
    for (rt::ui::StaticText* c : {&st_printer, &st_2, &st_3, &st_4})
        c->enabled(false);
    st_3.text_colour(rt::ui::rgb(0, 0, 255));
    em_copies.mask("#####");
    em_copies.spin(true);
    em_copies.spin_range(1, 99999, 1);
    rb_all.checked(true);
    sle_range.auto_hscroll(false);
    sle_filename.auto_hscroll(false);
    sle_filename.visible(false);
    dw_1.set_data_object("d_print_rangeinclude");
    dw_1.border(rt::ui::Border::None);
    dw_1.hscroll_bar(false);
    dw_1.vscroll_bar(false);
    cb_print.default_button(true);
    cb_cancel.cancel_button(true);
}

void w_print_page::open_dialog() {
    if (parm().is_structure()) s_attr_print = parm().get<s_print_attribute>();
    s_attr_print.collate = "no";
    s_attr_print.copies = "1";
    s_attr_print.page_rangeinclude = "0";
    dw_1.insert_row(0);
    dw_1.set_item(1, 1, rt::Value("0"));
    show_printer();
    em_copies.text("1");
}

void w_print_page::show_printer() {
    st_printer.text(dw_1.describe("DataWindow.Printer"));
}

void w_print_page::file_ticked() {
    if (cbx_filename.checked()) {
        sle_filename.text(proposed_file);
        s_attr_print.filename = sle_filename.text();
        sle_filename.visible(true);
        sle_filename.set_focus();
    } else {
        sle_filename.text("  ");
        s_attr_print.filename = sle_filename.text();
        sle_filename.visible(false);
    }
}

void apply_print_attribute(rt::dw::DataWindow& dw, const s_print_attribute& answer,
                           const rt::sys::AppDirs& dirs) {
    rt::dw::PrintSettings& ps = dw.print_settings();
    ps.collate = rt::upper(answer.collate) == "YES";
    std::string copies = rt::trim(answer.copies);
    int n = 0;
    auto [end, ec] = std::from_chars(copies.data(), copies.data() + copies.size(), n);
    bool whole = !copies.empty() && ec == std::errc() && end == copies.data() + copies.size();
    ps.copies = whole && n >= 1 ? n : 1;
    ps.page_range = answer.page_range;
    if (answer.page_rangeinclude == "0" || answer.page_rangeinclude == "1" ||
        answer.page_rangeinclude == "2")
        ps.page_range_include = answer.page_rangeinclude[0] - '0';
    std::string file = rt::trim(answer.filename);
    ps.filename = file.empty() ? std::string() : dirs.resolve(file).string();
}

}  // namespace vemo9_vuzo
