// The bulletin item choice: the catalogue and the stored choice at opening, "重选", "确定"
// with its refusals and a failed save, "放弃", and the Delete key in the right list.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/base/strings.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "tests/vemo9_vuzo/query/bulletin_fixture.h"

namespace {

using namespace bulletintest;

// Drives the open item window for one test. It holds references only, so it is good for the
// duration of the callback in with_choice; once the window has closed, only its address may be
// used, as in the is_valid checks.
struct Choice {
    AppRun& r;
    Window& w;
    rt::dw::DataWindowControl& dw(const char* name) { return grid(w, name); }
    rt::ui::DriverActions d() { return r.d.at("w_sele_gbitem"); }
    rt::dw::DataWindowActions list(const char* name) { return {d(), name}; }
    // "xh code label" of a row.
    std::string row(const char* list_name, long row, const char* label = "zdmc") {
        // The label column differs between the lists: the catalogue has zdmc, while the chosen
        // items have zbmc, which must be passed for dw_selected.
        auto& l = dw(list_name);
        return l.get_item(row, "xh").to_text() + " " + l.get_item(row, "zddm").to_text() + " " +
               l.get_item(row, label).to_text();
    }
    std::vector<std::string> codes(const char* list_name) {
        std::vector<std::string> out;
        for (long i = 1; i <= dw(list_name).row_count(); ++i)
            out.push_back(dw(list_name).get_item(i, "zddm").to_text());
        return out;
    }
    // Moves the left list's rows with these codes to the right list, in this order.
    void choose(std::initializer_list<std::string> codes_to_move) {
        // The row is looked up again for each code, because every move takes a row out of the left
        // list and shifts those below. The first match wins, so a code that occurs twice can be
        // given twice and moves both rows. A code that is not found ends the method with a
        // failure, but the calling test goes on.
        for (const auto& code : codes_to_move) {
            long at = 0;
            for (long i = 1; i <= dw("dw_1").row_count() && !at; ++i)
                if (dw("dw_1").get_item(i, "zddm").to_text() == code) at = i;
            ASSERT_GT(at, 0) << code;
            // The full sequence of a drag. The drop on row 0, which is no row of the list, puts
            // the item at the end, and this keeps the order of the codes.
            list("dw_1").click(at);
            list("dw_1").press(at);
            list("dw_1").mouse_move();
            list("dw_selected").drop(0);
        }
    }
};

void with_choice(AppRun& r, const std::function<void(Choice&)>& work) {
    // Leaves by "放弃" if the work has not closed the window, so an unfinished choice is not stored.
    with_dialog(r, "cb_selefd", "w_sele_gbitem", [&](Window& w) {
        Choice c{r, w};
        work(c);
        if (r.s.is_valid(&w)) c.d().click("cb_2");
    });
}

// No item list is stored here, so a window opened without a call of store_items starts with an
// empty choice.
void with_records(AppRun& r, const std::function<void(Window&)>& body) {
    r.register_as("1");
    vemo9test::store_records(r, records_of("2005", 1, "1"));
    vemo9test::count_records(r);
    in_workbench(r, body);
}

TEST(BulletinItemChoice, AnEmptyChoiceOffersTheWholeCatalogue) {
    AppRun r;
    with_records(r, [&](Window& q) {
        auto& all = q.control<rt::ui::DropDownListBox>("ddlb_colname_all");
        with_choice(r, [&](Choice& c) {
            EXPECT_EQ(c.w.title(), "选择生成公报字段项目");
            EXPECT_EQ(c.w.kind(), rt::ui::WindowKind::Response);
            EXPECT_FALSE(c.w.control_menu());
            EXPECT_EQ(c.w.default_button(), nullptr);
            EXPECT_EQ(c.w.cancel_button(), nullptr);
            // The 99 columns of the workbench and four fixed items make the 103 rows of the
            // catalogue, with the fixed ones numbered 100 to 103.
            ASSERT_EQ(all.total_items(), 99);
            ASSERT_EQ(c.dw("dw_1").row_count(), 103);
            EXPECT_EQ(c.dw("dw_1_bf").row_count(), 103);
            EXPECT_EQ(c.dw("dw_selected").row_count(), 0);
            std::string first = all.text(1);
            // An entry of the workbench's list is a label padded with blanks, a slash and the
            // code. The code goes into zddm and the trimmed label into zdmc.
            std::size_t slash = first.find('/');
            EXPECT_EQ(c.row("dw_1", 1),
                      "001 " + first.substr(slash + 1) + " " + rt::trim(first.substr(0, slash)));
            EXPECT_EQ(c.row("dw_1", 100), "100 item_13 公报内容");
            EXPECT_EQ(c.row("dw_1", 101), "101 item_180 主要人员");
            EXPECT_EQ(c.row("dw_1", 102), "102 item_170 合作单位");
            EXPECT_EQ(c.row("dw_1", 103), "103 item_no 专利详细情况");
            EXPECT_EQ(c.dw("dw_1").row_count(rt::dw::Buffer::Delete), 0);
        });
    });
}

// A stored choice shows on the right in its order; each stored code takes the first catalogue
// row of that code into the left list's delete buffer; a code the catalogue lacks stays.
TEST(BulletinItemChoice, TheStoredChoiceLeavesTheLeftList) {
    AppRun r;
    with_records(r, [&](Window& q) {
        store_items(r, {{"item_13", "公报内容"}, {"nosuch", "旧项目"}, {"item_180", "主要人员"}});
        // A workbench column with a fixed item's code: the catalogue holds item_13 twice.
        q.control<rt::ui::DropDownListBox>("ddlb_colname_all")
            .add_item("成果公报内容" + std::string(50, ' ') + "/item_13");
        with_choice(r, [&](Choice& c) {
            EXPECT_EQ(c.codes("dw_selected"),
                      (std::vector<std::string>{"item_13", "nosuch", "item_180"}));
            EXPECT_EQ(c.row("dw_selected", 2, "zbmc"), "002 nosuch 旧项目");
            auto& left = c.dw("dw_1");
            // The added column makes 104 rows. Two of the three stored codes are in the catalogue
            // and take out one row each; "nosuch" takes none.
            EXPECT_EQ(left.row_count(), 104 - 2);
            ASSERT_EQ(left.row_count(rt::dw::Buffer::Delete), 2);
            // The column of the workbench stands before the fixed item of the same code, so it is
            // the one removed, although the stored label is that of the fixed item. The fixed
            // item_13 remains, hence the count of 1 below.
            EXPECT_EQ(left.get_item(1, "zdmc", rt::dw::Buffer::Delete).to_text(), "成果公报内容");
            EXPECT_EQ(left.get_item(2, "zddm", rt::dw::Buffer::Delete).to_text(), "item_180");
            auto codes = c.codes("dw_1");
            EXPECT_EQ(std::count(codes.begin(), codes.end(), "item_13"), 1);
            EXPECT_EQ(std::count(codes.begin(), codes.end(), "item_180"), 0);

            // "确定" stores the unchanged choice again, numbered anew.
            c.d().click("cb_1");
            EXPECT_FALSE(r.s.is_valid(&c.w));
        });
        EXPECT_EQ(stored_items(r),
                  (std::vector<std::string>{"001 item_13 公报内容", "002 nosuch 旧项目",
                                            "003 item_180 主要人员"}));
    });
}

TEST(BulletinItemChoice, ConfirmStoresTheRightListInItsOrder) {
    AppRun r;
    with_records(r, [&](Window&) {
        // The stored item has to disappear from the right list by "重选" and from the table by the
        // save.
        store_items(r, {{"item_3", "old"}});
        std::vector<std::string> expected;
        with_choice(r, [&](Choice& c) {
            c.d().click("cb_3");  // "重选": the whole catalogue again, nothing chosen
            EXPECT_EQ(c.dw("dw_1").row_count(), 103);
            EXPECT_EQ(c.dw("dw_selected").row_count(), 0);
            r.d.expect_box({"错误!", "请选择要生成的成果公报字段项目! "});
            c.d().click("cb_1");
            ASSERT_TRUE(r.s.is_valid(&c.w));
            c.choose({"item_no", "item_13"});
            // Together with the two items above this makes 12, enough to take the numbering past
            // 009. Row 1 is a different item each time, since the previous one has left the list.
            for (int i = 0; i < 10; ++i) {
                std::string code = c.dw("dw_1").get_item(1, "zddm").to_text();
                c.choose({code});
            }
            // Read from the right list before the click, because the window and its lists are gone
            // after a successful save.
            for (long i = 1; i <= 12; ++i) {
                expected.push_back(rt::string(rt::Value(i), "000") +
                                   (" " + c.dw("dw_selected").get_item(i, "zddm").to_text()) + " " +
                                   c.dw("dw_selected").get_item(i, "zbmc").to_text());
            }
            c.d().click("cb_1");
            EXPECT_FALSE(r.s.is_valid(&c.w));
        });
        EXPECT_EQ(stored_items(r), expected);
        EXPECT_EQ(expected[0].substr(0, 12), "001 item_no ");
        // "重选" then "放弃" leaves the stored choice as it is.
        with_choice(r, [&](Choice& c) {
            // "重选" changes only the lists in the window; nothing reaches the table before "确定".
            c.d().click("cb_3");
            c.d().click("cb_2");
        });
        EXPECT_EQ(stored_items(r), expected);
    });
}

TEST(BulletinItemChoice, AFailedOrDuplicateSaveKeepsTheStoredChoice) {
    AppRun r;
    with_records(r, [&](Window& q) {
        store_items(r, {{"item_3", "名称"}});
        q.control<rt::ui::DropDownListBox>("ddlb_colname_all")
            .add_item("成果公报内容" + std::string(50, ' ') + "/item_13");
        const std::vector<std::string> before = stored_items(r);
        with_choice(r, [&](Choice& c) {
            // With the stored item_3 in front, the right list becomes item_3, item_13, item_180,
            // item_13. The second item_13 is the fixed catalogue row, whose label the message
            // shows.
            c.choose({"item_13", "item_180", "item_13"});
            r.d.expect_box({"错误!", "公报字段项目重复：公报内容"});
            c.d().click("cb_1");
            ASSERT_TRUE(r.s.is_valid(&c.w));
            EXPECT_EQ(stored_items(r), before);

            // A Delete in the right list takes the duplicate out.
            c.list("dw_selected").click(4);
            c.d().key(rt::ui::Key::Delete);
            EXPECT_EQ(c.codes("dw_selected"),
                      (std::vector<std::string>{"item_3", "item_13", "item_180"}));

            // The trigger lets two rows in and refuses the third. The stored choice can then only
            // be unchanged if the whole save is undone, including the removal of the old rows. The
            // three items left after the Delete are just enough to reach it.
            ASSERT_EQ(r.app.sqlca.execute_immediate(
                          "CREATE TRIGGER gbitem_third BEFORE INSERT ON gbitem WHEN NEW.xh = '003' "
                          "BEGIN SELECT RAISE(ABORT, 'third item refused'); END"),
                      0);
            // The box shows the database's own message on a second line, here the text raised by
            // the trigger.
            r.d.expect_box({"错误!", "数据存盘失败!\nthird item refused"});
            c.d().click("cb_1");
            EXPECT_TRUE(r.s.is_valid(&c.w));
            EXPECT_EQ(stored_items(r), before);
            ASSERT_EQ(r.app.sqlca.execute_immediate("DROP TRIGGER gbitem_third"), 0);
        });
    });
}

}  // namespace
