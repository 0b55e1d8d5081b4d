// The rows of a record package: the records in the caller's order, their child rows in that
// order (within a record by serial), the units that the records name and those units' experts.
// The records' keys go into a temporary table once, so that each table is read by one query for
// the whole package; units and experts are read whole and matched with hash sets.
#include <stdexcept>
#include <unordered_set>

#include "runtime/db/scope.h"
#include "runtime/dw/column_type.h"
#include "runtime/dw/registry.h"
#include "vemo9/export/record_package.h"

namespace vemo9::record_package {

namespace {

using rt::Value;
using rt::dw::Definition;
using rt::dw::exchange::Row;

class GatherError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

const Definition& layout(Member m) {
    auto def = rt::dw::find_definition(writer_layout(m));
    if (!def) throw GatherError("缺少数据窗口对象 " + std::string(writer_layout(m)));
    return *def;
}

// The child members, their tables and the serial that orders a record's rows.
struct ChildTable {
    Member member;
    std::string_view table;
    std::string_view serial;
};
constexpr ChildTable child_tables[] = {{Member::CoUnits, "cgwcdw", "item_176"},
                                       {Member::Persons, "cgwcr", "item_187"},
                                       {Member::Committee, "jdwyhmd", "item_190"},
                                       {Member::Patents, "zlqk", "item_no"}};

std::string column_list(const Definition& def) {
    std::string list;
    for (const auto& c : def.columns)
        list += (list.empty() ? "t." : ", t.") + c.dbname;
    return list;
}

// A value in the form its column writes: the database may hold a number in a text column or
// a text in a number column, which the writer would refuse.
void conform(Row& row, const Definition& def) {
    for (std::size_t c = 0; c < def.columns.size(); ++c) {
        Value& v = row[c];
        const rt::dw::ColumnType& t = def.columns[c].type;
        if (v.is_null() || v.type() == t.value_type()) continue;
        auto typed = rt::dw::from_database(t, v);
        if (!typed) {
            throw GatherError("列 " + def.columns[c].name + " 的值“" + v.to_text() + "”不是 " +
                              t.describe());
        }
        v = std::move(*typed);
    }
}

// Every row of a select. With `keyed`, the select ends in the record's sequence number, which
// stays at the end of each row.
std::vector<Row> fetch_all(rt::db::Transaction& sqlca, const std::string& sql,
                           const Definition& def, bool keyed = false) {
    rt::db::Statement st = sqlca.prepare(sql);
    if (st.open() != 0) throw GatherError(sqlca.sqlerrtext());
    std::vector<Row> rows;
    Row row;
    while (st.fetch(row) == 0) {
        Value seq;
        if (keyed) {
            seq = std::move(row.back());
            row.pop_back();
        }
        conform(row, def);
        if (keyed) row.push_back(std::move(seq));
        rows.push_back(std::move(row));
    }
    if (sqlca.sqlcode() != 100) throw GatherError(sqlca.sqlerrtext());
    return rows;
}

std::string key_text(const Value& item_4, const Value& item_dqdm) {
    return item_4.to_text() + '\t' + item_dqdm.to_text();
}

constexpr std::string_view key_table = "temp.record_package_keys";

// The records' keys in package order; the scope that holds them is rolled back at the end, so
// nothing of them stays.
void store_keys(rt::db::Transaction& sqlca, const std::vector<Key>& keys) {
    if (sqlca.execute("CREATE TEMP TABLE IF NOT EXISTS record_package_keys "
                      "(seq INTEGER PRIMARY KEY, item_4 TEXT NOT NULL, item_dqdm TEXT NOT NULL)") !=
            0 ||
        sqlca.execute("DELETE FROM " + std::string(key_table)) != 0) {
        throw GatherError(sqlca.sqlerrtext());
    }
    rt::db::Statement insert = sqlca.prepare("INSERT INTO " + std::string(key_table) +
                                             " (seq, item_4, item_dqdm) VALUES (?, ?, ?)");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (insert.execute({Value(static_cast<std::int64_t>(i)), Value(keys[i].item_4),
                            Value(keys[i].item_dqdm)}) != 0) {
            throw GatherError(sqlca.sqlerrtext());
        }
    }
}

std::string keyed_select(const Definition& def, std::string_view table, std::string_view order) {
    return "SELECT " + column_list(def) + ", k.seq FROM " + std::string(key_table) + " k JOIN " +
           std::string(table) + " t ON t.item_4 = k.item_4 AND t.item_dqdm = k.item_dqdm " +
           "ORDER BY k.seq" + std::string(order);
}

// The packaged records' sequence numbers: the last field of a row fetched by keyed_select.
std::int64_t take_seq(Row& row) {
    std::int64_t seq = row.back().as_long();
    row.pop_back();
    return seq;
}

class Gatherer {
  public:
    Gatherer(rt::db::Transaction& sqlca, const Progress& progress)
        : sqlca_(sqlca), progress_(progress) {}

    // Records read again from vemo.
    Contents from_keys(std::vector<Key> keys) {
        dedupe(keys);
        rt::db::Scope scope(sqlca_);
        if (!scope.ok()) throw GatherError(sqlca_.sqlerrtext());
        store_keys(sqlca_, keys);
        const Definition& def = layout(Member::Records);
        std::vector<Row> found = fetch_all(sqlca_, keyed_select(def, "vemo", ""), def, true);
        for (Row& row : found) {
            seqs_.push_back(take_seq(row));
            add_record(std::move(row));
        }
        children();
        return finish();
    }

