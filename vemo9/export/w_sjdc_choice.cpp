// The export window's list of records not yet exported: loading it whole or by year with
// every row chosen, the counts in the status line, clearing the choice, the retrieval
// progress, and sorting by a column of the catalogue.
#include <string>

#include "runtime/base/strings.h"
#include "vemo9/export/w_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

constexpr const char* count_text = "工作区未导出成果数：";

// Progress texts are repainted at the first row and every 100th.
bool paint_row(long row) {
    return row == 1 || row % 100 == 0;
}

void mark_all(rt::dw::DataWindow& dw, const char* mark) {
    for (long row = 1; row <= dw.row_count(); ++row)
        dw.set_item(row, "item_sjdc", mark);
}

}  // namespace

void w_sjdc::bind_page_1() {
    rb_3.clicked = [this] { load_all(); };
    rb_4.clicked = [this] {
        st_3.visible(true);
        st_4.visible(true);
        ddlb_year.visible(true);
    };
    ddlb_year.selectionchanged = [this](int) { load_year(); };
    rb_5.clicked = [this] { clear_marks(); };
    rb_6.clicked = [this] { clear_secret_marks(); };

    dw_1.retrievestart = [this] {
        st_7.visible(true);
        st_7.text("正在库中搜索未导出数据，请等候......");
        cb_dc.enabled(false);
        session().repaint();
        return 0;
    };
    dw_1.retrieverow = [this](long row) {
        if (paint_row(row)) {
            st_7.text("正在工作: " + std::to_string(row));
            session().repaint();
        }
        return 0;
    };
    dw_1.retrieveend = [this](long) {
        st_7.text("");
        st_7.visible(false);
        cb_dc.enabled(true);
    };
    dw_sm.retrievestart = [this] {
        st_7.visible(true);
        session().repaint();
        return 0;
    };
    dw_sm.retrieverow = [this](long row) {
        if (paint_row(row)) {
            st_7.text("正在统计涉密成果数: " + std::to_string(row));
            session().repaint();
        }
        return 0;
    };
    dw_sm.retrieveend = [this](long) {
        st_7.text("");
        st_7.visible(false);
    };

    // A failed retrieval is told once, by the window.
    for (auto* dw : {&dw_1, &dw_sm})
        dw->dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer,
                             long) {
            db_error_ = text;
            return 1;
        };

    rb_desc.clicked = [this] {
        is_sort_sequence = "d";
        wf_sort_dw(ddlb_sortcol.text(), is_sort_sequence);
    };
    rb_asc.clicked = [this] {
        is_sort_sequence = "a";
        wf_sort_dw(ddlb_sortcol.text(), is_sort_sequence);
    };
    ddlb_sortcol.selectionchanged = [this](int) {
        wf_sort_dw(ddlb_sortcol.text(), is_sort_sequence);
    };
}

long w_sjdc::retrieve_list(const char* object) {
    auto& sqlca = session().app<Application>().sqlca;
    dw_1.set_data_object(object);
    dw_1.set_trans_object(sqlca);
    const bool by_year = std::string_view(object) == "d_o_vemo_year";
    long rows = by_year ? dw_1.retrieve(ddlb_year.text()) : dw_1.retrieve();
    if (rows < 0) {
        dw_1.reset();
        retrieval_failed();
    }
    return rows;
}

void w_sjdc::retrieval_failed() {
    // A retrieval that failed before it started leaves the progress shown.
    st_7.text("");
    st_7.visible(false);
    cb_dc.enabled(true);
    sle_5.text("");
    std::string text =
        db_error_.empty() ? session().app<Application>().sqlca.sqlerrtext() : db_error_;
    db_error_.clear();
    session().message_box("系统提示信息", text.empty() ? "无法读取成果" : text,
                          rt::ui::Icon::Exclamation);
}

void w_sjdc::load_all() {
    st_3.visible(false);
    st_4.visible(false);
    sle_5.text("");
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    ddlb_year.visible(false);
    const long rows = retrieve_list("d_o_vemo");
    if (rows <= 0) return;
    const long secret = dw_sm.retrieve();
    if (secret < 0) {
        dw_1.reset();
        retrieval_failed();
        return;
    }
    mark_all(dw_1, "1");
    std::string text = count_text + std::to_string(rows);
    if (secret != 0) text += "      其中涉密成果条数: " + std::to_string(secret);
    sle_5.text(text);
}

void w_sjdc::load_year() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    sle_5.text("");
    if (retrieve_list("d_o_vemo_year") < 0) return;
    sle_5.text(count_text + std::to_string(dw_1.row_count()));
    mark_all(dw_1, "1");
}

void w_sjdc::clear_marks() {
    mark_all(dw_1, "0");
}

void w_sjdc::clear_secret_marks() {
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        rt::Value level = dw_1.get_item(row, "item_1");
        std::string code = level.is_null() ? "" : level.to_text();
        if (code != "1" && code != "5") dw_1.set_item(row, "item_sjdc", "0");
    }
}

void w_sjdc::wf_sort_dw(std::string as_column, const std::string& as_sort_sequence) {
    auto place_nbr = as_column.find('/');
    if (place_nbr != std::string::npos) as_column = as_column.substr(place_nbr + 1);
    dw_1.set_sort(as_column + " " + as_sort_sequence);
    dw_1.sort();
}

}  // namespace vemo9
