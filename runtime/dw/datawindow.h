#pragma once
// The DataWindow engine: one object (a definition) with its rows in three buffers (primary,
// filter, delete), row and item statuses, the current row and column, the pending edit of the
// current item, sort, filter and find, describe and modify, row moves, shared data, drop-down
// children, and the events of events.h. A DataStore is this engine without a window; the
// on-screen DataWindow control draws it and feeds it the user's input.
//
// Rows are numbered from 1 within a buffer; columns by name (case-insensitive) or number.
// Calls that the platform answered with -1 return -1; reading an item of a row or column that
// does not exist throws rt::ScriptError (it ends the event script that made the call).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "runtime/base/script_error.h"
#include "runtime/base/value.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/definition.h"
#include "runtime/dw/events.h"
#include "runtime/dw/exchange/column.h"
#include "runtime/dw/expr/expr.h"
#include "runtime/dw/expr/sort.h"
#include "runtime/dw/row.h"
#include "runtime/sys/paths.h"

namespace rt::dw {

namespace exchange {
class Fields;
}

// A column (or, where reads allow it, a computed field) by name, "#n", or number from 1.
class Col {
  public:
    Col(int number) : number_(number), named_(false) {}  // NOLINT: numbers or names
    Col(const char* name) : name_(name) {}
    Col(std::string_view name) : name_(name) {}
    Col(const std::string& name) : name_(name) {}

    int number() const { return number_; }  // 0 in status calls: the row itself
    std::string_view name() const { return name_; }
    bool by_name() const { return named_; }
    std::string text() const;  // for messages

  private:
    int number_ = 0;
    std::string_view name_;
    bool named_ = true;
};

// A retrieval argument: a value, or the values of a list argument.
struct Arg {
    template <class T>
    requires std::is_constructible_v<Value, T> Arg(T&& v)
        : value(std::forward<T>(v)) {}  // NOLINT: arguments are written as values
    Arg(std::vector<Value> values) : list(std::move(values)), is_list(true) {}  // NOLINT

    Value value;
    std::vector<Value> list;
    bool is_list = false;
};

// The file types of SaveAs.
enum class SaveType { Text, CSV, Excel, DBase3, DIF, WKS };
// The type a script names: "Text!", "CSV!", "Excel!", "dBASE3!", "DIF!", "WKS!" in any letter
// case; nullopt for any other text.
std::optional<SaveType> save_type_named(std::string_view name);

// Files that no SaveAs may replace (the program's database and its companions, the ini file);
// the program sets them once at start. Null: none.
void set_protected_outputs(const sys::ProtectedFiles* files);
// The files set_protected_outputs named (null: none), for every writer of output files.
const sys::ProtectedFiles* protected_output_files();

// The columns of an object as the exchange format and the text save-as see them: char(n) as
// text of n bytes, long text as unbounded text, the numbers and dates as their kinds.
std::vector<exchange::Column> exchange_columns(const Definition& definition);

class DataWindow;
// Where print() sends an object: it lays out the object's pages with its print settings and
// prints them (runtime/print/print.h); 1, or -1 when nothing was printed. The DataWindow control
// prints through the Ui of its run.
using PrintTarget = std::function<int(const DataWindow&)>;
// Where DataWindows without a print target of their own print (DataStores); the program sets
// it at start. Empty: their print() returns -1.
void set_default_print_target(PrintTarget target);
const PrintTarget& default_print_target();

// The rows of one printed page, first and last; 0 and 0 on a page without rows.
struct PageRows {
    long first = 0;
    long last = 0;
    friend bool operator==(const PageRows&, const PageRows&) = default;
};
// Where print preview finds an object's printed pages: the rows of each page of the object
// laid out with its print settings (rt::print::page_rows), at least one page. The DataWindow
// control previews through the page model; a DataStore previews nothing until given one.
using PagePlanner = std::function<std::vector<PageRows>(const DataWindow&)>;
// The printer that print() would use when the settings name none (Describe
// "DataWindow.Printer"); the DataWindow control asks the Ui of its run. Empty: "".
using PrinterQuery = std::function<std::string()>;

// A printed page as the object's expressions see it while the page is laid out: page()
// answers `number`, pageCount() `count`, and an aggregate over the page runs over the rows
// `first_row` to `last_row` (none when first_row > last_row).
struct PageFrame {
    long number = 1;
    long count = 1;
    long first_row = 1;
    long last_row = 0;
};

// What became of a pending edit the control asked the engine to accept.
enum class EditOutcome {
    Accepted,  // stored (or nothing was pending); the focus may move
    Refused,   // refused; the text stays in the editor and the focus stays
    Dropped,   // refused silently or kept as the script wrote it; the focus may move
};

class DataWindow {
  public:
    DataWindow();
    explicit DataWindow(std::string_view object_name);
    explicit DataWindow(Definition definition);
    ~DataWindow();
    DataWindow(const DataWindow&) = delete;
    DataWindow& operator=(const DataWindow&) = delete;

