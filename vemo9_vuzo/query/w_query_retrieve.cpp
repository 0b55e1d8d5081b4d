// The query workbench: the retrieval by category and years with its progress box, the re-arm
// by the year pickers and "恢复".
#include <functional>
#include <string>

#include "runtime/base/value.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/w_cancel_button.h"
#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {

namespace {

// A year picker's year, null when it shows none.
rt::Value year_of(const rt::dw::DataWindowControl& picker) {
    rt::Value year = picker.row_count() >= 1 ? picker.get_item(1, 1) : rt::Value();
    if (!year.is_null() && year.to_text().empty()) return {};
    return year;
}

// A bound of the range: the year and the serials' end; null without a year.
rt::Value bound(const rt::Value& year, const char* serial) {
    return year.is_null() ? rt::Value() : rt::Value(year.to_text() + serial);
}

// On every way out of a retrieval: the box closed, the window enabled, the flag cleared.
struct RetrievalEnd {
    std::function<void()> end;
    ~RetrievalEnd() { end(); }
};

}  // namespace

void w_query::bind_retrieval() {
    cb_find.clicked = [this] { retrieve(); };
    dw_1.retrievestart = [this] { return retrieval_started(); };
    dw_1.retrieverow = [this](long) { return row_retrieved(); };
    dw_1.retrieveend = [this](long) { retrieval_ended(); };
    for (auto* picker : {&dw_yy, &dw_yy1})
        picker->itemchanged = [this](long, const std::string&, const std::string&) {
            year_changed();
            return 0;
        };
    cb_reset.clicked = [this] { reset_filter(); };
}

void w_query::retrieve() {
    auto& app = session().app<vemo9::Application>();
    rt::Value start = year_of(dw_yy);
    rt::Value end = year_of(dw_yy1);
    rec_count = 0;
    if (!start.is_null() && !end.is_null() && start.to_text() > end.to_text()) {
        session().message_box("选择错误!", "起始年不能大于终止年！");
        return;
    }
    long n = 0;
    {
        RetrievalEnd guard{[this] { close_progress_box(); }};
        const char* object = l_cglb == " " ? "d_vemo_all_new" : "d_vemo_all";
        dw_8.set_data_object(object);
        dw_1.set_data_object(object);
        dw_1.set_trans_object(app.sqlca);
        n = l_cglb == " "
                ? dw_1.retrieve(bound(start, "000000"), bound(end, "999999"))
                : dw_1.retrieve(bound(start, "000000"), bound(end, "999999"), rt::Value(l_cglb));
    }
    // A failed fetch leaves the rows read before it: the result of a failure is empty.
    if (n < 0) dw_1.reset();
    // Every row starts marked, in the grid only: the mark is never written back.
    const int mark = dw_1.column_index("item_sjdr") + 1;
    const rt::Value marked("1");
    for (long row = 1, rows = dw_1.row_count(); row <= rows; ++row)
        dw_1.set_item(row, mark, marked);
    cb_reset.clicked.trigger();
    dw_2.set_trans_object(app.sqlca);
    rebuild_filter_columns();
    cb_find.enabled(false);
}

int w_query::retrieval_started() {
    session().app<vemo9::Application>().ib_cancelbut_open = true;
    enabled(false);
    session().open("w_cancel_button");
    return 0;
}

int w_query::row_retrieved() {
    if (auto* box = session().find<w_cancel_button>("w_cancel_button")) {
        box->st_count.text(std::to_string(dw_1.row_count()));
        session().poll_cancel(*box);
    }
    return session().app<vemo9::Application>().ib_cancelbut_open ? 0 : 1;
}

void w_query::retrieval_ended() {
    close_progress_box();
}

void w_query::close_progress_box() {
    session().app<vemo9::Application>().ib_cancelbut_open = false;
    if (auto* box = session().find<w_cancel_button>("w_cancel_button")) box->close();
    enabled(true);
}

void w_query::year_changed() {
    dw_1.reset();
    rec_count = 0;
    user_locrec.trigger();
    cb_find.enabled(true);
}

void w_query::reset_filter() {
    dw_1.set_filter("");
    dw_1.filter();
    dw_1.sort();
    rec_count = dw_1.row_count();
    mle_1.text("");
    user_locrec.post();
}

}  // namespace vemo9_vuzo
