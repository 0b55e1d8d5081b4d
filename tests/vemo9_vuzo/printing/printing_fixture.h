#pragma once
// The registration form's pages on a fresh application directory: records of category "1" and
// "3" with every printed column and their child rows, the pages retrieved into DataStores with
// the tick handler bound to retrieverow (as the print window binds it), and what a laid-out
// page shows.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "runtime/print/page.h"
#include "tests/support/app_fixture.h"

namespace printingtest {

inline constexpr const char* applied = "2017000001";  // category "1"
inline constexpr const char* theory = "2017000002";   // category "3"
inline constexpr const char* dqdm = "110";
// An achievement name as long as the record holds: 70 characters, 140 GBK bytes.
inline constexpr const char* long_name =
    "城市轨道交通网络运营安全智能监测预警系统关键技术研究及其应用大型换热设备节能改造"
    "高效清洁燃烧控制方法工业余热深度回收利用示范工程建设运行评价";

class Pages {
  public:
    Pages();
    ~Pages();

    // Runs a statement on the database (through the fixture's own connection).
    void sql(std::string_view statement, const rt::db::Params& params = {});
    // The two full records (persons, committee members, units and patents as `units` says).
    void store_records(int units = 2);
    // The page retrieved for the record, its boxes ticked.
    std::unique_ptr<rt::dw::DataWindow> page(const std::string& name, const std::string& item_4);
    // The page with one inserted row, as a blank form shows it.
    std::unique_ptr<rt::dw::DataWindow> blank(const std::string& name);

    vemo9test::AppRun r;
    rt::db::Transaction sqlca;
};

// The text a laid-out item shows; one broken into lines reads as one.
std::string shown_text(const rt::print::Item& item);
// Every text the laid-out sheet shows, in painting order (a nested report's rows included).
std::vector<std::string> texts(const rt::print::Page& sheet);
// The texts of every sheet, one after the other.
std::vector<std::string> texts(const std::vector<rt::print::Page>& sheets);
// Whether `text` is among them.
bool shows(const std::vector<std::string>& texts, const std::string& text);

}  // namespace printingtest
