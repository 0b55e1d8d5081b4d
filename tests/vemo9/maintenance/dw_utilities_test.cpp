// The global DataWindow functions, called by name on a grid of a window of the test, over the
// database of a fresh application directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/dw/definition_reader.h"
#include "runtime/ui/function_registry.h"
#include "runtime/ui/window_registry.h"
#include "tests/support/app_fixture.h"

using rt::Value;
using rt::dw::DataWindowControl;
using vemo9test::AppRun;

namespace {

class w_t_catalogue : public rt::ui::Window {
  public:
    explicit w_t_catalogue(rt::ui::Session& s) : Window(s) { kind(rt::ui::WindowKind::Main); }
    DataWindowControl dw_1{*this, "dw_1"};
};
RT_WINDOW(w_t_catalogue);

// A grid of the two columns of the column select.
constexpr std::string_view kColumns = R"yaml(
select: SELECT name AS cname, '' AS remarks FROM pragma_table_info('vemo')
columns:
  - {name: cname, type: char(128)}
  - {name: remarks, type: char(254)}
)yaml";

std::vector<std::string> column(DataWindowControl& dw, const std::string& name) {
    std::vector<std::string> out;
    for (long r = 1; r <= dw.row_count(); ++r)
        out.push_back(dw.get_item(r, name).to_text());
    return out;
}

struct Catalogue : ::testing::Test {
    Catalogue() {
        r.register_as("1");
        r.start_and_log_in();
        r.s.open("w_t_catalogue");
        w = r.s.find<w_t_catalogue>("w_t_catalogue");
        w->dw_1.set_trans_object(r.app.sqlca);
    }
    AppRun r;
    w_t_catalogue* w = nullptr;
    std::function<int(DataWindowControl&)> tables =
        rt::ui::function<int(DataWindowControl&)>("f_set_table_select");
    std::function<int(DataWindowControl&, std::string_view)> columns =
        rt::ui::function<int(DataWindowControl&, std::string_view)>("f_set_column_select");
};

TEST_F(Catalogue, TheCurrentRowIsTheOneSelected) {
    auto select_current = rt::ui::function<long(DataWindowControl&)>("f_select_current_row");
    DataWindowControl& dw = w->dw_1;
    dw.set_data_object("d_table_list");
    dw.set_trans_object(r.app.sqlca);
    ASSERT_GE(dw.retrieve(), 3);
    dw.select_row(1, true);
    dw.select_row(3, true);
    dw.set_row(2);
    EXPECT_EQ(select_current(dw), 2);
    for (long row = 1; row <= dw.row_count(); ++row)
        EXPECT_EQ(dw.is_selected(row), row == 2) << row;
    EXPECT_EQ(r.s.focused_control(), &dw);
    EXPECT_TRUE(dw.redraw());
}

TEST_F(Catalogue, TablesAndColumnsOfTheDatabase) {
    r.sql("CREATE TABLE \"it's\" (\"a'b\" TEXT, c INTEGER)");
    DataWindowControl& dw = w->dw_1;
    dw.set_data_object("d_table_list");
    dw.set_trans_object(r.app.sqlca);
    ASSERT_EQ(tables(dw), 1);
    ASSERT_GT(dw.retrieve(), 10);
    std::vector<std::string> names = column(dw, "tname");
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (const char* t : {"vemo", "cgwcr", "it's", "vemo_dmtj"})
        EXPECT_NE(std::find(names.begin(), names.end(), t), names.end()) << t;
    EXPECT_EQ(dw.get_item(1, "remarks"), Value(""));

    dw.set_definition(rt::dw::read_definition(kColumns, "d_t_columns", "test"));
    dw.set_trans_object(r.app.sqlca);
    ASSERT_EQ(columns(dw, "it's"), 1);
    ASSERT_EQ(dw.retrieve(), 2);
    EXPECT_EQ(column(dw, "cname"), (std::vector<std::string>{"a'b", "c"}));

    // An unknown name, or one that would close the literal, leaves the select as it was.
    const std::string before = dw.definition().select;
    for (const char* name : {"nowhere", "vemo') UNION SELECT sql, '' FROM sqlite_schema --"}) {
        EXPECT_EQ(columns(dw, name), -1) << name;
        EXPECT_EQ(dw.definition().select, before);
    }
}

TEST_F(Catalogue, AnotherInterfaceOrNoTransactionIsRefused) {
    DataWindowControl& dw = w->dw_1;
    dw.set_data_object("d_table_list");
    rt::db::Transaction other;
    other.dbms = "ODBC";
    dw.set_trans_object(other);
    EXPECT_EQ(tables(dw), -1);
    EXPECT_EQ(columns(dw, "vemo"), -1);
    dw.set_data_object("d_table_list");  // drops the transaction
    EXPECT_EQ(tables(dw), -1);
    EXPECT_EQ(columns(dw, "vemo"), -1);
}

}  // namespace
