// The DataWindow's object, buffers, items, statuses, current row and column, and view.
#include "runtime/dw/datawindow.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "runtime/base/strings.h"
#include "runtime/dw/definition_schema.h"
#include "runtime/dw/registry.h"

namespace rt::dw {
namespace {

Reporter& global_reporter() {
    static Reporter r;
    return r;
}

const char* buffer_name(Buffer b) {
    switch (b) {
        case Buffer::Primary:
            return "主缓冲区";
        case Buffer::Filter:
            return "过滤缓冲区";
        case Buffer::Delete:
            return "删除缓冲区";
    }
    return "";
}

}  // namespace

void set_default_reporter(Reporter reporter) {
    global_reporter() = std::move(reporter);
}
const Reporter& default_reporter() {
    return global_reporter();
}

std::string Col::text() const {
    return by_name() ? std::string(name_) : "#" + std::to_string(number_);
}

DataWindow::DataWindow() : store_(std::make_shared<Store>()) {}

DataWindow::DataWindow(std::string_view object_name) : DataWindow() {
    set_data_object(object_name);
}

DataWindow::DataWindow(Definition definition) : DataWindow() {
    set_definition(std::move(definition));
}

DataWindow::~DataWindow() {
    end_sharing();
}

// --- The object ---------------------------------------------------------------------------

void DataWindow::set_data_object(std::string_view name) {
    std::shared_ptr<const Definition> found;
    try {
        found = find_definition(name);
    } catch (const std::exception& e) {
        clear_object();
        throw ScriptError(e.what());
    }
    if (!found) {
        clear_object();
        return;
    }
    load(std::make_unique<Definition>(*found), found->name);
}

void DataWindow::set_definition(Definition definition) {
    std::string name = definition.name;
    load(std::make_unique<Definition>(std::move(definition)), std::move(name));
}

void DataWindow::clear_object() {
    end_sharing();
    def_.reset();
    object_name_.clear();
    column_by_name_.clear();
    store_ = std::make_shared<Store>();
    children_.clear();
    children_retrieved_ = false;
    trans_ = nullptr;
    statements_.clear();
    compiled_.clear();
    refused_.clear();
    current_row_ = 0;
    current_col_ = -1;
    pending_.reset();
    sort_text_.clear();
    sort_keys_.clear();
    schema_ = expr::Schema();
    arguments_.clear();
    filter_text_.clear();
    filter_expr_.reset();
    find_text_.clear();
    find_expr_.reset();
    first_row_shown_ = 1;
    planned_.reset();
    previewing_ = false;
}

void DataWindow::load(std::unique_ptr<Definition> def, std::string name) {
    clear_object();
    def_ = std::move(def);
    object_name_ = std::move(name);
    for (std::size_t i = 0; i < def_->columns.size(); ++i)
        column_by_name_.emplace(rt::lower(def_->columns[i].name), static_cast<int>(i));
    auto order = tab_order();
    current_col_ = order.empty() ? -1 : order.front();
    schema_ = schema_of(*def_);
    set_sort(def_->sort);
    if (!def_->filter.empty()) set_filter(def_->filter);
    for (const auto& values : def_->rows) {
        Row row(def_->columns.size());
        for (std::size_t c = 0; c < values.size(); ++c)
            row.set_value(c, values[c]);
        row.status = RowStatus::NotModified;
        store_->primary.push_back(std::move(row));
    }
    clamp_current();
}

const Definition& DataWindow::definition() const {
    if (!def_) throw ScriptError("数据窗口没有数据对象");
    return *def_;
}

void DataWindow::report(Report::Kind kind, const std::string& text) const {
    const Reporter& r = reporter ? reporter : default_reporter();
    if (r) r(Report{kind, text});
}

// --- Buffers ------------------------------------------------------------------------------

std::uint64_t DataWindow::next_revision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

DataWindow::Store& DataWindow::changing() {
    store_->revision = next_revision();
    return *store_;
}

std::vector<Row>& DataWindow::rows(Buffer b) {
    changing();
    return const_cast<std::vector<Row>&>(std::as_const(*this).rows(b));
}

const std::vector<Row>& DataWindow::rows(Buffer b) const {
    switch (b) {
        case Buffer::Filter:
            return store_->filter;
        case Buffer::Delete:
            return store_->deleted;
        default:
            return store_->primary;
    }
}

long DataWindow::row_count() const {
    return static_cast<long>(store_->primary.size());
}

long DataWindow::row_count(Buffer buffer) const {
    return static_cast<long>(rows(buffer).size());
}

long DataWindow::deleted_count() const {
    return static_cast<long>(
        std::count_if(store_->deleted.begin(), store_->deleted.end(), [](const Row& r) {
            return r.status == RowStatus::NotModified || r.status == RowStatus::DataModified;
        }));
}

long DataWindow::modified_count() const {
    auto modified = [](const Row& r) {
        return r.status == RowStatus::NewModified || r.status == RowStatus::DataModified;
    };
    return static_cast<long>(
        std::count_if(store_->primary.begin(), store_->primary.end(), modified) +
        std::count_if(store_->filter.begin(), store_->filter.end(), modified));
}

Row DataWindow::blank_row() const {
    Row row(def_->columns.size());
    for (std::size_t c = 0; c < def_->columns.size(); ++c) {
        const ColumnDef& col = def_->columns[c];
        if (col.initial.empty()) continue;
        auto v = parse_typed(col.type, col.initial);
        Value conformed;
        if (v && !conform(col.type, *v, conformed)) row.set_value(c, conformed);
    }
    row.status = RowStatus::New;
    return row;
}

long DataWindow::insert_row(long before) {
    if (!def_) return -1;
    auto& primary = store_->primary;
    long n = static_cast<long>(primary.size());
    if (before < 0 || before > n + 1) return -1;
    long at = (before == 0 || before == n + 1) ? n : before - 1;
    changing();
    primary.insert(primary.begin() + at, blank_row());
    clamp_current();
    if (trans_ && !children_retrieved_) retrieve_children();
    return at + 1;
}

int DataWindow::delete_row(long row) {
    if (!def_) return -1;
    if (row == 0) row = current_row_;
    auto& primary = store_->primary;
    if (row < 1 || row > static_cast<long>(primary.size())) return -1;
    if (row == current_row_) pending_.reset();
    changing();
    Row moved = std::move(primary[static_cast<std::size_t>(row - 1)]);
    primary.erase(primary.begin() + (row - 1));
    moved.selected = false;
    store_->deleted.push_back(std::move(moved));
    if (current_row_ > row) --current_row_;
    clamp_current();
    return 1;
}

int DataWindow::reset() {
    if (!def_) return -1;
    Store& store = changing();
    store.primary.clear();
    store.filter.clear();
    store.deleted.clear();
    pending_.reset();
    current_row_ = 0;
    first_row_shown_ = 1;
    return 1;
}

void DataWindow::clamp_current() {
    long n = row_count();
    if (current_row_ > n) current_row_ = n;
    if (current_row_ < 1 && n > 0) current_row_ = 1;
    if (n == 0) current_row_ = 0;
    if (first_row_shown_ > std::max(1L, n)) first_row_shown_ = std::max(1L, n);
    if (first_row_shown_ < 1) first_row_shown_ = 1;
}

// --- Columns ------------------------------------------------------------------------------

int DataWindow::column_count() const {
    return def_ ? static_cast<int>(def_->columns.size()) : 0;
}

int DataWindow::column_index(Col col) const {
    if (!def_) return -1;
    if (!col.by_name()) {
        int n = col.number();
        return (n >= 1 && n <= column_count()) ? n - 1 : -1;
    }
    std::string_view name = col.name();
    if (!name.empty() && name.front() == '#') return def_->column_ref(name);
    auto it = column_by_name_.find(rt::lower(name));
    return it == column_by_name_.end() ? -1 : it->second;
}

int DataWindow::compute_index(std::string_view name) const {
    return def_ ? def_->compute_index(name) : -1;
}

const ColumnDef& DataWindow::column(int index) const {
    return definition().columns.at(static_cast<std::size_t>(index));
}

std::vector<int> DataWindow::tab_order() const {
    std::vector<int> order;
    if (!def_) return order;
    for (std::size_t i = 0; i < def_->columns.size(); ++i)
        if (def_->columns[i].tab > 0 && def_->object_index(def_->columns[i].name) >= 0)
            order.push_back(static_cast<int>(i));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return def_->columns[static_cast<std::size_t>(a)].tab <
               def_->columns[static_cast<std::size_t>(b)].tab;
    });
    return order;
}

