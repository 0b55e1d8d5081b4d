// Describe answers, the Modify forms and their typed setters, and items as shown.
#include <charconv>
#include <functional>

#include "runtime/base/format.h"
#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"

namespace rt::dw {
namespace {

// Turns property paths into text answers and applies textual change statements to a DataWindow's
// definition. describe() cuts its request into paths and hands each to describe_one(), which tries
// the DataWindow's own properties, then those of a column, a compute and last a layout object.
// modify() reads and checks its statements before it writes; the typed setters change one property
// each and answer 1 or -1. These changes call changing() before they touch def_, while
// print_settings() hands out the settings directly. display_text() and the check box methods turn
// stored values into what the user sees, by the column's edit style.
const char* kind_name(LayoutObject::Kind k) {
    switch (k) {
        case LayoutObject::Kind::Text:
            return "text";
        case LayoutObject::Kind::Column:
            return "column";
        case LayoutObject::Kind::Compute:
            return "compute";
        case LayoutObject::Kind::Line:
            return "line";
        case LayoutObject::Kind::Rectangle:
            return "rectangle";
        case LayoutObject::Kind::Ellipse:
            return "ellipse";
        case LayoutObject::Kind::Picture:
            return "bitmap";
        case LayoutObject::Kind::Report:
            return "report";
    }
    return "!";
}

// MultiLine answers "edit" just as Edit does, so edit.style cannot tell the two apart. The "!"
// covers a value outside the enum.
const char* edit_name(EditStyle::Kind k) {
    switch (k) {
        case EditStyle::Kind::Edit:
            return "edit";
        case EditStyle::Kind::MultiLine:
            return "edit";
        case EditStyle::Kind::CheckBox:
            return "checkbox";
        case EditStyle::Kind::DropDownList:
            return "ddlb";
        case EditStyle::Kind::DropDownDW:
            return "dddw";
        case EditStyle::Kind::RadioButtons:
            return "radiobuttons";
        case EditStyle::Kind::EditMask:
            return "editmask";
    }
    return "!";
}

std::string yes_no(bool b) {
    return b ? "yes" : "no";
}

// A constant attribute answers its text alone; one with an expression answers constant, tab,
// expression. An empty constant then reads as 1: if(a>0,1,0) alone gives "1", a tab and
// if(a>0,1,0).
std::string attr_text(const Attr& a) {
    if (!a.is_expression()) return a.constant;
    return (a.constant.empty() ? "1" : a.constant) + "\t" + a.expression;
}

// An empty setting answers "?", which keeps it apart from the "!" of an unknown property.
std::string or_question(const std::string& s) {
    return s.empty() ? "?" : s;
}

// The whole text has to be a number: for "12px" from_chars stops at the p, short of the end, and
// the result is nullopt. "-5" is taken; blanks, a leading plus and overflow are refused.
std::optional<int> parse_int(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<bool> parse_yes_no(std::string_view s) {
    std::string l = rt::lower(s);
    if (l == "yes" || l == "1" || l == "true") return true;
    if (l == "no" || l == "0" || l == "false") return false;
    return std::nullopt;
}

}  // namespace

// Answers are joined by line feeds in the order asked. With a.x at 10 and no object b, "a.x  b.y"
// gives 10, a line feed and "!". A blank request gives an empty string.
std::string DataWindow::describe(std::string_view paths) const {
    std::string out;
    bool first = true;
    std::size_t i = 0;
    while (i < paths.size()) {
        while (i < paths.size() && (paths[i] == ' ' || paths[i] == '\t'))
            ++i;
        if (i == paths.size()) break;
        std::size_t start = i;
        while (i < paths.size() && paths[i] != ' ' && paths[i] != '\t')
            ++i;
        if (!first) out += "\n";
        first = false;
        out += describe_one(paths.substr(start, i - start));
    }
    return out;
}

std::string DataWindow::describe_one(std::string_view path) const {
    if (!def_) return "!";
    std::string p = rt::lower(path);
    const Definition& d = *def_;
    const PrintSettings& pr = d.print;
    if (p.rfind("datawindow.", 0) == 0) {
        std::string a = p.substr(11);
        if (a == "column.count") return std::to_string(d.columns.size());
        if (a == "table.filter") return or_question(filter_text_);
        if (a == "table.sort") return or_question(sort_text_);
        if (a == "table.select") return or_question(d.select);
        if (a == "table.updatetable") return or_question(d.update.table);
        if (a == "firstrowonpage") return std::to_string(first_row_on_page());
        if (a == "lastrowonpage") return std::to_string(last_row_on_page());
        if (a == "printer")
            return !pr.printer.empty() ? pr.printer : current_printer ? current_printer() : "";
        if (a == "zoom" || a == "print.zoom") return std::to_string(pr.zoom);
        if (a == "print.orientation") return std::to_string(pr.orientation);
        if (a == "print.preview") return yes_no(pr.preview);
        if (a == "print.preview.zoom") return std::to_string(pr.preview_zoom);
        if (a == "print.copies") return std::to_string(pr.copies);
        if (a == "print.collate") return yes_no(pr.collate);
        if (a == "print.filename") return pr.filename;
        if (a == "print.page.range") return pr.page_range;
        if (a == "print.page.rangeinclude") return std::to_string(pr.page_range_include);
        if (a == "print.documentname") return pr.document_name;
        if (a == "print.paper.size") return pr.paper;
        if (a == "print.margin.left") return std::to_string(pr.margin_left);
        if (a == "print.margin.right") return std::to_string(pr.margin_right);
        if (a == "print.margin.top") return std::to_string(pr.margin_top);
        if (a == "print.margin.bottom") return std::to_string(pr.margin_bottom);
        if (a == "processing") return d.style == Definition::Style::Grid ? "1" : "0";
        if (a == "objects") {
            std::string names;
            for (const auto& o : d.objects)
                names += (names.empty() ? "" : "\t") + o.name;
            return names;
        }
        if (a == "detail.height") return std::to_string(d.detail.height);
        if (a == "header.height") return std::to_string(d.header.height);
        if (a == "summary.height") return std::to_string(d.summary.height);
        if (a == "footer.height") return std::to_string(d.footer.height);
        return "!";
    }
    // The split is at the first dot: "amount.edit.style" gives the name amount and the property
    // edit.style. A path with no dot or nothing before it names nothing.
    auto dot = p.find('.');
    if (dot == std::string::npos || dot == 0) return "!";
    std::string name = p.substr(0, dot), a = p.substr(dot + 1);
    // The name is tried as a column first. When it is one, the layout object is looked up by the
    // column's own name and not by the text of the path.
    int c = column_index(Col(std::string_view(name)));
    const LayoutObject* obj = nullptr;
    int oi = d.object_index(c >= 0 ? d.columns[static_cast<std::size_t>(c)].name : name);
    if (oi >= 0) obj = &d.objects[static_cast<std::size_t>(oi)];
    // These properties need no layout object. One that is not listed here, such as x or visible,
    // falls through to the object drawn for the column.
    if (c >= 0) {
        const ColumnDef& col = d.columns[static_cast<std::size_t>(c)];
        if (a == "name") return col.name;
        if (a == "id") return std::to_string(c + 1);
        if (a == "coltype") return col.type.describe();
        if (a == "dbname") return col.dbname;
        if (a == "tag") return or_question(col.tag);
        if (a == "key") return yes_no(col.key);
        if (a == "update") return yes_no(col.updatable);
        if (a == "tabsequence") return std::to_string(col.tab);
        if (a == "validation") return or_question(col.validation);
        if (a == "validationmsg") return or_question(col.validation_message);
        if (a == "format") return col.format.empty() ? "[general]" : col.format;
        if (a == "protect") return attr_text(col.protect);
        if (a == "initial") return or_question(col.initial);
        if (a == "edit.style") return edit_name(col.edit.kind);
        if (a == "edit.limit") return std::to_string(col.edit.limit);
        if (a == "dddw.name") return or_question(col.edit.child);
        if (a == "dddw.displaycolumn") return or_question(col.edit.display_column);
        if (a == "dddw.datacolumn") return or_question(col.edit.data_column);
        if (a == "checkbox.on") return col.edit.on_value;
        if (a == "checkbox.off") return col.edit.off_value;
    }
    // A compute is looked for only when the name is no column, so a column hides a compute of the
    // same name.
    int k = c < 0 ? d.compute_index(name) : -1;
    if (k >= 0 && a == "expression") return d.computes[static_cast<std::size_t>(k)].expression;
    if (k >= 0 && a == "coltype") {
        const ComputeDef& cd = d.computes[static_cast<std::size_t>(k)];
        // A declared type wins; without one the type is read off the compiled expression. One that
        // does not compile gives a null pointer, is taken as Kind::Any and ends at "!".
        if (cd.type) return cd.type->describe();
        const expr::Expr* e = compiled(cd.expression);
        switch (e ? e->kind() : expr::Kind::Any) {
            case expr::Kind::Number:
                return "number";
            case expr::Kind::Text:
                return "char(32766)";
            case expr::Kind::Date:
                return "date";
            case expr::Kind::DateTime:
                return "datetime";
            case expr::Kind::Time:
                return "time";
            default:
                return "!";
        }
    }
    if (!obj) {
        if (k >= 0 && a == "name") return d.computes[static_cast<std::size_t>(k)].name;
        return "!";
    }
    if (a == "name") return obj->name;
    if (a == "type") return kind_name(obj->kind);
    if (a == "x") return std::to_string(obj->x);
    if (a == "y") return std::to_string(obj->y);
    if (a == "width") return std::to_string(obj->width);
    if (a == "height") return std::to_string(obj->height);
    if (a == "band") return obj->band;
    if (a == "visible") return attr_text(obj->visible);
    if (a == "color") return attr_text(obj->color);
    if (a == "background.color") return or_question(attr_text(obj->background));
    if (a == "alignment") return std::to_string(static_cast<int>(obj->align));
    if (a == "border") return std::to_string(obj->border);
    if (a == "font.face") return obj->font.face;
    if (a == "font.height") return std::to_string(obj->font.size);
    if (a == "font.weight") return obj->font.bold ? "700" : "400";
    if (obj->kind == LayoutObject::Kind::Text && a == "text") return obj->text;
    if (obj->kind == LayoutObject::Kind::Picture && a == "filename") return obj->picture;
    if (obj->kind == LayoutObject::Kind::Report && a == "dataobject") return obj->report;
    if (obj->kind == LayoutObject::Kind::Compute && a == "expression")
        return d.computes[static_cast<std::size_t>(d.compute_index(obj->text))].expression;
    return "!";
}

// --- Modify --------------------------------------------------------------------------------

std::string DataWindow::modify(std::string_view text) {
    // Statements are parsed into actions, checked against the definition and then applied. The
    // first two stages return a message at the first problem, so a bad statement at the end keeps
    // the good ones before it from taking effect. Success is the empty string.
    if (!def_) return "数据窗口没有数据对象";
    struct Action {
        std::string target;  // lower-case path, or the object to destroy
        std::string value;
        bool destroy = false;
    };
    std::vector<Action> actions;
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < text.size() &&
               (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
    };
    // Reads up to a blank or "=", for paths, object names and unquoted values alike. In "a.x=1=2"
    // the value is therefore 1, and "=2" becomes a statement with an empty path, which the check
    // below refuses; such a value needs quotes.
    auto word = [&] {
        std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '=' &&
               text[i] != '\r' && text[i] != '\n')
            ++i;
        return std::string(text.substr(start, i - start));
    };
    while (true) {
        skip_blanks();
        if (i >= text.size()) break;
        std::string path = word();
        if (rt::lower(path) == "destroy") {
            skip_blanks();
            std::string target = word();
            if (target.empty()) return "destroy 后缺少对象名";
            if (def_->object_index(target) < 0) return "没有对象 " + target;
            actions.push_back({target, "", true});
            continue;
        }
        skip_blanks();
        if (i >= text.size() || text[i] != '=') return "“" + path + "”后缺少 =";
        ++i;
        skip_blanks();
        std::string value;
        if (i < text.size() && (text[i] == '\'' || text[i] == '"')) {
            char q = text[i++];
            bool closed = false;
            while (i < text.size()) {
                // A doubled quote stands for one and does not end the value: 'it''s' gives it's.
                // The other kind of quote needs no doubling, as only q is looked for.
                if (text[i] == q) {
                    if (i + 1 < text.size() && text[i + 1] == q) {
                        value += q;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += text[i++];
            }
            if (!closed) return "“" + path + "”的值缺少结束引号";
        } else {
            value = word();
        }
        // Only the path is lowered; the value keeps its case, which matters for file and document
        // names.
        actions.push_back({rt::lower(path), value, false});
    }

    // Check every statement before any takes effect.
    PrintSettings print = def_->print;
    std::vector<std::pair<int, std::function<void(LayoutObject&)>>> object_changes;
    for (const Action& a : actions) {
        if (a.destroy) continue;
        const std::string& p = a.target;
        auto number = parse_int(a.value);
        auto flag = parse_yes_no(a.value);
        if (p.rfind("datawindow.", 0) == 0) {
            std::string s = p.substr(11);
            if (s == "print.orientation") {
                if (!number || *number < 0 || *number > 2) return "打印方向应为 0、1 或 2";
                print.orientation = *number;
            } else if (s == "print.preview") {
                if (!flag) return "预览应为 yes 或 no";
                print.preview = *flag;
            } else if (s == "print.preview.zoom" || s == "zoom" || s == "print.zoom") {
                // Out of range or not a number: ignored, as the platform did.
                if (number && *number >= 10 && *number <= 1000)
                    (s == "print.preview.zoom" ? print.preview_zoom : print.zoom) = *number;
            } else if (s == "print.collate") {
                if (!flag) return "逐份打印应为 yes 或 no";
                print.collate = *flag;
            } else if (s == "print.copies") {
                if (!number || *number < 1) return "份数应为正整数";
                print.copies = *number;
            } else if (s == "print.filename") {
                print.filename = a.value;
            } else if (s == "print.page.range") {
                print.page_range = a.value;
            } else if (s == "print.page.rangeinclude") {
                if (!number || *number < 0 || *number > 2) return "页范围应为 0、1 或 2";
                print.page_range_include = *number;
            } else if (s == "print.documentname") {
                print.document_name = a.value;
            } else {
                return "不支持修改属性 " + p;
            }
            continue;
        }
        auto dot = p.find('.');
        if (dot == std::string::npos) return "无法识别的修改语句 " + p;
        int oi = def_->object_index(p.substr(0, dot));
        if (oi < 0) return "没有对象 " + p.substr(0, dot);
        std::string prop = p.substr(dot + 1);
        if (prop == "visible") {
            // Text with an expression, a form describe() can answer, is no number and is refused.
            // The value is rebuilt from the number, so "01" is stored as "1".
            if (!number || (*number != 0 && *number != 1)) return "visible 应为 0 或 1";
            std::string v = std::to_string(*number);
            object_changes.emplace_back(oi, [v](LayoutObject& o) { o.visible = Attr::of(v); });
        } else if (prop == "x" || prop == "y" || prop == "width" || prop == "height") {
            if (!number) return prop + " 应为整数";
            // The function runs after this pass of the loop has ended, so it takes copies of the
            // property name and number; a reference would dangle.
            int n = *number;
            object_changes.emplace_back(oi, [prop, n](LayoutObject& o) {
                (prop == "x" ? o.x : prop == "y" ? o.y : prop == "width" ? o.width : o.height) = n;
            });
        } else {
            return "不支持修改属性 " + p;
        }
    }
    // Has to stand before def_->print is replaced, since it compares the old setting with the new.
    // Setting yes again leaves previewing_ alone.
    if (print.preview && !def_->print.preview) previewing_ = false;  // shows page 1 again
    changing();
    def_->print = print;
    for (auto& [oi, change] : object_changes)
        change(def_->objects[static_cast<std::size_t>(oi)]);
    // Objects go last because each erase moves the later ones down one place: with object 2 gone
    // first, a change held for index 5 would hit what had been object 6.
    for (const Action& a : actions)
        if (a.destroy) destroy_object(a.target);
    return "";
}

int DataWindow::set_object_visible(std::string_view object, bool visible) {
    if (!def_) return -1;
    int oi = def_->object_index(object);
    if (oi < 0) return -1;
    changing();
    def_->objects[static_cast<std::size_t>(oi)].visible = Attr::of(visible ? "1" : "0");
    return 1;
}

// Only objects of kind Text are taken. A compute object keeps the name of its compute in the same
// text field, as the lookup in describe_one() shows, so writing there would cut it off from its
// expression.
int DataWindow::set_object_text(std::string_view object, std::string_view text) {
    if (!def_) return -1;
    int oi = def_->object_index(object);
    if (oi < 0 || def_->objects[static_cast<std::size_t>(oi)].kind != LayoutObject::Kind::Text)
        return -1;
    changing();
    def_->objects[static_cast<std::size_t>(oi)].text = std::string(text);
    return 1;
}

int DataWindow::set_object_width(std::string_view object, int width) {
    if (!def_ || width < 0) return -1;
    int oi = def_->object_index(object);
    if (oi < 0) return -1;
    changing();
    def_->objects[static_cast<std::size_t>(oi)].width = width;
    return 1;
}

// Removes the layout object only: a column keeps its definition and its data. Indices of the
// objects behind it drop by one, so none may be kept across this call.
int DataWindow::destroy_object(std::string_view object) {
    if (!def_) return -1;
    int oi = def_->object_index(object);
    if (oi < 0) return -1;
    changing();
    def_->objects.erase(def_->objects.begin() + oi);
    // When the current column has lost its object, the first column of the tab order takes over,
    // or -1 if there is none, and set_text() then refuses any text.
    if (current_col_ >= 0 &&
        def_->object_index(def_->columns[static_cast<std::size_t>(current_col_)].name) < 0) {
        auto order = tab_order();
        current_col_ = order.empty() ? -1 : order.front();
    }
    return 1;
}

// Hands out the definition's own settings, so a write takes effect at once and passes none of
// modify()'s checks. A reference cannot signal failure, hence the exception.
PrintSettings& DataWindow::print_settings() {
    if (!def_) throw ScriptError("数据窗口没有数据对象");
    return def_->print;
}

// --- Items as shown ---------------------------------------------------------------------

std::string DataWindow::display_text(long row, Col col) const {
    Value v = get_item(row, col);
    int c = column_index(col);
    // Not a column: the value is shown with the compute's format, or with an empty one when the
    // name is no compute either.
    if (c < 0) {
        int k = compute_index(col.name());
        return rt::string(v, k >= 0 ? def_->computes[static_cast<std::size_t>(k)].format : "");
    }
    const ColumnDef& cd = def_->columns[static_cast<std::size_t>(c)];
    if (v.is_null()) return "";
    std::string raw = v.to_text();
    switch (cd.edit.kind) {
        // Codes are compared as text and the first match wins; with codes 1=Open and 2=Closed a
        // stored 2 shows Closed, and a stored 3, which has no code, shows as 3.
        case EditStyle::Kind::DropDownList:
        case EditStyle::Kind::RadioButtons:
            for (const auto& code : cd.edit.codes)
                if (code.data == raw) return code.display;
            return raw;
        case EditStyle::Kind::DropDownDW: {
            const DataWindow* child = drop_down(c + 1);
            if (!child) return raw;
            int data = child->column_index(Col(std::string_view(cd.edit.data_column)));
            int shown = child->column_index(Col(std::string_view(cd.edit.display_column)));
            if (data < 0 || shown < 0) return raw;
            // The child's rows are searched from the top and the first match gives the text.
            // Comparing texts as well finds a key that reads the same without comparing equal.
            for (long r = 1; r <= child->row_count(); ++r) {
                Value key = child->column_value(Buffer::Primary, r, data);
                if (key == v || (!key.is_null() && key.to_text() == raw))
                    return child->column_value(Buffer::Primary, r, shown).to_text();
            }
            return raw;
        }
        case EditStyle::Kind::CheckBox:
            return raw;
        default:
            break;
    }
    // Eight stars whatever the length, so the display does not give the length away; an empty text
    // shows none.
    if (cd.edit.password) return std::string(raw.empty() ? 0 : 8, '*');
    return rt::string(v, cd.format);
}

bool DataWindow::check_box_ticked(long row, Col col) const {
    const ColumnDef& cd = column(column_or_throw(col));
    Value v = get_item(row, col);
    return !v.is_null() && v.to_text() == cd.edit.on_value;
}

// Works out the value a click would give and stores nothing. With on "Y" and off "N", a stored Y
// gives N, while N, null or a stray X gives Y.
std::string DataWindow::check_box_click_value(long row, Col col) const {
    const ColumnDef& cd = column(column_or_throw(col));
    return check_box_ticked(row, col) ? cd.edit.off_value : cd.edit.on_value;
}

}  // namespace rt::dw
