// Retrieve: the select with its arguments bound, the rows into the primary buffer, the events.
#include <cstdint>
#include <iterator>
#include <set>

#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/select_args.h"

namespace rt::dw {
namespace {

// An argument value in its declared type, or nullopt when it cannot be one.
std::optional<Value> argument_value(const ColumnType& t, const Value& v) {
    // Null is settled first, so it keeps the declared type and never reaches the parsing or
    // conversion below.
    if (v.is_null()) return Value::null(t.value_type());
    if (t.is_text()) return v.type() == Type::Text ? v : Value(v.to_text());
    if (v.type() == Type::Text) {
        auto parsed = parse_typed(t, v.text());
        // Text that parses to null is refused like text that does not parse, so a non-null
        // argument is never bound as null unnoticed.
        if (!parsed || parsed->is_null()) return std::nullopt;
        return parsed;
    }
    Value conformed;
    // conform() answers true on failure, hence the nullopt in this branch.
    if (conform(t, v, conformed)) return std::nullopt;
    return conformed;
}

}  // namespace

int DataWindow::set_trans_object(db::Transaction& transaction) {
    // Cached statements were prepared by the previous transaction and must not outlive the switch.
    // Setting the same transaction again keeps them.
    if (trans_ != &transaction) statements_.clear();
    trans_ = &transaction;
    return 1;
}

db::Statement& DataWindow::statement(const std::string& sql) {
    // The cache key is the full SQL text, so a list argument with another number of items may lead
    // to another entry. trans_ must be set before a new text is asked for.
    auto it = statements_.find(sql);
    if (it == statements_.end()) it = statements_.emplace(sql, trans_->prepare(sql)).first;
    return it->second;
}

void DataWindow::db_error(const std::string& what, const std::string& sql, Buffer buffer,
                          long row) {
    long code = trans_ ? trans_->sqlcode() : -1;
    // Some failures are found here and not by the database, such as a wrong column count; sqlcode
    // may then still be 0, which would read as success to the dberror handler.
    if (code == 0) code = -1;
    // A handler that answers anything but 0 has dealt with the error, and the report is left out.
    if (raise(events.dberror, 0, code, what, sql, buffer, row) == 0)
        report(Report::Kind::DbError, what);
}

int DataWindow::set_sql_select(std::string_view select) {
    if (!def_ || !trans_ || def_->external()) return -1;
    // The result column names of a select as the transaction prepares it; nullopt when not.
    auto result_columns = [this](std::string_view sql) -> std::optional<std::vector<std::string>> {
        std::string error;
        // Each argument counts as one item: the select is only prepared to learn its column names,
        // never opened, so no real values are needed.
        std::vector<std::size_t> sizes(def_->arguments.size(), 1);
        auto bound = bind_arguments(sql, def_->arguments, sizes, error);
        if (!bound) return std::nullopt;
        db::Statement st = trans_->prepare(bound->sql);
        // A statement without result columns, such as an update, is refused here as well.
        if (!st.valid() || st.column_count() == 0) return std::nullopt;
        std::vector<std::string> names;
        for (int i = 0; i < st.column_count(); ++i)
            names.push_back(lower(st.column_name(i)));
        return names;
    };
    auto wanted = result_columns(select);
    if (!wanted) return -1;
    auto own = result_columns(def_->select);
    // Names are compared in order when the present select can be prepared. When it cannot, only
    // the number of columns is checked: three result columns then pass for a definition with three
    // columns, whatever they are called.
    if (own ? *own != *wanted : wanted->size() != def_->columns.size()) return -1;
    // The select is changed in a copy that replaces def_ at the end, so the failures above leave
    // definition and rows as they were.
    auto copy = std::make_unique<Definition>(*def_);
    copy->select = std::string(select);
    def_ = std::move(copy);
    reset();
    return 1;
}

long DataWindow::retrieve_with(std::vector<Arg> args) {
    // A secondary shows the primary's rows, so the primary retrieves, with its own select,
    // arguments and events.
    if (share_primary_) return share_primary_->retrieve_with(std::move(args));
    if (!def_ || !trans_ || def_->external()) return -1;
    const auto& declared = def_->arguments;
    // Too few arguments fail; surplus ones are ignored, as the loop below runs over the declared
    // ones.
    if (args.size() < declared.size()) return -1;
    std::vector<std::vector<Value>> values(declared.size());
    std::vector<std::size_t> sizes(declared.size(), 0);
    for (std::size_t a = 0; a < declared.size(); ++a) {
        const Arg& given = args[a];
        if (given.is_list && !declared[a].list) return -1;
        // A single value given for a list argument becomes a list of one; a list given for a
        // single argument has just been refused.
        std::vector<Value> items = given.is_list ? given.list : std::vector<Value>{given.value};
        for (const Value& v : items) {
            auto typed = argument_value(declared[a].type, v);
            if (!typed) return -1;
            values[a].push_back(*typed);
        }
        sizes[a] = values[a].size();
    }
    std::string error;
    auto bound = bind_arguments(def_->select, declared, sizes, error);
    if (!bound) {
        db_error("读取数据失败：" + error, def_->select, Buffer::Primary, 0);
        return -1;
    }
    db::Params params;
    params.reserve(bound->sources.size());
    for (std::size_t p = 0; p < bound->sources.size(); ++p) {
        const auto& list = values[static_cast<std::size_t>(bound->sources[p])];
        // sources[p] names the argument behind placeholder p and items[p] the item of its list,
        // with a negative item read as 0. Values {7} and {3, 5} with sources 0, 1, 1 and items -1,
        // 0, 1 bind 7, 3, 5. An item beyond the list, as with an empty one, binds a null.
        int item = std::max(0, bound->items[p]);
        params.push_back(static_cast<std::size_t>(item) < list.size()
                             ? list[static_cast<std::size_t>(item)]
                             : Value());
    }

    pending_.reset();
    arguments_.clear();
    // Only the first item of a list argument is remembered.
    for (const auto& v : values)
        arguments_.push_back(v.empty() ? Value() : v.front());
    int start = raise(events.retrievestart, 0);
    // Answer 1 cancels with the old rows still in place, though pending_ and arguments_ have
    // already been renewed. Answer 2 keeps the rows and appends the new ones; anything else
    // empties the buffers first.
    if (start == 1) return 0;
    // The rows of the last retrieve, whose storage the new rows take over.
    std::vector<Row> spare;
    if (start != 2) {
        Store& store = changing();
        spare = std::move(store.primary);
        // These rows are moved out one by one, which leaves hollow rows behind; the clear() calls
        // below remove them.
        for (auto* old : {&store.filter, &store.deleted})
            std::move(old->begin(), old->end(), std::back_inserter(spare));
        store.primary.clear();
        store.filter.clear();
        store.deleted.clear();
        current_row_ = 0;
        first_row_shown_ = 1;
    }
    db::Statement& st = statement(bound->sql);
    if (st.open(params) != 0) {
        db_error("读取数据失败：" + trans_->sqlerrtext(), bound->sql, Buffer::Primary, 0);
        return -1;
    }
    std::size_t ncols = def_->columns.size();
    // Fields are matched to columns by position, so a different count would read past one side or
    // the other.
    if (static_cast<std::size_t>(st.column_count()) != ncols) {
        st.close();
        db_error("读取数据失败：查询给出 " + std::to_string(st.column_count()) + " 列，数据窗口 " +
                     object_name_ + " 有 " + std::to_string(ncols) + " 列",
                 bound->sql, Buffer::Primary, 0);
        return -1;
    }
    auto& primary = changing().primary;
    primary.reserve(primary.size() + spare.size());
    // Each row's texts go from the engine straight into the row's block, sized before it is
    // filled; other values are converted first, into `typed`.
    enum class Item : std::uint8_t { Text, Null, Typed };
    std::vector<db::Field> fetched;
    std::vector<Value> typed(ncols);
    std::vector<Item> items(ncols);
    int rc = 0;
    while ((rc = st.fetch(fetched)) == 0) {
        std::size_t bytes = 0;
        // Trailing nulls are not written. With five columns and values in the first and third,
        // stored is 3: column 2 gets set_null(), columns 4 and 5 stay as the new or reused row has
        // them.
        std::size_t stored = 0;  // the items up to the last that is not null
        for (std::size_t c = 0; c < ncols; ++c) {
            const ColumnType& t = def_->columns[c].type;
            const db::Field& f = fetched[c];
            if (f.is_text && t.is_text()) {
                items[c] = Item::Text;
                bytes += f.text.size();
                stored = c + 1;
                continue;
            }
            if (!f.is_text && f.value.is_null()) {
                items[c] = Item::Null;
                continue;
            }
            items[c] = Item::Typed;
            stored = c + 1;
            Value& v = typed[c];
            if (f.is_text)
                v.assign_text(f.text);
            else
                v = f.value;
            // A decimal must also have the column's scale: 1.5 with scale 1 goes through
            // from_database() when the column has scale 2.
            bool direct = v.type() == t.value_type() && (t.kind != ColumnType::Kind::Decimal ||
                                                         v.as_decimal().scale() == t.scale);
            if (!direct) {
                auto converted = from_database(t, v);
                if (!converted) {
                    // The rows read so far stay in the buffer, unfiltered and unsorted. With three
                    // rows stored the message names row 4; rows kept by answer 2 of retrievestart
                    // count too.
                    st.close();
                    db_error("读取数据失败：第 " + std::to_string(primary.size() + 1) + " 行列 " +
                                 def_->columns[c].name + " 的值“" + v.to_text() + "”不是 " +
                                 t.describe(),
                             bound->sql, Buffer::Primary, static_cast<long>(primary.size() + 1));
                    clamp_current();
                    return -1;
                }
                v = std::move(*converted);
            }
            // Measured after the conversion, which may change the size.
            bytes += Row::stored_size(typed[c]);
        }
        Row row;
        if (spare.empty()) {
            row = Row(ncols);
        } else {
            row = std::move(spare.back());
            spare.pop_back();
            row.reuse(ncols);
        }
        // bytes and stored must cover exactly what the loop below writes, so both are gathered
        // before the row is touched.
        row.reserve_text(bytes, stored);
        for (std::size_t c = 0; c < stored; ++c) {
            switch (items[c]) {
                case Item::Text:
                    row.set_text(c, fetched[c].text);
                    break;
                case Item::Null:
                    row.set_null(c);
                    break;
                case Item::Typed:
                    row.set_value(c, typed[c]);
                    break;
            }
        }
        primary.push_back(std::move(row));
        if (events.retrieverow &&
            raise(events.retrieverow, 0, static_cast<long>(primary.size())) == 1)
            break;
    }
    st.close();
    if (rc == -1) {
        db_error("读取数据失败：" + trans_->sqlerrtext(), bound->sql, Buffer::Primary, 0);
        clamp_current();
        return -1;
    }
    if (filter_expr_) filter();
    apply_sort(sort_keys_);
    clamp_current();
    // Children and nested reports come after st.close(), so their own selects do not run while
    // this one is still open.
    retrieve_children();
    retrieve_reports();
    changing();  // the retrieverow events may have looked at the rows read so far
    notify(events.retrieveend, row_count());
    return row_count();
}

void DataWindow::retrieve_children() {
    if (!trans_) return;
    children_retrieved_ = true;
    // A child that several columns share is read once.
    std::set<const DataWindow*> read;
    for (std::size_t c = 0; c < def_->columns.size(); ++c) {
        if (def_->columns[c].edit.kind != EditStyle::Kind::DropDownDW) continue;
        DataWindow* child = drop_down(static_cast<int>(c) + 1);
        // The null test must come first. A child that already has rows is not read again, and one
        // that declares arguments is skipped because there are no values to give it.
        if (!child || !read.insert(child).second || child->row_count() > 0 ||
            child->def_->external() || !child->def_->arguments.empty())
            continue;
        // A child that was given its own transaction keeps it.
        if (!child->trans_) child->set_trans_object(*trans_);
        child->retrieve();
    }
}

}  // namespace rt::dw
