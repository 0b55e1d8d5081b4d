#include "runtime/db/column_type.h"

#include <charconv>
#include <string>

namespace rt::db {
namespace {

std::string simplified(std::string_view text) {
    // Lower case, blanks collapsed to one and removed around parentheses and commas.
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            blank = true;
            continue;
        }
        bool tight = c == '(' || c == ')' || c == ',';
        if (blank && !out.empty() && !tight && out.back() != '(' && out.back() != ',') out += ' ';
        blank = false;
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

// Splits "name(a,b)" into the name and up to two numbers; false when the form is anything else.
bool split(std::string_view text, std::string_view& name, int nums[2], int& count) {
    count = 0;
    auto open = text.find('(');
    name = text.substr(0, open);
    if (open == std::string_view::npos) return true;
    if (text.back() != ')') return false;
    std::string_view args = text.substr(open + 1, text.size() - open - 2);
    while (count < 2) {
        auto comma = args.find(',');
        std::string_view part = args.substr(0, comma);
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), nums[count]);
        if (ec != std::errc() || end != part.data() + part.size() || nums[count] < 0) return false;
        ++count;
        if (comma == std::string_view::npos) return true;
        args.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

ColumnType ColumnType::parse(std::string_view declared) {
    std::string text = simplified(declared);
    std::string_view name;
    int nums[2] = {0, 0};
    int count = 0;
    ColumnType t;
    if (text.empty() || !split(text, name, nums, count)) return t;
    bool fixed = name == "char" || name == "character" || name == "nchar";
    if (fixed || name == "varchar" || name == "nvarchar") {
        if (count == 1)
            t.kind = Kind::Char, t.width = nums[0];
        else if (count == 0 && fixed)
            t.kind = Kind::Char, t.width = 1;  // char means char(1)
        else if (count == 0)
            t.kind = Kind::LongVarchar;
    } else if (count == 0 && (name == "long varchar" || name == "text" || name == "clob")) {
        t.kind = Kind::LongVarchar;
    } else if ((name == "numeric" || name == "decimal") && count > 0) {
        t.kind = Kind::Numeric, t.precision = nums[0], t.scale = count == 2 ? nums[1] : 0;
        if (t.scale > t.precision || t.scale > Decimal::max_scale) t = ColumnType{};
    } else if (count == 0 && (name == "integer" || name == "int" || name == "smallint" ||
                              name == "bigint" || name == "tinyint")) {
        t.kind = Kind::Integer;
    } else if (count == 0 && name == "date") {
        t.kind = Kind::Date;
    } else if (count == 0 && (name == "datetime" || name == "timestamp")) {
        t.kind = Kind::DateTime;
    }
    return t;
}

Type ColumnType::value_type() const {
    switch (kind) {
        case Kind::Char:
        case Kind::LongVarchar:
            return Type::Text;
        case Kind::Numeric:
            return Type::Decimal;
        case Kind::Integer:
            return Type::Long;
        case Kind::Date:
            return Type::Date;
        case Kind::DateTime:
            return Type::DateTime;
        case Kind::Other:
            return Type::Null;
    }
    return Type::Null;
}

}  // namespace rt::db
