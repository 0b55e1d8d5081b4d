/*
 * Fills a fresh database with two full records and turns the form's pages into plain strings that
 * tests can compare. Statements that write go through the application run `r`, while pages are
 * retrieved over the separate transaction `sqlca`. A test stores the records first, then retrieves
 * a page or inserts a blank row, lays it out elsewhere and reads the result back through the text
 * helpers. Child rows are stored out of order on purpose of the ordering checks.
 */
#include "tests/vemo9_vuzo/printing/printing_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "vemo9_vuzo/printing/registration_ticks.h"

namespace printingtest {
namespace {

// The printed columns of a record, as text; both records get them, the category apart.
const std::vector<std::pair<std::string, std::string>> record_columns = {
    {"item_3", "高效节能换热器"},
    {"item_8", "2004.05   至2006.11"},
    {"item_9", "北京热工研究所"},
    {"item_128", "北京市科学技术委员会"},
    {"item_120", "9112017Y0001"},
    {"item_121", "2017-03-08"},
    {"item_14", "换热器；节能"},
    {"item_123", "1;A;"},
    {"item_125", "01;10;"},
    {"item_126", "01;"},
    {"item_124_1", "11;"},
    {"item_200", "03;"},
    {"item_2", "3"},
    {"item_201", "2"},
    {"item_21", "2"},
    {"item_130", "北京市科委"},
    {"item_34", "2016.12"},
    {"item_22", "京科验字2016第8号"},
    {"patent_type", "1;2;"},
    {"item_51", "3"},
    {"item_51_1", "3"},
    {"item_32", "1"},
    {"item_161", "16"},
    {"zytj", "1;9;"},
    {"zwzhxyzsr", "0"},
    {"item_151_1", "12.5"},
    {"item_150", "0"},
    {"item_45", "0"},
    {"item_62", "1"},
    {"item_41_3", "05"},
    {"zhxqyx", "1"},
    {"ncqzhfs", "2"},
    {"item_33", "4"},
    {"tlinkman", "王工"},
    {"item_64", "110"},
    {"item_37", "北京市海淀区学院路1号"},
    {"item_13_1", "本成果研制了一种高效节能换热器。"},
};

}  // namespace

// `r` is declared before `sqlca`, so its directory exists when the connection opens and outlives
// the disconnect in the destructor. A failed connect is recorded, but construction goes on.
Pages::Pages() {
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    if (sqlca.connect(r.dir) != 0) ADD_FAILURE() << sqlca.sqlerrtext();
}

Pages::~Pages() {
    sqlca.disconnect();
}

void Pages::sql(std::string_view statement, const rt::db::Params& params) {
    r.sql(statement, params);
}

void Pages::store_records(int units) {
    sql("BEGIN");
    for (const char* key : {applied, theory}) {
        // `key == applied` compares pointers, which works because `key` is copied from that very
        // constant; an equal string from elsewhere need not match.
        sql("INSERT INTO vemo (item_4, item_dqdm, item_cglb) VALUES (?, ?, ?)",
            {key, dqdm, key == applied ? "1" : "3"});
        // Column names cannot be bound as parameters, so they are joined into the statement; the
        // values are bound.
        for (const auto& [column, value] : record_columns)
            sql("UPDATE vemo SET " + column + " = ? WHERE item_4 = ?", {value, key});
        // Persons stored out of order; titles and education through the code lists.
        const char* persons[][5] = {{"3", "赵六", "1", "b", "9"},
                                    {"1", "张三", "0", "1", "1"},
                                    {"2", "李四", "1", "4", "3"}};
        for (const auto& p : persons)
            sql("INSERT INTO cgwcr (item_4, item_dqdm, item_187, item_180, item_181, item_183, "
                "item_184) VALUES (?, ?, ?, ?, ?, ?, ?)",
                {key, dqdm, rt::Value(std::int64_t{std::stoi(p[0])}), p[1], p[2], p[3], p[4]});
        const char* members[][3] = {{"2", "委员", "钱二"}, {"1", "主任委员", "孙一"}};
        for (const auto& m : members)
            sql("INSERT INTO jdwyhmd (item_4, item_dqdm, item_190, item_191, item_192, item_198) "
                "VALUES (?, ?, ?, ?, ?, 'a')",
                {key, dqdm, rt::Value(std::int64_t{std::stoi(m[0])}), m[1], m[2]});
        for (int u = 1; u <= units; ++u)
            sql("INSERT INTO cgwcdw (item_4, item_dqdm, item_176, item_170) VALUES (?, ?, ?, ?)",
                {key, dqdm, rt::Value(std::int64_t{u}), "合作单位" + std::to_string(u)});
        const char* patents[][3] = {{"2", "ZL201510000001.1", "一种换热管"},
                                    {"1", "201610000002.2", "一种翅片"},
                                    {"3", "ZL201410000003.3", "一种旧专利"}};
        // The first element is the state, stored last as patent_st, while item_no follows the
        // array: "ZL201510000001.1" gets item_no 1 and state "2".
        for (int n = 0; n < 3; ++n)
            sql("INSERT INTO zlqk (item_4, item_dqdm, item_no, patent_no, patent_name, patent_st) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {key, dqdm, rt::Value(std::int64_t{n + 1}), patents[n][1], patents[n][2],
                 patents[n][0]});
    }
    // Replacing lets the insert succeed if the list already holds these codes. Person 3 is stored
    // with "b", yet the tests expect the name given here to "1b".
    sql("INSERT OR REPLACE INTO zdxx (zddm, xxdm, xxmc, sort) VALUES ('item_183', '1b', "
        "'中国工程院院士', '02'), ('item_183', '4', '工程师', '05')");
    sql("COMMIT");
}

