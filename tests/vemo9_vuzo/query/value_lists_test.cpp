// The value lists of the filter band: the entries, edit permission, text and operator that
// choosing a column leaves, on one fixture of code tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "dataobjects/vemo9_vuzo/str_multifl.h"
#include "runtime/base/strings.h"
#include "runtime/ui/controls/drop_down_list_box.h"
#include "tests/vemo9_vuzo/query/query_fixture.h"

namespace {

using namespace querytest;
using rt::ui::Window;

// Empties the code tables before filling them, so that the lists hold known rows. Codes go in out
// of order, and some names are empty, blank or null, to show how each list sorts and treats them.
// The first statement that fails ends the function with its SQL and error text.
void store_codes(AppRun& r) {
    for (const char* sql : {
             "delete from province",
             "delete from lsbw",
             "delete from userlist",
             "delete from dfjhzdxx",
             "delete from unit",
             "delete from zdxx where zddm in ('item_51', 'item_51_l', 'brq', 'item_14')",
             "insert into province values ('02', '天津'), ('01', '')",
             "insert into lsbw values ('20', '部委乙'), ('10', '  '), ('30', null)",
             "insert into userlist (unit_code, unit_name) values ('220', null), ('210', '乙单位')",
             "insert into zdxx (zddm, xxdm, xxmc) values ('item_51', '2', '二'), "
             "('item_51', '1', '一'), ('item_51_l', '9', '软')",
             "insert into dfjhzdxx values ('01', 'B02', '乙类'), ('01', 'A01', '甲类'), "
             "('02', 'C03', ' ')",
             "insert into unit (unitcode, item_9) values ('1100002000', null), "
             "('1100001000', '研究院')",
         })
        ASSERT_EQ(r.app.sqlca.execute(sql), 0) << sql << r.app.sqlca.sqlerrtext();
}

// Copies the entries in the order shown; the list counts from 1.
std::vector<std::string> entries(Window& w) {
    auto& list = w.control<rt::ui::DropDownListBox>("ddlb_data");
    std::vector<std::string> out;
    for (int i = 1; i <= list.total_items(); ++i)
        out.push_back(list.text(i));
    return out;
}

void choose_column(AppRun& r, Window& w, const std::string& name) {
    auto& list = w.control<rt::ui::DropDownListBox>("ddlb_colname");
    // The "/" in front of the name makes the whole column name count: without it "rq" would also
    // match an entry that ends in "brq".
    for (int i = 1; i <= list.total_items(); ++i)
        if (list.text(i).ends_with("/" + name)) return r.d.at("w_query").choose("ddlb_colname", i);
    FAIL() << "no column " << name;
}

TEST(QueryValueLists, EntriesTextAndOperatorByColumn) {
    struct Case {
        const char* column;
        const char* cglb;
        std::vector<std::string> entries;
        std::string text;
        const char* op;
    };
    AppRun r;
    r.register_as("1");
    r.start_and_log_in();
    store_codes(r);
    std::string own;
    // The code of the own organisation is read from the database after the login, so the check
    // further down does not depend on a fixed value.
    ASSERT_EQ(r.app.sqlca.select_into("select unit_code from userid", {}, own), 0);
    // An entry is the code, four blanks and the name. Provinces keep an empty name ("01    "),
    // while lsbw drops the codes 10 and 30, whose names are blank or null. item_51 takes its codes
    // from item_51 under "1" and from item_51_l under "2". brq and item_14 have no codes left and
    // offer no entries.
    const Case cases[] = {
        {"item_64", " ", {"01    ", "02    天津"}, "01    ", "="},
        {"item_63", " ", {"20    部委乙"}, "20    部委乙", "="},
        {"item_51", "1", {"1    一", "2    二"}, "1    一", "="},
        {"item_51", "2", {"9    软"}, "9    软", "="},
        {"brq", " ", {}, "yyyy.mm", "="},
        {"item_14", " ", {}, "", "包含"},
        {"item_41_1", " ", {"A01    甲类", "B02    乙类"}, "A01    甲类", "="},
        {"outcomebelong",
         " ",
         {"1100001000    研究院", "1100002000     "},
         "1100001000    研究院",
         "="},
    };
    in_query_window(r, [&](Window& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.column) + " under " + c.cglb);
            // The category has to be set before the column is chosen, because the choice is what
            // fills the list.
            w.set_var("l_cglb", rt::Value(std::string(c.cglb)));
            // Starts from an operator that no case expects, so "=" or "包含" afterwards must come
            // from the choice of the column.
            r.d.at("w_query").choose("ddlb_op", "<");
            choose_column(r, w, c.column);
            EXPECT_EQ(entries(w), c.entries);
            EXPECT_EQ(text(w, "ddlb_data"), c.text);
            // A list with entries is for choosing only; free text is allowed exactly when there
            // are none.
            EXPECT_EQ(w.control<rt::ui::DropDownListBox>("ddlb_data").allow_edit(),
                      c.entries.empty());
            EXPECT_EQ(text(w, "ddlb_op"), c.op);
        }
        // The own organisation is listed with the units; a unit without a name keeps its
        // blank.
        choose_column(r, w, "item_dqdm");
        auto got = entries(w);
        // Five blanks follow the code: the four that separate code and name, and one that stands
        // for the null name.
        EXPECT_NE(std::find(got.begin(), got.end(), "220     "), got.end());
        EXPECT_NE(std::find(got.begin(), got.end(), "210    乙单位"), got.end());
        // The name of the own organisation is not known here, so just its trimmed code and the
        // four blanks are compared.
        EXPECT_NE(std::find_if(
                      got.begin(), got.end(),
                      [&](const std::string& e) { return e.starts_with(rt::trim(own) + "    "); }),
                  got.end());

