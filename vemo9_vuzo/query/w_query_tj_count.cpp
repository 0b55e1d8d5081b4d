// The counting of a cross-tabulation run: every source row counted into the cross-table, its
// row codes giving the rows, its column codes (or amounts) the cells. A count cell holds its
// count in digits, a sum cell its sum in "0.00", each followed by three blanks; a sum is
// rounded to two decimals after each addition, as the text it is kept in reads.
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/decimal.h"
#include "runtime/base/script_error.h"
#include "runtime/base/strings.h"
#include "vemo9_vuzo/query/field_codes.h"
#include "vemo9_vuzo/query/w_query_tj.h"

namespace vemo9_vuzo {
namespace {

constexpr int max_columns = 20;
const std::string cell_gap = "   ";

// The cross-table while it is counted: its rows found by code, its cells by number.
class CrossTable {
  public:
    explicit CrossTable(rt::dw::DataWindow& tj) : tj_(tj) {
        for (int k = 1; k <= max_columns; ++k)
            cell_columns_[k - 1] = tj.column_index("bl" + std::to_string(k)) + 1;
        zl_ = tj.column_index("zl") + 1;
        xxdm_ = tj.column_index("xxdm") + 1;
    }

    // The row of `code`, appended with `name` when there is none yet.
    long row_of(const std::string& code, const std::string& name) {
        if (long r = rows_.find(code)) return r;
        const long r = tj_.insert_row(0);
        tj_.set_item(r, zl_, rt::Value(name));
        tj_.set_item(r, xxdm_, rt::Value(code));
        rows_.add(code, r);
        cells_.emplace_back();
        return r;
    }

    void add_one(long row, int column) {
        auto& cell = cells_[row - 1][column - 1];
        cell = cell.value_or(rt::Decimal()) + rt::Decimal(1);
        write(row, column, cell->to_string());
    }

    // Adds an amount (null: nothing), writing the cell in every case.
    void add_amount(long row, int column, const rt::Value& amount) {
        auto& cell = cells_[row - 1][column - 1];
        rt::Decimal sum = cell.value_or(rt::Decimal());
        if (!amount.is_null()) sum += amount.as_decimal();
        cell = sum.round(2).with_scale_at_least(2);
        write(row, column, cell->to_string());
    }

  private:
    void write(long row, int column, const std::string& text) {
        tj_.set_item(row, cell_columns_[column - 1], rt::Value(text + cell_gap));
    }

    rt::dw::DataWindow& tj_;
    std::array<int, max_columns> cell_columns_{};
    int zl_ = 0, xxdm_ = 0;
    FirstRows rows_;
    std::vector<std::array<std::optional<rt::Decimal>, max_columns>> cells_;
};

std::string row_name(const rt::dw::DataWindow& list, long row) {
    return "  " + rt::trim(list.get_item(row, "xxmc").to_text());
}

// The amount of a numeric item in a source row (null: none); an item whose column holds no
// number stops the counting.
rt::Value amount_of(const rt::dw::DataWindow& source, long row, int column,
                    const std::string& item) {
    rt::Value v = source.get_item(row, column);
    if (!v.is_null() && !v.is_number())
        throw rt::ScriptError("统计项目“" + rt::trim(item) + "”的值不是数字");
    return v;
}

}  // namespace

// Shows the number of the source row being counted; the screen is let repaint now and then.
class w_query_tj::Progress {
  public:
    explicit Progress(w_query_tj& w) : w_(w) {}
    void at(long row) {
        w_.st_3.text("正在统计，请稍候:" + std::to_string(row));
        const auto now = std::chrono::steady_clock::now();
        if (now - painted_ < std::chrono::milliseconds(50)) return;
        painted_ = now;
        w_.session().repaint();
    }

