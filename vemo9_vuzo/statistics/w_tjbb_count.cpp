// The counting of the statistics computation: the working copy of the report's number cells,
// the index of its rows by condition key and row code, and the window functions that add into
// them.
#include "vemo9_vuzo/statistics/w_tjbb_count.h"

#include "runtime/base/script_error.h"
#include "runtime/base/strings.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace vemo9_vuzo {

namespace {
const std::vector<long> no_rows;
}  // namespace

ReportTally::ReportTally(const rt::dw::DataWindow& grid) {
    const long rows = grid.row_count();
    cells_.resize(static_cast<std::size_t>(rows));
    codes_.resize(static_cast<std::size_t>(rows));
    keys_.resize(static_cast<std::size_t>(rows));
    for (long row = 1; row <= rows; ++row) {
        auto at = static_cast<std::size_t>(row - 1);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            rt::Value v = grid.get_item_number(row, columns[c]);
            if (!v.is_null()) cells_[at][c] = {v.as_decimal(), false, false};
        }
        rt::Value key = grid.get_item_string(row, "tjtj");
        if (!key.is_null()) {
            keys_[at] = key.text();
            by_key_.try_emplace(key.text(), row);
        }
        rt::Value code = grid.get_item_string(row, "bh");
        if (!code.is_null()) {
            codes_[at] = code.text();
            by_code_[code.text()].push_back(row);
        }
    }
}

long ReportTally::find_key(std::string_view key) const {
    auto found = by_key_.find(key);
    return found == by_key_.end() ? 0 : found->second;
}

long ReportTally::find_key(std::string_view field, const rt::Value& code) const {
    if (code.is_null()) return 0;
    key_.assign(field);
    key_ += '=';
    key_ += code.to_text();
    return find_key(key_);
}

const std::vector<long>& ReportTally::rows_coded(std::string_view bh) const {
    auto found = by_code_.find(bh);
    return found == by_code_.end() ? no_rows : found->second;
}

int ReportTally::column_of(std::string_view name) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == name) return static_cast<int>(c);
    throw rt::ScriptError("统计表没有列 " + std::string(name));
}

std::string ReportTally::row_name(long row) const {
    auto at = static_cast<std::size_t>(row - 1);
    return codes_[at].empty() ? keys_[at] : codes_[at];
}

ReportTally::Cell& ReportTally::at(long row, int column) {
    if (row < 1 || row > row_count())
        throw rt::ScriptError("统计表没有第 " + std::to_string(row) + " 行（写入 " +
                              std::string(columns[static_cast<std::size_t>(column)]) + "）");
    return cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
}

void ReportTally::add(long row, int column, const rt::Decimal& value) {
    Cell& cell = at(row, column);
    try {
        cell.value += value;
    } catch (const rt::DecimalError&) {
        throw ReportRangeError(row_name(row));
    }
    cell.empty = false;
    cell.added = true;
}

void ReportTally::settjz(long l_row, std::string_view ls_column_name, const rt::Decimal& addval) {
    int column = column_of(ls_column_name);
    if (ls_column_name != "kyzzqy") add(l_row, 0, addval);
    add(l_row, column, addval);
}

void ReportTally::settjz1(long l_row, std::string_view ls_column_name, const rt::Decimal& addval) {
    if (l_row < 1) return;
    settjz(l_row, ls_column_name, addval);
}

void ReportTally::tj_multi(std::string_view ls_column_name, std::string_view ls_column_name1,
                           std::string_view optionvalue, std::string_view indexname,
                           const rt::Value& indexvalue, int indexnum) {
    const std::string value = indexvalue.to_text();
    for (int i = 1; i <= indexnum; ++i) {
        std::string option = rt::mid(optionvalue, 2 * i - 1, 1);
        if (rt::pos(value, option) == 0) continue;
        long row = find_key(indexname, rt::Value(option));
        if (row < 1) continue;
        settjz(row, ls_column_name, 1);
        if (ls_column_name1 == "kyzzqy") settjz(row, ls_column_name1, 1);
    }
}

rt::Value ReportTally::cell(long row, std::string_view column) const {
    if (row < 1 || row > row_count())
        throw rt::ScriptError("统计表没有第 " + std::to_string(row) + " 行");
    const Cell& c =
        cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column_of(column))];
    return c.empty ? rt::Value::null(rt::Type::Decimal) : rt::Value(c.value);
}

std::int64_t ReportTally::whole(long row, int column) const {
    if (row < 1 || row > row_count())
        throw rt::ScriptError("统计表没有第 " + std::to_string(row) + " 行（读取 " +
                              std::string(columns[static_cast<std::size_t>(column)]) + "）");
    const Cell& c = cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)];
    return c.empty ? 0 : c.value.to_long_truncated();
}

void ReportTally::set(long row, int column, std::int64_t value) {
    at(row, column) = {rt::Decimal(value), false, true};
}

void ReportTally::write_to(rt::dw::DataWindow& grid) const {
    for (long row = 1; row <= row_count(); ++row) {
        const auto& cells = cells_[static_cast<std::size_t>(row - 1)];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (!cells[c].added) continue;
            if (grid.set_item(row, columns[c], rt::Value(cells[c].value)) != 1)
                throw ReportRangeError(row_name(row));
        }
    }
}

void w_tjbb::wf_settjz(long l_row, std::string_view ls_column_name, const rt::Decimal& addval) {
    tally_->settjz(l_row, ls_column_name, addval);
}

void w_tjbb::wf_settjz1(long l_row, std::string_view ls_column_name, const rt::Decimal& addval) {
    tally_->settjz1(l_row, ls_column_name, addval);
}

void w_tjbb::wf_tj_multi(std::string_view ls_column_name, std::string_view ls_column_name1,
                         std::string_view optionvalue, std::string_view indexname,
                         const rt::Value& indexvalue, int indexnum) {
    tally_->tj_multi(ls_column_name, ls_column_name1, optionvalue, indexname, indexvalue, indexnum);
}

}  // namespace vemo9_vuzo
