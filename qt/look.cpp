#include "qt/look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <cmath>

namespace qtfront {
namespace {

constexpr std::int64_t rgb_limit = 0x1000000;

QColor from_rgb(std::int64_t v) {
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

// The platform's system colours that layouts use, by number.
std::optional<QColor> system_colour(std::int64_t v) {
    QPalette p = QApplication::palette();
    switch (v) {
        case 33554432:  // window text
            return p.color(QPalette::WindowText);
        case 67108864:  // button face
            return p.color(QPalette::Button);
        case 1073741824:  // window background
            return p.color(QPalette::Base);
        case 134217728:  // application workspace
            return QColor(128, 128, 128);
        default:
            return std::nullopt;  // transparent (553648127, 536870912) and unknown ones
    }
}

}  // namespace

std::optional<QColor> fill_colour(rt::ui::Colour c) {
    if (c == rt::ui::Colour::ButtonFace) return std::nullopt;
    if (c.value >= 0 && c.value < rgb_limit) return from_rgb(c.value);
    return system_colour(c.value);
}

std::optional<QColor> ink_colour(rt::ui::Colour c) {
    if (c == rt::ui::Colour::WindowText) return std::nullopt;
    if (c.value >= 0 && c.value < rgb_limit) return from_rgb(c.value);
    return system_colour(c.value);
}

QString window_title(const std::string& title) {
    return title.empty() ? QStringLiteral(" ") : QString::fromStdString(title);
}

int title_bar_width(const QString& title) {
    // Room for a bold 12-point title, the window icon and three boxes.
    constexpr int icon_and_boxes = 120;
    QFont f = QApplication::font();
    f.setPixelSize(16);
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(title.trimmed()) + icon_and_boxes;
}

QStringList font_families(const std::string& face) {
    const QString serif = QStringLiteral("Noto Serif CJK SC");
    const QString sans = QStringLiteral("Noto Sans CJK SC");
    const QString zenhei = QStringLiteral("WenQuanYi Zen Hei");
    const QString kai = QStringLiteral("AR PL UKai CN");
    const QString f = QString::fromStdString(face).trimmed();
    // 宋体 and its relatives are Song (Ming) faces, 黑体 and the Latin sans faces are Hei
    // (gothic), 楷体 the Kai face (the Song face where it is not installed).
    if (f.startsWith("楷体") || f.startsWith("KaiTi", Qt::CaseInsensitive))
        return {kai, serif, zenhei};
    if (f == QStringLiteral("宋体") || f == QStringLiteral("新宋体") || f.startsWith("仿宋") ||
        f.compare("SimSun", Qt::CaseInsensitive) == 0 ||
        f.compare("NSimSun", Qt::CaseInsensitive) == 0 ||
        f.compare("MS Serif", Qt::CaseInsensitive) == 0 ||
        f.compare("Times New Roman", Qt::CaseInsensitive) == 0)
        return {serif, zenhei};
    return {sans, zenhei};
}

QFont to_qfont(const rt::ui::Font& font) {
    QFont q;
    q.setFamilies(font_families(font.face));
    int points = font.size != 0 ? std::abs(font.size) : 9;
    q.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    q.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    return q;
}

}  // namespace qtfront