    // --- The object -------------------------------------------------------------------
    // Assigns the object by name (trailing blanks trimmed): the buffers are emptied, the
    // transaction dropped, sort and filter taken from the definition, rows of an external
    // definition shown. An empty or unknown name leaves no object (Retrieve then returns -1).
    void set_data_object(std::string_view name);
    void set_definition(Definition definition);
    const std::string& data_object() const { return object_name_; }
    bool has_object() const { return def_ != nullptr; }
    // Moves on at every change of the rows or of the layout: what a view works out from them
    // (a laid-out page) stays good while it stands.
    std::uint64_t revision() const { return store_->revision; }
    const Definition& definition() const;  // ScriptError when there is no object

    // --- Events and reports -----------------------------------------------------------
    Events events;
    Reporter reporter;  // empty: default_reporter()

    // --- Database -------------------------------------------------------------------------
    int set_trans_object(db::Transaction& transaction);
    db::Transaction* trans_object() const { return trans_; }

    // Reads the rows of the select with its arguments (converted to their declared types;
    // surplus ones ignored, a missing one fails, null binds as NULL): retrievestart, one
    // retrieverow per row, the object's filter and sort, retrieveend; drop-down children
    // still empty are retrieved with it, and each row's nested reports (report_child) before
    // retrieveend. The row count (0 when retrievestart answers 1), or
    // -1 (no object or transaction, an external object, a database error: dberror). No focus
    // event is raised; the first row becomes current.
    template <class... A>
    long retrieve(A&&... args) {
        return retrieve_with(std::vector<Arg>{Arg(std::forward<A>(args))...});
    }
    long retrieve_with(std::vector<Arg> args);
    // SetSQLSelect: replaces the object's select for this DataWindow alone (its definition is
    // copied), with the same retrieval arguments. 1 and the buffers emptied; -1 and the select
    // unchanged when there is no object or transaction, the object has external columns, or
    // the text does not prepare on the transaction or gives other result columns (number or
    // names) than the object's own select.
    int set_sql_select(std::string_view select);

    // Writes the changes of the primary, filter and delete buffers in one transaction (a
    // savepoint inside an open scope): deletes first, then changed and new rows in row order;
    // an UPDATE sets the columns changed since retrieve and finds the row by its original key;
    // rows whose key changed go through temporary keys first. Any statement that fails or
    // finds no row undoes all of it, reports through dberror and returns -1, the buffers
    // keeping their statuses; 1 on success (also when nothing was modified), the statuses
    // reset when `reset_flags`. The pending edit is accepted first when `accept`; -1 when it
    // is refused or updatestart answers 1. Char widths are checked before any statement.
    int update(bool accept = true, bool reset_flags = true);

    // --- Rows ---------------------------------------------------------------------------
    long row_count() const;  // primary buffer
    long row_count(Buffer buffer) const;
    long filtered_count() const { return row_count(Buffer::Filter); }
    long deleted_count() const;   // rows the next update deletes
    long modified_count() const;  // NewModified and DataModified rows, primary and filter

    // Inserts a new row before `before` (0 or row_count()+1 appends); the new row number, or -1.
    long insert_row(long before);
    // Moves row `row` (0: the current row) to the delete buffer; 1, or -1.
    int delete_row(long row);
    // Empties all three buffers.
    int reset();

