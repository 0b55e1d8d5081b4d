/*
 * Turns stored codes into their names by reading table zdxx over the application's connection. For
 * a single code the select does the whole match; for a multi-choice value the codes are first
 * split into a set, then a cursor walks the complete list and keeps the rows whose code is in that
 * set.
 */
#include "vemo9/shell/findxxmc.h"

#include <set>
#include <vector>

#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

std::string findxxmc(rt::ui::Session& session, std::string_view zddm, const rt::Value& xxdm) {
    std::string name;
    session.app<Application>().sqlca.select_into(
        "select xxmc from zdxx where trim(zddm) = ? and trim(xxdm) = ?", {std::string(zddm), xxdm},
        name);
    return name;
}
RT_FUNCTION(findxxmc);

namespace {

// The codes of a multi-choice value: its parts between the ";", blanks trimmed, empty parts
// left out.
std::set<std::string> codes_of(const std::string& value) {
    std::set<std::string> codes;
    std::size_t start = 0;
    // The bound includes size() itself: "11;" gives "11", then an empty part at 3 that is dropped,
    // and start = 4 ends the loop.
    while (start <= value.size()) {
        std::size_t end = value.find(';', start);
        if (end == std::string::npos) end = value.size();
        std::string code = rt::trim(std::string_view(value).substr(start, end - start));
        if (!code.empty()) codes.insert(std::move(code));
        start = end + 1;
    }
    return codes;
}

}  // namespace

std::string findname(rt::ui::Session& session, std::string_view field_name,
                     const rt::Value& item_value) {
    if (item_value.is_null()) return "";
    const std::set<std::string> codes = codes_of(item_value.to_text());
    if (codes.empty()) return "";
    // The list in the order it was stored, as the code-table import and the set-up wrote it.
    auto cursor = session.app<Application>().sqlca.declare(
        "select trim(xxdm), trim(xxmc) from zdxx where trim(zddm) = ? order by rowid",
        {std::string(field_name)});
    if (cursor.open() != 0) return "";
    std::string names;
    std::vector<rt::Value> row;
    int rc;
    while ((rc = cursor.fetch(row)) == 0) {
        if (row[0].is_null() || !codes.count(row[0].text())) continue;
        // Skipped before the separator is added, so a nameless code leaves no doubled "、".
        if (row[1].is_null() || row[1].text().empty()) continue;
        if (!names.empty()) names += "、";
        names += row[1].text();
    }
    cursor.close();
    // 100 marks the end of the list; after another code the names gathered so far are incomplete
    // and are discarded.
    return rc == 100 ? names : "";
}
RT_FUNCTION(findname);

}  // namespace vemo9
