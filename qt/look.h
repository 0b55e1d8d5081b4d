#pragma once
// Colours and fonts of the forms platform as Qt shows them.
//
// Colours are red + 256 * green + 65536 * blue; numbers above 0xFFFFFF are the platform's
// system colours. A control's own default colour (the button face of the runtime) and the
// transparent colours draw no fill of their own, so a control shows its container's
// background unless a script or layout gives it a colour.
//
// Fonts: the faces the system names are mapped to installed faces that cover Chinese
// (fonts-noto-cjk, fonts-wqy-zenhei, fonts-arphic-ukai); sizes in points are drawn at 96 dpi
// whatever the screen's dpi, like the layout units (layout_units.h).
#include <QColor>
#include <QFont>
#include <QStringList>
#include <optional>
#include <string>

#include "runtime/ui/style.h"

namespace qtfront {

// The colour to paint, or nullopt for "no colour of its own" (default and transparent).
std::optional<QColor> fill_colour(rt::ui::Colour c);
// The colour of text or lines; nullopt for the default (the palette's text colour).
std::optional<QColor> ink_colour(rt::ui::Colour c);

// The installed families that stand for a face name, best first.
QStringList font_families(const std::string& face);
// The Qt font of a runtime font.
QFont to_qfont(const rt::ui::Font& font);

}  // namespace qtfront
