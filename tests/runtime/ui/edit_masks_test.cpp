// Edit masks: typed text fitted to a text mask (literals put in or left out, case of the
// place, what no place takes), and numbers checked against a number mask.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "runtime/ui/edit_masks.h"

namespace {

using rt::ui::fit_text_mask;
using rt::ui::fits_number_mask;

TEST(EditMasks, TextIsFittedToItsMask) {
    struct Case {
        const char* mask;
        const char* typed;
        std::optional<std::string> fitted;
    } cases[] = {
        {"####-##-##", "20240131", "2024-01-31"},     // literals put in
        {"####-##-##", "2024-01-31", "2024-01-31"},   // or typed
        {"####-##-##", "2024", "2024"},               // no trailing literal
        {"####-##-##", "202-01-31", "2020-13-1"},     // a deleted place flows up again
        {"####-##-##", "2024-01-311", std::nullopt},  // longer than the mask
        {"####-##-##", "2024a", std::nullopt},        // a letter where a digit goes
        {"yyyy.mm", "200405", "2004.05"},
        {"!!-xx", "ab中文", "AB-中文"},
        {"^a", "Q1", "q1"},
        {"aa", "a-", std::nullopt},  // '-' is no literal of this mask
        {"####", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.typed);
        EXPECT_EQ(fit_text_mask(c.mask, c.typed), c.fitted);
    }
}

TEST(EditMasks, NumbersFitTheirPlaces) {
    struct Case {
        const char* mask;
        const char* text;
        bool fits;
    } cases[] = {
        {"#####", "12345", true},  {"#####", "123456", false}, {"#####", "12.5", false},
        {"#####", "-42", true},    {"##0.00", "12.", true},    {"##0.00", "123.45", true},
        {"##0.00", "1234", false}, {"##0.00", "1.234", false}, {"#,##0.00", "1,234.5", true},
        {"####", "1,234", false},  {"####", "", true},         {"####", "12a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " : " + c.text);
        EXPECT_EQ(fits_number_mask(c.mask, c.text), c.fits);
    }
}

}  // namespace