// --- Items --------------------------------------------------------------------------------

const Row* DataWindow::row_at(Buffer b, long row) const {
    const auto& rs = rows(b);
    if (row < 1 || row > static_cast<long>(rs.size())) return nullptr;
    return &rs[static_cast<std::size_t>(row - 1)];
}

const Row& DataWindow::row_or_throw(Buffer b, long row, const Col& col) const {
    const Row* r = row_at(b, row);
    if (!r)
        throw ScriptError("数据窗口 " + object_name_ + " 的" + buffer_name(b) + "没有第 " +
                          std::to_string(row) + " 行（读取 " + col.text() + "）");
    return *r;
}

int DataWindow::column_or_throw(const Col& col) const {
    int c = column_index(col);
    if (c < 0) throw ScriptError("数据窗口 " + object_name_ + " 没有列 " + col.text());
    return c;
}

Value DataWindow::column_value(Buffer buffer, long row, int column) const {
    const Row* r = row_at(buffer, row);
    if (!r || column < 0 || column >= column_count()) return Value();
    return r->get(static_cast<std::size_t>(column),
                  def_->columns[static_cast<std::size_t>(column)].type);
}

Value DataWindow::read(long row, const Col& col, Buffer b, bool original) const {
    if (!def_) throw ScriptError("数据窗口没有数据对象（读取 " + col.text() + "）");
    int c = column_index(col);
    if (c < 0 && col.by_name()) {
        int k = compute_index(col.name());
        if (k >= 0) {
            row_or_throw(b, row, col);
            return compute_value(b, row, k);
        }
    }
    if (c < 0) column_or_throw(col);
    const Row& r = row_or_throw(b, row, col);
    const ColumnType& t = def_->columns[static_cast<std::size_t>(c)].type;
    return original ? r.original(static_cast<std::size_t>(c), t)
                    : r.get(static_cast<std::size_t>(c), t);
}

