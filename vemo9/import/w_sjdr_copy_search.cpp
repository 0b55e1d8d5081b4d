// The search of the stored records: the records whose chosen column holds the search text are
// copied into `vemo_pc` and listed in `w_vemo_pc`. The statement is built here from the
// columns that the search list offers; a column needs its row in `s_sql` to be searched, but
// the statement text stored there is never run.
#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/dw/datawindow.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

constexpr const char* prompt_title = "系统提示信息";

// The columns of the search's working table, as its list shows them.
const std::string& vemo_pc_columns() {
    static const std::string columns = [] {
        rt::dw::DataWindow list("d_i_vemo_pc");
        std::string out;
        for (int c = 1; c <= list.column_count(); ++c)
            out += (c > 1 ? ", " : "") + list.describe("#" + std::to_string(c) + ".name");
        return out;
    }();
    return columns;
}

}  // namespace

bool w_sjdr_copy::searchable(const std::string& column) {
    for (int c = 1; c <= dw_sort.column_count(); ++c)
        if (dw_sort.describe("#" + std::to_string(c) + ".name") == column) return true;
    return false;
}

void w_sjdr_copy::search() {
    if (sle_ss.text().empty()) {
        session().message_box(prompt_title, "请输入搜索内容");
        return;
    }
    st_ss.visible(true);
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    session().repaint();
    std::string text = ddlb_pccol.text();
    std::size_t slash = text.find('/');
    std::string column = slash == std::string::npos ? text : text.substr(slash + 1);
    if (rt::ui::Window* list = session().window("w_vemo_pc")) list->close();

    auto& sqlca = session().app<Application>().sqlca;
    rt::Value rows;
    bool offered = searchable(column) &&
                   sqlca.select_into("SELECT count(*) FROM s_sql WHERE trim(column_name) = ?",
                                     {rt::Value(column)}, rows) == 0 &&
                   !rows.is_null() && rows.as_long() > 0;
    std::int64_t found = 0;
    rt::db::Scope tx(sqlca);
    if (tx.ok() && sqlca.execute("DELETE FROM vemo_pc") == 0 && offered &&
        sqlca.execute("INSERT INTO vemo_pc (" + vemo_pc_columns() + ") SELECT " +
                          vemo_pc_columns() + " FROM vemo WHERE " + column + " LIKE ?",
                      {rt::Value("%" + rt::trim(sle_ss.text()) + "%")}) == 0)
        found = sqlca.sqlnrows();
    if (!tx.active() || tx.commit() != 0) found = 0;
    if (tx.active()) tx.rollback();

    if (found > 0)
        session().open("w_vemo_pc");
    else
        session().message_box(prompt_title, "没有满足条件的成果");
    st_ss.visible(false);
}

}  // namespace vemo9
