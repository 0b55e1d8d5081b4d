// The pending edit of the current item and its acceptance: conversion to the column's type,
// validation rule, width, itemchanged and itemerror. Also the compiled expressions of the
// object and the layout attributes evaluated through them.
#include "runtime/base/gbk.h"
#include "runtime/dw/dw_context.h"

namespace rt::dw {
namespace {

// "单位代码：" -> "单位代码": a heading as it reads inside a message.
std::string bare_heading(std::string h) {
    auto ends_with = [&](std::string_view s) {
        return h.size() >= s.size() && h.compare(h.size() - s.size(), s.size(), s) == 0;
    };
    // Colons and blanks are cut from the end in any mix: "代码： " loses the blank, then the
    // full-width colon. That colon is longer than one char, so it is cut by its size, while
    // pop_back() serves for the others.
    while (true) {
        if (ends_with("："))
            h.resize(h.size() - std::string_view("：").size());
        else if (ends_with(":") || ends_with(" "))
            h.pop_back();
        else
            break;
    }
    while (!h.empty() && h.front() == ' ')
        h.erase(0, 1);
    return h;
}

}  // namespace

std::string DataWindow::default_item_error(const std::string& heading) {
    return "输入的值不符合“" + bare_heading(heading) + "”的要求，请重新输入！";
}

// The pending edit wins even when it is empty, so an emptied field reads as empty and not as the
// stored value.
std::string DataWindow::get_text() const {
    if (pending_) return *pending_;
    long row = get_row();
    if (!def_ || row < 1 || current_col_ < 0) return "";
    return column_value(Buffer::Primary, row, current_col_).to_text();
}

int DataWindow::set_text(std::string_view text) {
    if (!def_ || get_row() < 1 || current_col_ < 0) return -1;
    pending_ = std::string(text);
    return 1;
}

void DataWindow::edit_changed(std::string_view text) {
    if (!def_ || get_row() < 1 || current_col_ < 0) return;
    pending_ = std::string(text);
    notify(events.editchanged, get_row(),
           def_->columns[static_cast<std::size_t>(current_col_)].name, *pending_);
}

EditOutcome DataWindow::choose(std::string_view data) {
    if (set_text(data) != 1) return EditOutcome::Refused;
    return accept_edit();
}

int DataWindow::accept_text() {
    return accept_edit() == EditOutcome::Refused ? -1 : 1;
}

// Refused keeps the pending edit, so the user can correct it; Accepted and Dropped clear it. With
// nothing pending, or no current item left to take the text, the answer is Accepted and nothing is
// stored.
EditOutcome DataWindow::accept_edit() {
    if (!pending_) return EditOutcome::Accepted;
    long row = get_row();
    if (!def_ || row < 1 || current_col_ < 0) {
        pending_.reset();
        return EditOutcome::Accepted;
    }
    const ColumnDef& cd = def_->columns[static_cast<std::size_t>(current_col_)];
    if (in_itemchanged_) {
        // AcceptText inside itemchanged moves the text without validating it again.
        std::string text = *pending_;
        std::optional<Value> v = text.empty() && cd.type.is_text() && cd.empty_is_null
                                     ? std::optional<Value>(Value::null(Type::Text))
                                     : parse_typed(cd.type, text);
        Value conformed;
        if (!v || conform(cd.type, *v, conformed)) return EditOutcome::Refused;
        changing().primary[static_cast<std::size_t>(row - 1)].set(
            static_cast<std::size_t>(current_col_), conformed, true);
        pending_.reset();
        return EditOutcome::Accepted;
    }
    // Set while validate_and_store() runs. A handler that asks for acceptance again, as from
    // itemerror, is refused instead of starting the same validation inside itself.
    if (accepting_) return EditOutcome::Refused;
    accepting_ = true;
    // A copy, since set_text() in a handler can replace pending_ while the validation still needs
    // the text it began with.
    std::string text = *pending_;
    EditOutcome outcome = validate_and_store(row, current_col_, text);
    accepting_ = false;
    return outcome;
}

// The steps run in the order type, GBK form, unchanged value, rule, width, itemchanged, store. A
// refusal goes through item_error(), where the handler still decides the outcome.
EditOutcome DataWindow::validate_and_store(long row, int col, const std::string& text) {
    const ColumnDef& cd = def_->columns[static_cast<std::size_t>(col)];
    auto c = static_cast<std::size_t>(col);
    std::optional<Value> typed;
    if (text.empty() && cd.type.is_text())
        typed = cd.empty_is_null ? Value::null(Type::Text) : Value("");
    else
        typed = parse_typed(cd.type, text);
    // A number or date column refuses text that is not one, before the rule runs.
    if (!typed) return item_error(row, col, text, std::nullopt, rule_message(row, col, text));
    auto width_error = [&](const std::string& why) {
        return item_error(row, col, text, std::nullopt,
                          "“" + bare_heading(def_->heading(col)) + "”" + why);
    };
    // Text without a GBK form never reaches the rule, whose functions count GBK bytes.
    if (typed->type() == Type::Text && !typed->is_null())
        if (auto refused = gbk::refusal(typed->text())) return width_error(*refused);
    Value conformed;
    std::optional<std::string> too_wide = conform(cd.type, *typed, conformed);
    Row& r = store_->primary[static_cast<std::size_t>(row - 1)];
    // Retyping the stored value ends here, with no rule, no itemchanged and no write. The
    // conformed value is compared, as that is what would be stored.
    if (!too_wide && r.get(c, cd.type) == conformed) {
        pending_.reset();
        return EditOutcome::Accepted;
    }
    if (!cd.validation.empty()) {
        // In a rule gettext() is the typed text, null for an empty edit. The rule runs before
        // the width test, so a value it refuses shows the rule's own message.
        std::optional<std::string> edit;
        if (!text.empty()) edit = text;
        std::string error;
        if (const expr::Expr* rule = compiled(cd.validation, true, &error)) {
            // A value too wide has no conformed form to hand over, so itemerror cannot have it
            // stored with code 2.
            if (!rule->test(Context(*this, Buffer::Primary, edit), row))
                return item_error(row, col, text,
                                  too_wide ? std::nullopt : std::optional<Value>(conformed),
                                  rule_message(row, col, text));
        } else {
            report(Report::Kind::ScriptError, "列 " + cd.name + " 的有效性规则无法使用：" + error);
        }
    }
    if (too_wide) return width_error(*too_wide);
    // While this is set, accept_edit() takes its short path, so AcceptText in the handler cannot
    // raise itemchanged again.
    in_itemchanged_ = true;
    int rc = raise(events.itemchanged, 0, row, cd.name, text);
    in_itemchanged_ = false;
    long now = get_row();
    if (now != row || current_col_ != col) {
        // The handler moved the focus: what it wrote stays.
        pending_.reset();
        return EditOutcome::Dropped;
    }
    // 1 refuses the value through itemerror, 2 drops the edit and leaves the buffer alone, any
    // other code stores the value.
    switch (rc) {
        case 1:
            return item_error(row, col, text, conformed, rule_message(row, col, text));
        case 2:
            pending_.reset();
            return EditOutcome::Dropped;
        default:
            changing().primary[static_cast<std::size_t>(row - 1)].set(c, conformed, true);
            pending_.reset();
            return EditOutcome::Accepted;
    }
}

// The handler's code decides: 1 refuses silently, 2 stores the value all the same, 3 drops the
// edit, and any other reports the message and refuses.
EditOutcome DataWindow::item_error(long row, int col, const std::string& text,
                                   const std::optional<Value>& value, const std::string& message) {
    const ColumnDef& cd = def_->columns[static_cast<std::size_t>(col)];
    int rc = raise(events.itemerror, 0, row, cd.name, text);
    switch (rc) {
        case 1:
            return EditOutcome::Refused;
        case 2:
            // There is no value to store when the text failed the type, GBK or width step, so code
            // 2 then acts like 1.
            if (!value) return EditOutcome::Refused;
            // The handler may have deleted the row, so it is looked up again before the write.
            if (row_at(Buffer::Primary, row))
                changing().primary[static_cast<std::size_t>(row - 1)].set(
                    static_cast<std::size_t>(col), *value, true);
            pending_.reset();
            return EditOutcome::Accepted;
        case 3:
            pending_.reset();
            return EditOutcome::Dropped;
        default:
            report(Report::Kind::ItemError, message);
            return EditOutcome::Refused;
    }
}

// The column's own message is an expression, evaluated with gettext() giving the refused text. If
// there is none, it does not compile or it comes out null or empty, the default message names the
// column by its heading.
std::string DataWindow::rule_message(long row, int col, const std::string& text) const {
    const ColumnDef& cd = def_->columns[static_cast<std::size_t>(col)];
    if (!cd.validation_message.empty()) {
        std::optional<std::string> edit;
        if (!text.empty()) edit = text;
        if (const expr::Expr* msg = compiled(cd.validation_message)) {
            Value v = msg->eval(Context(*this, Buffer::Primary, edit), row);
            if (!v.is_null() && !v.to_text().empty()) return v.to_text();
        }
    }
    return default_item_error(def_->heading(col));
}

}  // namespace rt::dw
