// The category switch and the column catalogues the column lists are built from.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "runtime/ui/controls/drop_down_list_box.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace {

using namespace querytest;
using rt::ui::DropDownListBox;
using rt::ui::Window;

struct Column {
    std::string name, tag;
};

// The catalogue columns as the fixture lists them, by object.
std::map<std::string, std::vector<Column>> catalogues() {
    std::map<std::string, std::vector<Column>> out;
    std::ifstream in(std::string(TEST_SOURCE_DIR) + "/catalogues.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string object, number, name, tag;
        std::getline(fields, object, '\t');
        std::getline(fields, number, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, tag, '\t');
        auto& columns = out[object];
        EXPECT_EQ(std::stoul(number), columns.size() + 1) << line;
        columns.push_back({name, tag});
    }
    return out;
}

std::string entry(const Column& c) {
    return c.tag + std::string(50, ' ') + "/" + c.name;
}

void expect_list(const DropDownListBox& list, const std::vector<Column>& columns) {
    ASSERT_EQ(list.total_items(), static_cast<int>(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(list.text(static_cast<int>(i) + 1), entry(columns[i])) << i + 1;
}

TEST(QueryCatalogues, DescribeAnswersTheTagsAndNamesAndTheListsFollowThem) {
    auto all = catalogues();
    ASSERT_EQ(all["d_vemo_query_item"].size(), 83U);
    ASSERT_EQ(all["d_vemo_all_selfd"].size(), 99U);
    ASSERT_EQ(all["d_vemo_all_selfd_jcll"].size(), 47U);
    for (const auto& [object, columns] : all) {
        SCOPED_TRACE(object);
        rt::dw::DataWindow dw(object);
        ASSERT_EQ(dw.describe("DataWindow.Column.Count"), std::to_string(columns.size()));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            std::string n = "#" + std::to_string(i + 1);
            EXPECT_EQ(dw.describe(n + ".Name"), columns[i].name) << n;
            EXPECT_EQ(dw.describe(n + ".Tag"), columns[i].tag.empty() ? "?" : columns[i].tag) << n;
        }
    }
    AppRun r;
    in_query_window(r, [&](Window& w) {
        expect_list(w.control<DropDownListBox>("ddlb_colname"), all["d_vemo_query_item"]);
        expect_list(w.control<DropDownListBox>("ddlb_colname_all"), all["d_vemo_all_selfd"]);
        r.d.at("w_query").choose("ddlb_zblb", "软科学");
        expect_list(w.control<DropDownListBox>("ddlb_colname_all"), all["d_vemo_all_selfd_jcll"]);
        EXPECT_EQ(w.control<DropDownListBox>("ddlb_colname_all").text(47),
                  std::string(50, ' ') + "/jlh");
    });
}

// Each entry of the category list gives the window's category and the objects of the result
// and catalogue grids; every switch empties the result and re-arms "查找".
TEST(QueryCategories, EachEntryChoosesTheObjectsAndEmptiesTheResult) {
    struct Case {
        const char* entry;
        const char* cglb;
        const char* result;
        const char* catalogue;
        int columns;
    };
    const Case cases[] = {
        {"软科学", "2", "d_vemo_all", "d_vemo_all_selfd_jcll", 47},
        {"基础理论", "3", "d_vemo_all", "d_vemo_all_selfd_jcll", 47},
        {"应用技术", "1", "d_vemo_all", "d_vemo_all_selfd", 99},
        {" ", " ", "d_vemo_all_new", "d_vemo_all_selfd", 99},
    };
    AppRun r;
    for (int cglb = 1; cglb <= 3; ++cglb)
        vemo9test::store_records(r, records_of("2004", 1, std::to_string(cglb), cglb));
    vemo9test::count_records(r);
    in_query_window(r, [&](Window& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.entry);
            r.d.at("w_query").click("cb_find");
            r.s.user_action([] {});
            ASSERT_GT(grid(w).row_count(), 0);
            ASSERT_FALSE(w.control("cb_find").enabled());
            r.d.at("w_query").choose("ddlb_zblb", c.entry);
            EXPECT_EQ(w.var("l_cglb").to_text(), c.cglb);
            EXPECT_EQ(grid(w).data_object(), c.result);
            EXPECT_EQ(grid(w, "dw_2").data_object(), "d_vemo_query_item");
            EXPECT_EQ(grid(w, "dw_3").data_object(), c.catalogue);
            EXPECT_EQ(w.control<DropDownListBox>("ddlb_colname_all").total_items(), c.columns);
            EXPECT_EQ(grid(w).row_count(), 0);
            EXPECT_EQ(w.var("rec_count").as_long(), 0);
            EXPECT_EQ(text(w, "sle_1"), " 当前记录: 0/0 ");
            EXPECT_FALSE(w.control("cb_query").enabled());
            EXPECT_TRUE(w.control("cb_find").enabled());
        }
    });
}

}  // namespace
