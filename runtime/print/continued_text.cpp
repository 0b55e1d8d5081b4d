/*
 * Breaks texts into lines by a fixed character metric and counts the extra sheets that a band's
 * continued texts take. continued_sheets gets the already broken items from continued_items,
 * divides each item's lines by what lines_per_frame says its frame holds, and keeps the largest
 * result.
 */
#include "runtime/print/continued_text.h"

#include <algorithm>
#include <cmath>

#include "runtime/print/band_items.h"

namespace rt::print {
namespace {

// The length of the UTF-8 sequence that starts with `lead`.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::vector<std::string> break_lines(std::string_view text, double width, double em) {
    std::vector<std::string> lines;
    std::string line;
    double used = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            used = 0;
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        // The min keeps a sequence cut off at the end of the text from running past it.
        std::size_t n = std::min(sequence_length(c), text.size() - i);
        double w = n == 1 ? em / 2 : em;
        // A character wider than the whole frame still takes a line of its own.
        if (used + w > width + 1e-6 && !line.empty()) {
            lines.push_back(std::move(line));
            line.clear();
            used = 0;
        }
        line.append(text.substr(i, n));
        used += w;
        i += n;
    }
    // A final line break adds no empty line after it, but an empty text still gives one empty
    // line.
    if (!line.empty() || lines.empty()) lines.push_back(std::move(line));
    return lines;
}

std::size_t lines_per_frame(double height, double em) {
    // A frame 100 points high at 10 points gives floor(100 / 15) = 6 lines.
    double per = std::floor(height / (em * kContinuedLineHeight) + 1e-6);
    return per < 1 ? 1 : static_cast<std::size_t>(per);
}

std::size_t continued_sheets(const dw::DataWindow& dw, const PlacedBand& band,
                             const PageGeometry& g) {
    std::size_t extra = 0;
    for (const Item& it : continued_items(dw, band, g)) {
        std::size_t per = lines_per_frame(it.frame.height, it.font.size);
        // Rounds up: 13 lines at 6 per frame take 3 sheets, so 2 extra. per is at least 1, so it
        // can divide.
        std::size_t sheets = (it.lines.size() + per - 1) / per;
        extra = std::max(extra, sheets > 0 ? sheets - 1 : 0);
    }
    return extra;
}

}  // namespace rt::print
