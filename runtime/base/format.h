#pragma once
// Display formats: `string(value, format)` of the scripts and the display formats of DataWindow
// columns. A format is parsed once into a DisplayFormat, which renders any number of values.
//
// Number masks: an optional literal prefix, a body of '0' and '#' digits with ',' and at most
// one '.', an optional literal suffix ("0000", "#,##0.00", "0.00", "0000年").
//   - '0' in the whole part: a digit always shown (zero padding to that many digits); '#': a
//     digit shown only when significant, so "#.##" renders 0.5 as ".5". More digits than the
//     mask has are all shown, never cut.
//   - ',' anywhere in the whole part groups the whole digits by three.
//   - After '.': '0' decimals are always shown, '#' decimals only when not a trailing zero. The
//     value is rounded half away from zero to the mask's decimals (0.125 -> "0.13").
//   - A negative value gets '-' before its first digit; a value that rounds to zero is shown
//     without sign.
//   - The literal prefix and suffix may hold any characters except ASCII letters, digits and
//     "%;\"\\[]" (percent, sections, quoting and colours are not supported).
// Date masks: tokens yyyy, yy, mm, m, dd, d (either letter case) with any literal text between
// them that holds no ASCII letter ("yyyy-mm-dd", "yyyymmdd", "yyyy年mm月dd日"). m and d are
// unpadded; yy is the last two digits of the year.
// Any other format (empty, "[general]", "mmm", "hh:mm", "0%") renders like the default.
//
// What each kind of value does:
//   - null renders as "" under every format (a null cell shows empty);
//   - Long and Decimal take a number mask; Date and DateTime (its date) take a date mask;
//   - a text takes a number mask when it is a number (rt::isnumber) and a date mask when it is
//     a date or datetime (DateTime::parse); otherwise it is shown as it is;
//   - every other combination, and every value under an unknown format, renders as the
//     default, Value::to_text().
#include <string>
#include <string_view>
#include <vector>

#include "runtime/base/value.h"

namespace rt {

class DisplayFormat {
  public:
    DisplayFormat() = default;  // the default rendering
    static DisplayFormat parse(std::string_view format);

    std::string render(const Value& v) const;

    bool is_number() const { return kind_ == Kind::Number; }
    bool is_date() const { return kind_ == Kind::Date; }

  private:
    enum class Kind { Default, Number, Date };
    enum class Part { Literal, Year4, Year2, Month2, Month, Day2, Day };
    struct DatePart {
        Part part;
        std::string literal;
    };

    std::string render_number(const Value& v) const;
    std::string render_date(const Date& d) const;

    Kind kind_ = Kind::Default;
    // Number masks.
    std::string prefix_, suffix_;
    int whole_zeros_ = 0;  // digits always shown before the point
    bool grouped_ = false;
    int decimals_ = 0;           // digits after the point, rounded to
    int required_decimals_ = 0;  // of which always shown
    // Date masks.
    std::vector<DatePart> parts_;
};

// The default rendering (Value::to_text): null -> "", Decimal keeps its scale.
std::string string(const Value& v);
// `v` under `format` (parsed on every call; keep a DisplayFormat where one format renders many
// values).
std::string string(const Value& v, std::string_view format);

}  // namespace rt
