// Preview and print of the statistics report: the page choice of the three radio buttons, the
// preview switch whose caption is the mode, the page buttons, the zoom, and the print of the
// chosen page through the print-options dialog. The page grids of the two tables are filled
// from the report grid each time: rows 1 to 84 are Table 1, the rows from 85 on Table 2.

#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "runtime/print/zoom.h"
#include "runtime/ui/session.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/statistics/w_print_page.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace vemo9_vuzo {

namespace {

using rt::dw::Buffer;
using rt::dw::DataWindowControl;
using rt::ui::CommandButton;

constexpr long table_1_rows = 84;
constexpr const char* offers_preview = "打印预览";
constexpr const char* offers_grid = "取消预览";

void enable(std::initializer_list<CommandButton*> buttons, bool on) {
    for (CommandButton* b : buttons)
        b->enabled(on);
}

}  // namespace

void w_tjbb::wire_preview_and_print() {
    // A. The page grids of the two tables, copied afresh from the report grid.
    auto fill_pages = [this] {
        dw_pr1.reset();
        dw_pr2.reset();
        dw_1.rows_copy(1, table_1_rows, Buffer::Primary, dw_pr1, 1, Buffer::Primary);
        dw_1.rows_copy(table_1_rows + 1, dw_1.row_count(), Buffer::Primary, dw_pr2, 1,
                       Buffer::Primary);
    };
    // B. The page control of the chosen page.
    auto chosen = [this]() -> DataWindowControl& {
        if (rb_1.checked()) return dw_fm;
        if (rb_b1.checked()) return dw_pr1;
        return dw_pr2;
    };
    // C. The page control shown in the grid's place.
    auto show = [this](DataWindowControl& page) {
        for (DataWindowControl* dw : {&dw_1, &dw_fm, &dw_pr1, &dw_pr2})
            dw->visible(dw == &page);
    };
    auto previewing = [this] { return cb_preview.text() == offers_grid; };
    auto preview = [](DataWindowControl& page) {
        page.print_settings().orientation = 1;
        page.print_settings().preview = true;
    };
    auto apply_zoom = [this](DataWindowControl& page) {
        if (auto zoom = rt::print::typed_zoom(sle_factor.text()))
            page.print_settings().preview_zoom = *zoom;
    };

    cb_preview.clicked = [=, this] {
        fill_pages();
        if (cb_preview.text() == offers_preview) {
            DataWindowControl& page = chosen();
            show(page);
            preview(page);
            cb_preview.text(offers_grid);
        } else {
            cb_preview.text(offers_preview);
            show(dw_1);
        }
    };
    auto choose = [=, this](DataWindowControl& page, bool table) {
        if (!previewing()) return;
        show(page);
        preview(page);
        apply_zoom(page);
        if (!table) return;
        cb_first.enabled(false);
        cb_next.enabled(true);
    };
    rb_1.clicked = [=, this] { choose(dw_fm, false); };
    rb_b1.clicked = [=, this] { choose(dw_pr1, true); };
    rb_b2.clicked = [=, this] { choose(dw_pr2, true); };

    // The control the page buttons move through: the grid, or the previewed page shown again.
    auto paged = [=, this]() -> DataWindowControl& {
        if (!previewing()) return dw_1;
        DataWindowControl& page = chosen();
        show(page);
        return page;
    };
    cb_first.clicked = [=, this] {
        DataWindowControl& prdw = paged();
        prdw.set_redraw(false);
        long ll_row = 0;
        do {
            ll_row = prdw.scroll_prior_page();
        } while (ll_row > 1);
        prdw.set_redraw(true);
        enable({&cb_first, &cb_prior}, false);
        enable({&cb_next, &cb_end}, true);
    };
    cb_prior.clicked = [=, this] {
        DataWindowControl& prdw = paged();
        if (prdw.scroll_prior_page() <= 1) enable({&cb_prior, &cb_first}, false);
        enable({&cb_next, &cb_end}, true);
    };
    cb_next.clicked = [=, this] {
        DataWindowControl& prdw = paged();
        prdw.scroll_next_page();
        if (rt::to_long(prdw.describe("DataWindow.LastRowOnPage")) == prdw.row_count())
            enable({&cb_next, &cb_end}, false);
        enable({&cb_prior, &cb_first}, true);
    };
    cb_end.clicked = [=, this] {
        DataWindowControl& prdw = paged();
        prdw.set_redraw(false);
        long ll_row = 0, ll_prev_row = 0;
        do {
            ll_prev_row = ll_row;
            ll_row = prdw.scroll_next_page();
        } while (ll_row != ll_prev_row && ll_row > 0);
        prdw.set_redraw(true);
        enable({&cb_end, &cb_next}, false);
        enable({&cb_prior, &cb_first}, true);
    };
    sle_factor.modified = [=] {
        fill_pages();
        apply_zoom(chosen());
    };

    cb_print.clicked = [=, this] {
        fill_pages();
        DataWindowControl& prdw = chosen();
        rt::ui::Parm answer =
            session().open_with_parm("w_print_page", rt::ui::Parm::structure(s_print_attribute{}));
        // The close box answers null: a cancel, as 取消 is.
        if (!answer.is_structure()) return;
        const auto& attr = answer.get<s_print_attribute>();
        if (attr.copies == "0") return;
        session().set_pointer(rt::ui::Pointer::HourGlass);
        apply_print_attribute(prdw, attr, session().app<vemo9::Application>().dirs);
        prdw.print_settings().orientation = 1;
        prdw.print();
    };
}

}  // namespace vemo9_vuzo