Value DataWindow::get_item(long row, Col col, Buffer buffer, bool original) const {
    return read(row, col, buffer, original);
}

namespace {

[[noreturn]] void wrong_type(const Col& col, const char* wanted, const Value& v) {
    throw ScriptError("列 " + col.text() + " 的值是 " + std::string(type_name(v.type())) +
                      "，不能按" + wanted + "读取");
}

}  // namespace

Value DataWindow::get_item_string(long row, Col col, Buffer buffer, bool original) const {
    Value v = read(row, col, buffer, original);
    if (v.type() == Type::Text || v.type() == Type::Null)
        return v.is_null() ? Value::null(Type::Text) : v;
    if (column_index(col) < 0) return v.is_null() ? Value::null(Type::Text) : Value(v.to_text());
    wrong_type(col, "文本", v);
}

Value DataWindow::get_item_number(long row, Col col, Buffer buffer, bool original) const {
    Value v = read(row, col, buffer, original);
    if (v.type() == Type::Null) return Value::null(Type::Decimal);
    if (!v.is_number()) wrong_type(col, "数字", v);
    return v.is_null() ? Value::null(Type::Decimal) : Value(v.as_decimal());
}

Value DataWindow::get_item_decimal(long row, Col col, Buffer buffer, bool original) const {
    return get_item_number(row, col, buffer, original);
}

Value DataWindow::get_item_date(long row, Col col, Buffer buffer, bool original) const {
    Value v = read(row, col, buffer, original);
    if (v.type() == Type::Null) return Value::null(Type::Date);
    if (v.type() != Type::Date && v.type() != Type::DateTime) wrong_type(col, "日期", v);
    return v.is_null() ? Value::null(Type::Date) : Value(v.date());
}

Value DataWindow::get_item_datetime(long row, Col col, Buffer buffer, bool original) const {
    Value v = read(row, col, buffer, original);
    if (v.type() == Type::Null) return Value::null(Type::DateTime);
    if (v.type() != Type::Date && v.type() != Type::DateTime) wrong_type(col, "日期时间", v);
    return v.is_null() ? Value::null(Type::DateTime) : Value(v.datetime());
}

Value DataWindow::get_item_time(long row, Col col, Buffer buffer, bool original) const {
    Value v = read(row, col, buffer, original);
    if (v.type() == Type::Null) return Value::null(Type::Time);
    if (v.type() != Type::Time && v.type() != Type::DateTime) wrong_type(col, "时间", v);
    return v.is_null() ? Value::null(Type::Time) : Value(v.time());
}

int DataWindow::set_item(long row, Col col, const Value& value, Buffer buffer) {
    if (!def_) return -1;
    int c = column_index(col);
    auto& rs = rows(buffer);
    if (c < 0 || row < 1 || row > static_cast<long>(rs.size())) return -1;
    Value conformed;
    if (conform(def_->columns[static_cast<std::size_t>(c)].type, value, conformed)) return -1;
    rs[static_cast<std::size_t>(row - 1)].set(static_cast<std::size_t>(c), conformed, true);
    if (buffer == Buffer::Primary && row == current_row_ && c == current_col_ && !in_itemchanged_)
        pending_.reset();
    return 1;
}

