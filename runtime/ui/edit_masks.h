#pragma once
// Edit masks as the forms platform writes them, shared by the edit-mask control and the
// edit-mask style of DataWindow columns.
//
// A text mask has one place per character: '#' a digit, 'a' a letter or digit, 'x' any
// character, '!' any character in upper case, '^' any in lower case, and the date and time
// letters y m d h s f a digit; every other character is a literal that stands where it is
// ("####-##-##", "yyyy.mm", "(###)").
//
// A number mask ("#####", "##0.00", "#,##0.00") takes a number with at most as many digits
// before and after the point as it has places ('#' or '0') there, an optional leading minus
// sign, and thousands separators where the mask has them.
#include <optional>
#include <string>
#include <string_view>

namespace rt::ui {

// Fits typed text to a text mask: its characters fill the places from the left; where the
// mask has a literal and the next typed character is not that literal, the literal is put
// in; a typed literal character that its place does not take is left out (so text from
// which a place was deleted flows up again); letters take the case of a '!' or '^' place.
// nullopt when a character fits no place or the text is longer than the mask. A mask
// literal after the last typed character is not added.
std::optional<std::string> fit_text_mask(std::string_view mask, std::string_view text);

// Whether text (possibly still being typed: "", "-", "12.") fits a number mask.
bool fits_number_mask(std::string_view mask, std::string_view text);

}  // namespace rt::ui