    // Records handed over in a grid.
    Contents from_grid(const rt::dw::DataWindow& grid) {
        const Definition& def = layout(Member::Records);
        for (const auto& c : def.columns) {
            if (grid.definition().column_index(c.name) < 0)
                throw GatherError("成果数据窗口中没有列 " + c.name);
        }
        std::vector<Key> keys;
        std::unordered_set<std::string> seen;
        for (long r = 1; r <= grid.row_count(); ++r) {
            Row row;
            row.reserve(def.columns.size());
            for (const auto& c : def.columns)
                row.push_back(grid.get_item(r, c.name));
            if (!seen.insert(key_text(row[item_4_], row[item_dqdm_])).second) continue;
            conform(row, def);
            seqs_.push_back(static_cast<std::int64_t>(keys.size()));
            keys.push_back({row[item_4_].to_text(), row[item_dqdm_].to_text()});
            add_record(std::move(row));
        }
        rt::db::Scope scope(sqlca_);
        if (!scope.ok()) throw GatherError(sqlca_.sqlerrtext());
        store_keys(sqlca_, keys);
        children();
        return finish();
    }

  private:
    static void dedupe(std::vector<Key>& keys) {
        std::unordered_set<std::string> seen;
        std::vector<Key> kept;
        for (auto& k : keys) {
            if (seen.insert(k.item_4 + '\t' + k.item_dqdm).second) kept.push_back(std::move(k));
        }
        keys = std::move(kept);
    }

    void add_record(Row row) {
        // The receiver counts every packaged record as neither exported nor stored there.
        row[item_sjdr_] = Value("0");
        row[item_sjdc_] = Value("0");
        if (!row[item_9_].is_null()) names_.insert(row[item_9_].text());
        contents_.rows[index(Member::Records)].push_back(std::move(row));
        if (progress_) progress_(Pass::Records, contents_.of(Member::Records).size());
    }

    // The child rows of the packaged records, record by record.
    void children() {
        std::array<std::vector<Row>, std::size(child_tables)> fetched;
        std::array<std::size_t, std::size(child_tables)> at{};
        for (std::size_t i = 0; i < std::size(child_tables); ++i) {
            const ChildTable& t = child_tables[i];
            const Definition& def = layout(t.member);
            fetched[i] = fetch_all(
                sqlca_, keyed_select(def, t.table, ", t." + std::string(t.serial)), def, true);
        }
        std::size_t n = seqs_.size();
        for (std::size_t r = 0; r < n; ++r) {
            for (std::size_t i = 0; i < std::size(child_tables); ++i) {
                auto& out = contents_.rows[index(child_tables[i].member)];
                auto& rows = fetched[i];
                // Rows of keys with no packaged record (none stored) are passed over.
                while (at[i] < rows.size() && rows[at[i]].back().as_long() < seqs_[r])
                    ++at[i];
                while (at[i] < rows.size() && rows[at[i]].back().as_long() == seqs_[r]) {
                    Row row = std::move(rows[at[i]++]);
                    take_seq(row);
                    out.push_back(std::move(row));
                }
            }
            if (progress_) progress_(Pass::Children, n + r + 1);
        }
    }

    Contents finish() {
        const Definition& units = layout(Member::Units);
        std::vector<Row> all_units = fetch_all(sqlca_, units.select, units);
        std::size_t unit_name = static_cast<std::size_t>(units.column_index("item_9"));
        std::size_t unit_code = static_cast<std::size_t>(units.column_index("unitcode"));
        std::unordered_set<std::string> kept;
        auto& unit_rows = contents_.rows[index(Member::Units)];
        for (Row& row : all_units) {
            // Plain equality of the two names: a trailing blank makes another name.
            if (row[unit_name].is_null() || !names_.count(row[unit_name].text())) continue;
            kept.insert(row[unit_code].to_text());
            unit_rows.push_back(std::move(row));
        }
        const Definition& experts = layout(Member::Experts);
        std::vector<Row> all_experts = fetch_all(sqlca_, experts.select, experts);
        std::size_t expert_unit = static_cast<std::size_t>(experts.column_index("unitcode"));
        auto& expert_rows = contents_.rows[index(Member::Experts)];
        for (Row& row : all_experts) {
            if (kept.count(row[expert_unit].to_text())) expert_rows.push_back(std::move(row));
        }
        return std::move(contents_);
    }

    rt::db::Transaction& sqlca_;
    const Progress& progress_;
    Contents contents_;
    std::vector<std::int64_t> seqs_;         // of the packaged records, ascending
    std::unordered_set<std::string> names_;  // the records' item_9

    const std::size_t item_4_ = index_of("item_4");
    const std::size_t item_dqdm_ = index_of("item_dqdm");
    const std::size_t item_sjdr_ = index_of("item_sjdr");
    const std::size_t item_sjdc_ = index_of("item_sjdc");
    const std::size_t item_9_ = index_of("item_9");

    static std::size_t index_of(std::string_view column) {
        int i = layout(Member::Records).column_index(column);
        if (i < 0) throw GatherError("成果表成员缺少列 " + std::string(column));
        return static_cast<std::size_t>(i);
    }
};

}  // namespace

Gathered gather(rt::db::Transaction& sqlca, const std::vector<Key>& keys,
                const Progress& progress) {
    try {
        return {{}, Gatherer(sqlca, progress).from_keys(keys)};
    } catch (const GatherError& e) {
        return {e.what(), {}};
    }
}

Gathered gather_rows(rt::db::Transaction& sqlca, const rt::dw::DataWindow& records,
                     const Progress& progress) {
    try {
        return {{}, Gatherer(sqlca, progress).from_grid(records)};
    } catch (const GatherError& e) {
        return {e.what(), {}};
    } catch (const rt::ScriptError& e) {
        return {e.what(), {}};
    }
}

}  // namespace vemo9::record_package
