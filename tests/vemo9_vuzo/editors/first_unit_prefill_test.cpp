// The applied first-unit form of a record whose first unit was never saved: filled from the
// institution the record belongs to, or from the installation's registration, in the form's
// buffer alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "section_fixture.h"

namespace {

using namespace sectiontest;
using overviewtest::key_a;
using overviewtest::key_s;
using rt::Value;
using vemo9_vuzo::w_single_input;
using vemo9test::AppRun;

// The columns the prefill may write, in this order.
const std::vector<const char*> columns = {"item_37", "item_38",   "item_39",  "item_40",
                                          "item_61", "item_64",   "item_420", "item_62",
                                          "item_60", "item_41_3", "item_63"};
// What the records hold before the editor opens (item_62 aside).
const std::vector<std::string> as_read = {"原地址", "100000", "原电话", "原传真", "原信箱", "120",
                                          "原代码", "<null>", "原网址", "05",     "120"};

struct Unit {
    std::string item_9 = "研究院";
    std::string item_62 = "2";
};
struct Registration {
    std::string level;
    std::string zip = "200000";
    std::string name = "本单位";
};

void prepare(AppRun& r, const Value& item_62, const Value& outcomebelong, std::optional<Unit> unit,
             std::optional<Registration> reg) {
    for (const char* key : {key_a, key_s}) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (std::string(columns[i]) != "item_62")
                overviewtest::store(r, key, columns[i], Value(as_read[i]));
        overviewtest::store(r, key, "item_62", item_62);
        overviewtest::store(r, key, "outcomebelong", outcomebelong);
    }
    if (unit)
        r.sql(
            "insert into unit (unitcode, item_9, item_37, item_38, item_39, item_40, item_61, "
            "item_64, item_420, item_62, item_60, item_41_3) values ('U001', ?, '北京路1号', "
            "'100081', '010-1234', '010-5678', 'u@a.cn', '110', '91110000', ?, 'www.u.cn', '01')",
            {unit->item_9, unit->item_62});
    r.sql("delete from userid");
    if (reg)
        r.sql(
            "insert into userid (unit_code, unit_name, unit_addr, unit_zip, unit_tel, "
            "unit_city, unit_bw, unit_email, unit_level) values ('R01', ?, '上海路2号', ?, "
            "'021-1111', '310', '111', 'r@c.cn', ?)",
            {reg->name, reg->zip, reg->level});
}

std::vector<std::string> shown(const w_single_input& w) {
    std::vector<std::string> values;
    for (const char* c : columns)
        values.push_back(overviewtest::item(w.dw_1, c));
    return values;
}

const Value null_text = Value::null(rt::Type::Text);

TEST(FirstUnitPrefill, FillsAFirstUnitNeverSaved) {
    const std::vector<std::string> from_unit = {"北京路1号", "100081", "010-1234", "010-5678",
                                                "u@a.cn",    "110",    "91110000", "2",
                                                "www.u.cn",  "01",     ""};
    const std::vector<std::string> from_registration = {"上海路2号", "200000", "021-1111", "原传真",
                                                        "r@c.cn",    "310",    "原代码",   "<null>",
                                                        "原网址",    "05",     "111"};
    const std::vector<std::string> emptied(columns.size(), "");
    struct Case {
        const char* name;
        Value item_62;
        Value outcomebelong;
        std::optional<std::string> level;  // nullopt: no registration row
        const char* form;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"institution found", null_text, Value(" U001 "), "2", first_unit_a, from_unit},
        {"institution unknown", null_text, Value("U999"), "2", first_unit_a, emptied},
        {"blank code, completing unit", null_text, Value("   "), "2", first_unit_a,
         from_registration},
        {"no code, completing unit", null_text, null_text, "2", first_unit_a, from_registration},
        {"no code, management organisation", null_text, null_text, "1", first_unit_a, as_read},
        {"no code, no registration", null_text, null_text, std::nullopt, first_unit_a, as_read},
        {"attribute empty, not null", Value(""), Value("U001"), "2", first_unit_a,
         [] {
             auto v = as_read;
             v[7] = "";
             return v;
         }()},
        {"soft-science form", null_text, Value("U001"), "2", first_unit_s, as_read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        std::optional<Registration> reg;
        if (c.level) reg = Registration{*c.level};
        prepare(r, c.item_62, c.outcomebelong, Unit{}, reg);
        const char* key = std::string(c.form) == first_unit_s ? key_s : key_a;
        // Closing at once asks nothing: the prefill is no change of the user's.
        with_section(r, {key, c.form}, [&](w_single_input& w) {
            EXPECT_EQ(shown(w), c.expected);
            EXPECT_EQ(w.l_tag, 0);
        });
        EXPECT_EQ(stored(r, key, "item_37"), "原地址");
        EXPECT_EQ(stored(r, key, "item_39"), "原电话");
    }
}

TEST(FirstUnitPrefill, LeavesOutAValueWiderThanItsColumn) {
    struct Case {
        const char* name;
        Value outcomebelong;
        Unit unit;
        Registration reg;
        const char* column;  // left as read
        std::string notice;
    };
    const std::string tail = "超出了库中所能接受的长度，未复制到成果中！";
    const std::vector<Case> cases = {
        {"institution's attribute",
         Value("U001"),
         {"研究院", "12"},
         {"2"},
         "item_62",
         "单位“研究院”的单位属性" + tail},
        {"institution without a name",
         Value("U001"),
         {"", "12"},
         {"2"},
         "item_62",
         "单位“U001”的单位属性" + tail},
        {"registration's postcode",
         null_text,
         {},
         {"2", "1000001234"},
         "item_38",
         "单位“本单位”的邮政编码" + tail},
        {"registration without a name",
         null_text,
         {},
         {"2", "1000001234", ""},
         "item_38",
         "单位“R01”的邮政编码" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppRun r;
        start(r);
        prepare(r, null_text, c.outcomebelong, c.unit, c.reg);
        r.d.expect_box({"系统提示", c.notice});
        with_section(r, {key_a, first_unit_a}, [&](w_single_input& w) {
            std::size_t i = 0;
            while (std::string(columns[i]) != c.column)
                ++i;
            EXPECT_EQ(overviewtest::item(w.dw_1, c.column), as_read[i]);
            // The others are written all the same.
            EXPECT_EQ(overviewtest::item(w.dw_1, "item_61"),
                      c.outcomebelong.is_null() ? "r@c.cn" : "u@a.cn");
            EXPECT_EQ(w.l_tag, 0);
        });
    }
}

TEST(FirstUnitPrefill, ADatabaseErrorWritesNothing) {
    AppRun r;
    start(r);
    prepare(r, null_text, Value("U001"), Unit{}, Registration{"2"});
    r.sql("alter table unit rename to unit_away");
    r.d.expect_box({"系统提示", "无法读取单位信息，第一完成单位未能填入：no such table: unit",
                    rt::ui::Icon::StopSign});
    with_section(r, {key_a, first_unit_a},
                 [&](w_single_input& w) { EXPECT_EQ(shown(w), as_read); });
}

}  // namespace
