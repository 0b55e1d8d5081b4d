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
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "runtime/ui/style.h"

namespace qtfront {

// The colour to paint, or nullopt for "no colour of its own" (default and transparent).
std::optional<QColor> fill_colour(rt::ui::Colour c);
// The colour of text or lines; nullopt for the default (the palette's text colour).
std::optional<QColor> ink_colour(rt::ui::Colour c);

// The title a window or message box gives the desktop. An empty title shows as an empty
// title bar: the platform would put the program's name in its place.
QString window_title(const std::string& title);
// The width a dialog needs for the desktop to show `title` whole in its title bar: the desktop
// draws titles in a face of its own, often larger and bold, beside its icon and boxes.
int title_bar_width(const QString& title);

// The installed families that stand for a face name, best first.
QStringList font_families(const std::string& face);
// The Qt font of a runtime font.
QFont to_qfont(const rt::ui::Font& font);

}  // namespace qtfront
