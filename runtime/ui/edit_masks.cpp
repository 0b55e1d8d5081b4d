/*
 * Checks typed text against edit masks. For a text mask it walks mask and text side by side and
 * builds the masked result, adding or dropping literals as it goes; for a number mask it only
 * counts digits on each side of the point and answers yes or no. Text is cut into whole characters
 * first, so a multi-byte character fills one place.
 */
#include "runtime/ui/edit_masks.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "runtime/base/gbk.h"

namespace rt::ui {
namespace {

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> characters(std::string_view s) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < s.size();) {
        // At least one byte per step, so the loop ends even if the reported size is 0.
        std::size_t n = std::max<std::size_t>(1, gbk::char_at(s, i).utf8_size);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

bool is_digit(std::string_view c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '9';
}

bool is_alnum(std::string_view c) {
    // The cast matters: isalnum is undefined for negative char values.
    return c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0]));
}

bool is_place(char m) {
    switch (m) {
        case '#':
        case 'a':
        case 'x':
        case 'X':
        case '!':
        case '^':
        case 'y':
        case 'm':
        case 'd':
        case 'h':
        case 's':
        case 'f':
            return true;
        default:
            return false;
    }
}

// The character as place `m` keeps it, or nullopt when the place does not take it.
std::optional<std::string> at_place(char m, std::string_view c) {
    switch (m) {
        case 'a':
            if (!is_alnum(c)) return std::nullopt;
            return std::string(c);
        case 'x':
        case 'X':
            return std::string(c);
        case '!':
        case '^': {
            std::string out(c);
            // Case changes only for single-byte characters; a longer one is kept as it is.
            if (out.size() == 1) {
                auto u = static_cast<unsigned char>(out[0]);
                out[0] = static_cast<char>(m == '!' ? std::toupper(u) : std::tolower(u));
            }
            return out;
        }
        default:  // '#' and the date and time letters
            if (!is_digit(c)) return std::nullopt;
            return std::string(c);
    }
}

}  // namespace

// Each round uses up a mask place, a typed character or both. With "####-##-##", "20240131"
// becomes "2024-01-31": at the fifth place the '-' is put in and the typed '0' waits for the next
// place. "2024" stays "2024", as the loop ends with the text.
std::optional<std::string> fit_text_mask(std::string_view mask, std::string_view text) {
    auto typed = characters(text);
    std::string out;
    std::size_t place = 0;
    for (std::size_t i = 0; i < typed.size();) {
        if (place >= mask.size()) return std::nullopt;
        char m = mask[place];
        std::string_view c = typed[i];
        if (!is_place(m)) {
            out += m;  // the literal, typed or put in
            ++place;
            if (c.size() == 1 && c[0] == m) ++i;
            continue;
        }
        if (auto kept = at_place(m, c)) {
            out += *kept;
            ++place;
            ++i;
            continue;
        }
        // A literal of the mask typed where a place is: left out.
        bool literal = c.size() == 1 && !is_place(c[0]) && mask.find(c[0]) != std::string::npos;
        if (!literal) return std::nullopt;
        ++i;
    }
    return out;
}

bool fits_number_mask(std::string_view mask, std::string_view text) {
    auto point = mask.find('.');
    // Without a point find gives npos, and substr then takes the whole mask.
    std::string_view whole = mask.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : mask.substr(point + 1);
    auto places = [](std::string_view part) {
        return std::count_if(part.begin(), part.end(), [](char c) { return c == '#' || c == '0'; });
    };
    bool separators = whole.find(',') != std::string_view::npos;
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    long before = 0, after = 0;
    bool seen_point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++(seen_point ? after : before);
        } else if (c == '.' && !seen_point && !fraction.empty()) {
            // A second point, or one where the mask has no fraction, falls through to the refusal
            // below.
            seen_point = true;
        } else if (!(c == ',' && separators && !seen_point)) {
            return false;
        }
    }
    // "#,##0.00" has four places before the point and two after, so "1,234.5" fits and "12345"
    // does not. No digits at all also fits, which lets "" and "-" pass while typing.
    return before <= places(whole) && after <= places(fraction);
}

}  // namespace rt::ui
