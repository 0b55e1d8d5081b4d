// SaveAs and ImportFile: the buffers written to and read from files through the one writer or
// reader of each format.
#include <algorithm>
#include <new>
#include <system_error>

#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/exchange/error.h"
#include "runtime/dw/exchange/import.h"
#include "runtime/dw/saveas/csv.h"
#include "runtime/dw/saveas/dbase.h"
#include "runtime/dw/saveas/dif.h"
#include "runtime/dw/saveas/excel.h"
#include "runtime/dw/saveas/text.h"
#include "runtime/dw/saveas/wks.h"
#include "runtime/sys/files.h"

namespace rt::dw {
namespace {

// Columns the exchange format has no kind for (computed numbers, times) go through it as text.
bool as_text(const ColumnType& t) {
    return t.kind == ColumnType::Kind::Number || t.kind == ColumnType::Kind::Time;
}

// Room for the rows an import of `file` can give: one a line, and no more than a row of
// `columns` fields (a separator each) can fill the file with. Rows of texts over several lines
// are fewer, so the room is given back afterwards (fit_rows). Room that cannot be had is left
// to the rows as they come.
void make_room_for_rows(std::vector<Row>& rows, const std::filesystem::path& file,
                        std::size_t columns) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(file, ec);
    if (ec) return;
    std::size_t lines = 1;
    if (!sys::read_file(file, [&](std::string_view piece) {
             lines += static_cast<std::size_t>(std::count(piece.begin(), piece.end(), '\n'));
         }).ok())
        return;
    // A row of 4 fields takes at least 4 bytes, three separators and a line end, so 100 bytes hold
    // 25 rows, and the 1 allows for a last row without a line end. For 100 bytes with 60 line
    // feeds the smaller bound, 26 and not 61, is reserved. The max() keeps a column count of 0
    // from dividing by zero.
    const std::size_t most =
        static_cast<std::size_t>(bytes) / std::max<std::size_t>(columns, 1) + 1;
    try {
        rows.reserve(rows.size() + std::min(lines, most));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

// Gives back the room an import made for rows that did not come.
void fit_rows(std::vector<Row>& rows) {
    // Slack up to an eighth of the rows plus 16 is kept, as shrinking moves every row: 800 rows
    // may keep a capacity of 916, while 917 is given back.
    if (rows.capacity() > rows.size() + rows.size() / 8 + 16) rows.shrink_to_fit();
}

const sys::ProtectedFiles*& protected_outputs() {
    static const sys::ProtectedFiles* files = nullptr;
    return files;
}

}  // namespace

// The name is matched in any letter case but with its "!": "excel!" is found, "excel" is not. An
// unknown name gives nullopt.
std::optional<SaveType> save_type_named(std::string_view name) {
    static const std::pair<const char*, SaveType> names[] = {
        {"TEXT!", SaveType::Text},     {"CSV!", SaveType::CSV}, {"EXCEL!", SaveType::Excel},
        {"DBASE3!", SaveType::DBase3}, {"DIF!", SaveType::DIF}, {"WKS!", SaveType::WKS}};
    std::string upper = rt::upper(name);
    for (const auto& [text, type] : names)
        if (upper == text) return type;
    return std::nullopt;
}

// Only the pointer is kept, so the object must stay alive as long as files may be saved. Null
// switches the check in write_rows() off.
void set_protected_outputs(const sys::ProtectedFiles* files) {
    protected_outputs() = files;
}

const sys::ProtectedFiles* protected_output_files() {
    return protected_outputs();
}

// Copies the whole primary buffer into rows of values for the writers that want a table in memory;
// the text, CSV and dBase writers fetch one value at a time instead. def_ must be set, which both
// save_as() forms check.
std::vector<std::vector<Value>> DataWindow::primary_values() const {
    std::vector<std::vector<Value>> out;
    out.reserve(store_->primary.size());
    for (const Row& r : store_->primary) {
        std::vector<Value> values;
        values.reserve(def_->columns.size());
        for (std::size_t c = 0; c < def_->columns.size(); ++c)
            values.push_back(r.get(c, def_->columns[c].type));
        out.push_back(std::move(values));
    }
    return out;
}

// Gives one exchange column for each column in definition order, so an index means the same column
// on both sides. Number and Time fall to the default and travel as plain text, which write_rows()
// and append_imported() rely on when they convert them.
std::vector<exchange::Column> exchange_columns(const Definition& definition) {
    std::vector<exchange::Column> out;
    for (const auto& c : definition.columns) {
        const ColumnType& t = c.type;
        switch (t.kind) {
            case ColumnType::Kind::Char:
                out.push_back(exchange::Column::text(c.name, static_cast<std::size_t>(t.width)));
                break;
            case ColumnType::Kind::Long:
                out.push_back(exchange::Column::integer(c.name));
                break;
            case ColumnType::Kind::Decimal:
                out.push_back(exchange::Column::decimal(c.name, t.precision, t.scale));
                break;
            case ColumnType::Kind::Date:
                out.push_back(exchange::Column::date(c.name));
                break;
            case ColumnType::Kind::DateTime:
                out.push_back(exchange::Column::datetime(c.name));
                break;
            default:  // long text, and the kinds carried as text
                out.push_back(exchange::Column::text(c.name));
                break;
        }
    }
    return out;
}

std::vector<exchange::Column> DataWindow::exchange_columns() const {
    return rt::dw::exchange_columns(*def_);
}

long DataWindow::import_file(const std::filesystem::path& file) {
    return import_file(file, column_count());
}

// Fills the first `columns` columns of new rows at the end of the primary buffer, the others
// staying as a new Row has them. The import is all or nothing: on a failure code the rows added
// are removed, file_error_ holds the reason and the answer is below 1.
long DataWindow::import_file(const std::filesystem::path& file, int columns) {
    file_error_.clear();
    if (!def_) {
        file_error_ = "数据窗口没有数据对象";
        return -1;
    }
    if (columns < 1 || columns > column_count()) {
        file_error_ = "导入的列数 " + std::to_string(columns) + " 不在 1 到 " +
                      std::to_string(column_count()) + " 之间";
        return -1;
    }
    // The span only looks into this vector, so it has to live until the import is over.
    auto all = exchange_columns();
    const std::span<const exchange::Column> read(all.data(), static_cast<std::size_t>(columns));
    const std::string name = file.filename().string();
    auto& primary = changing().primary;
    // Where the old rows end; whatever follows is taken out again if the import fails.
    const std::size_t first = primary.size();
    make_room_for_rows(primary, file, read.size());
    exchange::ImportResult result;
    try {
        // The row is made in place at the end of the buffer and then filled, so when filling
        // throws, a half-filled row is already there and the clean-up below has to remove it too.
        result = exchange::import_file(file, read, [&](const exchange::Fields& fields) {
            append_imported(primary.emplace_back(def_->columns.size()), fields, name);
        });
    } catch (...) {
        primary.erase(primary.begin() + static_cast<std::ptrdiff_t>(first), primary.end());
        fit_rows(primary);
        throw;
    }
    if (result.code < 1) {
        primary.erase(primary.begin() + static_cast<std::ptrdiff_t>(first), primary.end());
        fit_rows(primary);
        file_error_ = result.error;
        return result.code;
    }
    fit_rows(primary);
    clamp_current();
    return result.code;
}

// The reader's row as a new row, each value stored once, straight from the reader's buffer.
void DataWindow::append_imported(Row& row, const exchange::Fields& fields,
                                 const std::string& file) const {
    // The block at once: a text's bytes, 8 for a number, date or time, 9 for a decimal (the
    // most a value read as text can take); what a conformed value leaves unused is given back.
    std::size_t bytes = 0, items = 0;
    // First pass, for sizes only; nulls take no bytes. With the fields "ab", null, a Long and null
    // it gives 2 + 8 = 10 bytes and 3 items, as items ends one past the last field with a value.
    for (std::size_t c = 0; c < fields.size(); ++c) {
        if (fields.is_null(c)) continue;
        const ColumnType::Kind k = def_->columns[c].type.kind;
        bool text = k == ColumnType::Kind::Char || k == ColumnType::Kind::LongText;
        bytes += text ? fields.text(c).size() : k == ColumnType::Kind::Long ? 8 : 9;
        items = c + 1;
    }
    row.reserve_text(bytes, items);
    for (std::size_t c = 0; c < fields.size(); ++c) {
        if (fields.is_null(c)) continue;
        const ColumnType& t = def_->columns[c].type;
        switch (t.kind) {
            case ColumnType::Kind::Char:
            case ColumnType::Kind::LongText:
                row.set_text(c, fields.text(c));  // read as the column's type and width
                break;
            case ColumnType::Kind::Long:
                row.set_long(c, fields.value(c).as_long());
                break;
            case ColumnType::Kind::Decimal:
                row.set_decimal(c, fields.value(c).as_decimal());
                break;
            case ColumnType::Kind::Date:
            case ColumnType::Kind::DateTime:
                row.set_value(c, fields.value(c));
                break;
            case ColumnType::Kind::Number:
            case ColumnType::Kind::Time: {
                // Read as text: the column's own parse decides.
                auto typed = parse_typed(t, fields.text(c));
                Value conformed;
                // Text that does not parse or does not fit is thrown as an error that names the
                // file, the line and the column counted from 1.
                if (!typed || conform(t, *typed, conformed))
                    throw exchange::ExchangeError(
                        {file, fields.line(), c + 1, def_->columns[c].name},
                        "“" + std::string(fields.text(c)) + "”不是 " + t.describe());
                row.set_value(c, conformed);
                break;
            }
        }
    }
    row.shrink_to_fit();
    row.make_new(true);
}

int DataWindow::save_as(const std::filesystem::path& file, SaveType type, bool heading) {
    if (!def_) {
        file_error_ = "数据窗口没有数据对象";
        return -1;
    }
    // dBase gets no headings here, so its fields take the column names.
    if (!heading || type == SaveType::DBase3) return write_rows(file, type, nullptr);
    std::vector<std::string> headings;
    for (std::size_t c = 0; c < def_->columns.size(); ++c)
        headings.push_back(def_->heading(static_cast<int>(c)));
    return write_rows(file, type, &headings);
}

int DataWindow::save_as(const std::filesystem::path& file, SaveType type,
                        const std::vector<std::string>& heading_row) {
    if (!def_) {
        file_error_ = "数据窗口没有数据对象";
        return -1;
    }
    std::vector<std::string> headings = heading_row;
    // One heading for each column: missing ones become empty and extra ones are dropped. Two
    // headings for three columns leave the third empty, which dBase replaces with the column name.
    headings.resize(def_->columns.size());
    return write_rows(file, type, &headings);
}

// Picks the writer for the type and turns its way of failing, a result or an exception, into -1
// with the text in file_error_; bad_alloc passes through. The caller must have checked def_.
int DataWindow::write_rows(const std::filesystem::path& file, SaveType type,
                           const std::vector<std::string>* headings) {
    file_error_.clear();
    static const std::vector<std::string> no_headings;
    // Asked before a writer sees the path, so a protected file is refused untouched.
    if (protected_outputs()) {
        auto status = protected_outputs()->check(file);
        if (!status.ok()) {
            file_error_ = status.message;
            return -1;
        }
    }
    try {
        switch (type) {
            case SaveType::Excel: {
                saveas::ExcelOptions options;
                if (headings) options.headings = *headings;
                saveas::write_excel(file, primary_values(), options);
                return 1;
            }
            case SaveType::Text:
            case SaveType::CSV: {
                auto columns = exchange_columns();
                // The source returns a reference, so the value needs a place outside the function.
                // Each call overwrites it: a writer has to be done with one value before it asks
                // for the next.
                Value scratch;
                exchange::RowSource source{store_->primary.size(),
                                           [&](std::size_t r, std::size_t c) -> const Value& {
                                               const ColumnType& t = def_->columns[c].type;
                                               scratch = store_->primary[r].get(c, t);
                                               // Matches exchange_columns(), which declares these
                                               // kinds as text; null stays null instead of becoming
                                               // a text.
                                               if (as_text(t) && !scratch.is_null())
                                                   scratch = Value(scratch.to_text());
                                               return scratch;
                                           }};
                std::optional<std::vector<std::string>> heading;
                if (headings) heading = *headings;
                auto written = type == SaveType::Text
                                   ? saveas::save_text(file, columns, source, heading)
                                   : saveas::save_csv(file, columns, source, heading);
                if (written.ok) return 1;
                file_error_ = written.error;
                return -1;
            }
            case SaveType::DBase3: {
                std::vector<saveas::DBaseColumn> columns;
                for (std::size_t c = 0; c < def_->columns.size(); ++c) {
                    const ColumnDef& col = def_->columns[c];
                    // A given heading names the field; an empty or missing one leaves it to the
                    // column name.
                    bool named = headings && !(*headings)[c].empty();
                    columns.push_back({named ? (*headings)[c] : col.name, col.type});
                }
                Value scratch;
                exchange::RowSource source{
                    store_->primary.size(), [&](std::size_t r, std::size_t c) -> const Value& {
                        scratch = store_->primary[r].get(c, def_->columns[c].type);
                        return scratch;
                    }};
                saveas::write_dbase(file, columns, source, protected_outputs());
                return 1;
            }
            case SaveType::DIF:
                saveas::write_dif(file, primary_values(), headings ? *headings : no_headings);
                return 1;
            case SaveType::WKS:
                saveas::write_wks(file, primary_values(), headings ? *headings : no_headings);
                return 1;
        }
        file_error_ = "不支持的文件类型";
        return -1;
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so this handler must stand before the general one,
        // or running out of memory would be turned into a plain -1.
        throw;  // told at the event boundary in the user's words
    } catch (const std::exception& e) {
        file_error_ = e.what();
        return -1;
    }
}

}  // namespace rt::dw
