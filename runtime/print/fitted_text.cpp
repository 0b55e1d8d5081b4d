#include "runtime/print/fitted_text.h"

#include <algorithm>
#include <cmath>

#include "runtime/print/continued_text.h"

namespace rt::print {
namespace {

constexpr double kSlack = 1e-6;

// Whether `lines` of a font `em` points high fit a frame `height` points high.
bool fits(std::size_t lines, double em, double height) {
    double needed = lines == 1 ? em : static_cast<double>(lines) * em * kTightLineHeight;
    return needed <= height + kSlack;
}

}  // namespace

void fit_text(Item& it, double zoom) {
    if (it.kind != Item::Kind::Text || it.text.empty()) return;
    const double width = it.frame.width - 2 * kTextSide;
    const double height = it.frame.height;
    double em = it.font.size;
    std::vector<std::string> lines = break_lines(it.text, width, em);
    if (!it.wrap && lines.size() == 1 && fits(1, em, height)) return;  // it stands as it is

    const double floor = std::min(em, kFloorPoints * zoom);
    while (!fits(lines.size(), em, height) && em - kFontStep >= floor - kSlack) {
        em -= kFontStep;
        lines = break_lines(it.text, width, em);
    }
    if (!fits(lines.size(), em, height)) {
        // Even the smallest font leaves lines over: the frame shows those that fit.
        auto room = static_cast<std::size_t>(std::floor(height / (em * kTightLineHeight) + kSlack));
        lines.resize(std::clamp<std::size_t>(room, 1, lines.size()));
    }
    const double n = static_cast<double>(lines.size());
    it.font.size = em;
    it.line_height = std::clamp(height / n, em * kTightLineHeight, em * kContinuedLineHeight);
    it.lines = std::move(lines);
    it.text.clear();
    for (std::size_t i = 0; i < it.lines.size(); ++i)
        it.text += (i ? "\n" : "") + it.lines[i];
}

}  // namespace rt::print