    // --- Items --------------------------------------------------------------------------
    // Writes a value (text, number, date, null). -1 for a bad row or column, a computed field,
    // a value of another type, text with no GBK form or wider than the column. Raises no
    // event and bypasses the validation rule.
    int set_item(long row, Col col, const Value& value, Buffer buffer = Buffer::Primary);

    // Reads an item, null when null; computed fields by name. `original`: the value at
    // retrieve. A missing row or column throws ScriptError, as does a column of another type.
    Value get_item(long row, Col col, Buffer buffer = Buffer::Primary, bool original = false) const;
    Value get_item_string(long row, Col col, Buffer buffer = Buffer::Primary,
                          bool original = false) const;
    Value get_item_number(long row, Col col, Buffer buffer = Buffer::Primary,
                          bool original = false) const;  // a Decimal
    Value get_item_decimal(long row, Col col, Buffer buffer = Buffer::Primary,
                           bool original = false) const;
    Value get_item_date(long row, Col col, Buffer buffer = Buffer::Primary,
                        bool original = false) const;
    Value get_item_datetime(long row, Col col, Buffer buffer = Buffer::Primary,
                            bool original = false) const;
    Value get_item_time(long row, Col col, Buffer buffer = Buffer::Primary,
                        bool original = false) const;

    // Row status (col 0) or item status. Throws ScriptError for a missing row or column.
    RowStatus get_item_status(long row, Col col, Buffer buffer = Buffer::Primary) const;
    int set_item_status(long row, Col col, Buffer buffer, RowStatus status);
    // After an update done with reset_flags false: every row NotModified, delete buffer emptied.
    int reset_update();

    // --- Columns --------------------------------------------------------------------------
    int column_count() const;
    int column_index(Col col) const;  // 0-based, -1 when there is none
    int compute_index(std::string_view name) const;
    const ColumnDef& column(int index) const;
    // Columns the user reaches with Tab, in tab order (ties by creation order).
    std::vector<int> tab_order() const;

    // --- Current row and column, pending edit ---------------------------------------------
    long get_row() const;  // 0 when there is no row
    // Makes `row` current: the pending edit is accepted first (a refusal stops the move),
    // rowfocuschanging may refuse it, then rowfocuschanged and itemfocuschanged run.
    int set_row(long row);
    int scroll_to_row(long row);  // set_row, and the row is brought into view
    int set_column(Col col);      // itemfocuschanged runs when the column changes
    int get_column() const;       // number of the current column, 0 when none
    std::string get_column_name() const;
    // The user moves the focus to (row, column) as one step (click, Tab, Enter, arrows).
    int move_focus(long row, int column_index);

    // The text of the current item's editor: the pending edit, else the item as edited (for
    // a check box the stored value, for a list the code).
    std::string get_text() const;
    int set_text(std::string_view text);       // the script replaces the editor's text: no event
    void edit_changed(std::string_view text);  // the user changed the text: editchanged
    bool edit_pending() const { return pending_.has_value(); }
    void discard_edit() { pending_.reset(); }
    // Validates and stores the pending edit: conversion to the column's type, text without a
    // GBK form refused, the validation rule (its message for a value it refuses), then the
    // width (char(n) bytes, numeric(p,s) digits), itemchanged and itemerror.
    int accept_text();
    EditOutcome accept_edit();
    // A check box click or a list choice: the value is the edit, accepted at once.
    EditOutcome choose(std::string_view data);

    // The platform's message for a refused entry in `column` (no rule message).
    static std::string default_item_error(const std::string& heading);

    // --- Sort, filter, find ---------------------------------------------------------------
    int set_sort(std::string_view order);  // -1 and the sort unchanged when it does not parse
    int sort();                            // stable, GBK text order, nulls first ascending
    const std::string& sort_spec() const { return sort_text_; }
    int set_filter(std::string_view expression);  // "" clears; -1 and the old filter stays
    int filter();
    const std::string& filter_text() const { return filter_text_; }
    // The first row from `start` to `end` (backward when start > end; end clamped to the row
    // count) for which the expression is true; 0 when none, -1 when it does not compile.
    long find(std::string_view expression, long start, long end);

    // --- Selection ------------------------------------------------------------------------
    int select_row(long row, bool on);  // 0: every row
    bool is_selected(long row) const;
    long get_selected_row(long after) const;  // 0 when none

