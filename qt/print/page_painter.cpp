/*
 * Draws the items of a page one after another, turning their positions and sizes from points into
 * device units with a single scale factor. Each item is drawn between a save and a restore of the
 * painter: clip first, then background, content by kind, and the border last. The ink colour is
 * worked out at the start of an item and shared by the helpers that draw its text, pens and dots.
 * Check boxes, radio buttons and multi-line texts all put their words through the same single-line
 * routine, which clips and narrows them.
 */
#include "qt/print/page_painter.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "qt/look.h"
#include "runtime/print/fitted_text.h"

namespace qtfront::print {
namespace {

using rt::print::Item;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// The installed families a face prints in, best first: the Ming (Song), Kai and Hei faces of
// AR PL and WenQuanYi, then the screen's own (look.h). With the Noto CJK faces of the screen,
// Qt's PDF writer names the radical for a glyph that an ideograph shares with it (一 comes
// out of the PDF as ⼀, 页 as ⻚), so that searching and copying the PDF's text would fail;
// these faces keep the two apart.
QStringList print_families(const std::string& face) {
    // The first family is chosen by the face's own name for Kai, else by whether the screen's
    // first choice is a Serif face; whatever is neither prints in Hei. The screen's list stays
    // behind it as the fallback.
    QStringList families = font_families(face);
    const QString f = QString::fromStdString(face).trimmed();
    QString first =
        f.startsWith(QStringLiteral("楷体")) || f.compare("KaiTi", Qt::CaseInsensitive) == 0
            ? QStringLiteral("AR PL UKai CN")
        : families.value(0).contains(QStringLiteral("Serif")) ? QStringLiteral("AR PL UMing CN")
                                                              : QStringLiteral("WenQuanYi Zen Hei");
    // Removed before it is put in front, so the family stands in the list once.
    families.removeAll(first);
    families.prepend(first);
    return families;
}

// Holds the painter and pictures by reference and must not outlive them. ink_ belongs to the item
// being painted, so the helpers are to be called from within paint().
class ItemPainter {
  public:
    ItemPainter(QPainter& p, double scale, Pictures& pictures)
        : p_(p), k_(scale), pictures_(pictures) {}

    void paint(const Item& it) {
        p_.save();
        // Intersecting keeps any clip the caller has already set on the painter in force.
        p_.setClipRect(rect(it.clip), Qt::IntersectClip);
        QRectF r = rect(it.frame);
        // An item without an ink, or whose ink yields no colour, is drawn in black.
        ink_ = it.ink ? fill_colour(*it.ink).value_or(Qt::black) : QColor(Qt::black);
        // The background of a Fill item is its whole content and is drawn in the switch below;
        // painting it here too would lay a translucent colour on twice.
        if (it.kind != Item::Kind::Fill && it.fill)
            if (auto fill = fill_colour(*it.fill)) p_.fillRect(r, *fill);
        switch (it.kind) {
            case Item::Kind::Fill:
                if (auto fill = it.fill ? fill_colour(*it.fill) : std::nullopt)
                    p_.fillRect(r, *fill);
                break;
            case Item::Kind::Text:
                p_.setFont(font(it.font));
                if (it.lines.empty())
                    text(r, qs(it.text), alignment(it));
                else
                    lines(r, it);
                break;
            case Item::Kind::Line:
                p_.setPen(pen(it.line_width));
                p_.drawLine(QPointF(it.frame.x * k_, it.frame.y * k_),
                            QPointF(it.frame.right() * k_, it.frame.bottom() * k_));
                break;
            case Item::Kind::Rectangle:
            case Item::Kind::Ellipse: {
                QPen pn = pen(it.line_width);
                p_.setPen(pn);
                p_.setBrush(Qt::NoBrush);
                // A pen straddles the outline it follows, so the shape is drawn in by half the
                // pen's width and the stroke's outer edge meets the frame. With a 2 point line at
                // scale 10 the pen is 20 units wide and the inset is 10 on each side.
                double half = pn.widthF() / 2;
                QRectF inner = r.adjusted(half, half, -half, -half);
                if (it.kind == Item::Kind::Ellipse)
                    p_.drawEllipse(inner);
                else
                    p_.drawRect(inner);
                break;
            }
            case Item::Kind::Picture: {
                QPixmap pm = pictures_.pixmap(it.picture);
                // The picture is stretched to the frame without regard to its proportions. A null
                // one leaves the frame empty, though its border is still drawn.
                if (!pm.isNull()) p_.drawPixmap(r, pm, QRectF(pm.rect()));
                break;
            }
            case Item::Kind::CheckBox:
                p_.setFont(font(it.font));
                check_box(r, it);
                break;
            case Item::Kind::RadioButtons:
                p_.setFont(font(it.font));
                radio_buttons(r, it);
                break;
        }
        if (it.kind != Item::Kind::Line && it.kind != Item::Kind::Fill) border(r, it.border);
        p_.restore();
    }

