#pragma once
// Stored achievement records for the tests of the record window and its editors, dialogs and
// unit windows: records with their child rows and export-log rows, counter rows, and the
// record window opened from the main menu while a test body runs.
//
// Below them the generator of the benchmarks' records: rows of a table made from their
// number, each followed by the rows that hang on it, stored in an application directory made
// once per benchmark program. Each benchmark keeps its own sizes and values.
//
//   vemo9test::AppRun r;
//   r.register_as("1");
//   vemo9test::store_records(r, {{.item_4 = "2017000001", .persons = 2}});
//   vemo9test::count_records(r);
//   vemo9test::in_record_window(r, [&](rt::ui::Window& w) {
//       EXPECT_EQ(w.var("rec_count").as_long(), 1);
//   });
//
//   static vemo9test::GeneratedDirectory records([](rt::db::Transaction& db) {
//       vemo9test::store_rows(db, {.count = 20000,
//                                  .insert = "insert into vemo (item_4, item_dqdm) values (?,
//                                  '110')", .values = [](long i) {
//                                      return rt::db::Params{vemo9test::record_key("2016", i + 1)};
//                                  },
//                                  .children = {{.insert = "insert into cgwcr (item_4, item_dqdm, "
//                                                          "item_187) values (?, '110', ?)",
//                                                .count = vemo9test::each(3),
//                                                .values = [](const rt::db::Params& r, long, int k)
//                                                {
//                                                    return rt::db::Params{r[0], k};
//                                                }}}});
//   });
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/base/value.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/window.h"
#include "tests/support/app_fixture.h"
#include "tests/support/scratch.h"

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

// `text` `times` over, as the long texts of generated records are made.
std::string repeated(std::string_view text, int times);
// The sentences those texts repeat.
inline constexpr const char* study_sentence = "本成果研究了高效节能新型复合材料的制备工艺与应用。";
inline constexpr const char* research_sentence = "本成果针对关键技术问题开展研究，";

// n with zeros in front to `digits` digits.
std::string zero_padded(long n, std::size_t digits);
// The system registration number of the n-th record (from 1) of `year`.
std::string record_key(std::string_view year, long n);

// The rows that hang on one generated row, stored after it: count(i) rows on row i (from 0),
// the k-th of them (from 1) made from the values of its row.
struct ChildRows {
    std::string insert;  // one marker per value
    std::function<int(long i)> count;
    std::function<rt::db::Params(const rt::db::Params& row, long i, int k)> values;
};
// A count of child rows that is the same for every row.
std::function<int(long)> each(int rows);

// `count` generated rows of a table: the insert with one marker per value, the values of row
// i (from 0), made in the order of i, and the rows that hang on each.
struct GeneratedRows {
    long count = 0;
    std::string insert;
    std::function<rt::db::Params(long i)> values;
    std::vector<ChildRows> children{};
};

// The rows of a child table on `records` generated records, stored as a table of their own:
// `per_record` on each, the n-th of them with the key of record n / per_record, organisation
// "110" and the sequence n % per_record + 1, then the `values` (SQL) of the other `columns`.
GeneratedRows rows_on_records(const std::string& table, const std::string& columns,
                              const std::string& values, long records, int per_record,
                              const std::function<std::string(long)>& key);

// Stores the rows, each followed by its child rows, inside the caller's transaction; throws
// std::runtime_error with the engine's message when a statement fails.
void store_rows(rt::db::Transaction& db, const GeneratedRows& rows);

// The application directory of a benchmark: laid out by the set-up with the libraries loaded,
// the management organisation "110" registered (unless `registered` is false), filled by
// `fill` in one transaction on a connection of its own, and the counter rows counted from the
// stored records (unless `counted` is false). A failure ends the benchmark program.
struct GeneratedDirectory {
    struct Options {
        bool registered = true;
        bool counted = true;
    };
    explicit GeneratedDirectory(const std::function<void(rt::db::Transaction&)>& fill);
    GeneratedDirectory(const std::function<void(rt::db::Transaction&)>& fill, Options options);

    Scratch scratch;
    std::filesystem::path dir = scratch / "app";
};

}  // namespace vemo9test
