#include "vemo9_vuzo/records/record_counters.h"

#include <cstdio>

#include "runtime/base/convert.h"
#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"

namespace vemo9_vuzo {

namespace {

constexpr long last_serial = 999999;

// The year followed by the serial in six digits.
std::string numbered(const std::string& year, long serial) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%06ld", serial);
    return year + digits;
}

long serial_of(const std::string& number) {
    return static_cast<long>(rt::to_long(rt::right(number, 6)));
}

}  // namespace

bool draw_number(rt::db::Transaction& tx, const std::string& year, const std::string& dqdm,
                 std::string& number) {
    number.clear();
    // The stored records are read down the key's index from the year's last possible number,
    // year + "999999", to the first of the organisation ("+" keeps the planner off the index of
    // the organisation code, which would visit all of its records).
    rt::Value highest;
    if (tx.select_into(
            "SELECT max(m) FROM (SELECT max(item_4) AS m FROM vemo_dmtj "
            "WHERE year = ? AND dqdm = ? UNION ALL SELECT * FROM (SELECT item_4 FROM vemo "
            "WHERE item_4 BETWEEN ? AND ? AND +item_dqdm = ? "
            "ORDER BY item_4 DESC LIMIT 1))",
            {rt::Value(year), rt::Value(dqdm), rt::Value(numbered(year, 0)),
             rt::Value(numbered(year, last_serial)), rt::Value(dqdm)},
            highest) < 0)
        return false;
    long serial = highest.is_null() ? 0 : serial_of(highest.to_text());
    if (serial < last_serial) number = numbered(year, serial + 1);
    return true;
}

bool count_record_in(rt::db::Transaction& tx, const std::string& year, const std::string& cglb,
                     const std::string& dqdm, const std::string& number) {
    return tx.execute(
               "INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) VALUES (?, ?, ?, 1, ?) "
               "ON CONFLICT (year, cglb, dqdm) DO UPDATE SET xh = xh + 1, "
               "item_4 = CASE WHEN item_4 < excluded.item_4 THEN excluded.item_4 "
               "ELSE item_4 END",
               {rt::Value(year), rt::Value(cglb), rt::Value(dqdm), rt::Value(number)}) == 0;
}

bool count_record_out(rt::db::Transaction& tx, const std::string& year, const std::string& cglb,
                      const std::string& dqdm, const std::string& number) {
    const rt::db::Params group{rt::Value(year), rt::Value(cglb), rt::Value(dqdm)};
    rt::Value stored;
    int found = tx.select_into(
        "SELECT item_4 FROM vemo_dmtj WHERE year = ? AND cglb = ? AND dqdm = ?", group, stored);
    if (found < 0) return false;
    if (found == 100) return true;
    std::string highest = stored.is_null() ? std::string() : stored.to_text();
    if (!stored.is_null() && highest == number)
        highest = rt::left(highest, 4) + numbered("", serial_of(highest) - 1);
    rt::db::Params update{stored.is_null() ? rt::Value() : rt::Value(highest)};
    update.insert(update.end(), group.begin(), group.end());
    return tx.execute(
               "UPDATE vemo_dmtj SET xh = xh - 1, item_4 = ? "
               "WHERE year = ? AND cglb = ? AND dqdm = ?",
               update) == 0 &&
           tx.execute("DELETE FROM vemo_dmtj WHERE year = ? AND cglb = ? AND dqdm = ? AND xh = 0",
                      group) == 0;
}

RT_FUNCTION(count_record_out);

}  // namespace vemo9_vuzo
