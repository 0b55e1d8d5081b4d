// Every page the print windows print -- the registration form of each category, the
// evaluation certificate, the achievement and completing-person certificates and the lists
// nested in them -- for a record whose every column holds the widest value it can hold: the
// widest GBK text of its width, the largest number of its digits, the widest name of its code
// list. Retrieved and laid out as the print windows do it, every column, computed field and
// text shows its whole value, and a page without continued texts stays on one sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "runtime/base/format.h"
#include "runtime/base/gbk.h"
#include "runtime/print/layout.h"
#include "tests/vemo9_vuzo/printing/printing_fixture.h"

using printingtest::Pages;
using rt::dw::LayoutObject;

namespace {

constexpr const char* kDqdm = "110";
const char* const record_tables[] = {"vemo", "cgwcr", "jdwyhmd", "cgwcdw", "zlqk"};
// The editors number a record's persons, members and units 1, 2, 3 ...: four digits hold any
// list a record has.
constexpr std::int64_t kSequence = 9999;

std::vector<std::string> paged_objects() {
    std::vector<std::string> names{"d_djbnew_pr1", "d_jdzs_pr1_jcll"};
    for (int n = 2; n <= 8; ++n)
        names.push_back("d_djbnew_pr" + std::to_string(n));
    for (int n = 2; n <= 7; ++n)
        names.push_back("d_djbnew_pr" + std::to_string(n) + "_jcll");
    for (int n = 1; n <= 10; ++n)
        names.push_back("d_jdzs_pr" + std::to_string(n));
    return names;
}

// A text of `bytes` GBK bytes as wide as such a text prints.
std::string widest_text(int bytes) {
    std::string s;
    for (int i = 0; i < bytes / 2; ++i)
        s += "国";
    return bytes % 2 ? s + "W" : s;
}

// The widest value a column of the declared type holds; the long texts as long as the summary
// may be (2000 characters).
rt::Value widest(const rt::db::ColumnType& t) {
    using rt::db::Kind;
    switch (t.kind) {
        case Kind::Char:
            return widest_text(t.width);
        case Kind::LongVarchar:
            return widest_text(4000);
        case Kind::Numeric: {
            std::string digits(static_cast<std::size_t>(t.precision - t.scale), '9');
            if (t.scale > 0) digits += "." + std::string(static_cast<std::size_t>(t.scale), '9');
            return *rt::Decimal::parse(digits);
        }
        case Kind::Integer:
            return std::int64_t{2147483647};
        case Kind::Date:
            return rt::Date{2026, 12, 27};
        case Kind::DateTime:
            return rt::DateTime{{2026, 12, 27}, {23, 59, 59}};
        case Kind::Other:
            break;
    }
    return {};
}

class WholeTexts : public testing::Test {
  protected:
    void SetUp() override { rt::set_fixed_now(*rt::DateTime::parse("2026-12-27 09:00:00")); }
    void TearDown() override { rt::clear_fixed_now(); }

    int width(const char* table, const char* column) {
        return p.sqlca.table(table)->find(column)->type.width;
    }

    // Stores record `key` with the widest value in every column of the record tables: one
    // row in each child table, and two patents (applied for and granted).
    void store_widest(const std::string& key) {
        for (const char* table : record_tables) {
            auto t = p.sqlca.table(table);
            ASSERT_TRUE(t) << table;
            for (const char* state : {"1", "2"}) {
                std::string names, marks;
                rt::db::Params values;
                for (const auto& c : t->columns) {
                    rt::Value v = c.name == "item_4"      ? rt::Value(key)
                                  : c.name == "item_dqdm" ? rt::Value(kDqdm)
                                  : c.name == "patent_st" ? rt::Value(state)
                                  : c.name == "item_no"   ? rt::Value(std::int64_t{state[0]})
                                  : c.primary_key         ? rt::Value(kSequence)
                                                          : widest(c.type);
                    names += (names.empty() ? "" : ", ") + c.name;
                    marks += marks.empty() ? "?" : ", ?";
                    values.push_back(v);
                }
                p.sql(
                    "INSERT INTO " + std::string(table) + " (" + names + ") VALUES (" + marks + ")",
                    values);
                if (std::string(table) != "zlqk") break;
            }
        }
    }

