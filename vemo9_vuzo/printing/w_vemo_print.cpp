/*
 * Shows a long form one page at a time in a single DataWindow. A page number becomes the name of a
 * data object, which load_page loads and then fills, either by a retrieve with the record's two
 * keys or with one inserted empty row. The base window takes all that differs between the
 * documents from a Document record. open_window has to run before paging, because it sets the page
 * count, the name suffix and the keys. The buttons change l_pages and raise ue_showpages, while a
 * print run calls load_page directly with a counter of its own.
 */
#include "vemo9_vuzo/printing/w_vemo_print.h"


#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "runtime/print/zoom.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/layout.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/printing/djb_word_walk.h"
#include "vemo9_vuzo/printing/registration_ticks.h"

namespace vemo9_vuzo {

RT_WINDOW(w_vemo_print);
RT_WINDOW(w_vemo_printzs);

namespace {

constexpr int bold = 700;

// Page 1 is one object for every category and later pages carry the suffix: page 3 is
// "d_djbnew_pr3" with an empty suffix and "d_djbnew_pr3_jcll" with "_jcll".
std::string registration_page(long n, const std::string& jcll) {
    return n == 1 ? "d_djbnew_pr1" : "d_djbnew_pr" + std::to_string(n) + jcll;
}

// The suffix goes the other way round here: only page 1 takes it, so "_jcll" gives
// "d_jdzs_pr1_jcll" but plain "d_jdzs_pr2".
std::string certificate_page(long n, const std::string& jcll) {
    return "d_jdzs_pr" + std::to_string(n) + (n == 1 ? jcll : "");
}

// The certificate's persons and committee pages name the academicians' titles by their codes.
int certificate_titles(rt::dw::DataWindow& dw, long row) {
    // The handler stays bound while the page objects under it change, so the page has to be told
    // from the loaded object's name at every row.
    const std::string& page = dw.data_object();
    if (row < 1 || row > dw.row_count()) return 0;
    if (page == "d_jdzs_pr9") academician_code(dw, row, "item_183");
    if (page == "d_jdzs_pr10") academician_code(dw, row, "item_198");
    return 0;
}

// w_paged_print keeps only a reference to its Document, so these records must outlive the windows;
// at namespace scope they do.
const w_paged_print::Document registration{
    "打印科技成果登记表", 8, 7, registration_page, true, true, registration_ticks};
const w_paged_print::Document certificate{
    "打印科技成果鉴定证书", 10, 10, certificate_page, false, false, certificate_titles};

}  // namespace

w_paged_print::w_paged_print(rt::ui::Session& session, const Document& document)
    : Window(session), document_(document) {
    kind(rt::ui::WindowKind::Response);
    title(document.title);
    control_menu(true);
    background_colour(rt::ui::rgb(192, 192, 192));
    expose("l_pages", l_pages);
    expose("pages", pages);
    expose("cglb", cglb);
    expose("jcll", jcll);
    expose("item4", item4);
    expose("dqdm", dqdm);

    dw_1.events.retrieverow = [this](long row) { return document_.retrieverow(dw_1, row); };
    open = [this] { open_window(); };
    // Reads l_pages when the handler runs, not when the event is raised, so a posted load shows
    // the page number as it stands by then.
    ue_showpages = [this] { load_page(l_pages); };
    // The current page is loaded again because load_page looks at the box to choose between an
    // empty row and a retrieve.
    cbx_blank.clicked = [this] { ue_showpages.post(); };
    cb_prior1.clicked = [this] {
        if (l_pages > 1) {
            --l_pages;
            ue_showpages.post();
        } else {
            this->session().message_box("提示", "已到第一页！");
        }
    };
    cb_next.clicked = [this] { next_page(); };
    cb_first.clicked = [this] {
        l_pages = 1;
        ue_showpages.post();
    };
    cb_end.clicked = [this] {
        l_pages = pages;
        ue_showpages.post();
    };
    sle_factor.modified = [this] { apply_zoom(); };
    rb_range.clicked = [this] { sle_range1.set_focus(); };
    sle_range1.modified = [this] {
        // print_pages looks at rb_all alone, so clearing it is what makes a typed range count. The
        // second field does the same as soon as it gets the focus.
        rb_all.checked(false);
        rb_range.checked(true);
    };
    sle_range2.getfocus = [this] {
        rb_range.checked(true);
        rb_all.checked(false);
    };
    cb_print.clicked = [this] { print_pages(); };
    cb_2.clicked = [this] { this->session().ui().print_setup(); };
    cb_cancel.clicked = [this] { close(); };
}

void w_paged_print::lay_out(bool word_row) {
    using vemo9::from_pixels;
    geometry(from_pixels(40, 20, 780, 600));
    const rt::ui::Colour silver = rt::ui::rgb(192, 192, 192);
    struct Place {
        rt::ui::Control& control;
        const char* text;
        rt::ui::Rect at;
        int tab;
    };
    // Tab positions run in tens and leave out 80, which w_vemo_print gives to its Word button.
    // That button covers 588 to 696 across, so with word_row the cancel button moves from 588 to
    // 702.
    const Place places[] = {
        {gb_1, "请选择打印范围：", from_pixels(8, 4, 300, 68), 0},
        {rb_all, "所有页", from_pixels(20, 24, 80, 20), 10},
        {rb_range, "页范围：", from_pixels(20, 46, 80, 20), 20},
        {sle_range1, "", from_pixels(104, 44, 70, 22), 30},
        {st_2, "～", from_pixels(178, 46, 20, 20), 0},
        {sle_range2, "", from_pixels(200, 44, 70, 22), 40},
        {cbx_blank, "打印空表", from_pixels(320, 28, 90, 20), 50},
        {cb_2, "打印机...", from_pixels(420, 22, 84, 28), 60},
        {cb_print, "打印", from_pixels(510, 22, 72, 28), 70},
        {cb_cancel, "退出", from_pixels(word_row ? 702 : 588, 22, 66, 28), 90},
        {dw_1, "", from_pixels(8, 80, 760, 442), 100},
        {st_1, "显示比例:", from_pixels(8, 538, 76, 20), 0},
        {sle_factor, "100", from_pixels(86, 534, 50, 24), 110},
        {st_3, "%", from_pixels(140, 538, 16, 20), 0},
        {cb_next, "下一页", from_pixels(436, 532, 80, 28), 120},
        {cb_prior1, "上一页", from_pixels(520, 532, 80, 28), 130},
        {cb_first, "第一页", from_pixels(604, 532, 80, 28), 140},
        {cb_end, "最末页", from_pixels(688, 532, 80, 28), 150},
    };
    for (const Place& p : places) {
        p.control.text(p.text);
        p.control.geometry(p.at);
        p.control.tab_order(p.tab);
        rt::ui::ControlKind k = p.control.kind();
        if (k == rt::ui::ControlKind::StaticText || k == rt::ui::ControlKind::GroupBox ||
            k == rt::ui::ControlKind::RadioButton || k == rt::ui::ControlKind::CheckBox)
            p.control.background_colour(silver);
    }
    rb_all.checked(true);
    dw_1.hscroll_bar(true);
    dw_1.vscroll_bar(true);
    dw_1.live_scroll(true);
    cb_cancel.cancel_button(true);
}

void w_paged_print::open_window() {
    rt::ui::Window* records = session().window("w_vuzo");
    category_ = records ? records->var("l_cglb") : rt::Value();
    cglb = category_.to_text();
    // A null category is treated like "1". For the registration form that means 8 pages and no
    // suffix; any other category means 7 pages and "_jcll".
    const bool applied = category_.is_null() || cglb == "1";
    jcll = applied ? "" : "_jcll";
    pages = applied ? document_.pages_applied : document_.pages_other;
    l_pages = 1;
    rt::Value row = records ? records->var("cur_row") : rt::Value();
    auto* grid = records ? &records->control<rt::dw::DataWindowControl>("dw_vuzo") : nullptr;
    // No current record (none, or not a row of the grid): the blank form.
    if (row.is_null() || row.as_long() < 1 || !grid || row.as_long() > grid->row_count()) {
        // Must be set before load_page below, which reads the box; the two keys keep their empty
        // defaults in this branch.
        cbx_blank.checked(true);
    } else {
        item4 = grid->get_item_string(row.as_long(), "item_4").to_text();
        dqdm = grid->get_item_string(row.as_long(), "item_dqdm").to_text();
    }
    load_page(1, false);  // the zoom field waits for the next page load
    // Puts the count in front of the caption that lay_out set, giving "共8页, 请选择打印范围：" for 8 pages.
    // A second run would add a second count.
    gb_1.text("共" + std::to_string(pages) + "页, " + gb_1.text());
}

void w_paged_print::load_page(long n, bool zoom) {
    // The transaction and the preview setting are applied anew after each change of page object,
    // and the transaction has to be in place before the retrieve.
    dw_1.set_data_object(document_.page(n, jcll));
    dw_1.set_trans_object(session().app<vemo9::Application>().sqlca);
    dw_1.print_settings().preview = true;
    if (zoom) apply_zoom();
    if (cbx_blank.checked()) {
        dw_1.insert_row(0);
        // Passes the category as the value read, not its text in cglb, so a null category stays
        // null on the cover.
        if (n == 1 && document_.blank_cover_category) dw_1.set_item(1, "item_cglb", category_);
    } else {
        dw_1.retrieve(item4, dqdm);
    }
}

void w_paged_print::apply_zoom() {
    // An entry for which typed_zoom yields no value leaves the present zoom as it is.
    if (auto zoom = rt::print::typed_zoom(sle_factor.text()))
        dw_1.print_settings().preview_zoom = *zoom;
}

void w_paged_print::next_page() {
    if (l_pages >= pages) {
        session().message_box("提示", "已到最后一页！");
        return;
    }
    ++l_pages;
    if (document_.next_triggers) {
        cb_next.enabled(false);
        ue_showpages.trigger();
        cb_next.enabled(true);
    } else {
        ue_showpages.post();
    }
}

void w_paged_print::print_pages() {
    long first = 1;
    long last = pages;
    if (!rb_all.checked()) {
        first = rt::to_long(sle_range1.text());
        last = rt::to_long(sle_range2.text());
        // A bound of 0 takes the other's value: 0 and 5 print page 5 alone, 3 and 0 page 3 alone.
        // Two zeros stay 0 and fail the range test below.
        if (first == 0) first = last;
        if (last == 0) last = first;
        if (first < 1 || last > pages || first > last) {
            session().message_box("输入范围错误！",
                                  "输入范围超出了实际范围，或者起始范围大于终止范围!");
            return;
        }
    }
    // The pages sent before a failed one stay sent; the runtime has shown why it failed.
    for (long i = first; i <= last; ++i) {
        // Each page replaces the one before it in dw_1, so it must be printed before the next
        // load. With the blank box checked, the run prints empty pages.
        load_page(i);
        if (dw_1.print() == -1) return;
    }
    session().message_box("系统提示", "打印完成！");
}

w_vemo_print::w_vemo_print(rt::ui::Session& session) : w_paged_print(session, registration) {
    lay_out(true);
    using vemo9::from_pixels;
    st_4.geometry(from_pixels(320, 56, 448, 18));
    st_4.weight(bold);
    st_4.text_colour(rt::ui::rgb(255, 0, 0));
    st_4.background_colour(rt::ui::rgb(192, 192, 192));
    cb_word.text("生成word文档");
    cb_word.geometry(from_pixels(588, 22, 108, 28));
    cb_word.tab_order(80);
    dw_2.visible(false);
    cb_preview.text("打印预览");
    cb_cancel_preview.text("取消预览");
    for (rt::ui::CommandButton* b : {&cb_preview, &cb_cancel_preview}) {
        b->geometry(from_pixels(172, 532, 80, 28));
        b->visible(false);
        b->enabled(false);
    }
    cb_preview.clicked = [this] { dw_1.print_settings().preview = true; };
    cb_cancel_preview.clicked = [this] { dw_1.print_settings().preview = false; };
    cb_word.clicked = [this] { word_export(); };
    dw_2.retrieveend = [this](long) {
        // myword is null outside an export, so a retrieve then writes nothing. word_export tests
        // for a failure right after each retrieve, so the walk has to happen within that call.
        if (myword) djb_word_walk(*myword, dw_2);
    };
}

w_vemo_printzs::w_vemo_printzs(rt::ui::Session& session) : w_paged_print(session, certificate) {
    lay_out(false);
}

}  // namespace vemo9_vuzo
