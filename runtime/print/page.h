#pragma once
// The page model: a printed report as pages of positioned draw items, pure data that a front
// end paints (on paper, into a PDF, in a print preview) and tests read without a toolkit.
// Every length is in points from the top-left corner of the paper (units.h); texts are
// resolved (display formats, code tables, expressions evaluated for their row and page);
// colours are the platform's colour numbers, which the front end maps as it does on screen.
#include <optional>
#include <string>
#include <vector>

#include "runtime/dw/definition.h"
#include "runtime/print/units.h"
#include "runtime/ui/style.h"

namespace rt::print {

struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    friend bool operator==(const Box&, const Box&) = default;
};

struct Font {
    std::string face = "宋体";
    double size = 9;  // points, the report's zoom applied
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct Item {
    enum class Kind {
        Fill,          // a band's background over `frame`
        Text,          // `text` in `frame`: one line centred upright, or `lines`
        Line,          // from (frame.x, frame.y) to (frame.right(), frame.bottom())
        Rectangle,     // the outline of `frame`
        Ellipse,       // the ellipse in `frame`
        Picture,       // the picture `picture` scaled into `frame`
        CheckBox,      // a box, ticked when `ticked`, with `text` beside it
        RadioButtons,  // `options` in `columns` columns, filled column by column; `selected`
    };
    Kind kind = Kind::Text;
    std::string object;  // the layout object shown; "" for band backgrounds and grid lines
    long row = 0;        // the row whose values it shows; 0 for none
    Box frame;
    Box clip;  // what of the page it may paint: its band's part on this page

    std::string text;
    Font font;
    dw::LayoutObject::Align align = dw::LayoutObject::Align::Left;
    bool wrap = false;  // a multi-line text: its lines stand from the frame's top
    // The lines the page model broke a text into (fitted_text.h, continued_text.h), drawn as
    // given one every `line_height` points, from the frame's top when `wrap`, else centred
    // upright; `text` joins them by "\n". None: `text` stands as one line.
    std::vector<std::string> lines;
    double line_height = 0;

    std::optional<ui::Colour> ink;   // text and line colour; none: black
    std::optional<ui::Colour> fill;  // background; none: nothing drawn
    int border = 0;                  // as LayoutObject::border
    double line_width = 0;           // points; 0: the thinnest line the device draws

    std::string picture;
    bool ticked = false;
    bool text_left = false;  // check box: the text at the left of the box
    std::vector<std::string> options;
    int selected = -1;
    int columns = 1;
};

struct Page {
    // page() and pageCount() on it: the count restarts where a group resets the page count.
    long number = 1;
    long count = 1;
    // The rows shown on it (0, 0 when none); header and footer show the first one's values.
    long first_row = 0;
    long last_row = 0;
    std::vector<Item> items;  // in painting order
};

struct Paper {
    std::string name = "A4";
    Size upright;  // the paper standing (portrait)
    bool landscape = false;

    Size size() const { return landscape ? Size{upright.height, upright.width} : upright; }
};

// A laid-out report: all its pages, in order.
struct Document {
    std::string name;  // the document's name in the printer's queue
    Paper paper;
    Box content;  // the paper inside the margins
    std::vector<Page> pages;
};

}  // namespace rt::print
