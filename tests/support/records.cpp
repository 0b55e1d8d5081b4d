#include "tests/support/records.h"

#include <gtest/gtest.h>

namespace vemo9test {

namespace {

// Child tables: name, sequence column, a text column.
struct Child {
    const char* table;
    const char* sequence;
    const char* text;
    int Record::*count;
};
constexpr Child children[] = {
    {"cgwcdw", "item_176", "item_170", &Record::units},
    {"cgwcr", "item_187", "item_180", &Record::persons},
    {"jdwyhmd", "item_190", "item_191", &Record::members},
    {"zlqk", "item_no", "patent_name", &Record::patents},
};

void store_one(AppRun& r, const Record& rec) {
    std::string names =
        "item_4, item_dqdm, item_cglb, item_3, item_9, item_120, item_sjdc, "
        "item_sjdr";
    std::string marks = "?, ?, ?, ?, ?, ?, ?, ?";
    rt::db::Params params = {rec.item_4, rec.item_dqdm, rec.item_cglb, rec.item_3,
                             rec.item_9, rec.item_120,  rec.item_sjdc, rec.item_sjdr};
    for (const auto& [name, value] : rec.columns) {
        names += ", " + name;
        marks += ", ?";
        params.push_back(value);
    }
    r.sql("INSERT INTO vemo (" + names + ") VALUES (" + marks + ")", params);
    for (const auto& c : children)
        for (int i = 1; i <= rec.*c.count; ++i)
            r.sql(std::string("INSERT INTO ") + c.table + " (item_4, item_dqdm, " + c.sequence +
                      ", " + c.text + ") VALUES (?, ?, ?, ?)",
                  {rec.item_4, rec.item_dqdm, rt::Value(std::int64_t{i}),
                   rt::Value(std::string(c.table) + " " + std::to_string(i))});
    for (const auto& batch : rec.batches)
        r.sql(
            "INSERT INTO dcqkk (dcpc, nf, item_4, item_3, item_dqdm, item_120, sfdc) "
            "VALUES (?, ?, ?, ?, ?, ?, '1')",
            {batch, rec.item_4.substr(0, 4), rec.item_4, rec.item_3, rec.item_dqdm, rec.item_120});
}

}  // namespace

void store_records(AppRun& r, const std::vector<Record>& records) {
    r.sql("BEGIN");
    for (const auto& rec : records)
        store_one(r, rec);
    r.sql("COMMIT");
}

void store_counter(AppRun& r, const std::string& year, const std::string& cglb,
                   const std::string& dqdm, long xh, const std::string& item_4) {
    r.sql("INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) VALUES (?, ?, ?, ?, ?)",
          {year, cglb, dqdm, rt::Value(std::int64_t{xh}), item_4});
}

void count_records(AppRun& r) {
    r.sql("DELETE FROM vemo_dmtj");
    r.sql(
        "INSERT INTO vemo_dmtj (year, cglb, dqdm, xh, item_4) SELECT substr(item_4, 1, 4), "
        "item_cglb, item_dqdm, count(*), max(item_4) FROM vemo "
        "GROUP BY substr(item_4, 1, 4), item_cglb, item_dqdm");
}

void in_record_window(AppRun& r, const std::function<void(rt::ui::Window&)>& body) {
    if (!r.s.is_valid("w_main")) r.start_and_log_in();
    ASSERT_TRUE(r.s.is_valid("w_main"));
    bool opened = false;
    r.d.expect_window("w_vuzo", [&](rt::ui::Window& w) {
        opened = true;
        // The first retrieval is posted by the opening: let it run before the body.
        r.s.user_action([] {});
        body(w);
        if (r.s.is_valid(&w)) r.s.close_window(w, {}, true);
    });
    r.d.menu("m_vuzo_outcome");
    EXPECT_TRUE(opened) << "the record window did not open";
}

}  // namespace vemo9test
