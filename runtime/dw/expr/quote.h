#pragma once
// The one way code puts a data value into expression text: quote() makes a text literal that
// reads back as exactly `text`, whatever it holds (either quote kind, the Chinese quotes “ ”,
// line breaks, "x' or '1'='1"). Inside a literal the quote that opened it is written twice;
// nothing else is special.
//
//     dw.Find("unit_code = " + rt::dw::quote(code), 1, n);
#include <string>
#include <string_view>

namespace rt::dw {

std::string quote(std::string_view text);  // 'O''Brien'
// The same literal opened by a double quote: "O""Brien".
std::string quote_double(std::string_view text);

}  // namespace rt::dw
