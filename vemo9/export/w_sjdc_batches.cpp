// The export window's page of exported records: the status line of the selected page, the
// page refreshed on the latest batch with every row marked, the change of year, the choice of
// several batches through the picture button, the retrieval progress and clearing the marks.
// The year and the batch numbers reach the database only as bound values.
#include <string>
#include <vector>

#include "runtime/base/value.h"
#include "vemo9/export/w_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

constexpr const char* exported_text = "工作区已导出科技成果条数: ";

std::string text_of(const rt::Value& v) {
    return v.is_null() ? std::string() : v.to_text();
}

}  // namespace

void w_sjdc::bind_page_2() {
    tab_1.selectionchanged = [this](int index) { page_changed(index); };
    ddlb_1.selectionchanged = [this](int) { change_year(); };
    p_1.clicked = [this] { pick_batches(); };
    rb_7.clicked = [this] { mark_batches("0", dw_2.row_count()); };
    cb_3.clicked = [this] { reexport_records(); };

    dw_2.retrievestart = [this] {
        st_status_1.text("");
        st_status_1.visible(true);
        p_1.enabled(false);
        session().repaint();
        return 0;
    };
    dw_2.retrieverow = [this](long row) {
        st_status_1.text("正在调出数据：" + std::to_string(row));
        if (row == 1 || row % 100 == 0) session().repaint();
        return 0;
    };
    dw_2.retrieveend = [this](long) {
        p_1.enabled(true);
        st_status_1.visible(false);
        st_status_1.text("");
    };
}

void w_sjdc::page_changed(int index) {
    if (index == 1)
        sle_5.text("工作区未导出科技成果条数: " + std::to_string(dw_1.row_count()));
    else if (index == 2)
        refresh_batches();
}

void w_sjdc::exported_count() {
    sle_5.text(exported_text + std::to_string(dw_2.row_count()));
}

void w_sjdc::mark_batches(const char* mark, long rows) {
    for (long row = 1; row <= rows; ++row)
        dw_2.set_item(row, "sfdc", mark);
}

void w_sjdc::fill_batch_numbers(const std::string& year) {
    rt::dw::DataStore numbers("d_dcpc_anf");
    numbers.set_trans_object(session().app<Application>().sqlca);
    const long rows = numbers.retrieve(year);
    lb_pc.reset();
    for (long row = 1; row <= rows; ++row)
        lb_pc.add_item(text_of(numbers.get_item(row, "dcpc")));
}

void w_sjdc::refresh_batches() {
    auto& sqlca = session().app<Application>().sqlca;
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    long years = 0;
    {
        rt::dw::DataStore log_years("d_dcnf");
        log_years.set_trans_object(sqlca);
        years = log_years.retrieve();
        ddlb_1.reset();
        for (long row = 1; row <= years; ++row)
            ddlb_1.add_item(text_of(log_years.get_item(row, "nf")));
    }
    if (years < 1) {
        ddlb_1.insert_item("所有", 1);
        ddlb_1.text("所有");
        dw_2.set_data_object("d_vemo_dcqk");
        dw_2.set_trans_object(sqlca);
        dw_2.retrieve();
        ddlb_1.enabled(false);
        p_1.enabled(false);
    } else {
        ddlb_1.enabled(true);
        p_1.enabled(true);
        // The latest batch: the greatest of the longest numbers and, apart from it, the
        // greatest year among the rows of that length.
        std::vector<rt::Value> latest;
        sqlca.select_row(
            "SELECT max(dcpc), max(nf) FROM dcqkk "
            "WHERE length(dcpc) = (SELECT max(length(dcpc)) FROM dcqkk)",
            {}, latest);
        const std::string batch = latest.size() == 2 ? text_of(latest[0]) : "";
        const std::string year = latest.size() == 2 ? text_of(latest[1]) : "";
        fill_batch_numbers(year);
        ddlb_1.text(year);
        sle_pc.text(batch);
        dw_2.set_data_object("d_vemo_dcqk_nfbc");
        dw_2.set_trans_object(sqlca);
        dw_2.retrieve(year, batch);
        mark_batches("1", dw_2.row_count());
    }
    exported_count();
}

long w_sjdc::retrieve_batches(const std::vector<std::string>& batches) {
    std::vector<rt::Value> values(batches.begin(), batches.end());
    dw_2.set_data_object(dwsyntax);
    dw_2.set_trans_object(session().app<Application>().sqlca);
    return dw_2.retrieve(ddlb_1.text(), std::move(values));
}

void w_sjdc::change_year() {
    fill_batch_numbers(ddlb_1.text());
    std::vector<std::string> chosen;
    for (int i = 1; i <= lb_3.total_items(); ++i)
        chosen.push_back(lb_3.text(i));
    if (chosen.empty()) chosen.push_back(sle_pc.text());
    retrieve_batches(chosen);
    exported_count();
}

void w_sjdc::pick_batches() {
    const std::string& apppath = session().app<Application>().gs_apppath;
    if (lb_pc.visible()) {
        p_1.picture_name(apppath + "butxjt.bmp");
        lb_pc.visible(false);
    } else {
        p_1.picture_name(apppath + "foldmark.bmp");
        lb_pc.visible(true);
    }
    std::string shown;
    lb_3.reset();
    std::vector<std::string> chosen;
    for (int i = 1; i <= lb_pc.total_items(); ++i) {
        if (lb_pc.state(i) != 1) continue;
        const std::string number = lb_pc.text(i);
        shown += (shown.empty() ? "" : ";") + number;
        lb_3.add_item(number);
        chosen.push_back(number);
    }
    if (chosen.empty()) {
        // The default batch: the greatest number of the year by text order.
        std::vector<rt::Value> greatest;
        session().app<Application>().sqlca.select_row("SELECT max(dcpc) FROM dcqkk WHERE nf = ?",
                                                      {rt::Value(ddlb_1.text())}, greatest);
        shown = greatest.empty() ? "" : text_of(greatest[0]);
        chosen.push_back(shown);
    }
    sle_pc.text(shown);
    p_1.enabled(false);
    const long rows = retrieve_batches(chosen);
    p_1.enabled(true);
    mark_batches("1", rows);
    rb_7.enabled(true);
    exported_count();
}

}  // namespace vemo9
