#include "vemo9/maintenance/dw_utilities.h"

#include <string>

#include "runtime/base/strings.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/function_registry.h"

namespace vemo9 {

RT_FUNCTION(f_select_current_row);
RT_FUNCTION(f_set_table_select);
RT_FUNCTION(f_set_column_select);

namespace {

// The transaction object of the grid when it speaks SQLite, otherwise nullptr.
rt::db::Transaction* sqlite_catalogue(rt::dw::DataWindowControl& dw) {
    rt::db::Transaction* t = dw.trans_object();
    if (!t || rt::upper(rt::trim(t->dbms).substr(0, 3)) != "SQL") return nullptr;
    return t;
}

// A text as an SQL string literal: between single quotes, inner quotes doubled.
std::string sql_literal(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

}  // namespace

long f_select_current_row(rt::dw::DataWindowControl& adw_datawindow) {
    adw_datawindow.set_redraw(false);
    long row = adw_datawindow.get_row();
    adw_datawindow.select_row(0, false);
    adw_datawindow.select_row(row, true);
    adw_datawindow.set_focus();
    adw_datawindow.set_redraw(true);
    return row;
}

int f_set_table_select(rt::dw::DataWindowControl& adw_datawindow) {
    if (!sqlite_catalogue(adw_datawindow)) return -1;
    return adw_datawindow.set_sql_select(
        "SELECT DISTINCT name AS tname, '' AS remarks FROM sqlite_schema "
        "WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY 1");
}

int f_set_column_select(rt::dw::DataWindowControl& adw_datawindow, std::string_view as_tablename) {
    rt::db::Transaction* t = sqlite_catalogue(adw_datawindow);
    if (!t) return -1;
    // The name enters the text only once it is known as a table.
    rt::Value found;
    if (t->select_into("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = ?",
                       {std::string(as_tablename)}, found) != 0)
        return -1;
    return adw_datawindow.set_sql_select(
        "SELECT name AS cname, '' AS remarks FROM "
        "pragma_table_info(" +
        sql_literal(as_tablename) + ") ORDER BY 1");
}

}  // namespace vemo9
