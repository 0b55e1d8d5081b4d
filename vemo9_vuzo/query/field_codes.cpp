// The codes of a field for one source row, and the first rows that place them.
#include "vemo9_vuzo/query/field_codes.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace vemo9_vuzo {
namespace {

constexpr std::array multi_choice = {"item_126", "item_125", "item_124_1", "item_32_1",
                                     "item_200", "item_161", "item_51",    "hzzhfs",
                                     "yyxg",     "zytj",     "zhzfzc",     "dwzhzczc"};

bool is_multi_choice(const std::string& column) {
    return std::find(multi_choice.begin(), multi_choice.end(), column) != multi_choice.end();
}

int column_of(const rt::dw::DataWindow& source, const std::string& name) {
    return source.column_index(name) + 1;
}

}  // namespace

std::optional<std::string> age_class(const std::string& birth, int record_year) {
    if (birth.size() < 4 || !std::all_of(birth.begin(), birth.begin() + 4,
                                         [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    const int age = record_year - std::stoi(birth.substr(0, 4));
    const char* cls = age <= 20   ? "1"
                      : age <= 30 ? "2"
                      : age <= 40 ? "3"
                      : age <= 50 ? "4"
                      : age <= 60 ? "5"
                                  : "6";
    return cls;
}

std::string place_code(long place) {
    if (place > 15) return "16";
    std::string digits = std::to_string(place);
    return digits.size() < 2 ? "0" + digits : digits;
}

FieldCodes::FieldCodes(const rt::dw::DataWindow& source, const std::string& code, Options options)
    : source_(source) {
    std::vector<std::pair<std::string, Kind>> group;
    if (code == "item_62" || code == "item_163")
        group = {
            {"item_62", Kind::Item62}, {"item_41_3", Kind::Item41_3}, {"item_163", Kind::Item163}};
    else if (code == "item_126" || code == "item_140")
        group = {{"item_126", Kind::Item126}, {"item_140", Kind::Prefix01}};
    else if (code == "item_126_n" || code == "gjkjjh")
        group = {{"item_126", Kind::Item126}, {"gjkjjh", Kind::Prefix01}};
    else
        group = {{code, Kind::Plain}};
    for (const auto& [column, kind] : group) {
        Pass pass{
            .column = column_of(source, column), .kind = kind, .multi = is_multi_choice(column)};
        if (options.persons) {
            if (column == "item_187" && options.place) pass.convert = Convert::Place;
            if (column == "item_182") pass.convert = Convert::Age;
            if (column == "item_183") pass.convert = Convert::Title;
        }
        passes_.push_back(pass);
    }
    if (options.persons) record_date_ = column_of(source, "item_121");
}

bool FieldCodes::is_01(const FieldCode& c) {
    return c == "01";
}

FieldCode FieldCodes::composite(Kind kind, FieldCode c) {
    switch (kind) {
        case Kind::Item41_3:
            return c ? FieldCode("3" + *c) : c;
        case Kind::Prefix01:
            return c ? FieldCode("01" + *c) : c;
        case Kind::Item163:
            return c == "1" ? "300" : "000";
        default:
            return c;
    }
}

FieldCode FieldCodes::value(long row, const Pass& pass) const {
    const rt::Value v = source_.get_item(row, pass.column);
    if (v.is_null()) return std::nullopt;
    if (pass.convert == Convert::Place && v.is_number())
        return place_code(v.as_decimal().to_long_truncated());
    std::string text = v.to_text();
    if (pass.convert == Convert::Age && record_date_ > 0) {
        const rt::Value date = source_.get_item_date(row, record_date_);
        if (!date.is_null()) {
            if (auto cls = age_class(text, date.date().year)) return cls;
        }
    } else if (pass.convert == Convert::Title && (text == "a" || text == "b" || text == "c")) {
        return "1" + text;
    }
    return text;
}

FirstRows::FirstRows(const rt::dw::DataWindow& list, const char* column) {
    const int col = list.column_index(column) + 1;
    if (col < 1) return;
    for (long r = 1; r <= list.row_count(); ++r) {
        const rt::Value v = list.get_item(r, col);
        if (!v.is_null()) rows_.emplace(v.to_text(), r);
    }
}

long FirstRows::find(const FieldCode& code) const {
    if (!code) return 0;
    auto it = rows_.find(*code);
    return it == rows_.end() ? 0 : it->second;
}

}  // namespace vemo9_vuzo