    // --- Row moves, shared data, children -------------------------------------------------
    // Clamped ranges; an empty range is a successful no-op (1); -1 for first > last.
    int rows_move(long first, long last, Buffer from, DataWindow& target, long before, Buffer to);
    int rows_copy(long first, long last, Buffer from, DataWindow& target, long before, Buffer to);
    int rows_discard(long first, long last, Buffer buffer);
    // `secondary` shows and edits this DataWindow's rows; -1 when the result sets differ.
    int share_data(DataWindow& secondary);
    int share_data_off();
    // GetChild: the drop-down DataWindow of a column as a script's own, nullptr when the column
    // has none. Columns that name the same child object share one child until a script takes
    // one with get_child: that column then gets a copy of its own (rows and transaction), so
    // that nothing done to it reaches the other columns.
    DataWindow* get_child(Col col);
    // The child a column lists and translates its codes from (shared or its own), for views
    // and readers that change nothing in it; nullptr when the column has none.
    DataWindow* drop_down(Col col);
    const DataWindow* drop_down(Col col) const;
    // The child of a nested report object (by the layout object's name, or by the child
    // object's name) in primary row `row`. Every Retrieve reads, after the parent's own rows,
    // each row's children on the parent's transaction with the row's values of the report's
    // argument columns, in order; a row a script inserted has an empty child. The children go
    // with their rows (reset, another object and a new retrieve drop them). nullptr when there
    // is no such row or report object, or its child object does not exist.
    DataWindow* report_child(long row, std::string_view report);
    const DataWindow* report_child(long row, std::string_view report) const;

    // --- Files --------------------------------------------------------------------------------
    // Writes the primary buffer (not the filtered or deleted rows), columns in object order,
    // to `file` (an absolute path: the caller resolves a bare name against the current
    // directory). `heading`: a first row of the columns' heading texts (the heading object's
    // text, else the column's name). 1, or -1 with file_error() saying why. A dBASE III table
    // never has a heading record: `heading` is ignored and the columns' names name its fields.
    int save_as(const std::filesystem::path& file, SaveType type, bool heading);
    // The same with the caller's heading row (one text per column, empty ones allowed). For
    // dBASE III the texts name the fields, an empty one meaning the column's own name.
    int save_as(const std::filesystem::path& file, SaveType type,
                const std::vector<std::string>& heading_row);
    // Appends the rows of an exchange-format file (tab-separated GBK, fields by position into
    // the columns, one field per column on every line) as new modified rows. The rows added
    // (>= 1); -2 a readable file without rows; -1 missing or unreadable; -3 malformed (bad GBK,
    // fewer or more fields than columns, a value that does not fit its column or type),
    // nothing added. For -1 and -3 file_error() names the file and line. The file is read piece
    // by piece and each row stored as soon as it is read and checked, so that an import holds
    // its rows and little more; the first bad row ends it.
    long import_file(const std::filesystem::path& file);
    // The same for a file whose fields fill only the first `columns` columns; the others stay
    // null. -1 when `columns` is not between 1 and the column count.
    long import_file(const std::filesystem::path& file, int columns);
    // Why the last save_as or import_file failed.
    const std::string& file_error() const { return file_error_; }

    // --- Describe and Modify --------------------------------------------------------------
    // Answers each blank-separated attribute path, joined by newlines; "!" for a missing one.
    std::string describe(std::string_view paths) const;
    // The forms "<obj>.visible=0|1", "<obj>.x|y|width|height=n", "destroy <obj>",
    // "datawindow.print.<setting>=v", "datawindow.zoom=n"; "" on success, else an error text
    // (and nothing changed).
    std::string modify(std::string_view statements);
    int set_object_visible(std::string_view object, bool visible);
    int set_object_text(std::string_view object, std::string_view text);
    int set_object_width(std::string_view object, int width);
    int destroy_object(std::string_view object);
    PrintSettings& print_settings();

