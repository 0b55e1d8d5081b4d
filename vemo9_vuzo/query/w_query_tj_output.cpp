// The output row of the cross-tabulation window: print preview on and off, its zoom, paging by
// pages (printed pages while previewing), printing through the print-options dialog, and
// saving the cross-table to a file through the save-as dialog.
#include <string>

#include "dataobjects/vemo9_vuzo/str_saveas.h"
#include "runtime/base/strings.h"
#include "runtime/print/zoom.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/value_lists.h"
#include "vemo9_vuzo/query/w_query_tj.h"
#include "vemo9_vuzo/records/save_file_name.h"
#include "vemo9_vuzo/statistics/w_print_page.h"

namespace vemo9_vuzo {
namespace {

void enable(std::initializer_list<rt::ui::CommandButton*> buttons, bool on) {
    for (auto* b : buttons)
        b->enabled(on);
}

}  // namespace

void w_query_tj::wire_output() {
    cb_preview.clicked = [this] { show_preview(true); };
    cb_cancel_preview.clicked = [this] { show_preview(false); };
    sle_factor.modified = [this] {
        auto zoom = rt::print::typed_zoom(sle_factor.text());
        if (zoom && dw_tj.has_object()) dw_tj.print_settings().preview_zoom = *zoom;
    };
    cb_first.clicked = [this] { first_page(); };
    cb_prior.clicked = [this] { prior_page(); };
    cb_next.clicked = [this] { next_page(); };
    cb_end.clicked = [this] { last_page(); };
    cb_print.clicked = [this] { print_table(); };
    cb_1.clicked = [this] { save(); };
}

void w_query_tj::show_preview(bool on) {
    if (dw_tj.has_object()) dw_tj.print_settings().preview = on;
    cb_preview.enabled(!on);
    cb_cancel_preview.enabled(on);
}

void w_query_tj::first_page() {
    dw_tj.set_redraw(false);
    while (dw_tj.scroll_prior_page() > 1) {
    }
    dw_tj.set_redraw(true);
    enable({&cb_first, &cb_prior}, false);
    enable({&cb_next, &cb_end}, true);
}

void w_query_tj::prior_page() {
    if (dw_tj.scroll_prior_page() <= 1) enable({&cb_prior, &cb_first}, false);
    enable({&cb_next, &cb_end}, true);
}

void w_query_tj::next_page() {
    dw_tj.scroll_next_page();
    if (dw_tj.row_count() == described_number(dw_tj.describe("DataWindow.LastRowOnPage")))
        enable({&cb_next, &cb_end}, false);
    enable({&cb_prior, &cb_first}, true);
}

void w_query_tj::last_page() {
    dw_tj.set_redraw(false);
    for (long before = 0;;) {
        const long top = dw_tj.scroll_next_page();
        if (top == before || top < 1) break;
        before = top;
    }
    dw_tj.set_redraw(true);
    enable({&cb_end, &cb_next}, false);
    enable({&cb_prior, &cb_first}, true);
}

// "打印": the request names the grid's printer; the answer goes to the grid's print settings
// as typed values. A cancel (copies "0", or the dialog's close box) prints nothing; a failed job
// is told by the print itself.
void w_query_tj::print_table() {
    s_print_attribute request;
    request.printer = dw_tj.describe("DataWindow.Printer");
    const rt::ui::Parm answer =
        session().open_with_parm("w_print_page", rt::ui::Parm::structure(request));
    if (!answer.is_structure()) return;
    const auto& attr = answer.get<s_print_attribute>();
    if (attr.copies == "0") return;
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    apply_print_attribute(dw_tj, attr, session().app<vemo9::Application>().dirs);
    dw_tj.print();
}

// "保存": the file named in w_saveas, written while the saving note shows it. Only a written
// file is reported as saved; an empty name writes nothing and is refused as a bad name.
void w_query_tj::save() {
    const rt::ui::Parm answer = session().open("w_saveas");
    if (!answer.is_structure()) return;
    const auto& request = answer.get<str_saveas>();
    if (request.l_format == "0") return;
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    int result = -1;
    if (!rt::trim(request.filename).empty()) {
        session().open("w_save_prompt");
        rt::ui::Window& note = session().get("w_save_prompt");
        note.control("st_prompt").text("正在存贮");
        note.control("st_filename").text(request.filename);
        session().repaint();
        result = wf_saveas(request.filename, request.l_format, request.l_header, dw_tj);
        if (session().is_valid(&note)) session().close_window(note);
    }
    if (result != 1) {
        session().message_box("错误!", "文件子目录或文件名输入不正确!");
        return;
    }
    session().message_box("完成!", "存贮完成!");
}

int w_query_tj::wf_saveas(const std::string& filename, const std::string& saveastype,
                          const std::string& idheader, rt::dw::DataWindow& dwindow) {
    return save_as_named(session().app<vemo9::Application>().dirs, filename, saveastype, idheader,
                         dwindow);
}

}  // namespace vemo9_vuzo
