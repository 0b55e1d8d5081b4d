#pragma once
// One record of the year as the statistics computation reads it: the columns of its main
// query, in the query's order. The computation changes its working copies in place (the
// category rule, the cut project source); the stored record is never changed.
#include <string>
#include <vector>

#include "runtime/base/value.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace vemo9_vuzo {

struct w_tjbb::PassRecord {
    enum Column {
        item_62,
        item_163,
        item_cglb,
        item_21,
        item_123,
        item_126,
        gjkjjh,
        item_51_3,
        item_149,
        item_141,
        item_148,
        item_142,
        item_143,
        item_144,
        item_243,
        item_244,
        item_145,
        item_125_1,
        item_2,
        item_16,
        item_125,
        item_124_1,
        item_32,
        item_32_1,
        tyyyfl,
        item_161,
        item_151_1,
        item_152_1,
        item_153,
        item_154,
        zwzhxyzsr,
        hzzhsr,
        jirgzj,
        item_150,
        item_162,
        yyxg,
        zytj,
        zhzfzc,
        dwzhzczc,
        zhjlbc,
        yfryzt,
        item_51,
        item_4,
        item_dqdm,
        column_count
    };
    // The records whose item_4 lies from ?1 (the year) to before ?2 (the year with its last
    // digit stepped: every number that begins with the year), in the order of their key.
    static constexpr const char* select =
        "SELECT item_62, item_163, item_cglb, item_21, item_123, item_126, gjkjjh, item_51_3, "
        "item_149, item_141, item_148, item_142, item_143, item_144, item_243, item_244, item_145, "
        "item_125_1, item_2, item_16, item_125, item_124_1, item_32, item_32_1, tyyyfl, item_161, "
        "item_151_1, item_152_1, item_153, item_154, zwzhxyzsr, hzzhsr, jirgzj, item_150, "
        "item_162, yyxg, zytj, zhzfzc, dwzhzczc, zhjlbc, yfryzt, item_51, item_4, item_dqdm "
        "FROM vemo WHERE item_4 >= ?1 AND item_4 < ?2 ORDER BY item_4, item_dqdm";
    // The completing persons and the patents of the same records, in the records' order.
    static constexpr const char* persons_select =
        "SELECT v.item_4, v.item_dqdm, c.item_184, c.item_182, c.item_183 FROM vemo v "
        "JOIN cgwcr c ON c.item_4 = v.item_4 AND c.item_dqdm = v.item_dqdm "
        "WHERE v.item_4 >= ?1 AND v.item_4 < ?2 ORDER BY v.item_4, v.item_dqdm";
    static constexpr const char* patents_select =
        "SELECT v.item_4, v.item_dqdm, z.patent_ty FROM vemo v "
        "JOIN zlqk z ON z.item_4 = v.item_4 AND z.item_dqdm = v.item_dqdm "
        "WHERE v.item_4 >= ?1 AND v.item_4 < ?2 ORDER BY v.item_4, v.item_dqdm";

    std::vector<rt::Value> row;
    // The record's completing persons (item_184, item_182, item_183 each) and patents
    // (patent_ty each), one after another.
    std::vector<rt::Value> persons, patents;
    static constexpr std::size_t person_width = 3;
    // The year of today, against which the persons' ages are taken: read once per computation.
    int this_year = 0;

    rt::Value& operator[](Column c) { return row[c]; }
    const rt::Value& operator[](Column c) const { return row[c]; }
    // The text of a code column ("" when null).
    const std::string& text(Column c) const { return row[c].text(); }
    // Makes every code a text and every amount a number (null of its kind when empty); -1, or
    // the position of the first amount that is no number.
    int conform();
};

}  // namespace vemo9_vuzo