    // --- Layout attributes for the view and the printed page ------------------------------
    // An attribute's value for a row: the constant, or the expression evaluated; null when the
    // expression does not compile.
    Value attribute(const Attr& attr, long row) const;
    bool object_visible(int object_index, long row) const;
    bool column_protected(int column_index, long row) const;
    // The item as shown: code tables and drop-down children translated, display format
    // applied; a value without match shown raw.
    std::string display_text(long row, Col col) const;
    // A check box shows ticked only for its on value (null, " " or another code: unticked);
    // a click stores the other state's value.
    bool check_box_ticked(long row, Col col) const;
    std::string check_box_click_value(long row, Col col) const;

    // --- Printing ---------------------------------------------------------------------------
    PrintTarget print_target;  // empty: default_print_target()
    PagePlanner page_planner;  // empty: no print preview
    PrinterQuery current_printer;
    // Prints the object with its own print settings (print_settings()), without a dialog:
    // the print target's answer, -1 when there is no object or no target.
    int print();

    // While it lives, the object's expressions are evaluated as on one printed page
    // (PageFrame); afterwards as before. For the page model, which lays out one page at a time.
    class PageScope {
      public:
        PageScope(const DataWindow& dw, const PageFrame& frame)
            : dw_(dw), frame_(frame), saved_(dw.page_frame_) {
            dw.page_frame_ = &frame_;
        }
        ~PageScope() { dw_.page_frame_ = saved_; }
        PageScope(const PageScope&) = delete;
        PageScope& operator=(const PageScope&) = delete;

      private:
        const DataWindow& dw_;
        PageFrame frame_;
        const PageFrame* saved_;
    };

    // --- The view -------------------------------------------------------------------------
    // Out of print preview the view shows rows_per_page() rows from the first row shown, and
    // the page calls move through them (and the current row with them). In print preview
    // (print_settings().preview, with a page_planner) it shows one printed page at a time:
    // turning preview on shows page 1, the page calls move one page and answer for the page
    // shown (0 for the rows of a page without rows), and the page shown stays within the page
    // count when rows or settings change. The pages are planned once and kept until the rows
    // (retrieve, filter, sort, an item, a row in or out), the layout (modify) or the print
    // settings change; a nested report handed out for writing counts as a change.
    // The view tells how many rows its page holds; the first row shown then moves up so that
    // the page is full when the rows below it would leave part of it empty.
    void set_rows_per_page(long rows);
    long rows_per_page() const { return rows_per_page_; }
    long first_row_on_page() const;
    long last_row_on_page() const;
    long scroll_next_page();  // the first row shown afterwards; unchanged at the end
    long scroll_prior_page();
    // The printed page shown in print preview, from 1; 0 out of preview.
    long preview_page() const;
    void set_first_row_shown(long row);  // the view scrolled
    int set_redraw(bool on);
    bool redraw() const { return redraw_; }
    enum class FocusIndicator { Off, Hand };
    int set_row_focus_indicator(FocusIndicator f);
    FocusIndicator row_focus_indicator() const { return focus_indicator_; }

    // --- For the expression language ----------------------------------------------------
    // The item of a column or computed field (index from column_index/compute_index).
    Value column_value(Buffer buffer, long row, int column_index) const;
    Value compute_value(Buffer buffer, long row, int compute_index) const;
    // The names the object's expressions use.
    const expr::Schema& schema() const { return schema_; }
    // An expression of the object compiled once (a condition must give a truth value);
    // nullptr when it is refused, with the reason in `error`.
    const expr::Expr* compiled(const std::string& text, bool condition = false,
                               std::string* error = nullptr) const;

  private:
    class Context;  // the row context of expressions (dw_context.h)
    friend class Context;

    struct Store {
        std::vector<Row> primary, filter, deleted;
        // Moves on at every change of the rows or of the layout, so that what is worked out
        // from them (the pages of print preview) is kept until then.
        std::uint64_t revision = next_revision();
    };
    static std::uint64_t next_revision();
    // Moves the revision on, before a change of the rows or of the layout; the store, whose
    // rows are to change. Every writer of rows or layout calls it (or rows(b)).
    Store& changing();

