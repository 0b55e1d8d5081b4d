/*
 * Rewords SQLite's constraint errors as Chinese sentences and leaves other texts alone. The text
 * is first parsed into a rule, a table and its columns, from which the cause is phrased. The
 * DataWindow overload adds the row number and, where it can read them all, the row's values; when
 * it cannot place the error it falls back to the plain overload.
 */
#include "vemo9/shell/store_refusal.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vemo9 {
namespace {

// SQLite's reports of a broken rule, each followed by the columns as "table.column, ...".
enum class Rule { Unique, NotNull };
constexpr std::pair<std::string_view, Rule> reports[] = {
    {"UNIQUE constraint failed: ", Rule::Unique},
    {"NOT NULL constraint failed: ", Rule::NotNull},
};

struct Broken {
    Rule rule;
    std::string table;
    std::vector<std::string> columns;
    // A view into the caller's text, so a Broken must not outlive that text.
    std::string_view report;  // the engine's text from the report on
};

// The broken rule that `text` reports: at its start, or anywhere (after a text of ours).
std::optional<Broken> broken_rule(std::string_view text, bool at_start) {
    for (const auto& [lead, rule] : reports) {
        std::size_t at = text.find(lead);
        // With at_start a report further inside the text is ignored, which keeps an already
        // reworded text from being wrapped twice.
        if (at == std::string_view::npos || (at_start && at != 0)) continue;
        Broken b{rule, {}, {}, text.substr(at)};
        std::string_view names = text.substr(at + lead.size());
        names = names.substr(0, names.find('\n'));
        while (!names.empty()) {
            std::string_view name = names.substr(0, names.find(", "));
            // The last name has no ", " after it; min keeps the removal within what is left.
            names.remove_prefix(std::min(names.size(), name.size() + 2));
            std::size_t dot = name.find('.');
            // Without a dot there is no table and column to name, so the whole text counts as not
            // understood.
            if (dot == std::string_view::npos) return std::nullopt;
            if (b.table.empty()) b.table = name.substr(0, dot);
            b.columns.emplace_back(name.substr(dot + 1));
        }
        if (b.columns.empty()) return std::nullopt;
        return b;
    }
    return std::nullopt;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts)
        out += (out.empty() ? "" : "、") + p;
    return out;
}

// The cause in words; `values` the row's values of the columns, when known.
std::string cause(const Broken& b, const std::vector<std::string>* values) {
    if (b.rule == Rule::NotNull) return joined(b.columns) + " 不能为空";
    if (!values) return "表中已有 " + joined(b.columns) + " 相同的一行，不能重复存入";
    return "表中已有 " + joined(b.columns) + " 为" + joined(*values) + "的一行，不能重复存入";
}

}  // namespace

std::string store_refusal(std::string_view text) {
    auto b = broken_rule(text, true);
    if (!b) return std::string(text);
    return "表 " + b->table + " 未能存储：" + cause(*b, nullptr) + "\n" + std::string(text);
}

std::string store_refusal(const rt::dw::DataWindow& dw, std::string_view text,
                          rt::dw::Buffer buffer, long row) {
    auto b = broken_rule(text, false);
    // A row outside the buffer has no values to read.
    if (!b || row < 1 || row > dw.row_count(buffer)) return store_refusal(text);
    std::vector<std::string> values;
    for (const auto& column : b->columns) {
        // Stopping at a column the DataWindow lacks leaves values shorter than columns, and the
        // check below then drops them all: with two columns and one value found, the sentence
        // names both columns and shows no value.
        if (dw.definition().column_index(column) < 0) break;
        rt::Value v = dw.get_item(row, column, buffer);
        values.push_back(v.is_null() ? "空" : "“" + v.to_text() + "”");
    }
    const bool all = values.size() == b->columns.size();
    // Ends with the text from the report on, so words that stood before it are not repeated.
    return "表 " + b->table + " 第 " + std::to_string(row) + " 行未能存储：" +
           cause(*b, all ? &values : nullptr) + "\n" + std::string(b->report);
}

}  // namespace vemo9