RowStatus DataWindow::get_item_status(long row, Col col, Buffer buffer) const {
    if (!def_) throw ScriptError("数据窗口没有数据对象");
    const Row& r = row_or_throw(buffer, row, col);
    if (!col.by_name() && col.number() == 0) return r.status;
    int c = column_or_throw(col);
    return r.item_modified(static_cast<std::size_t>(c)) ? RowStatus::DataModified
                                                        : RowStatus::NotModified;
}

int DataWindow::set_item_status(long row, Col col, Buffer buffer, RowStatus status) {
    if (!def_) return -1;
    auto& rs = rows(buffer);
    if (row < 1 || row > static_cast<long>(rs.size())) return -1;
    Row& r = rs[static_cast<std::size_t>(row - 1)];
    bool is_new = r.status == RowStatus::New || r.status == RowStatus::NewModified;
    if (!col.by_name() && col.number() == 0) {
        switch (status) {
            case RowStatus::NotModified:
                r.reset_status();
                break;
            case RowStatus::DataModified:
                r.status = is_new ? RowStatus::NewModified : RowStatus::DataModified;
                break;
            case RowStatus::New:
            case RowStatus::NewModified:
                r.make_new(status == RowStatus::NewModified);
                break;
        }
        return 1;
    }
    int c = column_index(col);
    if (c < 0) return -1;
    if (status == RowStatus::New || status == RowStatus::NewModified) return -1;
    bool on = status == RowStatus::DataModified;
    r.set_item_modified(static_cast<std::size_t>(c), on);
    if (on) {
        if (r.status == RowStatus::NotModified) r.status = RowStatus::DataModified;
        if (r.status == RowStatus::New) r.status = RowStatus::NewModified;
    } else {
        bool any = false;
        for (std::size_t i = 0; i < r.size(); ++i)
            any = any || r.item_modified(i);
        if (!any && r.status == RowStatus::DataModified) r.status = RowStatus::NotModified;
        if (!any && r.status == RowStatus::NewModified) r.status = RowStatus::New;
    }
    return 1;
}

int DataWindow::reset_update() {
    if (!def_) return -1;
    Store& store = changing();
    for (auto* b : {&store.primary, &store.filter})
        for (auto& r : *b)
            r.reset_status();
    store.deleted.clear();
    return 1;
}

// --- Current row and column ----------------------------------------------------------------

long DataWindow::get_row() const {
    long n = row_count();
    return current_row_ > n ? n : current_row_;
}

int DataWindow::move_focus(long row, int column) {
    if (!def_) return -1;
    if (row < 1 || row > row_count()) return -1;
    if (column < -1 || column >= column_count()) return -1;
    if (accept_edit() == EditOutcome::Refused) return -1;
    pending_.reset();
    long old_row = get_row();
    int old_col = current_col_;
    if (row != old_row) {
        if (raise(events.rowfocuschanging, 0, old_row, row) == 1) return -1;
        current_row_ = row;
        if (row < first_row_shown_ || row >= first_row_shown_ + rows_per_page_)
            first_row_shown_ = row < first_row_shown_ ? row : row - rows_per_page_ + 1;
        notify(events.rowfocuschanged, row);
    }
    if (column >= 0) current_col_ = column;
    if ((row != old_row || current_col_ != old_col) && current_col_ >= 0)
        notify(events.itemfocuschanged, current_row_,
               def_->columns[static_cast<std::size_t>(current_col_)].name);
    return 1;
}

int DataWindow::set_row(long row) {
    return move_focus(row, current_col_);
}

int DataWindow::scroll_to_row(long row) {
    if (!def_) return -1;
    long n = row_count();
    if (n == 0) return row == 0 ? 1 : -1;
    row = std::clamp(row, 1L, n);  // the platform scrolls to the nearest row that exists
    int rc = move_focus(row, current_col_);
    if (rc == 1) {
        if (row < first_row_shown_) first_row_shown_ = row;
        if (row >= first_row_shown_ + rows_per_page_) first_row_shown_ = row - rows_per_page_ + 1;
    }
    return rc;
}

int DataWindow::set_column(Col col) {
    int c = column_index(col);
    if (c < 0) return -1;
    if (row_count() == 0) {
        if (accept_edit() == EditOutcome::Refused) return -1;
        current_col_ = c;
        return 1;
    }
    return move_focus(get_row(), c);
}

