/*
 * Turns the YAML text of a definition into a filled Definition, or throws DefinitionError with the
 * source and line. One Reader does one read: it takes columns and computes first, holds their
 * geometry back until the bands are known, then places them, adds further objects and settles the
 * update lists. Names are reserved as they appear, without regard to case. Expressions are only
 * noted on the way and compiled at the end, against the finished definition. A separate function
 * gives a definition without layout objects a one-column list layout.
 */
#include "runtime/dw/definition_reader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <set>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/dw/definition_schema.h"
#include "runtime/dw/expr/expr.h"
#include "runtime/dw/expr/sort.h"

namespace rt::dw {
namespace {

// Geometry defaults of the automatic layout, in pixels.
constexpr int kGridHeader = 28, kGridDetail = 24, kGridStartX = 4, kGridGap = 2;
constexpr int kFormStartY = 8, kFormGapY = 8, kFormX = 130, kFormHeight = 22;
constexpr int kCharWidth = 7;  // one GBK byte of 9-point text

// Accepts an optional sign followed by ASCII digits. "-5" and "+5" pass; "", "-" and "1.5" do not,
// so flag and color take "1.5" for an expression. The size of the number is not checked.
bool is_integer_text(std::string_view s) {
    if (s.empty()) return false;
    std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// Geometry read from a map before it becomes an object.
struct Place {
    // Left empty when the key is absent, so that an explicit 0 is kept while a missing value gets
    // a default that depends on where the object goes.
    std::optional<int> x, y, width, height;
    std::optional<std::string> band;
    bool any() const { return x || y || width || height || band; }
};

// Holds the state of one read. read moves the finished definition out, and the collected names,
// checks and pending nodes are not cleared, so a Reader serves one text.
class Reader {
  public:
    Reader(std::string_view name, std::string_view source) : source_(source) {
        def_.name = std::string(name);
        def_.source = std::string(source);
    }

    // The order of the steps carries their dependencies: groups looks up columns, placement needs
    // the style, the default font and the bands, objects may refer to columns and computes already
    // read, and rows needs select and the column types. A failure throws, so no half-filled
    // definition is returned.
    Definition read(std::string_view text) {
        YAML::Node root;
        try {
            root = YAML::Load(std::string(text));
        } catch (const YAML::Exception& e) {
            throw DefinitionError(source_ + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
        }
        if (!root.IsMap()) fail(root, "定义必须是一个映射（键: 值）");
        keys(root, {"description", "style", "units", "color", "font", "select", "arguments",
                    "columns", "computes", "rows", "update", "sort", "filter", "bands", "groups",
                    "objects", "print"});
        // The test asks whether the key is present. A key with nothing after it yields a null
        // node, which counts as present and is then refused by str.
        if (auto n = root["style"]) def_.style = style(n);
        if (auto n = root["units"]) def_.units = units(n);
        if (auto n = root["color"]) def_.color = color(n);
        if (auto n = root["font"]) default_font_ = font(n, default_font_);
        if (auto n = root["select"]) def_.select = str(n);
        if (auto n = root["arguments"]) arguments(n);
        if (!root["columns"]) fail(root, "缺少 columns");
        columns(root["columns"]);
        if (auto n = root["computes"]) computes(n);
        if (auto n = root["bands"]) bands(n);
        if (auto n = root["groups"]) groups(n);
        // Runs after bands, because the default height of a field and its heading comes from the
        // detail and header heights, and before objects, so that objects finds the fields placed
        // here and refuses a second one for the same column.
        place_columns_and_computes();
        if (auto n = root["objects"]) objects(n);
        if (auto n = root["update"]) update(n);
        // Called even without an update key: it then clears the updatable flags and leaves the
        // update lists empty.
        resolve_update(root);
        if (auto n = root["rows"]) rows(n);
        // The comma keeps the text and its line under one if. The sort is not queued in checks_,
        // since check_expressions compiles it with a compiler of its own.
        if (auto n = root["sort"]) def_.sort = str(n), sort_line_ = n.Mark().line;
        if (auto n = root["filter"]) def_.filter = expression(n, true);
        if (auto n = root["print"]) print(n);
        finish_bands();
        // Comes last, since objects can add computes that an earlier expression already mentions.
        check_expressions();
        return std::move(def_);
    }

  private:
    [[noreturn]] void fail(const YAML::Node& at, const std::string& what) const {
        fail_at(at.Mark().line, what);
    }
    [[noreturn]] void fail_at(int line, const std::string& what) const {
        throw DefinitionError(source_ + ":" + std::to_string(line + 1) + ": " + what);
    }

    // An expression of the definition, checked once every name is known.
    std::string expression(const YAML::Node& n, bool condition) const {
        std::string text = str(n);
        // Records the text with its line and hands it back unchanged. condition selects the
        // compiler used later: true for validation rules and the filter, false for values such as
        // colours, messages and computes.
        checks_.push_back({n.Mark().line, text, condition});
        return text;
    }

    void check_expressions() const {
        // The schema comes from the finished definition, to which objects may have added computes.
        // The compiled results are dropped: this pass only proves that each text compiles, and the
        // definition keeps the text.
        expr::Schema schema = schema_of(def_);
        for (const auto& c : checks_) {
            auto compiled = c.condition ? expr::compile_condition(c.text, schema)
                                        : expr::compile(c.text, schema);
            if (!compiled)
                fail_at(c.line, "表达式“" + c.text + "”无法使用：" + compiled.error().message());
        }
        if (!def_.sort.empty()) {
            auto keys = expr::compile_sort(def_.sort, schema);
            if (!keys)
                fail_at(sort_line_,
                        "排序条件“" + def_.sort + "”无法使用：" + keys.error().message());
        }
    }

    // Rejects a node that is not a map, then a key outside the list, so a misspelt key is reported
    // rather than silently ignored. The comparison is exact: "Width" is not "width".
    void keys(const YAML::Node& map, std::initializer_list<std::string_view> allowed) const {
        if (!map.IsMap()) fail(map, "此处应为映射（键: 值）");
        for (const auto& kv : map) {
            auto key = kv.first.as<std::string>();
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                fail(kv.first, "未知的键: " + key);
        }
    }

    // Lists, maps and null nodes fail here. Numbers and booleans also arrive as their written
    // text, which integer, boolean, flag and color then interpret themselves.
    std::string str(const YAML::Node& n) const {
        if (!n.IsScalar()) fail(n, "此处应为文本");
        return n.as<std::string>();
    }

    int integer(const YAML::Node& n) const {
        std::string s = str(n);
        int v = 0;
        // from_chars must use up the whole text. "12px", "+12" and a number too large for int
        // therefore fail, while "-12" is accepted.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size()) fail(n, "此处应为整数: " + s);
        return v;
    }

    bool boolean(const YAML::Node& n) const {
        std::string s = rt::lower(str(n));
        if (s == "true" || s == "yes" || s == "1") return true;
        if (s == "false" || s == "no" || s == "0") return false;
        fail(n, "此处应为 true 或 false: " + s);
    }

    std::vector<std::string> names(const YAML::Node& n) const {
        std::vector<std::string> out;
        if (n.IsScalar()) {
            out.push_back(str(n));
        } else if (n.IsSequence()) {
            for (const auto& item : n)
                out.push_back(str(item));
        } else {
            fail(n, "此处应为名称或名称列表");
        }
        return out;
    }

    ColumnType type(const YAML::Node& n) const {
        auto t = ColumnType::parse(str(n));
        if (!t) fail(n, "未知的类型: " + str(n));
        return *t;
    }

    Definition::Style style(const YAML::Node& n) const {
        std::string s = rt::lower(str(n));
        if (s == "freeform") return Definition::Style::Freeform;
        if (s == "grid") return Definition::Style::Grid;
        if (s == "tabular") return Definition::Style::Tabular;
        fail(n, "未知的样式: " + s + "（freeform、grid、tabular）");
    }

    Units units(const YAML::Node& n) const {
        std::string s = rt::lower(str(n));
        if (s == "px") return Units::Pixels;
        if (s == "in/1000") return Units::InchThousandths;
        if (s == "cm/1000") return Units::CmThousandths;
        if (s == "layout") return Units::Layout;
        fail(n, "未知的单位: " + s + "（px、in/1000、cm/1000、layout）");
    }

    // A constant (integer, true/false) or an expression.
    Attr flag(const YAML::Node& n) const {
        // "yes" becomes "1" and "-1" stays "-1"; other text, such as "a > 0", is kept as an
        // expression and queued for checking.
        std::string s = str(n);
        std::string l = rt::lower(s);
        if (l == "true" || l == "yes") return Attr::of("1");
        if (l == "false" || l == "no") return Attr::of("0");
        if (is_integer_text(s)) return Attr::of(s);
        return Attr{"", expression(n, false)};
    }

    // "#RRGGBB" or a number (blue * 65536 + green * 256 + red), or an expression.
    Attr color(const YAML::Node& n) const {
        // In YAML an unquoted # after a space starts a comment, so the #RRGGBB form has to be
        // quoted in the definition; otherwise the node is null and str refuses it.
        std::string s = str(n);
        if (s.empty() || rt::lower(s) == "transparent") return Attr::of("");
        if (s[0] == '#') {
            unsigned rgb = 0;
            auto [p, ec] = std::from_chars(s.data() + 1, s.data() + s.size(), rgb, 16);
            if (s.size() != 7 || ec != std::errc() || p != s.data() + s.size())
                fail(n, "颜色应写作 #RRGGBB: " + s);
            // "#FF8000" splits into r 255, g 128 and b 0 and is stored as 0 * 65536 + 128 * 256 +
            // 255 = 33023, with red in the low byte.
            unsigned r = rgb >> 16, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
            return Attr::of(std::to_string(b * 65536 + g * 256 + r));
        }
        if (is_integer_text(s)) return Attr::of(s);
        return Attr{"", expression(n, false)};
    }

    // base is a copy that is changed key by key, so {bold: true} keeps the face and size of the
    // font passed in. The root font starts from Font's own defaults, an object's font from
    // default_font_.
    Font font(const YAML::Node& n, Font base) const {
        keys(n, {"face", "size", "bold", "italic", "underline"});
        if (auto v = n["face"]) base.face = str(v);
        if (auto v = n["size"]) base.size = integer(v);
        if (auto v = n["bold"]) base.bold = boolean(v);
        if (auto v = n["italic"]) base.italic = boolean(v);
        if (auto v = n["underline"]) base.underline = boolean(v);
        return base;
    }

    LayoutObject::Align align(const YAML::Node& n) const {
        std::string s = rt::lower(str(n));
        if (s == "left") return LayoutObject::Align::Left;
        if (s == "center") return LayoutObject::Align::Center;
        if (s == "right") return LayoutObject::Align::Right;
        fail(n, "未知的对齐方式: " + s + "（left、center、right）");
    }

    std::string band_name(const YAML::Node& n) const {
        std::string s = rt::lower(str(n));
        if (s == "header" || s == "detail" || s == "summary" || s == "footer") return s;
        for (std::string_view prefix : {"header.", "trailer."}) {
            if (s.rfind(prefix, 0) == 0) {
                std::string level = s.substr(prefix.size());
                // Group levels count from 1: "header.2" is accepted, "header.0" and "trailer.x"
                // are not.
                if (is_integer_text(level) && std::stoi(level) >= 1) return s;
            }
        }
        fail(n, "未知的带区: " + s);
    }

    Place place(const YAML::Node& n) const {
        Place p;
        if (auto v = n["x"]) p.x = integer(v);
        if (auto v = n["y"]) p.y = integer(v);
        if (auto v = n["width"]) p.width = integer(v);
        if (auto v = n["height"]) p.height = integer(v);
        if (auto v = n["band"]) p.band = band_name(v);
        return p;
    }

    // The look of an object: font, colours, alignment, border, visibility.
    void look(const YAML::Node& n, LayoutObject& o) const {
        // Set first, so an object without a font key still gets the definition's font. The other
        // attributes keep LayoutObject's defaults when their keys are absent.
        o.font = default_font_;
        if (auto v = n["font"]) o.font = font(v, default_font_);
        if (auto v = n["visible"]) o.visible = flag(v);
        if (auto v = n["color"]) o.color = color(v);
        if (auto v = n["background"]) o.background = color(v);
        if (auto v = n["align"]) o.align = align(v);
        if (auto v = n["border"]) o.border = integer(v);
        if (auto v = n["continue"]) o.continued = boolean(v);
    }

    void arguments(const YAML::Node& n) {
        if (!n.IsSequence()) fail(n, "arguments 应为列表");
        for (const auto& a : n) {
            keys(a, {"name", "type", "list"});
            ArgumentDef arg;
            if (!a["name"]) fail(a, "参数缺少 name");
            arg.name = str(a["name"]);
            // A missing type counts as "string", and "string" is handed to ColumnType::parse as
            // "long varchar". Columns have no such alias: type passes their text on as written.
            std::string t = a["type"] ? rt::lower(str(a["type"])) : "string";
            if (t == "string") t = "long varchar";
            auto ct = ColumnType::parse(t);
            if (!ct) fail(a["type"], "未知的参数类型: " + t);
            arg.type = *ct;
            if (auto l = a["list"]) arg.list = boolean(l);
            def_.arguments.push_back(std::move(arg));
        }
    }

    EditStyle edit(const YAML::Node& n) const {
        EditStyle e;
        YAML::Node map = n;
        std::string s;
        if (n.IsScalar()) {
            s = rt::lower(str(n));
        } else {
            keys(n,
                 {"style",      "limit",   "password", "display_only", "case",      "auto_hscroll",
                  "vscroll",    "on",      "off",      "text",         "text_left", "codes",
                  "allow_edit", "columns", "child",    "display",      "data",      "width_percent",
                  "lines",      "mask",    "spin",     "show_arrow"});
            s = n["style"] ? rt::lower(str(n["style"])) : "edit";
        }
        if (s == "edit")
            e.kind = EditStyle::Kind::Edit;
        else if (s == "multiline")
            e.kind = EditStyle::Kind::MultiLine;
        else if (s == "checkbox")
            e.kind = EditStyle::Kind::CheckBox;
        else if (s == "dropdownlist")
            e.kind = EditStyle::Kind::DropDownList;
        else if (s == "dddw")
            e.kind = EditStyle::Kind::DropDownDW;
        else if (s == "radio")
            e.kind = EditStyle::Kind::RadioButtons;
        else if (s == "editmask")
            e.kind = EditStyle::Kind::EditMask;
        else
            fail(n, "未知的编辑风格: " + s);
        // Set before the options are read, so vscroll: false in the map can still turn it off.
        if (e.kind == EditStyle::Kind::MultiLine) e.vscroll = true;
        if (!n.IsMap()) return e;
        if (auto v = n["limit"]) e.limit = integer(v);
        if (auto v = n["password"]) e.password = boolean(v);
        if (auto v = n["display_only"]) e.display_only = boolean(v);
        if (auto v = n["case"]) {
            std::string c = rt::lower(str(v));
            if (c == "any")
                e.letter_case = EditStyle::Case::Any;
            else if (c == "upper")
                e.letter_case = EditStyle::Case::Upper;
            else if (c == "lower")
                e.letter_case = EditStyle::Case::Lower;
            else
                fail(v, "未知的大小写: " + c);
        }
        if (auto v = n["auto_hscroll"]) e.auto_hscroll = boolean(v);
        if (auto v = n["vscroll"]) e.vscroll = boolean(v);
        if (auto v = n["on"]) e.on_value = str(v);
        if (auto v = n["off"]) e.off_value = str(v);
        if (auto v = n["text"]) e.text = str(v);
        if (auto v = n["text_left"]) e.text_left = boolean(v);
        if (auto v = n["codes"]) {
            if (!v.IsSequence()) fail(v, "codes 应为 [显示值, 数据值] 的列表");
            for (const auto& item : v) {
                if (!item.IsSequence() || item.size() != 2)
                    fail(item, "代码表的每一项应为 [显示值, 数据值]");
                e.codes.push_back({str(item[0]), str(item[1])});
            }
        }
        if (auto v = n["allow_edit"]) e.allow_edit = boolean(v);
        if (auto v = n["columns"]) e.columns = std::max(1, integer(v));
        if (auto v = n["child"]) e.child = str(v);
        if (auto v = n["display"]) e.display_column = str(v);
        if (auto v = n["data"]) e.data_column = str(v);
        if (auto v = n["width_percent"]) e.width_percent = integer(v);
        if (auto v = n["lines"]) e.lines = integer(v);
        if (auto v = n["show_arrow"]) e.show_arrow = boolean(v);
        if (auto v = n["mask"]) e.mask = str(v);
        if (auto v = n["spin"]) e.spin = boolean(v);
        bool coded =
            e.kind == EditStyle::Kind::DropDownList || e.kind == EditStyle::Kind::RadioButtons;
        // In the map form, options that a style cannot work without are demanded after the keys
        // have been read, whatever their order in the text.
        if (coded && e.codes.empty()) fail(n, "下拉列表和单选按钮需要 codes");
        if (e.kind == EditStyle::Kind::DropDownDW &&
            (e.child.empty() || e.display_column.empty() || e.data_column.empty()))
            fail(n, "下拉数据窗口需要 child、display 和 data");
        if (e.kind == EditStyle::Kind::EditMask && e.mask.empty()) fail(n, "编辑掩码需要 mask");
        return e;
    }

    // Reserves the name as well as checking it. Columns, computes, headings and other objects
    // share one set, so a column "Qty" rules out a compute "qty", and its heading rules out a text
    // object "qty_t".
    void check_new_name(const YAML::Node& at, const std::string& name) {
        if (name.empty()) fail(at, "名称不能为空");
        if (!taken_.insert(rt::lower(name)).second) fail(at, "名称重复: " + name);
    }

    void columns(const YAML::Node& n) {
        if (!n.IsSequence()) fail(n, "columns 应为列表");
        for (const auto& c : n) {
            keys(c, {"name",          "type",       "dbname",     "computed",
                     "key",           "update",     "tag",        "initial",
                     "empty_is_null", "edit",       "validation", "message",
                     "message_expr",  "format",     "tab",        "protect",
                     "heading",       "band",       "x",          "y",
                     "width",         "height",     "font",       "visible",
                     "color",         "background", "align",      "border",
                     "continue"});
            ColumnDef col;
            if (!c["name"]) fail(c, "列缺少 name");
            col.name = str(c["name"]);
            check_new_name(c["name"], col.name);
            if (!c["type"]) fail(c, "列 " + col.name + " 缺少 type");
            col.type = type(c["type"]);
            col.dbname = c["dbname"] ? str(c["dbname"]) : col.name;
            if (auto v = c["computed"]) col.computed = boolean(v);
            if (auto v = c["key"]) col.key = boolean(v);
            if (auto v = c["tag"]) col.tag = str(v);
            if (auto v = c["initial"]) col.initial = str(v);
            if (auto v = c["empty_is_null"]) col.empty_is_null = boolean(v);
            if (auto v = c["edit"]) col.edit = edit(v);
            if (auto v = c["validation"]) col.validation = expression(v, true);
            // A plain message goes through quote because validation_message holds an expression.
            // message_expr is read after it and wins when both are given.
            if (auto v = c["message"]) col.validation_message = quote(str(v));
            if (auto v = c["message_expr"]) col.validation_message = expression(v, false);
            if (auto v = c["format"]) col.format = str(v);
            if (auto v = c["tab"]) col.tab = integer(v);
            if (auto v = c["protect"]) col.protect = flag(v);
            // A plain edit with no limit, or with limit 0, is held to the column's own width: a
            // Char column of width 20 gets limit 20. Other edit styles and column types keep the
            // limit as read.
            if (col.edit.kind == EditStyle::Kind::Edit && col.edit.limit == 0 &&
                col.type.kind == ColumnType::Kind::Char)
                col.edit.limit = col.type.width;
            // Pushed for each column so the list stays parallel to def_.columns; resolve_update
            // indexes both with the same i. A missing update key means not excluded.
            excluded_.push_back(c["update"] && !boolean(c["update"]));
            def_.columns.push_back(std::move(col));
            // The node is kept for place_columns_and_computes, which needs the bands. Copying a
            // YAML::Node shares the underlying data and does not duplicate it.
            pending_.push_back({c, false});
        }
        if (def_.columns.empty()) fail(n, "至少需要一列");
    }

    void computes(const YAML::Node& n) {
        if (!n.IsSequence()) fail(n, "computes 应为列表");
        for (const auto& c : n) {
            keys(c, {"name", "expression", "type", "format", "band", "x", "y", "width", "height",
                     "font", "visible", "color", "background", "align", "border", "continue"});
            ComputeDef comp;
            if (!c["name"] || !c["expression"]) fail(c, "计算域需要 name 和 expression");
            comp.name = str(c["name"]);
            check_new_name(c["name"], comp.name);
            comp.expression = expression(c["expression"], false);
            if (auto v = c["type"]) comp.type = type(v);
            if (auto v = c["format"]) comp.format = str(v);
            def_.computes.push_back(std::move(comp));
            pending_.push_back({c, true});
        }
    }

    Band band(const YAML::Node& n) const {
        keys(n, {"height", "color"});
        Band b;
        if (auto v = n["height"]) b.height = integer(v);
        if (auto v = n["color"]) b.color = color(v);
        return b;
    }

    void bands(const YAML::Node& n) {
        keys(n, {"header", "detail", "summary", "footer"});
        // The given flags stop finish_bands and the grid defaults from changing the height later.
        // summary and footer need no flag, as their heights are not adjusted.
        if (auto v = n["header"]) def_.header = band(v), header_given_ = true;
        if (auto v = n["detail"]) def_.detail = band(v), detail_given_ = true;
        if (auto v = n["summary"]) def_.summary = band(v);
        if (auto v = n["footer"]) def_.footer = band(v);
    }

    void groups(const YAML::Node& n) {
        if (!n.IsSequence()) fail(n, "groups 应为列表");
        for (const auto& g : n) {
            keys(g, {"by", "header", "trailer", "new_page", "reset_page"});
            Group group;
            if (!g["by"]) fail(g, "分组需要 by");
            group.by = names(g["by"]);
            for (const auto& col : group.by)
                if (def_.column_index(col) < 0) fail(g["by"], "分组列不存在: " + col);
            if (auto v = g["header"]) group.header = band(v);
            if (auto v = g["trailer"]) group.trailer = band(v);
            if (auto v = g["new_page"]) group.new_page = boolean(v);
            if (auto v = g["reset_page"]) group.reset_page_count = boolean(v);
            def_.groups.push_back(std::move(group));
        }
    }

    bool tabular() const { return def_.style != Definition::Style::Freeform; }

    // Display objects of columns and computes that carry geometry, with their headings.
    void place_columns_and_computes() {
        int detail_h = detail_given_ ? def_.detail.height : kGridDetail;
        int running_x = kGridStartX, running_y = kFormStartY;
        std::size_t column = 0, compute = 0;
        bool any_heading = false;
        for (auto& [node, is_compute] : pending_) {
            // Each counter moves only for its own kind, so it finds the entry this node produced.
            // After the step, column - 1 is the index of the current column.
            const std::string& name =
                is_compute ? def_.computes[compute++].name : def_.columns[column++].name;
            Place p = place(node);
            if (!p.any()) {
                // Without geometry no field is drawn, so these keys would have no effect; they are
                // reported instead of dropped.
                for (const char* look_key :
                     {"font", "visible", "color", "background", "align", "border"})
                    if (node[look_key])
                        fail(node[look_key], name + " 没有位置（x、y、width、height、band），" +
                                                 look_key + " 无从使用");
                if (node["heading"] && !is_compute) heading(node["heading"], name, nullptr);
                continue;
            }
            LayoutObject o;
            o.kind = is_compute ? LayoutObject::Kind::Compute : LayoutObject::Kind::Column;
            o.name = name;
            o.text = name;
            o.band = p.band.value_or("detail");
            look(node, o);
            // Numbers align right unless the map says otherwise; look has already put a given
            // alignment in o.
            if (!is_compute && def_.columns[column - 1].type.is_number())
                o.align = node["align"] ? o.align : LayoutObject::Align::Right;
            if (tabular() && o.band == "detail") {
                // Fields in the detail band run from left to right: the first starts at x 4, and
                // with the default width of 100 the next starts at 4 + 100 + 2 = 106. With the
                // default band height they are 24 - 4 = 20 high.
                o.width = p.width.value_or(100);
                o.x = p.x.value_or(running_x);
                o.height = p.height.value_or(detail_h - 4);
                o.y = p.y.value_or(2);
                running_x = std::max(running_x, o.x + o.width + kGridGap);
            } else {
                // On a form, or in another band of a grid, fields stack downwards: the first is at
                // y 8 and 22 high, so the next starts at 8 + 22 + 8 = 38.
                o.width = p.width.value_or(200);
                o.height = p.height.value_or(kFormHeight);
                o.x = p.x.value_or(kFormX);
                o.y = p.y.value_or(running_y);
                running_y = std::max(running_y, o.y + o.height + kFormGapY);
            }
            def_.objects.push_back(o);
            if (node["heading"] && !is_compute) {
                heading(node["heading"], name, &def_.objects.back());
                any_heading = true;
            }
        }
        // The header gets its default height of 28 only when a placed column has a heading;
        // without one its height is left to finish_bands.
        if (tabular() && !header_given_ && any_heading) def_.header.height = kGridHeader;
        if (tabular() && !detail_given_) def_.detail.height = kGridDetail;
    }

    // The heading text object <column>_t: placed over the column in the header band of a grid
    // or tabular object, left of the field on a form, or where the map puts it.
    void heading(const YAML::Node& n, const std::string& column, const LayoutObject* field) {
        LayoutObject t;
        t.kind = LayoutObject::Kind::Text;
        t.name = column + "_t";
        check_new_name(n, t.name);
        Place p;
        if (n.IsScalar()) {
            t.text = str(n);
            t.font = default_font_;
        } else {
            keys(n, {"text", "band", "x", "y", "width", "height", "font", "visible", "color",
                     "background", "align", "border"});
            if (!n["text"]) fail(n, "标题需要 text");
            t.text = str(n["text"]);
            p = place(n);
            look(n, t);
        }
        // Text of length 6 needs 6 * 7 = 42 pixels; length 3 gives 21 and is raised to 24.
        int text_w = std::max(24, static_cast<int>(gbk::length(t.text)) * kCharWidth);
        if (field && tabular() && field->band == "detail") {
            t.band = p.band.value_or("header");
            t.x = p.x.value_or(field->x);
            t.width = p.width.value_or(field->width);
            t.y = p.y.value_or(2);
            // With the default header of 28 the text is 24 high and starts at y 2, which leaves
            // two pixels free above and below.
            t.height = p.height.value_or((header_given_ ? def_.header.height : kGridHeader) - 4);
            if (!n.IsMap() || !n["align"]) t.align = LayoutObject::Align::Center;
        } else if (field) {
            t.band = p.band.value_or(field->band);
            t.width = p.width.value_or(text_w);
            // The heading ends 4 pixels before the field: a field at x 130 and a heading 42 wide
            // give x 84. A field too far left gives 0 instead of a negative x.
            t.x = p.x.value_or(std::max(0, field->x - t.width - 4));
            t.y = p.y.value_or(field->y);
            t.height = p.height.value_or(field->height);
            if (!n.IsMap() || !n["align"]) t.align = LayoutObject::Align::Right;
        } else {
            // A heading of a column that is not shown: kept for its text (saved headings).
            t.band = p.band.value_or(tabular() ? "header" : "detail");
            t.x = p.x.value_or(0), t.y = p.y.value_or(0);
            t.width = p.width.value_or(text_w), t.height = p.height.value_or(kFormHeight);
            t.visible = Attr::of("0");
        }
        // field may point into def_.objects, and this call can reallocate that vector, so field
        // must not be read after it.
        def_.objects.push_back(std::move(t));
    }

    void objects(const YAML::Node& n) {
        if (!n.IsSequence()) fail(n, "objects 应为列表");
        int serial = 0;
        for (const auto& item : n) {
            ++serial;
            keys(item, {"kind",       "name",      "band",       "x",         "y",
                        "width",      "height",    "text",       "column",    "compute",
                        "expression", "picture",   "report",     "arguments", "font",
                        "visible",    "color",     "background", "align",     "border",
                        "line_width", "multiline", "type",       "format",    "continue"});
            if (!item["kind"]) fail(item, "对象缺少 kind");
            std::string kind = rt::lower(str(item["kind"]));
            LayoutObject o;
            if (kind == "text")
                o.kind = LayoutObject::Kind::Text;
            else if (kind == "column")
                o.kind = LayoutObject::Kind::Column;
            else if (kind == "compute")
                o.kind = LayoutObject::Kind::Compute;
            else if (kind == "line")
                o.kind = LayoutObject::Kind::Line;
            else if (kind == "rectangle")
                o.kind = LayoutObject::Kind::Rectangle;
            else if (kind == "ellipse")
                o.kind = LayoutObject::Kind::Ellipse;
            else if (kind == "picture")
                o.kind = LayoutObject::Kind::Picture;
            else if (kind == "report")
                o.kind = LayoutObject::Kind::Report;
            else
                fail(item["kind"], "未知的对象种类: " + kind);
            Place p = place(item);
            // Unlike fields placed from the columns list, these objects get no computed position:
            // missing coordinates and sizes are 0.
            o.band = p.band.value_or("detail");
            o.x = p.x.value_or(0), o.y = p.y.value_or(0);
            o.width = p.width.value_or(0), o.height = p.height.value_or(0);
            look(item, o);
            if (auto v = item["line_width"]) o.line_width = integer(v);
            if (auto v = item["multiline"]) o.multiline = boolean(v);
            if (o.kind == LayoutObject::Kind::Column) {
                if (!item["column"]) fail(item, "列对象需要 column");
                o.text = str(item["column"]);
                // Accepts a name or "#n". The text is then replaced by the column's own spelling,
                // which also becomes the object's name.
                int c = def_.column_ref(o.text);
                if (c < 0) fail(item["column"], "列不存在: " + o.text);
                o.text = def_.columns[static_cast<std::size_t>(c)].name;
                // check_new_name cannot be used here, as the name is already taken by the column
                // itself. A field placed from the columns list counts too, so a column is
                // displayed at most once.
                if (def_.object_index(o.text) >= 0) fail(item, "列 " + o.text + " 已有显示对象");
                o.name = o.text;
            } else if (o.kind == LayoutObject::Kind::Compute) {
                if (item["compute"]) {
                    o.text = str(item["compute"]);
                    if (def_.compute_index(o.text) < 0) fail(item, "计算域不存在: " + o.text);
                    // With a name of its own, the same compute can be shown several times. Without
                    // one the object takes the compute's name, and a second such object fails.
                    o.name = item["name"] ? str(item["name"]) : o.text;
                    if (item["name"]) check_new_name(item["name"], o.name);
                    if (def_.object_index(o.name) >= 0) fail(item, "对象名称重复: " + o.name);
                } else {
                    // A compute object with its own expression is a computed field too.
                    if (!item["name"] || !item["expression"])
                        fail(item, "计算对象需要 name 和 expression（或 compute）");
                    ComputeDef comp;
                    comp.name = str(item["name"]);
                    check_new_name(item["name"], comp.name);
                    comp.expression = expression(item["expression"], false);
                    if (auto v = item["type"]) comp.type = type(v);
                    if (auto v = item["format"]) comp.format = str(v);
                    // pending_ has already been worked off, so this compute is not placed
                    // automatically; the object being built here shows it.
                    def_.computes.push_back(comp);
                    o.name = o.text = comp.name;
                }
            } else {
                // serial counts named items too, so a generated name follows the position in the
                // list: an unnamed line as the third item becomes "line_3".
                o.name = item["name"] ? str(item["name"]) : kind + "_" + std::to_string(serial);
                check_new_name(item["name"] ? item["name"] : item, o.name);
                if (auto v = item["text"]) o.text = str(v);
                if (auto v = item["picture"]) o.picture = str(v);
                if (o.kind == LayoutObject::Kind::Report) {
                    if (!item["report"]) fail(item, "嵌套报表需要 report");
                    o.report = str(item["report"]);
                    if (auto v = item["arguments"]) {
                        o.report_arguments = names(v);
                        for (const auto& a : o.report_arguments)
                            if (def_.column_index(a) < 0) fail(v, "报表参数列不存在: " + a);
                    }
                }
            }
            def_.objects.push_back(std::move(o));
        }
    }

    int column_or_fail(const YAML::Node& at, const std::string& name) const {
        int c = def_.column_index(name);
        if (c < 0) fail(at, "列不存在: " + name);
        return c;
    }

    void update(const YAML::Node& n) {
        keys(n, {"table", "key", "columns"});
        if (!n["table"]) fail(n, "update 需要 table");
        def_.update.table = str(n["table"]);
        if (auto k = n["key"]) {
            // Adds to the key flags set in columns and does not clear them, so both ways of
            // marking a key combine.
            for (const auto& name : names(k))
                def_.columns[static_cast<std::size_t>(column_or_fail(k, name))].key = true;
        }
        if (auto c = n["columns"]) {
            explicit_columns_ = true;
            // "all" means the same as leaving columns out: resolve_update then picks the columns
            // that are neither computed nor marked update: false.
            if (c.IsScalar() && rt::lower(str(c)) == "all") {
                explicit_columns_ = false;
            } else {
                // A list replaces that choice: only the columns named here become updatable, and
                // excluded_ is not consulted.
                for (const auto& name : names(c)) {
                    int i = column_or_fail(c, name);
                    if (def_.columns[static_cast<std::size_t>(i)].computed)
                        fail(c, "计算列不能更新: " + name);
                    def_.columns[static_cast<std::size_t>(i)].updatable = true;
                }
            }
        }
    }

    void resolve_update(const YAML::Node& root) {
        auto& cols = def_.columns;
        // Walks the columns by index, so both lists in def_.update come out in column order,
        // whatever order the text used.
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (def_.update.table.empty()) {
                cols[i].updatable = false;
                continue;
            }
            if (!explicit_columns_) cols[i].updatable = !cols[i].computed && !excluded_[i];
            if (cols[i].updatable) def_.update.columns.push_back(static_cast<int>(i));
            if (cols[i].key) {
                if (cols[i].computed) fail(root["update"], "计算列不能作键: " + cols[i].name);
                def_.update.key.push_back(static_cast<int>(i));
            }
        }
        // A table without key columns is refused, since the rows to be written back could not be
        // identified.
        if (!def_.update.table.empty() && def_.update.key.empty())
            fail(root["update"], "更新表 " + def_.update.table + " 需要键列");
    }

    void rows(const YAML::Node& n) {
        if (!def_.external()) fail(n, "只有外部数据源（无 select）的定义才能带 rows");
        if (!n.IsSequence()) fail(n, "rows 应为列表");
        for (const auto& r : n) {
            if (!r.IsSequence() || r.size() > def_.columns.size())
                fail(r, "每一行应为不多于列数的值列表");
            std::vector<Value> row;
            // Runs over the columns rather than the values, so each stored row has one value per
            // column: with three columns, [1, 2] is stored as 1, 2 and null.
            for (std::size_t i = 0; i < def_.columns.size(); ++i) {
                const ColumnType& t = def_.columns[i].type;
                if (i >= r.size() || r[i].IsNull()) {
                    row.push_back(Value::null(t.value_type()));
                    continue;
                }
                // The text is parsed for the column's type and then conformed to it. A failed
                // parse or a true result from conform rejects the value.
                auto v = parse_typed(t, str(r[i]));
                Value conformed;
                if (!v || conform(t, *v, conformed))
                    fail(r[i], "值不符合列 " + def_.columns[i].name + " 的类型: " + str(r[i]));
                row.push_back(conformed);
            }
            def_.rows.push_back(std::move(row));
        }
    }

    void print(const YAML::Node& n) {
        // filename, page_range, page_range_include and printer are not accepted as keys, so a
        // definition that has been read carries their defaults.
        keys(n, {"paper", "orientation", "margins", "zoom", "preview", "preview_zoom", "copies",
                 "collate", "document"});
        auto& p = def_.print;
        if (auto v = n["paper"]) p.paper = str(v);
        if (auto v = n["orientation"]) {
            std::string o = rt::lower(str(v));
            if (o == "default")
                p.orientation = 0;
            else if (o == "landscape")
                p.orientation = 1;
            else if (o == "portrait")
                p.orientation = 2;
            else
                fail(v, "未知的方向: " + o + "（default、landscape、portrait）");
        }
        if (auto v = n["margins"]) {
            keys(v, {"left", "right", "top", "bottom"});
            if (auto m = v["left"]) p.margin_left = integer(m);
            if (auto m = v["right"]) p.margin_right = integer(m);
            if (auto m = v["top"]) p.margin_top = integer(m);
            if (auto m = v["bottom"]) p.margin_bottom = integer(m);
        }
        if (auto v = n["zoom"]) p.zoom = integer(v);
        if (auto v = n["preview"]) p.preview = boolean(v);
        if (auto v = n["preview_zoom"]) p.preview_zoom = integer(v);
        if (auto v = n["copies"]) p.copies = integer(v);
        if (auto v = n["collate"]) p.collate = boolean(v);
        if (auto v = n["document"]) p.document_name = str(v);
    }

    // Band heights not given: enough for the band's objects.
    void finish_bands() {
        // Only raises a height, keeping 4 pixels below the lowest object. In a default grid the
        // field at y 2 with height 20 gives 2 + 20 + 4 = 26, which replaces 24; its heading gives
        // 2 + 24 + 4 = 30 in place of 28.
        auto fit = [&](Band& b, const std::string& name) {
            for (const auto& o : def_.objects)
                if (o.band == name) b.height = std::max(b.height, o.y + o.height + 4);
        };
        if (!header_given_) fit(def_.header, "header");
        if (!detail_given_) fit(def_.detail, "detail");
    }

    // One expression waiting to be compiled. line is 0-based, and condition picks
    // compile_condition over compile.
    struct Check {
        int line;
        std::string text;
        bool condition;
    };

    std::string source_;
    Definition def_;
    // mutable because const methods such as flag and color add to it through expression.
    mutable std::vector<Check> checks_;
    int sort_line_ = 0;
    Font default_font_;
    std::set<std::string> taken_;  // lower-case names of columns, computes and objects
    std::vector<std::pair<YAML::Node, bool>> pending_;  // column or compute entries, in order
    std::vector<bool> excluded_;                        // per column: update: false
    bool explicit_columns_ = false;
    bool header_given_ = false, detail_given_ = false;
};

}  // namespace

Definition read_definition(std::string_view yaml, std::string_view name, std::string_view source) {
    return Reader(name, source).read(yaml);
}

// Gives a definition without layout objects a single column field, so that it can be shown as a
// list. False means list was left untouched: it already has objects, or display names no column.
bool lay_out_list(Definition& list, std::string_view display) {
    if (!list.objects.empty()) return false;
    int c = list.column_index(display);
    if (c < 0) return false;
    const ColumnDef& col = list.columns[static_cast<std::size_t>(c)];
    LayoutObject o;
    o.kind = LayoutObject::Kind::Column;
    o.name = o.text = col.name;
    // The line of a 9-point font at 96 dpi is 12 pixels high; a third more keeps its
    // descenders, and a pixel either side parts the rows.
    int text_px = (o.font.size * 96 + 71) / 72;
    // With the default size 9, text_px is (864 + 71) / 72 = 12, where the 71 rounds fractions up.
    // line is then 12 + 4 + 4 = 20, and the field is 18 high from y 1.
    int line = text_px + text_px / 3 + 4;
    int bytes = col.type.kind == ColumnType::Kind::Char ? col.type.width : 40;
    o.x = kGridStartX;
    o.y = 1;
    // The width stays between 10 and 100 characters, that is 70 to 700 pixels: a Char column of
    // width 20 gives 140, and other types give 40 * 7 = 280.
    o.width = std::clamp(bytes, 10, 100) * kCharWidth;
    o.height = line - 2;
    list.style = Definition::Style::Grid;
    // The sizes above are in pixels, so units read from the definition's text must be overridden.
    list.units = Units::Pixels;
    list.header.height = 0;
    list.detail.height = line;
    list.objects.push_back(std::move(o));
    return true;
}

}  // namespace rt::dw
