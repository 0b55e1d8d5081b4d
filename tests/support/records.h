#pragma once
// Stored achievement records for the tests of the record window and its editors, dialogs and
// unit windows: records with their child rows and export-log rows, counter rows, and the
// record window opened from the main menu while a test body runs.
//
//   vemo9test::AppRun r;
//   r.register_as("1");
//   vemo9test::store_records(r, {{.item_4 = "2017000001", .persons = 2}});
//   vemo9test::count_records(r);
//   vemo9test::in_record_window(r, [&](rt::ui::Window& w) {
//       EXPECT_EQ(w.var("rec_count").as_long(), 1);
//   });
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/ui/window.h"
#include "tests/support/app_fixture.h"

namespace vemo9test {

// One row of `vemo`, with the rows that hang on it.
struct Record {
    std::string item_4;  // system registration number: the year, then six digits
    std::string item_dqdm = "110";
    std::string item_cglb = "1";
    rt::Value item_3 = rt::Value("成果");
    rt::Value item_9 = rt::Value("第一完成单位");
    rt::Value item_120{};
    std::string item_sjdc = "0";
    std::string item_sjdr = "1";
    // Further columns of `vemo`.
    std::vector<std::pair<std::string, rt::Value>> columns{};
    // Child rows, numbered from 1: co-operating units (cgwcdw), completing persons (cgwcr),
    // committee members (jdwyhmd), patents (zlqk).
    int units = 0;
    int persons = 0;
    int members = 0;
    int patents = 0;
    // Export batches (dcpc) of the record's year that logged it in `dcqkk`.
    std::vector<std::string> batches{};
};

// Stores the records and their rows in one transaction; a failure fails the test.
void store_records(AppRun& r, const std::vector<Record>& records);
// One counter row of `vemo_dmtj`.
void store_counter(AppRun& r, const std::string& year, const std::string& cglb,
                   const std::string& dqdm, long xh, const std::string& item_4);
// The counter rows of the stored records, as the counter rebuild makes them: per year,
// category and organisation the number of records and the highest number.
void count_records(AppRun& r);

// Logs the run in (when the main frame is not open yet: register it first), opens the record
// window from the menu and runs `body` while it is open. The window is closed afterwards when
// the body left it open, its unsaved changes dropped.
void in_record_window(AppRun& r, const std::function<void(rt::ui::Window&)>& body);

}  // namespace vemo9test