int DataWindow::get_column() const {
    return current_col_ + 1;
}

std::string DataWindow::get_column_name() const {
    if (!def_ || current_col_ < 0) return "";
    return def_->columns[static_cast<std::size_t>(current_col_)].name;
}

// --- Selection ----------------------------------------------------------------------------

int DataWindow::select_row(long row, bool on) {
    auto& primary = store_->primary;
    if (row == 0) {
        for (auto& r : primary)
            r.selected = on;
        return 1;
    }
    if (row < 1 || row > static_cast<long>(primary.size())) return -1;
    primary[static_cast<std::size_t>(row - 1)].selected = on;
    return 1;
}

bool DataWindow::is_selected(long row) const {
    const Row* r = row_at(Buffer::Primary, row);
    return r && r->selected;
}

long DataWindow::get_selected_row(long after) const {
    const auto& primary = store_->primary;
    for (long i = std::max(0L, after); i < static_cast<long>(primary.size()); ++i)
        if (primary[static_cast<std::size_t>(i)].selected) return i + 1;
    return 0;
}

// --- The view -----------------------------------------------------------------------------

void DataWindow::set_rows_per_page(long rows) {
    rows_per_page_ = std::max(1L, rows);
    // A page is filled from above: no empty room below the last row while rows lie above it.
    first_row_shown_ =
        std::clamp(first_row_shown_, 1L, std::max(1L, row_count() - rows_per_page_ + 1));
}

const std::vector<PageRows>* DataWindow::preview_pages() const {
    if (!def_ || !def_->print.preview || !page_planner) {
        previewing_ = false;
        return nullptr;
    }
    if (!previewing_) preview_page_ = 1;
    previewing_ = true;
    if (!planned_ || planned_->revision != store_->revision || !(planned_->print == def_->print)) {
        std::vector<PageRows> pages = page_planner(*this);
        if (pages.empty()) pages.push_back({});
        planned_ = PlannedPages{store_->revision, def_->print, std::move(pages)};
    }
    const std::vector<PageRows>& pages = planned_->pages;
    preview_page_ = std::clamp(preview_page_, 1L, static_cast<long>(pages.size()));
    return &pages;
}

long DataWindow::preview_page() const {
    return preview_pages() ? preview_page_ : 0;
}

long DataWindow::first_row_on_page() const {
    if (const auto* pages = preview_pages())
        return (*pages)[static_cast<std::size_t>(preview_page_ - 1)].first;
    return row_count() == 0 ? 0 : first_row_shown_;
}

long DataWindow::last_row_on_page() const {
    if (const auto* pages = preview_pages())
        return (*pages)[static_cast<std::size_t>(preview_page_ - 1)].last;
    long n = row_count();
    if (n == 0) return 0;
    return std::min(n, first_row_shown_ + rows_per_page_ - 1);
}

long DataWindow::scroll_next_page() {
    if (!def_) return -1;
    if (const auto* pages = preview_pages()) {
        if (preview_page_ < static_cast<long>(pages->size())) ++preview_page_;
        return (*pages)[static_cast<std::size_t>(preview_page_ - 1)].first;
    }
    long n = row_count();
    if (n == 0) return 0;
    if (first_row_shown_ + rows_per_page_ <= n) {
        long first = first_row_shown_ + rows_per_page_;
        if (move_focus(first, current_col_) != 1) return -1;
        first_row_shown_ = first;
    }
    return first_row_shown_;
}

long DataWindow::scroll_prior_page() {
    if (!def_) return -1;
    if (const auto* pages = preview_pages()) {
        if (preview_page_ > 1) --preview_page_;
        return (*pages)[static_cast<std::size_t>(preview_page_ - 1)].first;
    }
    if (row_count() == 0) return 0;
    long first = std::max(1L, first_row_shown_ - rows_per_page_);
    if (first != first_row_shown_) {
        if (move_focus(first, current_col_) != 1) return -1;
        first_row_shown_ = first;
    }
    return first_row_shown_;
}

void DataWindow::set_first_row_shown(long row) {
    first_row_shown_ = std::clamp(row, 1L, std::max(1L, row_count()));
}

int DataWindow::set_redraw(bool on) {
    redraw_ = on;
    return 1;
}

int DataWindow::set_row_focus_indicator(FocusIndicator f) {
    focus_indicator_ = f;
    return 1;
}

}  // namespace rt::dw
