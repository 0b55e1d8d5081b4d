/*
 * Renders a refusal for display, naming the character position only when known.
 */
#include "runtime/dw/expr/error.h"

namespace rt::dw::expr {

std::string Error::message() const {
    if (position == 0) return reason;
    return "第 " + std::to_string(position) + " 个字符处：" + reason;
}

}  // namespace rt::dw::expr
