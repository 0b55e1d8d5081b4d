// Each value of a record stands under or beside its own heading on the printed form, as the
// record table names the columns: the eleven funding amounts, the project's name and number,
// the first unit's telephone and fax, the software copyright's number and name. Read from the
// laid-out page: the text nearest below, or to the right of, each heading.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/print/layout.h"
#include "tests/vemo9_vuzo/printing/printing_fixture.h"

using namespace printingtest;
using rt::print::Item;

namespace {

struct Pair {
    const char* heading;
    const char* column;
    const char* value;
    bool under;  // else beside, to the right
};

const Pair funding[] = {
    {"国家", "item_141", "101.01", true},
    {"部门", "item_148", "102.02", true},
    {"省级投入", "item_142_1", "103.03", true},
    {"地级投入", "item_142_2", "104.04", true},
    {"县级投入", "item_142_3", "105.05", true},
    {"合计", "item_142", "106.06", true},
    {"基金投入", "item_143", "107.07", true},
    {"自有资金", "item_144", "108.08", true},
    {"银行贷款", "item_243", "109.09", true},
    {"国外", "item_244", "110.1", true},
    {"总计", "item_149", "111.11", true},
    {"3.课题立项名称", "item_127_1", "换热器研制", false},
    {"4.课题立项编号", "item_127", "KT2016-08", false},
};
const Pair first_unit[] = {
    {"电话", "item_39", "010-62345678", false},
    {"传真（含区号）", "item_40", "010-62345679", false},
};
const Pair copyright[] = {
    {"软件著作权登记号", "item_53", "2016SR000123", false},
    {"软件著作权名称", "item_52", "换热计算软件", false},
};

bool text(const Item& it) {
    return it.kind == Item::Kind::Text;
}

// The text nearest below the heading (its middle under the heading), or nearest to its right
// (its middle beside it); nullopt when the page shows no such heading, or none once.
std::optional<std::string> next_to(const rt::print::Page& page, const std::string& heading,
                                   bool under) {
    const Item* h = nullptr;
    for (const Item& it : page.items)
        if (text(it) && shown_text(it) == heading) {
            if (h) return std::nullopt;
            h = &it;
        }
    if (!h) return std::nullopt;
    const Item* best = nullptr;
    for (const Item& it : page.items) {
        if (!text(it) || &it == h || it.text.empty()) continue;
        double mid_x = it.frame.x + it.frame.width / 2, mid_y = it.frame.y + it.frame.height / 2;
        if (under) {
            if (mid_x < h->frame.x || mid_x > h->frame.right() ||
                it.frame.y < h->frame.bottom() - 0.5)
                continue;
            if (!best || it.frame.y < best->frame.y) best = &it;
        } else {
            if (mid_y < h->frame.y || mid_y > h->frame.bottom() ||
                it.frame.x < h->frame.right() - 0.5)
                continue;
            if (!best || it.frame.x < best->frame.x) best = &it;
        }
    }
    if (!best) return std::string();
    return shown_text(*best);
}

class Headings : public testing::Test {
  protected:
    void SetUp() override {
        p.store_records();
        set(funding);
        set(first_unit);
        set(copyright);
    }
    template <std::size_t N>
    void set(const Pair (&pairs)[N]) {
        for (const Pair& pair : pairs)
            p.sql("UPDATE vemo SET " + std::string(pair.column) + " = ?", {pair.value});
    }
    template <std::size_t N>
    void expect_pairs(const std::string& name, const char* record, const Pair (&pairs)[N]) {
        SCOPED_TRACE(name);
        auto page = p.page(name, record);
        ASSERT_EQ(page->row_count(), 1);
        auto doc = rt::print::lay_out(*page);
        ASSERT_EQ(doc.pages.size(), 1u);
        for (const Pair& pair : pairs)
            EXPECT_EQ(next_to(doc.pages[0], pair.heading, pair.under),
                      page->display_text(1, pair.column))
                << pair.heading << " " << pair.column;
    }
    Pages p;
};

TEST_F(Headings, FundingAmountsAndProjectUnderTheirHeadingsOnBothPageSets) {
    expect_pairs("d_djbnew_pr2", applied, funding);
    expect_pairs("d_djbnew_pr2_jcll", theory, funding);
}

TEST_F(Headings, TelephoneAndFaxOfTheFirstUnitBesideTheirLabels) {
    expect_pairs("d_djbnew_pr4", applied, first_unit);
    expect_pairs("d_djbnew_pr3_jcll", theory, first_unit);
}

TEST_F(Headings, SoftwareCopyrightNumberAndNameBesideTheirLabels) {
    expect_pairs("d_djbnew_pr3", applied, copyright);
}

}  // namespace
