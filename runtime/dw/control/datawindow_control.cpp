/*
 * Joins the DataWindow engine to a window control: engine callbacks become script events, and user
 * actions become engine calls. The user_* functions run their work inside the session's
 * user_action, except user_key, which goes through the window and comes back by key_pressed or
 * enter_pressed. Pointer and key moves end in move_focus, typing in edit_changed and choices in
 * choose, and the engine answers through the slots that connect_engine filled. Scripts run in the
 * middle of these steps and may close the window or change the rows, so state is read again after
 * an event. Column indexes here count from 0, while get_column counts from 1.
 */
#include "runtime/dw/control/datawindow_control.h"

#include <algorithm>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/print/layout.h"
#include "runtime/print/print.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/edit_masks.h"
#include "runtime/ui/session.h"
#include "runtime/ui/window.h"

namespace rt::dw {
namespace {

using Kind = EditStyle::Kind;

// Picks the channel by the kind of report: an item error uses the caller's title, a database error
// has its fixed title, and a script error bypasses the message box and goes to the Ui with the
// names of window and object.
void show(ui::Session& session, const std::string& title, const std::string& window,
          const std::string& object, const Report& r) {
    switch (r.kind) {
        case Report::Kind::ItemError:
            session.message_box(title, r.text, ui::Icon::Exclamation);
            break;
        case Report::Kind::DbError:
            session.message_box(db_error_title, r.text, ui::Icon::StopSign);
            break;
        case Report::Kind::ScriptError:
            // "窗口 w_x 的 dw_1 出错：..."
            session.ui().script_error({window, "", object, r.text});
            break;
    }
}

std::string cased(std::string text, EditStyle::Case c) {
    switch (c) {
        case EditStyle::Case::Upper:
            return rt::upper(text);
        case EditStyle::Case::Lower:
            return rt::lower(text);
        case EditStyle::Case::Any:
            break;
    }
    return text;
}

}  // namespace

// The active window is looked up when a report arrives, not when the reporter is made, and with no
// active window title and class name are empty. The session is held by reference and must outlive
// the reporter.
Reporter ui_reporter(ui::Session& session) {
    return [&session](const Report& r) {
        ui::Window* w = session.active_window();
        show(session, w ? w->title() : std::string(), w ? w->class_name() : std::string(),
             "DataStore", r);
    };
}

DataWindowControl::DataWindowControl(ui::Container& parent, std::string name)
    : ui::Control(parent, std::move(name)) {
    border(ui::Border::Lowered);
    // Runs in the constructor body, when the Event members that the callbacks trigger have been
    // built.
    connect_engine();
}

// Fills the engine's slots with callbacks that capture this, so they are tied to this one object.
// Slots with an answer return what trigger gives, which is how a script's 1 from rowfocuschanging
// or itemchanged reaches the engine.
void DataWindowControl::connect_engine() {
    reporter = [this](const Report& r) { report(r); };
    print_target = [this](const DataWindow& dw) {
        return print::print_through(session(), dw, this);
    };
    page_planner = [](const DataWindow& dw) { return print::page_rows(dw); };
    current_printer = [this] { return session().ui().current_printer(); };
    events.retrievestart = [this] { return retrievestart.trigger(); };
    events.retrieverow = [this](long row) { return retrieverow.trigger(row); };
    events.retrieveend = [this](long rows) { retrieveend.trigger(rows); };
    events.itemchanged = [this](long row, const std::string& col, const std::string& data) {
        return itemchanged.trigger(row, col, data);
    };
    events.itemerror = [this](long row, const std::string& col, const std::string& data) {
        return itemerror.trigger(row, col, data);
    };
    events.editchanged = [this](long row, const std::string& col, const std::string& data) {
        editchanged.trigger(row, col, data);
    };
    events.rowfocuschanging = [this](long from, long to) {
        return rowfocuschanging.trigger(from, to);
    };
    events.rowfocuschanged = [this](long row) { rowfocuschanged.trigger(row); };
    events.itemfocuschanged = [this](long row, const std::string& col) {
        itemfocuschanged.trigger(row, col);
    };
    events.updatestart = [this] { return updatestart.trigger(); };
    events.updateend = [this](long i, long u, long d) { updateend.trigger(i, u, d); };
    events.sqlpreview = [this](const std::string& sql) { return sqlpreview.trigger(sql); };
    events.dberror = [this](long code, const std::string& text, const std::string& sql,
                            Buffer buffer,
                            long row) { return dberror.trigger(code, text, sql, buffer, row); };
    // A drop reported by the window's generic actions lands on no row.
    ui::Control::dragdrop = [this](ui::Control& source) { dragdrop.trigger(source, 0, no_object); };
}

void DataWindowControl::report(const Report& r) {
    show(session(), window().title(), window().class_name(), name(), r);
}

// The engine changes first and the view is told afterwards, so that a view reading the definition
// on the notice finds the new one.
void DataWindowControl::set_data_object(std::string_view name) {
    DataWindow::set_data_object(name);
    ui::Object::notify(ui::Prop::Items);
}

void DataWindowControl::set_definition(Definition definition) {
    DataWindow::set_definition(std::move(definition));
    ui::Object::notify(ui::Prop::Items);
}

void DataWindowControl::hscroll_bar(bool on) {
    hscroll_bar_ = on;
    ui::Object::notify(ui::Prop::Style);
}

void DataWindowControl::vscroll_bar(bool on) {
    vscroll_bar_ = on;
    ui::Object::notify(ui::Prop::Style);
}

void DataWindowControl::live_scroll(bool on) {
    live_scroll_ = on;
    ui::Object::notify(ui::Prop::Style);
}

void DataWindowControl::hsplit_scroll(bool on) {
    hsplit_scroll_ = on;
    ui::Object::notify(ui::Prop::Style);
}

// --- Where the user can go ------------------------------------------------------------------

int DataWindowControl::object_column(std::string_view object) const {
    // Without a DataWindow object there is no definition to search, so this test has to come
    // before definition().
    if (!has_object()) return -1;
    const Definition& d = definition();
    int oi = d.object_index(object);
    if (oi < 0) return -1;
    const LayoutObject& o = d.objects[static_cast<std::size_t>(oi)];
    // For a column object, text holds the name of the column it shows. The display object's own
    // name may differ, hence the two lookups.
    return o.kind == LayoutObject::Kind::Column ? d.column_index(o.text) : -1;
}

int DataWindowControl::user_column(long row, std::string_view object) const {
    int col = object_column(object);
    // The row is checked before the protection and visibility tests below, which are answered per
    // row.
    if (col < 0 || row < 1 || row > row_count()) return -1;
    if (column(col).tab <= 0 || column_protected(col, row)) return -1;
    if (!object_visible(definition().object_index(object), row)) return -1;
    return col;
}

// Gives nullptr when there is no object, no current column or no current row, so callers need just
// the one test. get_column gives 0 for no column, which becomes -1 here.
const ColumnDef* DataWindowControl::current_column() const {
    int c = get_column() - 1;
    if (!has_object() || c < 0 || get_row() < 1) return nullptr;
    return &column(c);
}

bool DataWindowControl::current_item_typable() const {
    const ColumnDef* cd = current_column();
    if (!cd || cd->tab <= 0 || column_protected(get_column() - 1, get_row())) return false;
    switch (cd->edit.kind) {
        case Kind::Edit:
        case Kind::MultiLine:
        case Kind::EditMask:
            return !cd->edit.display_only;
        case Kind::DropDownList:
        case Kind::DropDownDW:
            return cd->edit.allow_edit;
        // These kinds are changed by a choice, through user_choose, a click or the Space key, and
        // not by typing.
        case Kind::CheckBox:
        case Kind::RadioButtons:
            break;
    }
    return false;
}

std::size_t DataWindowControl::typing_limit() const {
    const ColumnDef* cd = current_column();
    if (!cd) return 0;
    // The edit style's limit wins over the column width, whichever is larger: a char(10) with
    // limit 6 stops at 6, and with limit 0 at 10.
    if (cd->edit.limit > 0) return static_cast<std::size_t>(cd->edit.limit);
    bool chars = cd->type.kind == ColumnType::Kind::Char;
    return chars ? static_cast<std::size_t>(cd->type.width) : 0;
}

// Numbers the cells of all rows in one sequence and walks it from the current cell until it meets
// one that is neither protected nor hidden. It moves nothing itself; send_tab does that.
std::pair<long, int> DataWindowControl::tab_target(bool backward) const {
    std::vector<int> order = column_tab_order();
    long row = get_row();
    // Also keeps n below from being 0, which would make the division and remainder in the loop
    // invalid.
    if (order.empty() || row < 1) return {0, -1};
    auto reachable = [&](long r, int c) {
        const std::string& n = column(c).name;
        return !column_protected(c, r) && object_visible(definition().object_index(n), r);
    };
    int current = get_column() - 1;
    auto at = std::find(order.begin(), order.end(), current);
    long n = static_cast<long>(order.size());
    // Positions in the sequence of all cells: row by row, columns in tab order.
    long pos = (row - 1) * n + (at == order.end() ? (backward ? n : -1) : at - order.begin());
    // With three columns in the order, row 2 and the second column give position (2 - 1) * 3 + 1 =
    // 4. Forward tries 5, the last column of row 2, then 6, the first of row 3. A current column
    // outside the order starts just before the row's first cell going forward, or just after its
    // last going backward, so that cell is tried first.
    long last = row_count() * n;
    // Stops at both ends without wrapping round.
    for (long p = backward ? pos - 1 : pos + 1; p >= 0 && p < last; p += backward ? -1 : 1) {
        long r = p / n + 1;
        int c = order[static_cast<std::size_t>(p % n)];
        if (reachable(r, c)) return {r, c};
    }
    return {0, -1};
}

int DataWindowControl::send_tab(bool backward) {
    auto [row, col] = tab_target(backward);
    // With nowhere to go the pending edit is still accepted, so Tab on the last cell validates
    // what was typed there.
    if (row < 1) return accept_edit() == EditOutcome::Refused ? -1 : 0;
    return move_focus(row, col) == 1 ? 1 : -1;
}

// --- User entry points ----------------------------------------------------------------------

void DataWindowControl::user_press(long row, std::string_view object, int x, int y) {
    std::string dwo(object.empty() ? no_object : object);
    session().user_action([&] {
        lbuttondown.trigger(x, y);
        // The lbuttondown script may have closed the window, and the control may fail to get the
        // focus, for instance when another control keeps it. Either ends the click before clicked
        // is raised.
        if (!window().is_open() || !focus_for_user()) return;
        long r = row >= 1 && row <= row_count() ? row : 0;
        clicked.trigger(r, dwo);
        // Tested against the row count again because the clicked script may have deleted rows: a
        // click on row 5 ends here if only 4 are left.
        if (r < 1 || r > row_count()) return;
        int col = user_column(r, dwo);
        // The move is made even when col is -1, so a click on a label or a protected column still
        // makes its row current. Only the check box step needs a column.
        if (move_focus(r, col) != 1 || col < 0) return;
        // Scripts run by the move may have put the focus elsewhere, so the box changes only if the
        // clicked cell really is the current one.
        if (get_row() == r && get_column() == col + 1 && column(col).edit.kind == Kind::CheckBox)
            choose(check_box_click_value(r, col + 1));
    });
}

void DataWindowControl::user_release(int x, int y) {
    session().user_action([&] { lbuttonup.trigger(x, y); });
}

void DataWindowControl::user_click(long row, std::string_view object) {
    user_press(row, object);
    user_release();
}

void DataWindowControl::user_double_click(long row, std::string_view object) {
    std::string dwo(object.empty() ? no_object : object);
    session().user_action([&] {
        // Without the focus the double click is dropped, as when the first click could not bring
        // the focus here.
        if (!has_focus()) return;
        doubleclicked.trigger(row >= 1 && row <= row_count() ? row : 0, dwo);
    });
}

void DataWindowControl::user_mouse_move(int x, int y) {
    session().user_action([&] { mousemove.trigger(x, y); });
}

// Takes the editor's whole text through a fixed order of steps: GBK test, letter case, mask,
// limit. Each refusal leaves accepted false and notifies the view, so that the editor goes back to
// the engine's text.
bool DataWindowControl::user_type(std::string text) {
    bool accepted = false;
    session().user_action([&] {
        if (!has_focus() || !current_item_typable()) {
            ui::Object::notify(ui::Prop::Text);
            return;
        }
        if (auto why = gbk::refusal(text)) {
            // Sent before the message box, so the view is told to restore its text before the user
            // has to answer.
            ui::Object::notify(ui::Prop::Text);
            session().message_box(ui::refusal_title, *why, ui::Icon::Exclamation);
            return;
        }
        const ColumnDef& cd = *current_column();
        std::size_t limit = typing_limit();
        // Applied before the mask, so the mask is matched against the text in its final letter
        // case.
        text = cased(std::move(text), cd.edit.letter_case);
        if (cd.edit.kind == Kind::EditMask) {
            std::optional<std::string> fitted;
            // A number mask only tests the text, which stays as typed. A text mask returns a new
            // text with its literals put in.
            if (cd.type.is_number())
                fitted =
                    ui::fits_number_mask(cd.edit.mask, text) ? std::optional(text) : std::nullopt;
            else
                fitted = ui::fit_text_mask(cd.edit.mask, text);
            if (!fitted) {
                ui::Object::notify(ui::Prop::Text);  // the editor shows the text it had
                return;
            }
            text = std::move(*fitted);
        }
        // Measured after the mask, so literals count towards the limit. Length is in GBK bytes:
        // with limit 3, two Chinese characters are 4 bytes and are cut to one, since a character
        // is not split.
        if (limit > 0 && gbk::length(text) > limit)
            text = rt::left(text, static_cast<std::int64_t>(limit));
        edit_changed(text);
        accepted = true;
    });
    return accepted;
}

bool DataWindowControl::user_choose(std::string data) {
    bool accepted = false;
    session().user_action([&] {
        const ColumnDef* cd = current_column();
        if (!has_focus() || !cd || cd->tab <= 0 || column_protected(get_column() - 1, get_row()))
            return;
        Kind k = cd->edit.kind;
        // Only these kinds offer a choice. For the typed kinds the call returns false without
        // reaching the engine.
        if (k != Kind::DropDownList && k != Kind::DropDownDW && k != Kind::RadioButtons &&
            k != Kind::CheckBox)
            return;
        if (auto why = gbk::refusal(data)) {
            session().message_box(ui::refusal_title, *why, ui::Icon::Exclamation);
            return;
        }
        accepted = choose(data) != EditOutcome::Refused;
    });
    // Runs on each path, refused or not, so that the view drops the user's selection and shows
    // what the engine now holds.
    ui::Object::notify(ui::Prop::Text);
    return accepted;
}

bool DataWindowControl::takes_key(ui::Key key) const {
    const ColumnDef* cd = current_column();
    bool multiline = cd && cd->edit.kind == Kind::MultiLine;
    switch (key) {
        case ui::Key::Tab:
        case ui::Key::PageUp:
        case ui::Key::PageDown:
            return true;
        case ui::Key::Up:
        case ui::Key::Down:
            return !multiline;  // a multi-line editor moves its caret
        case ui::Key::Space:
            return cd && cd->edit.kind == Kind::CheckBox;
        default:
            return false;
    }
}

void DataWindowControl::user_key(ui::Key key) {
    // Goes to the window first, not straight to key_move, so that keydown comes before the
    // DataWindow's own move.
    window().user_key(key);
}

// Returning false hands the key back to the window. True means that it was used up, even if no
// move was possible, such as Up in row 1.
bool DataWindowControl::key_pressed(ui::Key key) {
    if (!takes_key(key)) return false;
    key_move(key);
    return true;
}

void DataWindowControl::key_move(ui::Key key) {
    long row = get_row();
    int col = get_column() - 1;
    switch (key) {
        case ui::Key::Tab:
            send_tab(session().key_down(ui::Key::Shift));
            break;
        case ui::Key::Up:
            // Keeps the column and leaves the refusal of a pending edit to move_focus. In the
            // first row nothing happens, and the edit stays pending.
            if (row > 1) move_focus(row - 1, col);
            break;
        case ui::Key::Down:
            if (row >= 1 && row < row_count()) move_focus(row + 1, col);
            break;
        case ui::Key::PageUp:
            scroll_prior_page();
            break;
        case ui::Key::PageDown:
            scroll_next_page();
            break;
        case ui::Key::Space:
            // The box must be unprotected in this row. Unlike a click, Space does not ask for a
            // tab order above 0.
            if (current_column() && !column_protected(col, row))
                choose(check_box_click_value(row, col + 1));
            break;
        default:
            break;
    }
}

// Returns true when Enter is used up here and false to let the window go on to its default button.
// The order matters: a multi-line editor takes its new line before processenter is raised, and
// that event can stop the accept and the move.
bool DataWindowControl::enter_pressed() {
    const ColumnDef* cd = current_column();
    if (cd && cd->edit.kind == Kind::MultiLine && current_item_typable())
        return true;  // the editor's new line
    if (processenter.trigger() == 1) return true;
    // A refused edit uses up the key, so the default button is not pressed while bad text is
    // pending.
    if (accept_edit() == EditOutcome::Refused) return true;
    long row = get_row();
    if (row >= 1 && row < row_count()) {
        // Counts as handled whatever move_focus answers. In the last row, or with no row, the key
        // goes on to the window.
        move_focus(row + 1, get_column() - 1);
        return true;
    }
    return false;
}

void DataWindowControl::user_scroll(long first_row) {
    session().user_action([&] { set_first_row_shown(first_row); });
}

void DataWindowControl::user_drop(long row, std::string_view object) {
    std::string dwo(object.empty() ? no_object : object);
    session().user_action([&] {
        ui::Control* source = session().dragged_object();
        // With no drag under way there is no source to pass, so no event is raised.
        if (!source) return;
        dragdrop.trigger(*source, row >= 1 && row <= row_count() ? row : 0, dwo);
        // Ended after the script has run, so the dragdrop handler works while the drag is still
        // on.
        source->drag(ui::DragAction::End);
    });
}

void DataWindowControl::leave() {
    // Accepting comes before losefocus, so that the script finds the new value stored. On a
    // refusal losefocus is not raised at all.
    if (accept_edit() == EditOutcome::Refused) {
        set_focus();  // the focus stays with the refused text
        return;
    }
    losefocus.trigger();
}

}  // namespace rt::dw