        // A column text without "/" is the column name as it stands.
        auto& columns = w.control<rt::ui::DropDownListBox>("ddlb_colname");
        // This text is typed in rather than chosen, so the event is triggered by hand. The
        // category is set to "1" again because the last case left it blank.
        columns.text("item_51");
        w.set_var("l_cglb", rt::Value(std::string("1")));
        columns.selectionchanged.trigger(0);
        EXPECT_EQ(entries(w), (std::vector<std::string>{"1    一", "2    二"}));
    });
}

TEST(QueryValueLists, ThePickerAnswers) {
    struct Case {
        const char* column;
        const char* label;
        std::optional<std::string> answer;
    };
    // The order counts: the "null" answer for item_12 follows "R21", so an empty text there means
    // that the earlier value was cleared.
    const Case cases[] = {
        {"item_12", "中图分类号", "R21"},        {"item_12", "中图分类号", "null"},
        {"item_12", "中图分类号", std::nullopt}, {"item_15", "学科分类号", "null"},
        {"item_15", "学科分类号", "520.10"},
    };
    AppRun r;
    in_query_window(r, [&](Window& w) {
        for (const auto& [column, want_label, answer] : cases) {
            SCOPED_TRACE(std::string(column) + " " + answer.value_or("<close box>"));
            // Unlike the columns with a code list, these must leave the operator alone, so the "<"
            // set here is expected again at the end.
            r.d.at("w_query").choose("ddlb_op", "<");
            std::string label;
            r.d.expect_window("w_selectfl", [&](Window& p) {
                // The label is copied while the picker is open, since its parameter is read from
                // the window, which closes right after.
                label = p.parm().get<vemo9_vuzo::str_multifl>().fl_label;
                if (answer)
                    p.close_with_return(rt::ui::Parm(*answer));
                else
                    p.close();
            });
            choose_column(r, w, column);
            EXPECT_EQ(label, want_label);
            // The text "null" is an answer that means no value. It and the close box both leave
            // the field empty, while "R21" is taken over as it is.
            EXPECT_EQ(text(w, "ddlb_data"), answer && *answer != "null" ? *answer : "");
            EXPECT_TRUE(w.control<rt::ui::DropDownListBox>("ddlb_data").allow_edit());
            EXPECT_EQ(text(w, "ddlb_op"), "<");
        }
    });
}

}  // namespace
