#pragma once
// What the computation of the statistics report counts into: its own copy of the report grid's
// seven number cells per row, and the index of the rows by condition key and by row code, both
// taken from the grid once its template rows are in place. The rows do not move while the
// computation runs; the cells go back into the grid when it has counted every record.
//
// Keys and codes are compared exactly, without trimming or change of case. Additions are
// exact: an empty cell counts as 0 and holds a number afterwards, a cell nothing adds to keeps
// what the template gave it.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/base/value.h"
#include "runtime/dw/datawindow.h"

namespace vemo9_vuzo {

// A cell beyond what the report's number columns hold: the row's code, or its key when it has
// none.
class ReportRangeError : public std::runtime_error {
  public:
    explicit ReportRangeError(const std::string& row_name)
        : std::runtime_error(row_name + " 行的数值超出整数范围") {}
};

class ReportTally {
  public:
    // The seven number columns, in the order of the report grid.
    static constexpr std::array<std::string_view, 7> columns = {"hj",     "dlkyjg", "dzyx", "qy",
                                                                "kyzzqy", "yljg",   "qt"};

    // Reads the number cells, condition keys (tjtj) and row codes (bh) of every row of `grid`.
    explicit ReportTally(const rt::dw::DataWindow& grid);

    long row_count() const { return static_cast<long>(cells_.size()); }
    // The first row whose condition key is `key`; 0 when none.
    long find_key(std::string_view key) const;
    // The first row whose key is `field`, "=" and the code; 0 when none or the code is null.
    long find_key(std::string_view field, const rt::Value& code) const;
    // The rows whose code is `bh`, in grid order.
    const std::vector<long>& rows_coded(std::string_view bh) const;

    // wf_settjz: adds `addval` into column `ls_column_name` of row `l_row` and, unless that
    // column is kyzzqy, into hj (written first). A row that does not exist throws
    // rt::ScriptError; a sum beyond 18 digits throws ReportRangeError.
    void settjz(long l_row, std::string_view ls_column_name, const rt::Decimal& addval);
    // wf_settjz1: the same, doing nothing for a row below 1.
    void settjz1(long l_row, std::string_view ls_column_name, const rt::Decimal& addval);
    // wf_tj_multi: for each of the first `indexnum` option characters of `optionvalue` (at its
    // odd positions, each code followed by ";") that `indexvalue` contains, 1 into the row
    // whose key is `indexname`, "=" and the option, in the type column `ls_column_name` and,
    // when `ls_column_name1` is "kyzzqy", in kyzzqy as well. An option without row adds
    // nothing.
    void tj_multi(std::string_view ls_column_name, std::string_view ls_column_name1,
                  std::string_view optionvalue, std::string_view indexname,
                  const rt::Value& indexvalue, int indexnum);

    // The value of a cell as the computation holds it; null where neither the template nor an
    // addition gave it one.
    rt::Value cell(long row, std::string_view column) const;
    // The cell of column `column` (an index into `columns`) cut toward zero to a whole number,
    // an empty cell as 0; a row that does not exist throws rt::ScriptError.
    std::int64_t whole(long row, int column) const;
    // Replaces the cell by `value`.
    void set(long row, int column, std::int64_t value);
    // The row's code ("" when it has none), and its code or, without one, its key.
    const std::string& code(long row) const { return codes_[static_cast<std::size_t>(row - 1)]; }
    std::string row_name(long row) const;

    // Writes every cell an addition reached into `grid` (the grid the tally was read from),
    // as its own copy holds it. Throws ReportRangeError for the first cell that the grid's
    // column does not hold.
    void write_to(rt::dw::DataWindow& grid) const;

  private:
    struct Cell {
        rt::Decimal value;  // 0 for an empty cell
        bool empty = true;
        bool added = false;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using Index = std::unordered_map<std::string, long, Hash, std::equal_to<>>;

    static int column_of(std::string_view name);
    void add(long row, int column, const rt::Decimal& value);
    Cell& at(long row, int column);

    std::vector<std::array<Cell, 7>> cells_;
    std::vector<std::string> codes_, keys_;
    Index by_key_;
    std::unordered_map<std::string, std::vector<long>, Hash, std::equal_to<>> by_code_;
    mutable std::string key_;  // the key being built by find_key(field, code)
};

}  // namespace vemo9_vuzo
