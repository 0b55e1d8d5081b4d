#include "runtime/dw/generate.h"

namespace rt::dw {

namespace {

std::string sql_identifier(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

ColumnType type_of(const db::ColumnType& d) {
    switch (d.kind) {
        case db::Kind::Char:
            return ColumnType{ColumnType::Kind::Char, d.width};
        case db::Kind::Numeric:
            return ColumnType{ColumnType::Kind::Decimal, 0, d.precision, d.scale};
        case db::Kind::Integer:
            return ColumnType{ColumnType::Kind::Long};
        case db::Kind::Date:
            return ColumnType{ColumnType::Kind::Date};
        case db::Kind::DateTime:
            return ColumnType{ColumnType::Kind::DateTime};
        default:
            return ColumnType{ColumnType::Kind::LongText};
    }
}

}  // namespace

std::variant<Definition, std::string> definition_from_columns(
    db::Transaction& transaction, std::string_view table, const std::vector<std::string>& columns,
    Definition::Style style) {
    auto catalogue = transaction.table(table);
    if (!catalogue) return "数据库中没有表 " + std::string(table);
    if (columns.empty()) return std::string("没有选择列");
    Definition def;
    def.name = "select from " + std::string(table);
    def.source = def.name;
    def.style = style;
    std::string list;
    for (const auto& name : columns) {
        const db::Column* c = catalogue->find(name);
        if (!c) return "表 " + std::string(table) + " 没有列 " + name;
        ColumnDef col;
        col.name = col.dbname = c->name;
        col.type = type_of(c->type);
        def.columns.push_back(std::move(col));
        list += (list.empty() ? "" : ", ") + sql_identifier(c->name);
    }
    def.select = "SELECT " + list + " FROM " + sql_identifier(catalogue->name);
    return def;
}

}  // namespace rt::dw