    // Stores in the record the code whose name is widest, for every coded column of `page`.
    void widest_codes(rt::dw::DataWindow& page, const std::string& key) {
        const rt::dw::Definition& d = page.definition();
        for (std::size_t c = 0; c < d.columns.size(); ++c) {
            const rt::dw::ColumnDef& cd = d.columns[c];
            std::vector<std::pair<std::string, std::string>> codes;  // name, code
            for (const auto& code : cd.edit.codes)
                codes.emplace_back(code.display, code.data);
            if (cd.edit.kind == rt::dw::EditStyle::Kind::DropDownDW)
                if (rt::dw::DataWindow* child = page.get_child(cd.name))
                    for (long r = 1; r <= child->row_count(); ++r)
                        codes.emplace_back(child->get_item(r, cd.edit.display_column).to_text(),
                                           child->get_item(r, cd.edit.data_column).to_text());
            std::string best;
            std::size_t wide = 0;
            for (const auto& [name, code] : codes)
                if (rt::gbk::length(name) > wide && !code.empty() && code != " ") {
                    wide = rt::gbk::length(name);
                    best = code;
                }
            if (best.empty()) continue;
            for (const char* table : record_tables) {
                auto t = p.sqlca.table(table);
                const rt::db::Column* col = t->find(cd.name);
                if (!col || col->primary_key || p.sqlca.check_value(table, cd.name, best)) continue;
                p.sql("UPDATE " + std::string(table) + " SET " + cd.name +
                          " = ? WHERE item_4 = ? AND item_dqdm = ?",
                      {best, key, kDqdm});
            }
        }
    }