std::unique_ptr<rt::dw::DataWindow> Pages::page(const std::string& name,
                                                const std::string& item_4) {
    auto dw = std::make_unique<rt::dw::DataWindow>(name);
    EXPECT_TRUE(dw->has_object()) << name;
    dw->set_trans_object(sqlca);
    rt::dw::DataWindow* raw = dw.get();
    // Bound before retrieve so that it runs for the rows as they arrive. The raw pointer is
    // enough, as the handler belongs to the DataWindow it points to.
    dw->events.retrieverow = [raw](long row) { return vemo9_vuzo::registration_ticks(*raw, row); };
    // Zero rows is a valid result, which the list pages without persons or members rely on; a
    // negative count is a failure.
    EXPECT_GE(dw->retrieve(item_4, std::string(dqdm)), 0) << name;
    return dw;
}

std::unique_ptr<rt::dw::DataWindow> Pages::blank(const std::string& name) {
    auto dw = std::make_unique<rt::dw::DataWindow>(name);
    dw->set_trans_object(sqlca);
    dw->insert_row(0);
    return dw;
}

std::string shown_text(const rt::print::Item& item) {
    // Lines are joined with nothing between them, so "ab" and "cd" read "abcd"; an unbroken item
    // has no lines and gives its text.
    if (item.lines.empty()) return item.text;
    std::string text;
    for (const auto& line : item.lines)
        text += line;
    return text;
}

std::vector<std::string> texts(const rt::print::Page& sheet) {
    std::vector<std::string> out;
    for (const auto& it : sheet.items)
        if (it.kind == rt::print::Item::Kind::Text) out.push_back(shown_text(it));
    return out;
}

std::vector<std::string> texts(const std::vector<rt::print::Page>& sheets) {
    std::vector<std::string> out;
    for (const auto& s : sheets) {
        auto t = texts(s);
        out.insert(out.end(), t.begin(), t.end());
    }
    return out;
}

// Matches a whole item, not a part of one: "2004 年 05 月" without its trailing blank would not be
// found.
bool shows(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

}  // namespace printingtest
