#pragma once
// One field of a delimited text file: a Value written as text and text read back as a Value of
// its column's type. Shared by the exchange format and the text save-as writers.
//
// Written forms: null -> "" (every type); text as it is; long as digits ("-12"); decimal as plain
// digits with '.' at the column's scale ("0.10", "7"); date "yyyy-mm-dd"; datetime
// "yyyy-mm-dd hh:mm:ss".
// Read forms: "" -> null (every type, so an empty text reads back as null); long an optional
// sign and digits; decimal any plain decimal with at most the column's scale ("12.5", "12.50"
// and "12.500" at scale 2, not "12.505"), within its precision; date "yyyy-mm-dd", "yyyy/mm/dd"
// or "yyyy.mm.dd" with or without a time part (which a date column drops); datetime the same
// date forms with an optional time ("hh:mm[:ss[.ffffff]]"). Blanks around a number or date are
// ignored; text keeps every byte.
#include <string>
#include <string_view>

#include "runtime/base/value.h"
#include "runtime/dw/exchange/column.h"

namespace rt::dw::exchange {

// Why a value or a field does not suit its column; the caller adds where.
class FieldError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The UTF-8 text of a value in a column: empty for null. Throws FieldError when the value's type
// does not suit the column (a text in a decimal column, a long with decimals) or when a decimal
// has more (non-zero) decimals than the column's scale, which writing would lose, or more
// digits than its precision, which reading would refuse.
std::string render(const Value& v, const Column& c);

// The Value of a field's UTF-8 text in a column. Throws FieldError when it is not of the
// column's type or does not fit it (too wide, too many decimals or digits).
Value parse(std::string utf8, const Column& c);

// Why a text of `gbk_bytes` bytes does not fit its column, or "" when it does.
std::string width_refusal(std::size_t gbk_bytes, const Column& c);

}  // namespace rt::dw::exchange
