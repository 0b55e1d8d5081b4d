#pragma once
// Host variables: the typed variables that a single-row select or a fetch stores its columns
// into. A Value takes any column as it is. The typed forms take a column of their type:
//   std::string      Text, or the text form of any other value (Value::to_text())
//   std::int64_t/int a Long, or a Decimal without decimals (no implicit rounding)
//   Decimal          a Long or a Decimal
//   Date             a Date, or the date of a DateTime
//   DateTime         a DateTime, or a Date at midnight
// A null stores the type's empty value ("", 0, Date{}); std::optional<T> stores nullopt
// instead, so a host variable that must tell null apart is a Value or an optional.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/base/value.h"

namespace rt::db::host {

// Each stores `v` into `out`, or leaves `out` alone and returns why it cannot.
std::optional<std::string> assign(const Value& v, Value& out);
std::optional<std::string> assign(const Value& v, std::string& out);
std::optional<std::string> assign(const Value& v, std::int64_t& out);
std::optional<std::string> assign(const Value& v, int& out);
std::optional<std::string> assign(const Value& v, Decimal& out);
std::optional<std::string> assign(const Value& v, Date& out);
std::optional<std::string> assign(const Value& v, DateTime& out);

template <class T>
std::optional<std::string> assign(const Value& v, std::optional<T>& out) {
    if (v.is_null()) {
        out.reset();
        return std::nullopt;
    }
    T t{};
    auto error = assign(v, t);
    if (!error) out = std::move(t);
    return error;
}

// Why a row of `columns` values does not fit `variables` host variables.
std::string count_mismatch(std::size_t columns, std::size_t variables);

// The message of a column that did not convert, naming it (0-based `column` shown 1-based).
std::optional<std::string> in_column(std::size_t column, std::optional<std::string> error);

template <class Staged, std::size_t... I>
std::optional<std::string> assign_each(const std::vector<Value>& row, Staged& staged,
                                       std::index_sequence<I...>) {
    std::optional<std::string> error;
    ((error = error ? error : in_column(I, assign(row[I], std::get<I>(staged)))), ...);
    return error;
}

// Stores a row into host variables, all or none: on failure every variable keeps what it held
// and the message names the first column that did not convert.
template <class... Out>
std::optional<std::string> assign_all(const std::vector<Value>& row, Out&... out) {
    if (row.size() != sizeof...(Out)) return count_mismatch(row.size(), sizeof...(Out));
    std::tuple<Out...> staged{out...};
    if (auto error = assign_each(row, staged, std::index_sequence_for<Out...>{})) return error;
    std::tie(out...) = std::move(staged);
    return std::nullopt;
}

}  // namespace rt::db::host