    // Writable rows of a buffer: counts as a change (changing()).
    std::vector<Row>& rows(Buffer b);
    const std::vector<Row>& rows(Buffer b) const;
    const Definition& def() const { return *def_; }
    void load(std::unique_ptr<Definition> def, std::string name);
    void clear_object();
    Row blank_row() const;
    const Row* row_at(Buffer b, long row) const;
    const Row& row_or_throw(Buffer b, long row, const Col& col) const;
    int column_or_throw(const Col& col) const;
    Value read(long row, const Col& col, Buffer b, bool original) const;
    void clamp_current();
    void report(Report::Kind kind, const std::string& text) const;
    // Runs an event handler; a ScriptError ends the handler, is reported, and the event
    // counts as answered with `fallback`.
    template <class R, class... P, class... A>
    R raise(const std::function<R(P...)>& slot, R fallback, A&&... args) const {
        if (!slot) return fallback;
        try {
            return slot(std::forward<A>(args)...);
        } catch (const rt::ScriptError& e) {
            report(Report::Kind::ScriptError, e.what());
            return fallback;
        }
    }
    template <class... P, class... A>
    void notify(const std::function<void(P...)>& slot, A&&... args) const {
        if (!slot) return;
        try {
            slot(std::forward<A>(args)...);
        } catch (const rt::ScriptError& e) {
            report(Report::Kind::ScriptError, e.what());
        }
    }
    EditOutcome validate_and_store(long row, int col, const std::string& text);
    EditOutcome item_error(long row, int col, const std::string& text,
                           const std::optional<Value>& value, const std::string& message);
    std::string rule_message(long row, int col, const std::string& text) const;
    void apply_sort(const std::vector<expr::SortKey>& keys);
    std::pair<long, long> group_rows(Buffer buffer, int level, long row) const;
    bool same_result_set(const DataWindow& other) const;
    void end_sharing();
    std::string describe_one(std::string_view path) const;

    std::unique_ptr<Definition> def_;
    std::string object_name_;
    std::unordered_map<std::string, int> column_by_name_;  // lower-case names
    std::shared_ptr<Store> store_;
    DataWindow* share_primary_ = nullptr;
    std::vector<DataWindow*> share_secondaries_;

    long current_row_ = 0;
    int current_col_ = -1;
    std::optional<std::string> pending_;
    bool in_itemchanged_ = false;
    bool accepting_ = false;

    expr::Schema schema_;
    std::vector<Value> arguments_;  // of the last retrieve, for expressions that name them
    std::string sort_text_;
    std::vector<expr::SortKey> sort_keys_;
    std::string filter_text_;
    std::optional<expr::Expr> filter_expr_;
    std::string find_text_;
    std::optional<expr::Expr> find_expr_;
    mutable std::map<std::pair<bool, std::string>, expr::Expr> compiled_;
    mutable std::map<std::pair<bool, std::string>, std::string> refused_;

    // The drop-down children by column; `own` once a script took the column's child.
    struct Child {
        std::shared_ptr<DataWindow> dw;
        bool own = false;
    };
    std::map<int, Child> children_;
    bool children_retrieved_ = false;

    db::Transaction* trans_ = nullptr;
    std::string file_error_;
    std::vector<std::vector<Value>> primary_values() const;
    std::vector<exchange::Column> exchange_columns() const;
    void append_imported(Row& row, const exchange::Fields& fields, const std::string& file) const;
    int write_rows(const std::filesystem::path& file, SaveType type,
                   const std::vector<std::string>* headings);
    std::map<std::string, db::Statement> statements_;  // prepared once, by SQL text
    db::Statement& statement(const std::string& sql);
    void db_error(const std::string& what, const std::string& sql, Buffer buffer, long row);
    void retrieve_children();
    void retrieve_reports();

    mutable const PageFrame* page_frame_ = nullptr;  // the printed page being laid out
    // The pages in print preview with the shown one clamped; nullptr out of preview.
    const std::vector<PageRows>* preview_pages() const;
    struct PlannedPages {
        std::uint64_t revision = 0;  // of the store they were planned from
        PrintSettings print;
        std::vector<PageRows> pages;
    };
    mutable std::optional<PlannedPages> planned_;
    mutable bool previewing_ = false;  // preview was on at the last look
    mutable long preview_page_ = 1;
    long rows_per_page_ = 20;
    long first_row_shown_ = 1;
    bool redraw_ = true;
    FocusIndicator focus_indicator_ = FocusIndicator::Off;
};

using DataStore = DataWindow;

}  // namespace rt::dw
