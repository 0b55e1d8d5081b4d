#pragma once
// Texts kept inside their frames. Every text a printed page shows -- a static text, a column,
// a computed field -- stays inside the frame its layout gives it, so that nothing is cut at
// the frame's edge and nothing runs past the sheet. A text that does not fit on one line at
// its font, and every multi-line text, is broken into lines by the GBK metric of
// continued_text.h. Lines that do not fit the frame's height 1.5 em apart come closer, down to
// 1.15 em; where that is not enough the font shrinks a quarter point at a time, down to
// 6 points (the report's zoom applied), to the largest size at which the lines fit. A text
// that does not fit even then shows the lines that fit. A single line stands centred upright
// in its frame, the lines of a multi-line text from the frame's top. Continued texts are
// not fitted: their lines run on to further sheets (continued_text.h).
#include "runtime/print/page.h"

namespace rt::print {

inline constexpr double kTightLineHeight = 1.15;  // in ems
inline constexpr double kFloorPoints = 6;         // at zoom 1
inline constexpr double kFontStep = 0.25;         // points
// The painter keeps this much free at each side of a text (points).
inline constexpr double kTextSide = 1.5;

// Fits the text item `it` (text, frame, font and wrap set) into its frame: sets its lines,
// line height and font size where the text does not stand as one line. `zoom`: the report's
// (1 = 100 %).
void fit_text(Item& it, double zoom);

}  // namespace rt::print
