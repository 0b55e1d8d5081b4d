#include "vemo9_vuzo/editors/keywords.h"

#include <string>

#include "runtime/base/strings.h"

namespace vemo9_vuzo {

rt::Value join_keywords(const KeywordFields& fields) {
    auto blank = [](const rt::Value& v) { return v.is_null() || rt::trim(v.text()).empty(); };
    rt::Value text = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (blank(fields[i])) continue;
        text = blank(text) ? fields[i] : rt::Value(text.text() + ";" + fields[i].text());
    }
    return text;
}

KeywordFields split_keywords(const rt::Value& stored) {
    KeywordFields pieces;
    pieces.fill(rt::Value::null(rt::Type::Text));
    if (stored.is_null()) return pieces;
    std::string rest = stored.to_text();
    std::size_t field = 0;
    for (std::size_t cut; field < 4 && (cut = rest.find(';')) != std::string::npos; ++field) {
        pieces[field] = rt::Value(rest.substr(0, cut));
        rest.erase(0, cut + 1);
    }
    if (field == 4 && !rest.empty() && rest.back() == ';') rest.pop_back();
    if (!rest.empty()) pieces[field] = rt::Value(rest);
    return pieces;
}

}  // namespace vemo9_vuzo
