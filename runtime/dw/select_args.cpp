/*
 * Scans the SQL once from left to right, with i as the position shared by all branches. Quoted
 * parts and comments are copied whole, so a colon inside them is never taken for an argument. Each
 * parameter adds one entry to sources and items, so entry N - 1 describes ?N.
 */
#include "runtime/dw/select_args.h"

#include <algorithm>

#include "runtime/sys/paths.h"

namespace rt::dw {
namespace {

bool name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

std::optional<BoundSelect> bind_arguments(std::string_view sql,
                                          const std::vector<ArgumentDef>& arguments,
                                          const std::vector<std::size_t>& list_sizes,
                                          std::string& error) {
    BoundSelect out;
    std::size_t i = 0;
    // Copies up to and including `end`; when it is missing, the rest of the text is taken and the
    // scan ends.
    auto copy_until = [&](std::string_view end) {
        auto stop = sql.find(end, i);
        std::size_t to = stop == std::string_view::npos ? sql.size() : stop + end.size();
        out.sql.append(sql.substr(i, to - i));
        i = to;
    };
    while (i < sql.size()) {
        char c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            // A literal or quoted name; a doubled quote inside is two literal quotes, which the
            // scan passes over as the end of one literal and the start of the next.
            char close = c == '[' ? ']' : c;
            // The opening quote is copied first; otherwise the search would find it as its own
            // closing quote.
            out.sql += c;
            ++i;
            copy_until(std::string_view(&close, 1));
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            copy_until("\n");
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            copy_until("*/");
        } else if (c == ':' && i + 1 < sql.size() && name_char(sql[i + 1])) {
            std::size_t start = ++i;
            while (i < sql.size() && name_char(sql[i]))
                ++i;
            std::string_view name = sql.substr(start, i - start);
            int arg = -1;
            for (std::size_t a = 0; a < arguments.size(); ++a)
                if (sys::iequals(arguments[a].name, name)) arg = static_cast<int>(a);
            if (arg < 0) {
                error = "检索参数 :" + std::string(name) + " 未声明";
                return std::nullopt;
            }
            const ArgumentDef& def = arguments[static_cast<std::size_t>(arg)];
            // An empty list, or one without an entry in list_sizes, still gets one parameter.
            std::size_t n = 1;
            if (def.list && static_cast<std::size_t>(arg) < list_sizes.size())
                n = std::max<std::size_t>(1, list_sizes[static_cast<std::size_t>(arg)]);
            // After one earlier parameter, a list of three becomes "?2, ?3, ?4" with items 0, 1,
            // 2. A name used again gets new numbers, with the same argument index in sources.
            for (std::size_t k = 0; k < n; ++k) {
                if (k) out.sql += ", ";
                out.sources.push_back(arg);
                out.items.push_back(def.list ? static_cast<int>(k) : -1);
                out.sql += "?" + std::to_string(out.sources.size());
            }
        } else {
            out.sql += c;
            ++i;
        }
    }
    return out;
}

}  // namespace rt::dw
