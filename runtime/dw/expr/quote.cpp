#include "runtime/dw/expr/quote.h"

namespace rt::dw {

namespace {

std::string quote_with(std::string_view text, char mark) {
    std::string out;
    out.reserve(text.size() + 2);
    out += mark;
    for (char c : text) {
        out += c;
        if (c == mark) out += mark;
    }
    out += mark;
    return out;
}

}  // namespace

std::string quote(std::string_view text) {
    return quote_with(text, '\'');
}

std::string quote_double(std::string_view text) {
    return quote_with(text, '"');
}

}  // namespace rt::dw
