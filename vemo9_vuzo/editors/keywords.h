#pragma once
// The keywords of a record: the stored text `item_14` (at most 200 GBK bytes, the keywords
// joined by ";") and the five keyword fields ztc1 to ztc5 of the overview forms.
#include <array>
#include <cstdint>

#include "runtime/base/value.h"

namespace vemo9_vuzo {

using KeywordFields = std::array<rt::Value, 5>;

// The width of `item_14` in GBK bytes.
inline constexpr std::int64_t keywords_width = 200;

// The stored text of five fields: the first field as it stands (also blank or null); then each
// further field that has a value and is not blank is appended after ";" when the text so far
// is not blank, and otherwise takes its place. Values keep their own blanks. Null when the
// result has no value.
rt::Value join_keywords(const KeywordFields& fields);

// The five fields of a stored text: the first four take the texts before each of the first
// four ";" (possibly empty); the fifth takes all the text after the fourth ";", one ";" at its
// very end dropped, so that keywords after the fifth stay in it and are stored again. A field
// for which nothing is left is null, as are all five for a null or empty text.
KeywordFields split_keywords(const rt::Value& stored);

}  // namespace vemo9_vuzo
