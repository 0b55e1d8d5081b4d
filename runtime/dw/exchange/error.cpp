/*
 * Joins the known parts of the place in front of the reason; with no file, line or column the
 * message is the reason alone.
 */
#include "runtime/dw/exchange/error.h"

namespace rt::dw::exchange {
namespace {

std::string message(const ExchangeError::Where& w, const std::string& reason) {
    std::string m;
    if (!w.file.empty()) m += "文件“" + w.file + "”";
    if (w.line) m += "第 " + std::to_string(w.line) + " 行";
    if (w.column) m += "第 " + std::to_string(w.column) + " 列（" + w.column_name + "）";
    return m.empty() ? reason : m + "：" + reason;
}

}  // namespace

// The base is initialised first, so message() reads both arguments before they are moved into the
// members.
ExchangeError::ExchangeError(Where where, std::string reason)
    : std::runtime_error(message(where, reason)),
      where_(std::move(where)),
      reason_(std::move(reason)) {}

}  // namespace rt::dw::exchange
