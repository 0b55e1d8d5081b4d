// The query workbench: the marks of the result's rows, the merge of the marked records into an
// institution, and the save that both batch actions end with.
#include <string>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/grid_changes.h"
#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* batch_title = "系统提示信息";

}  // namespace

void w_query::bind_batch() {
    rb_add.clicked = [this] { mark_all("1"); };
    rb_remove.clicked = [this] { mark_all("0"); };
    cb_3.clicked = [this] { merge(); };
    cb_4.clicked = [this] { number_records(); };
    cb_sort.clicked = [this] { sort_result(); };
    cb_5.clicked = [this] { session().open("w_achievesum"); };
    // During a batch save the failure is told once, in the save's own box.
    dw_1.dberror = [this](long, const std::string& text, const std::string&, rt::dw::Buffer, long) {
        if (!batch_saving_) return 0;
        batch_error_ = text;
        return 1;
    };
}

void w_query::mark_all(const char* mark) {
    // The rows a filter hides keep their marks.
    const int column = dw_1.column_index("item_sjdr") + 1;
    const rt::Value value(mark);
    for (long row = 1, rows = dw_1.row_count(); row <= rows; ++row)
        dw_1.set_item(row, column, value);
}

void w_query::merge() {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    if (dw_1.find("item_sjdr = \"1\"", 1, dw_1.row_count()) <= 0) {
        session().message_box(batch_title, "请选择要归并的成果！！！");
        return;
    }
    auto answer = session().open_with_parm(
        "w_selectunit",
        rt::ui::Parm::structure(str_multifl{"d_cdxx_unit1", "d_cdxx_unit2", "", "", "单位名称"}));
    sle_retval.text(rt::trim(answer.text_or("")));
    const std::string code = sle_retval.text();
    if (code.empty()) return;
    rt::Value name;
    sqlca.select_into("SELECT item_9 FROM unit WHERE unitcode = ?", {rt::Value(code)}, name);
    if (session().message_box(batch_title, "是否将所选择的成果都归并到'" + name.to_text() + "'",
                              rt::ui::Icon::Exclamation, rt::ui::Buttons::OkCancel, 2) != 1)
        return;
    GridChanges changes(dw_1);
    const int mark = dw_1.column_index("item_sjdr") + 1;
    const int belong = dw_1.column_index("outcomebelong") + 1;
    for (long row = 1, rows = dw_1.row_count(); row <= rows; ++row)
        if (dw_1.get_item(row, mark).to_text() == "1") changes.set(row, belong, rt::Value(code));
    save_batch(changes, [] { return true; });
}

bool w_query::save_batch(GridChanges& changes, const std::function<bool()>& writes) {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    std::string error;
    {
        rt::db::Scope tx(sqlca);
        batch_saving_ = true;
        batch_error_.clear();
        if (!tx.ok() || !writes()) {
            error = sqlca.sqlerrtext();
        } else if (dw_1.update(true, false) != 1) {
            error = batch_error_.empty() ? sqlca.sqlerrtext() : batch_error_;
        } else if (tx.commit() != 0) {
            error = sqlca.sqlerrtext();
        }
        batch_saving_ = false;
    }
    if (error.empty()) {
        dw_1.reset_update();
        return true;
    }
    changes.undo();
    session().message_box(batch_title, "数据存盘失败!\n" + error);
    return false;
}

}  // namespace vemo9_vuzo