  private:
    w_query_tj& w_;
    std::chrono::steady_clock::time_point painted_{};
};

void w_query_tj::count(const Run& run) {
    try {
        if (run.zlzddm.starts_with("sl"))
            count_amount_items(run);
        else
            count_codes(run);
    } catch (const rt::ScriptError& e) {
        session().message_box("错误", std::string("统计未能完成：") + e.what(),
                              rt::ui::Icon::StopSign);
    }
}

// A coded row field: each row code found in the value list counts in its row, with no column
// field 1 into the total, with a numeric one each column value's amount, with a coded one 1
// into the column of each column code. Then the rows are sorted by code.
void w_query_tj::count_codes(const Run& run) {
    const rt::dw::DataWindow& source = source_grid(run.cgwcr == 1);
    const bool persons = run.cgwcr == 1;
    const bool amounts = run.blzddm.starts_with("sl");
    const FieldCodes row_codes(source, run.zlzddm, {.persons = persons});
    std::optional<FieldCodes> column_codes;
    if (!run.blzddm.empty() && !amounts)
        column_codes.emplace(source, run.blzddm,
                             FieldCodes::Options{.persons = persons, .place = true});
    std::vector<std::pair<int, std::string>> amount_columns;
    if (amounts) {
        for (long k = 1; k <= std::min<long>(dw_bl.row_count(), max_columns); ++k)
            amount_columns.emplace_back(
                source.column_index(dw_bl.get_item(k, "xxdm").to_text()) + 1,
                dw_bl.get_item(k, "xxmc").to_text());
    }
    const FirstRows values(dw_zl, "xxdm");
    const FirstRows columns(dw_bl, "xxdm");
    CrossTable table(dw_tj);
    bool label_kept = amounts;
    Progress progress(*this);
    for (long i = 1; i <= run.ll_rows; ++i) {
        progress.at(i);
        row_codes.each(i, [&](const FieldCode& code) {
            const long value = values.find(code);
            if (value == 0) return;
            const long row = table.row_of(*code, row_name(dw_zl, value));
            if (!label_kept) {
                dw_tj.destroy_object("jldw");
                label_kept = true;
            }
            if (amounts) {
                for (std::size_t k = 0; k < amount_columns.size(); ++k)
                    table.add_amount(
                        row, static_cast<int>(k + 1),
                        amount_of(source, i, amount_columns[k].first, amount_columns[k].second));
            } else if (!column_codes) {
                table.add_one(row, 1);
            } else {
                column_codes->each(i, [&](const FieldCode& c) {
                    const long column = columns.find(c);
                    if (column >= 1 && column <= max_columns)
                        table.add_one(row, static_cast<int>(column));
                });
            }
        });
    }
    dw_tj.set_sort("xxdm A");
    dw_tj.sort();
}

// A numeric row field: one row per numeric item, in the order of the value list, each summing
// its amount column over the source rows, into the total or into the column of each column
// code of the row. The rows are not sorted.
void w_query_tj::count_amount_items(const Run& run) {
    const rt::dw::DataWindow& source = source_grid(run.cgwcr == 1);
    struct Item {
        std::string code, name;
        int column;
    };
    std::vector<Item> items;
    for (long j = 1; j <= dw_zl.row_count(); ++j) {
        std::string code = dw_zl.get_item(j, "xxdm").to_text();
        const int column = source.column_index(code) + 1;
        items.push_back({std::move(code), row_name(dw_zl, j), column});
    }
    std::optional<FieldCodes> column_codes;
    if (!run.blzddm.empty())
        column_codes.emplace(source, run.blzddm, FieldCodes::Options{.persons = run.cgwcr == 1});
    const FirstRows columns(dw_bl, "xxdm");
    CrossTable table(dw_tj);
    Progress progress(*this);
    for (long i = 1; i <= run.ll_rows; ++i) {
        progress.at(i);
        for (const Item& item : items) {
            const long row = table.row_of(item.code, item.name);
            if (!column_codes) {
                table.add_amount(row, 1, amount_of(source, i, item.column, item.name));
                continue;
            }
            column_codes->each(i, [&](const FieldCode& c) {
                const long column = columns.find(c);
                if (column >= 1 && column <= max_columns)
                    table.add_amount(row, static_cast<int>(column),
                                     amount_of(source, i, item.column, item.name));
            });
        }
    }
}

}  // namespace vemo9_vuzo
