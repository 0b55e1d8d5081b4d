// print(): the object goes to its print target, which lays out and prints its pages.
#include "runtime/dw/datawindow.h"

namespace rt::dw {
namespace {

PrintTarget& fallback_target() {
    static PrintTarget target;
    return target;
}

}  // namespace

void set_default_print_target(PrintTarget target) {
    fallback_target() = std::move(target);
}

const PrintTarget& default_print_target() {
    return fallback_target();
}

int DataWindow::print() {
    if (!def_) return -1;
    const PrintTarget& target = print_target ? print_target : default_print_target();
    return target ? target(*this) : -1;
}

}  // namespace rt::dw