  private:
    QRectF rect(const rt::print::Box& b) const {
        return QRectF(b.x * k_, b.y * k_, b.width * k_, b.height * k_);
    }

    // Lines never thinner than a quarter point, so that every device shows them.
    QPen pen(double points, QColor colour = {}) const {
        QPen pn(colour.isValid() ? colour : ink_);
        // At scale 10 a width of 0 or 0.1 points becomes 2.5 units, and a width of 1 point becomes
        // 10.
        pn.setWidthF(std::max(points, 0.25) * k_);
        return pn;
    }

    QFont font(const rt::print::Font& f) const {
        QFont q;
        q.setFamilies(print_families(f.face));
        // The size is given in device pixels because the scale already includes the device's
        // resolution. A size of 9 at 600 dots per inch (scale 8.33) gives 75. Qt does not accept a
        // pixel size of zero, hence the lower bound of 1.
        q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * k_))));
        q.setBold(f.bold);
        q.setItalic(f.italic);
        q.setUnderline(f.underline);
        return q;
    }

    static Qt::Alignment alignment(const Item& it) {
        using Align = rt::dw::LayoutObject::Align;
        Qt::Alignment h = it.align == Align::Right    ? Qt::AlignRight
                          : it.align == Align::Center ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
        return h | Qt::AlignVCenter;
    }

    // One line of text inside its frame, with a little room at the sides (as on the screen).
    // The page model measures by the GBK metric; where this device's glyphs come out wider
    // (the Latin letters and digits of a Hei face), the line is narrowed to its frame.
    void text(QRectF r, const QString& s, Qt::Alignment align) {
        // The clip and the squeeze below hold for this line alone; the restore at the end undoes
        // both.
        p_.save();
        p_.setClipRect(r, Qt::IntersectClip);
        p_.setPen(ink_);
        double side = rt::print::kTextSide * k_;
        QRectF inner = r.adjusted(side, 0, -side, 0);
        // Measured against the painter's own device, as the advance of the same font can differ
        // between screen and paper.
        double needed = QFontMetricsF(p_.font(), p_.device()).horizontalAdvance(s);
        if (needed > inner.width() && inner.width() > 0) {
            // The origin moves to the inner left edge and x alone is scaled, so the height of the
            // letters stays. A text needing 120 units in a width of 100 gets a factor of 0.83 and
            // a rectangle 120 wide, which covers exactly 100 on the page.
            double squeeze = inner.width() / needed;
            p_.translate(inner.left(), 0);
            p_.scale(squeeze, 1);
            inner = QRectF(0, inner.top(), needed, inner.height());
        }
        p_.drawText(inner, static_cast<int>(align) | Qt::TextSingleLine, s);
        p_.restore();
    }

    // The page model's lines as given, from the frame's top or centred in it.
    void lines(QRectF r, const Item& it) {
        Qt::Alignment h = alignment(it) & Qt::AlignHorizontal_Mask;
        double step = it.line_height * k_;
        // Wrapped lines start at the top. Others are centred as a block: two lines with a step of
        // 10 in a frame 40 high start 10 below its top. If the block is higher than the frame the
        // offset turns negative, and it runs over equally above and below.
        double top = it.wrap
                         ? r.top()
                         : r.top() + (r.height() - step * static_cast<double>(it.lines.size())) / 2;
        for (std::size_t i = 0; i < it.lines.size(); ++i) {
            QRectF line(r.left(), top + static_cast<double>(i) * step, r.width(), step);
            text(line, qs(it.lines[i]), h | Qt::AlignVCenter);
        }
    }

    void check_box(QRectF r, const Item& it) {
        // The box is at most 9.75 points wide and leaves 1.5 points of the height free: in a frame
        // 8 points high it is 6.5. Under 3 points neither box nor label is drawn.
        double side = std::min({9.75 * k_, r.height() - 1.5 * k_, r.width()});
        if (side < 3 * k_) return;
        QString label = qs(it.text);
        double y = r.top() + (r.height() - side) / 2;
        // Without a label the box is centred; otherwise it stands at the right edge when the text
        // is on the left, and at the left edge when it is not.
        double x = label.isEmpty() ? r.left() + (r.width() - side) / 2
                   : it.text_left  ? r.right() - side - 0.75 * k_
                                   : r.left() + 1.5 * k_;
        QRectF box(x, y, side, side);
        p_.setPen(pen(0.75));
        p_.setBrush(Qt::NoBrush);
        p_.drawRect(box);
        if (it.ticked) {
            QPainterPath tick;
            tick.moveTo(box.left() + side * 0.2, box.top() + side * 0.5);
            tick.lineTo(box.left() + side * 0.42, box.top() + side * 0.75);
            tick.lineTo(box.left() + side * 0.8, box.top() + side * 0.25);
            // The tick's pen grows with the box: a full 9.75 point box gets about 1.4 points, and
            // one below 7.7 points stays at 1.1.
            p_.setPen(pen(std::max(1.1, side / k_ / 7.0)));
            p_.drawPath(tick);
        }
        if (label.isEmpty()) return;
        QRectF t = it.text_left ? QRectF(r.left(), r.top(), x - r.left() - 1.5 * k_, r.height())
                                : QRectF(box.right() + 3 * k_, r.top(),
                                         r.right() - box.right() - 3 * k_, r.height());
        text(t, label, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The options in `columns` columns, filled column by column, as the screen lays them out.
    void radio_buttons(QRectF r, const Item& it) {
        int n = static_cast<int>(it.options.size());
        if (n == 0) return;
        // Zero or negative column counts become 1, and no more columns are made than there are
        // options. The early return above guarantees the valid range that clamp needs.
        int columns = std::clamp(it.columns, 1, n);
        // Rounded up: 5 options in 2 columns give 3 per column, so option 4 (counted from 0) lands
        // in column 4 / 3 = 1, row 4 % 3 = 1.
        int per_column = (n + columns - 1) / columns;
        double w = r.width() / columns, h = r.height() / per_column;
        for (int i = 0; i < n; ++i) {
            QRectF cell(r.left() + (i / per_column) * w, r.top() + (i % per_column) * h, w, h);
            double side = std::min({9 * k_, cell.height() - 1.5 * k_, cell.width()});
            if (side < 3 * k_) continue;
            QRectF dot(cell.left() + 1.5 * k_, cell.top() + (cell.height() - side) / 2, side, side);
            p_.setPen(pen(0.75));
            // Reset for every option, since the dot of a selected one leaves the brush filled.
            p_.setBrush(Qt::NoBrush);
            p_.drawEllipse(dot);
            // The selection counts from 0; a value outside the options leaves all rings empty.
            if (i == it.selected) {
                p_.setBrush(ink_);
                p_.drawEllipse(dot.adjusted(side * 0.3, side * 0.3, -side * 0.3, -side * 0.3));
            }
            QRectF t(dot.right() + 3 * k_, cell.top(), cell.right() - dot.right() - 3 * k_,
                     cell.height());
            text(t, qs(it.options[static_cast<std::size_t>(i)]), Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    // The borders of the platform: 1 shadow box, 2 box, 3 resize, 4 underline, 5 lowered and
    // 6 raised (drawn on paper as a box in two greys).
    void border(QRectF r, int kind) {
        if (kind <= 0 || kind > 6) return;
        p_.setBrush(Qt::NoBrush);
        double w = 0.75 * k_;
        QRectF in = r.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        switch (kind) {
            case 1:
                p_.setPen(pen(0.75));
                p_.drawRect(in);
                // The shadow lies outside the frame, so it shows as far as the item's clip
                // reaches. Both strips are shifted by 1.5 points and overlap at the lower right:
                // for a frame of 100 by 20 points the lower one runs from 1.5 to 101.5.
                p_.fillRect(QRectF(r.left() + 1.5 * k_, r.bottom(), r.width(), 1.5 * k_),
                            Qt::darkGray);
                p_.fillRect(QRectF(r.right(), r.top() + 1.5 * k_, 1.5 * k_, r.height()),
                            Qt::darkGray);
                break;
            case 2:
            case 3:
                p_.setPen(pen(0.75));
                p_.drawRect(in);
                break;
            case 4:
                p_.setPen(pen(0.75));
                p_.drawLine(in.bottomLeft(), in.bottomRight());
                break;
            default: {
                QColor dark(128, 128, 128), light(224, 224, 224);
                // Lowered has its dark edges at the top and left; swapping the two greys makes it
                // raised.
                if (kind == 6) std::swap(dark, light);
                p_.setPen(pen(0.75, dark));
                p_.drawLine(in.topLeft(), in.topRight());
                p_.drawLine(in.topLeft(), in.bottomLeft());
                p_.setPen(pen(0.75, light));
                p_.drawLine(in.bottomLeft(), in.bottomRight());
                p_.drawLine(in.topRight(), in.bottomRight());
                break;
            }
        }
    }

    QPainter& p_;
    double k_;
    Pictures& pictures_;
    QColor ink_;
};

}  // namespace

void paint_page(QPainter& painter, const rt::print::Page& page, double scale, Pictures& pictures) {
    ItemPainter items(painter, scale, pictures);
    // Painted in list order, so a later item covers an earlier one where they overlap.
    for (const Item& it : page.items)
        items.paint(it);
}

}  // namespace qtfront::print
