#pragma once
// A DataWindow object: what it reads (a select with retrieval arguments, or external columns),
// its columns and computed fields, how it writes back (update table, key, updatable columns),
// its sort and filter, and its layout (presentation style, bands, objects, print settings).
// Definitions are data files (dataobjects/FORMAT.md); the reader fills this model with every
// default resolved, so the engine and the front end see explicit values only.
#include <optional>
#include <string>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/dw/column_type.h"

namespace rt::dw {

// A layout attribute: a constant, or an expression evaluated per row (visible, protect,
// colours). Modify replaces an expression by a constant for the life of the loaded object.
struct Attr {
    std::string constant;    // used when expression is empty
    std::string expression;  // the expression text, or empty

    static Attr of(std::string c) { return Attr{std::move(c), {}}; }
    bool is_expression() const { return !expression.empty(); }
};

struct CodeItem {  // one entry of a code table: shown text and stored value
    std::string display;
    std::string data;
};

struct EditStyle {
    enum class Kind { Edit, MultiLine, CheckBox, DropDownList, DropDownDW, RadioButtons, EditMask };
    Kind kind = Kind::Edit;

    // Edit, multi-line, edit mask: typing limit in GBK bytes (0: none beyond the column's
    // width), password mask, display only (shown, never typed into), letter case.
    int limit = 0;
    bool password = false;
    bool display_only = false;
    enum class Case { Any, Upper, Lower } letter_case = Case::Any;
    bool auto_hscroll = true;
    bool vscroll = false;  // multi-line

    // Check box: stored values when ticked and unticked; text beside the box.
    std::string on_value = "1";
    std::string off_value = "0";
    std::string text;
    bool text_left = false;

    // Drop-down list and radio buttons: the code table; radio buttons in `columns` columns,
    // filled column by column; a drop-down list that accepts typed text.
    std::vector<CodeItem> codes;
    bool allow_edit = false;
    int columns = 1;

    // Drop-down DataWindow: the child object, its display and data columns, list width in
    // percent of the column's width, visible lines.
    std::string child;
    std::string display_column;
    std::string data_column;
    int width_percent = 100;
    int lines = 0;
    // Drop-down list and drop-down DataWindow: the arrow is drawn in every row, not only in
    // the cell being edited, and a press on it opens the list.
    bool show_arrow = false;

    // Edit mask ("####-##-##"), with a spin control.
    std::string mask;
    bool spin = false;
};

struct ColumnDef {
    std::string name;
    std::string dbname;  // the table column it reads and writes (the name by default)
    ColumnType type;
    bool computed = false;       // a computed select column: writable in the buffer, never written
    bool key = false;            // part of the update key
    bool updatable = false;      // written by Update
    bool empty_is_null = false;  // an emptied text edit stores null instead of ""
    std::string tag;
    std::string initial;  // initial value of new rows, as text ("" = null)
    EditStyle edit;
    std::string validation;          // rule expression ("" = none)
    std::string validation_message;  // message expression ("" = the runtime's default)
    std::string format;              // display format ("" = the default rendering)
    int tab = 0;                     // tab order, 0 = not reachable by the user
    Attr protect = Attr::of("0");    // 1 blocks the user; scripts still write
};

// A computed field: an expression evaluated per row, readable by GetItem under its name.
struct ComputeDef {
    std::string name;
    std::string expression;
    std::optional<ColumnType> type;  // when absent, the expression's own
    std::string format;
};

struct ArgumentDef {
    std::string name;
    ColumnType type;
    bool list = false;  // a list of values, expanded to one placeholder each
};

struct UpdateDef {
    std::string table;         // "" = the object is read only
    std::vector<int> key;      // column indices
    std::vector<int> columns;  // updatable column indices, in column order
};

struct Font {
    std::string face = "宋体";
    int size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The units of a definition's positions, sizes, band heights and margins: pixels at 96 dpi,
// thousandths of an inch or of a centimetre, or the forms platform's layout units, which
// differ per axis (rt::ui::units_across_per_pixels, units_down_per_pixels).
enum class Units { Pixels, InchThousandths, CmThousandths, Layout };

struct Band {
    int height = 0;
    Attr color = Attr::of("");  // background; "" = the object's colour
};

struct Group {
    std::vector<std::string> by;  // column names
    Band header;
    Band trailer;
    bool new_page = false;
    bool reset_page_count = false;
};

struct LayoutObject {
    enum class Kind { Text, Column, Compute, Line, Rectangle, Ellipse, Picture, Report };
    Kind kind = Kind::Text;
    std::string name;
    // "header", "detail", "summary", "footer", "header.1", "trailer.1" (group 1).
    std::string band = "detail";
    int x = 0, y = 0, width = 0, height = 0;  // layout units; a line runs (x,y)-(x+width,y+height)
    std::string text;     // text: the text shown; column/compute: the column or compute name
    std::string picture;  // picture: the file or resource name
    std::string report;   // nested report: the child object
    std::vector<std::string> report_arguments;  // nested report: parent columns, in order
    Font font;
    Attr visible = Attr::of("1");
    Attr color = Attr::of("0");      // text or line colour
    Attr background = Attr::of("");  // "" = transparent
    enum class Align { Left, Center, Right } align = Align::Left;
    int border = 0;  // 0 none, 1 shadow, 2 box, 3 resize, 4 underline, 5 3D lowered, 6 3D raised
    int line_width = 1;
    bool multiline = false;  // text objects that wrap
    // A column or compute whose text the printed page breaks into lines itself and continues
    // on further sheets in the same frame when it does not fit (runtime/print/continued_text.h).
    bool continued = false;
};

struct PrintSettings {
    std::string paper = "A4";  // A4, A3, B5, Letter, ...
    int orientation = 0;       // 0 the printer's default, 1 landscape, 2 portrait
    int margin_left = 0, margin_right = 0, margin_top = 0, margin_bottom = 0;  // layout units
    int zoom = 100;                                                            // percent
    bool preview = false;
    int preview_zoom = 100;
    int copies = 1;
    bool collate = true;
    std::string filename;
    std::string page_range;
    int page_range_include = 0;  // 0 all, 1 even, 2 odd
    std::string document_name;
    std::string printer;

    friend bool operator==(const PrintSettings&, const PrintSettings&) = default;
};

struct Definition {
    enum class Style { Freeform, Grid, Tabular, Label, Crosstab };

    std::string name;
    std::string source;  // where it was read from, for messages
    Style style = Style::Freeform;
    Units units = Units::Pixels;
    Attr color = Attr::of("16777215");  // background of the object (white)

    std::string select;  // SQLite dialect with :name arguments; "" = external columns
    std::vector<ArgumentDef> arguments;
    std::vector<ColumnDef> columns;  // in select order: #1, #2, ...
    std::vector<ComputeDef> computes;
    std::vector<std::vector<Value>> rows;  // rows of an external object, shown when it is set
    UpdateDef update;
    std::string sort;    // "col A, col2 D"
    std::string filter;  // expression

    Band header, detail, summary, footer;
    std::vector<Group> groups;
    std::vector<LayoutObject> objects;
    PrintSettings print;

    bool external() const { return select.empty(); }
    int column_index(std::string_view name) const;  // 0-based, -1 when absent (case-insensitive)
    int compute_index(std::string_view name) const;
    int object_index(std::string_view name) const;
    // A column by name or as "#n"; -1 when there is none.
    int column_ref(std::string_view ref) const;
    // The text of the column's heading object (<name>_t), else the column's name.
    std::string heading(int column) const;
};

}  // namespace rt::dw
