// The rows of the statistics report computed from other rows once every record is counted:
// the intellectual-property and funding totals, the remainders of the CRY, CJB and CLB01
// breakdowns, and the totals of the LTZ rows. Every cell is read back as a whole number cut
// toward zero, an empty cell as 0; values, sums and differences stay within what a signed
// 32-bit whole number holds, or the computation ends naming the row it was computing.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "runtime/base/strings.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace vemo9_vuzo {

namespace {

// Seven values indexed as ReportTally::columns: hj, dlkyjg, dzyx, qy, kyzzqy, yljg, qt.
using Seven = std::array<std::int64_t, 7>;
using Order = std::array<int, 7>;
// The order in which the total rows read and write their columns, and the order of the
// remainder rows (kyzzqy last).
constexpr Order total_order = {0, 1, 2, 3, 4, 5, 6};
constexpr Order group_order = {0, 1, 2, 3, 5, 6, 4};
constexpr int hj = 0;
// The five institution-type columns that make up hj.
constexpr int type_columns[] = {1, 2, 3, 5, 6};

std::int64_t in_range(std::int64_t v, const std::string& row_name) {
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        throw ReportRangeError(row_name);
    return v;
}

class Derived {
  public:
    explicit Derived(ReportTally& tally) : t_(tally) {}

    // The name of the row a computation writes: its code or key, or `fallback` when the
    // template has no such row.
    std::string name_of(long row, const std::string& fallback) const {
        return row >= 1 && row <= t_.row_count() ? t_.row_name(row) : fallback;
    }
    long first_coded(const std::string& code) const {
        const std::vector<long>& rows = t_.rows_coded(code);
        return rows.empty() ? 0 : rows.front();
    }

    Seven read(long row, const Order& order, const std::string& computing) const {
        Seven v{};
        for (int c : order)
            v[static_cast<std::size_t>(c)] = in_range(t_.whole(row, c), computing);
        return v;
    }
    static void add(Seven& sum, const Seven& v, const Order& order, const std::string& computing) {
        for (int c : order) {
            auto i = static_cast<std::size_t>(c);
            sum[i] = in_range(sum[i] + v[i], computing);
        }
    }
    void write(long row, const Seven& v, const Order& order) {
        for (int c : order)
            t_.set(row, c, v[static_cast<std::size_t>(c)]);
    }

    // The column sums of the rows found by `keys`, into the row of `target`'s key.
    void total_row(const std::vector<const char*>& keys, const char* target) {
        const long row = t_.find_key(target);
        const std::string name = name_of(row, target);
        Seven sum{};
        for (const char* key : keys)
            add(sum, read(t_.find_key(key), total_order, name), total_order, name);
        write(row, sum, total_order);
    }

    // Adds every row whose code `member` accepts, in grid order, into `sum`; false when there
    // is none. `computing` names the row the sums serve, or, when empty, each member itself.
    template <class Member>
    bool walk(Member member, Seven& sum, const std::string& computing) const {
        bool found = false;
        for (long row = 1; row <= t_.row_count(); ++row) {
            if (!member(t_.code(row))) continue;
            const std::string name = computing.empty() ? t_.row_name(row) : computing;
            add(sum, read(row, group_order, name), group_order, name);
            found = true;
        }
        return found;
    }

    // The row coded `code` becomes `totals` minus the sums of the rows `member` accepts, when
    // there is such a row; `only_when_found`: and when the template has the row.
    template <class Member>
    void remainder(const Seven& totals, Member member, const std::string& code,
                   bool only_when_found) {
        Seven sums{};
        if (!walk(member, sums, code)) return;
        const long row = first_coded(code);
        if (only_when_found && row < 1) return;
        Seven rest{};
        for (int c : group_order) {
            auto i = static_cast<std::size_t>(c);
            rest[i] = in_range(totals[i] - sums[i], code);
        }
        write(row, rest, group_order);
    }

    // The values of the first row coded `code`; 0 in every column when there is none.
    Seven totals_of(const std::string& code) const {
        const long row = first_coded(code);
        return row < 1 ? Seven{} : read(row, group_order, code);
    }

    void ltz_rows() {
        for (long row = 1; row <= t_.row_count(); ++row) {
            if (rt::pos(t_.code(row), "LTZ0") == 0) continue;
            const std::string name = t_.row_name(row);
            std::int64_t sum = 0;
            for (int c : type_columns)
                sum = in_range(sum + in_range(t_.whole(row, c), name), name);
            t_.set(row, hj, sum);
        }
    }

  private:
    ReportTally& t_;
};

auto one_of(std::vector<std::string> codes) {
    return [codes = std::move(codes)](const std::string& code) {
        for (const std::string& c : codes)
            if (c == code) return true;
        return false;
    };
}
auto containing_except(std::string part, std::string except) {
    return [part = std::move(part), except = std::move(except)](const std::string& code) {
        return rt::pos(code, part) > 0 && code != except;
    };
}

}  // namespace

void w_tjbb::complete_rows() {
    Derived d(*tally_);
    d.total_row({"patent_ty=1", "patent_ty=2", "patent_ty=3", "item_51=3", "item_51=5", "item_51=6",
                 "item_51=9"},
                "item_51=HJ");
    d.total_row({"item_141", "item_148", "item_142", "item_143", "item_144", "item_243", "item_244",
                 "item_145"},
                "item_149");

    Seven groups{};
    d.walk(one_of({"CRY011", "CRY012", "CRY013", "CRY014", "CRY015", "CRY016"}), groups, "");
    d.remainder(groups, containing_except("CRY02", "CRY021"), "CRY021", true);
    d.remainder(groups, containing_except("CRY03", "CRY036"), "CRY036", true);
    // A template without CJB01 has no total of that breakdown: it counts as 0.
    groups = d.totals_of("CJB01");
    d.remainder(groups, one_of({"CJB011", "CJB013", "CJB014", "CJB015", "CJB016", "CJB017"}),
                "CJB012", false);

    const Seven clb01 = d.totals_of("CLB01");
    d.remainder(clb01, one_of({"CSP01", "CSP02", "CSP03", "CSP04", "CSP05"}), "CSP06", false);
    d.remainder(clb01, one_of({"CJD01", "CJD02"}), "CJD03", false);

    d.ltz_rows();
}

}  // namespace vemo9_vuzo
