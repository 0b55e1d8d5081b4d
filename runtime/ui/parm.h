#pragma once
// The one value that crosses between windows: the parameter a window is opened with and the
// value it gives back when it closes. It is null, a text, a number or a structure, always
// copied by value.
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>

#include "runtime/base/decimal.h"
#include "runtime/base/script_error.h"

namespace rt::ui {

class Parm {
  public:
    Parm() = default;  // null: no parameter, or a window closed by its close box
    Parm(std::string text) : data_(std::move(text)) {}
    Parm(std::string_view text) : data_(std::string(text)) {}
    Parm(const char* text) : data_(std::string(text)) {}
    Parm(Decimal number) : data_(number) {}
    Parm(int number) : data_(Decimal(number)) {}
    Parm(std::int64_t number) : data_(Decimal(number)) {}

    // A structure (str_parm, str_multifl ...), copied in.
    template <class T>
    static Parm structure(T value) {
        Parm p;
        p.data_ = std::any(std::move(value));
        return p;
    }

    bool is_null() const { return data_.index() == 0; }
    bool is_text() const { return data_.index() == 1; }
    bool is_number() const { return data_.index() == 2; }
    bool is_structure() const { return data_.index() == 3; }

    // The text; "" when null. Throws ScriptError when it holds a number or a structure.
    const std::string& text() const;
    // The text, or `if_null` when null (each window maps null to its own cancel answer).
    std::string text_or(std::string_view if_null) const;
    // The number; 0 when null. Throws ScriptError when it holds a text or a structure.
    Decimal number() const;
    // The structure of type T. Throws ScriptError when it holds anything else.
    template <class T>
    const T& get() const {
        if (const auto* a = std::get_if<std::any>(&data_))
            if (const T* v = std::any_cast<T>(a)) return *v;
        throw ScriptError(std::string("参数不是所需的结构 ") + typeid(T).name());
    }

  private:
    std::variant<std::monostate, std::string, Decimal, std::any> data_;
};

}  // namespace rt::ui