    Pages p;
};

// The text an object shows in row `row` with nothing cut.
std::string whole(const rt::dw::DataWindow& dw, const LayoutObject& o, long row) {
    switch (o.kind) {
        case LayoutObject::Kind::Text:
            return o.text;
        case LayoutObject::Kind::Column:
            return dw.display_text(row, o.text);
        case LayoutObject::Kind::Compute: {
            int k = dw.compute_index(o.text);
            return rt::string(dw.compute_value(rt::dw::Buffer::Primary, row, k),
                              dw.definition().computes[static_cast<std::size_t>(k)].format);
        }
        default:
            return {};
    }
}

std::string without_breaks(std::string s) {
    std::erase_if(s, [](char c) { return c == '\n' || c == '\r'; });
    return s;
}

// What of `dw`'s texts its laid-out sheets cut, one line per text: "object (row): shown".
std::vector<std::string> cut_texts(const rt::dw::DataWindow& dw) {
    rt::print::Document doc = rt::print::lay_out(dw);
    std::vector<std::string> cut;
    const rt::dw::Definition& d = dw.definition();
    for (long row = 1; row <= std::max(1L, dw.row_count()); ++row)
        for (const LayoutObject& o : d.objects) {
            std::string want = without_breaks(whole(dw, o, row));
            if (want.empty() || o.kind == LayoutObject::Kind::Report) continue;
            if (o.kind != LayoutObject::Kind::Text && row > dw.row_count()) continue;
            std::string joined;
            std::size_t shown = 0;
            for (const auto& sheet : doc.pages)
                for (const auto& it : sheet.items) {
                    bool mine = it.object == o.name && it.kind == rt::print::Item::Kind::Text &&
                                (o.kind == LayoutObject::Kind::Text || it.row == row);
                    if (!mine) continue;
                    ++shown;
                    std::string text = printingtest::shown_text(it);
                    if (o.continued)
                        joined += text;
                    else if (text != want)
                        cut.push_back(o.name + " (" + std::to_string(row) + "): " + text);
                }
            if (o.continued && joined != want)
                cut.push_back(o.name + " (" + std::to_string(row) +
                              "): " + std::to_string(rt::gbk::length(joined)) + " of " +
                              std::to_string(rt::gbk::length(want)) + " bytes");
            if (shown == 0 && dw.object_visible(static_cast<int>(&o - d.objects.data()), row))
                cut.push_back(o.name + " (" + std::to_string(row) + "): not shown");
        }
    return cut;
}

// The pages whose long texts run on to further sheets; every other page is one sheet.
bool runs_on(const std::string& page) {
    static const std::set<std::string> pages{"d_djbnew_pr8", "d_djbnew_pr7_jcll", "d_jdzs_pr2",
                                             "d_jdzs_pr3",   "d_jdzs_pr4",        "d_jdzs_pr5",
                                             "d_jdzs_pr6"};
    return pages.count(page) > 0;
}

// Checks `page` and the lists nested in its rows; one failure names every text cut.
void expect_whole(const std::string& name, rt::dw::DataWindow& page) {
    SCOPED_TRACE(name);
    ASSERT_GE(page.row_count(), 1);
    std::vector<std::string> cut = cut_texts(page);
    if (!runs_on(name)) {
        EXPECT_EQ(rt::print::lay_out(page).pages.size(), 1u) << name << " is one sheet";
    }
    std::set<std::string> own;
    for (const LayoutObject& o : page.definition().objects)
        own.insert(o.name);
    for (const LayoutObject& o : page.definition().objects) {
        if (o.kind != LayoutObject::Kind::Report) continue;
        rt::dw::DataWindow* child = page.report_child(1, o.name);
        ASSERT_TRUE(child) << o.report;
        EXPECT_GE(child->row_count(), 1) << o.report;
        for (const LayoutObject& c : child->definition().objects)
            if (own.count(c.name)) cut.push_back(o.report + " shares the name " + c.name);
        for (const std::string& text : cut_texts(*child))
            cut.push_back(o.report + " " + text);
    }
    std::string all;
    for (const std::string& text : cut)
        all += "\n  " + text;
    EXPECT_TRUE(cut.empty()) << "cut on " << name << ":" << all;
}

TEST_F(WholeTexts, EveryPageOfTheFormAndTheEvaluationCertificate) {
    long serial = 2026000000;
    for (const std::string& name : paged_objects()) {
        std::string key = std::to_string(++serial);
        store_widest(key);
        widest_codes(*p.page(name, key), key);
        expect_whole(name, *p.page(name, key));
    }
}

TEST_F(WholeTexts, BothCertificatesOnOneSheet) {
    store_widest("2026000001");
    const std::string city =
        widest_text(std::max(width("province", "province_name"), width("lsbw", "bwmc")));
    const std::string issuer = widest_text(width("userid", "unit_name"));
    const std::string unit = widest_text(width("vemo", "item_9"));
    const std::string other_unit = widest_text(width("cgwcdw", "item_170"));
    const std::string rank = std::to_string(kSequence);

    rt::dw::DataWindow achievement("d_cgzs1_a");
    achievement.set_trans_object(p.sqlca);
    ASSERT_EQ(achievement.retrieve("2026000001", kDqdm, unit, other_unit, other_unit, other_unit,
                                   other_unit, other_unit, issuer, city),
              1);
    expect_whole("d_cgzs1_a", achievement);

    rt::dw::DataWindow person("d_cgzs2");
    person.set_trans_object(p.sqlca);
    ASSERT_EQ(person.retrieve("2026000001", kDqdm, city, widest_text(width("vemo", "item_120")),
                              widest_text(width("vemo", "item_3")), unit, issuer,
                              widest_text(width("cgwcr", "item_180")), rank, rank),
              1);
    expect_whole("d_cgzs2", person);
}

}  // namespace
