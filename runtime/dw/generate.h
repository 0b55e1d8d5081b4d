#pragma once
// Definitions made at run time from the declared columns of a table or view (the place of
// SyntaxFromSQL over "SELECT <columns> FROM <table>"): one column per name, in the order given,
// typed by its declared type; the select names exactly those columns, each checked against the
// table's catalogue and quoted as an identifier, so that no text from a caller's list ever
// reaches SQL. Such a definition writes nothing back (no update table) and has no layout
// objects, so its headings are the columns' names.
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/db/transaction.h"
#include "runtime/dw/definition.h"

namespace rt::dw {

// The definition, or an error text: "数据库中没有表 vemo_query" for a table the database lacks,
// "表 vemo_query 没有列 jlh" for a name the table lacks (the first such name), "没有选择列" for
// an empty list. Declared types: char(n), long varchar, numeric(p,s) as decimal(p,s), integer
// as long, date, datetime; a column of any other declared type is taken as long text.
std::variant<Definition, std::string> definition_from_columns(
    db::Transaction& transaction, std::string_view table, const std::vector<std::string>& columns,
    Definition::Style style);

}  // namespace rt::dw
