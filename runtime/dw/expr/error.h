#pragma once
// The refusal of an expression, and the result of an operation that can be refused. Refusals
// are values, never exceptions, so that SetFilter, Find and friends can answer -1 with a text.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace rt::dw::expr {

struct Error {
    std::size_t position = 0;  // 1-based character position in the expression text, 0 unknown
    std::string reason;        // "未知的列“item_x”"

    // "第 5 个字符处：未知的列“item_x”", or the reason alone when the position is unknown.
    std::string message() const;
};

template <class T>
class Result {
  public:
    Result(T value) : data_(std::move(value)) {}      // NOLINT: a value is a success
    Result(Error error) : data_(std::move(error)) {}  // NOLINT: an error is a refusal

    bool ok() const { return data_.index() == 0; }
    explicit operator bool() const { return ok(); }

    // Reading the value of a refusal (or the error of a success) is a programming error and
    // throws std::bad_variant_access.
    const T& value() const& { return std::get<0>(data_); }
    T& value() & { return std::get<0>(data_); }
    T&& value() && { return std::get<0>(std::move(data_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }
    const Error& error() const { return std::get<1>(data_); }

  private:
    std::variant<T, Error> data_;
};

}  // namespace rt::dw::expr
