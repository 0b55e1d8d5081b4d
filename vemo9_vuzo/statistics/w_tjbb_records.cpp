// The statistics the computation takes from each record: the record count, the form of
// evaluation, the granted patents, the form of the achievement, the category, the project
// source and national plan, the nine funding amounts and, for applied technology, the
// achievement attributes; and the template rows that the counting relies on.
#include <set>
#include <tuple>

#include "runtime/base/convert.h"

#include "runtime/base/strings.h"
#include "vemo9_vuzo/records/shared_functions.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"
#include "vemo9_vuzo/statistics/w_tjbb_pass_record.h"

namespace vemo9_vuzo {

namespace {

using R = w_tjbb::PassRecord;

// The keys of the rows that the computation writes without looking whether they exist, in
// the order the refusal names them.
constexpr const char* required_keys[] = {
    "item_51_3",   "item_126=19", "gjkjjh=99", "item_150",  "patent_ty=1", "patent_ty=2",
    "patent_ty=3", "item_51=3",   "item_51=5", "item_51=6", "item_51=9",   "item_51=HJ",
    "item_141",    "item_148",    "item_142",  "item_143",  "item_144",    "item_243",
    "item_244",    "item_145",    "item_149"};

// A remainder row, written whenever a member of its breakdown exists.
struct Remainder {
    const char* code;
    std::vector<const char*> members;
};
const Remainder required_remainders[] = {
    {"CJB012", {"CJB011", "CJB013", "CJB014", "CJB015", "CJB016", "CJB017"}},
    {"CSP06", {"CSP01", "CSP02", "CSP03", "CSP04", "CSP05"}},
    {"CJD03", {"CJD01", "CJD02"}},
};

// The application and transformation amounts that an empty cell counts as 0 for.
constexpr R::Column zeroed[] = {R::item_151_1, R::item_152_1, R::item_153, R::item_154,
                                R::zwzhxyzsr,  R::hzzhsr,     R::item_150};

// The application and transformation amounts added into the rows of their keys; funds saved
// and the equity valuation reach the converted enterprises' column as whole numbers.
struct Amount {
    R::Column column;
    const char* key;
    bool whole_for_kyzzqy;
};
constexpr Amount amounts[] = {
    {R::zwzhxyzsr, "zwzhxyzsr", false},   {R::item_151_1, "item_151_1", false},
    {R::item_152_1, "item_152_1", false}, {R::item_153, "item_153", false},
    {R::item_154, "item_154", true},      {R::hzzhsr, "hzzhsr", false},
    {R::jirgzj, "jirgzj", true}};

// The value as held by the computation: the window's text, null where the record had none.
rt::Value held(const std::string& text, const rt::Value& fetched) {
    return fetched.is_null() ? rt::Value::null(rt::Type::Text) : rt::Value(text);
}

// The age band in `this_year` of a completing person born in `birth` ("yyyy.mm").
const char* age_band(int this_year, const rt::Value& birth) {
    std::int64_t age = this_year - rt::to_long(rt::left(birth.to_text(), 4));
    if (age <= 35) return "1";
    if (age <= 45) return "2";
    if (age <= 55) return "3";
    if (age <= 65) return "4";
    return "5";
}

// The funding amounts, each added into the row of its own key.
constexpr R::Column funding[] = {R::item_149, R::item_141, R::item_148, R::item_142, R::item_143,
                                 R::item_144, R::item_243, R::item_244, R::item_145};
constexpr const char* funding_keys[] = {"item_149", "item_141", "item_148", "item_142", "item_143",
                                        "item_144", "item_243", "item_244", "item_145"};

}  // namespace

std::string w_tjbb::template_gaps() const {
    std::set<std::string, std::less<>> keys, codes;
    for (long row = 1; row <= dw_2.row_count(); ++row) {
        keys.insert(dw_2.get_item_string(row, "tjtj").to_text());
        codes.insert(dw_2.get_item_string(row, "bh").to_text());
    }
    std::string gaps;
    auto gap = [&gaps](std::string_view entry) {
        if (!gaps.empty()) gaps += "、";
        gaps += entry;
    };
    if (dw_2.row_count() == 0) gap("第一行");
    for (const char* key : required_keys)
        if (!keys.contains(key)) gap(key);
    for (const Remainder& r : required_remainders) {
        bool member = false;
        for (const char* m : r.members)
            member = member || codes.contains(m);
        if (member && !codes.contains(r.code)) gap(r.code);
    }
    return gaps;
}

void w_tjbb::count_into(long l_row, const rt::Decimal& v) {
    wf_settjz(l_row, ls_column_name, v);
    if (ls_column_name1 == "kyzzqy") wf_settjz(l_row, ls_column_name1, v);
}

void w_tjbb::add_into(long l_row, const rt::Decimal& v) {
    wf_settjz1(l_row, ls_column_name, v);
    if (ls_column_name1 == "kyzzqy") wf_settjz1(l_row, ls_column_name1, v);
}

void w_tjbb::count_record(PassRecord& record) {
    const std::string& unit_type = record.text(R::item_62);
    ls_column_name1 = "null";
    if (unit_type == "1") {
        ls_column_name = "dlkyjg";
    } else if (unit_type == "2") {
        ls_column_name = "dzyx";
    } else if (unit_type == "3") {
        ls_column_name = "qy";
        if (record.text(R::item_163) == "1") ls_column_name1 = "kyzzqy";
    } else if (unit_type == "4") {
        ls_column_name = "yljg";
    } else {
        ls_column_name = "qt";
    }
    const std::string& category = record.text(R::item_cglb);
    if (category == "2" || category == "3") {
        record[R::item_123] = rt::Value("");
        record[R::item_51] = rt::Value("");
    }

    count_into(1, 1);
    long l_row = 0;
    if (record.text(R::item_21) == "9")
        l_row = tally_->find_key(category == "1" ? "item_21=5" : "item_21=6");
    else
        l_row = tally_->find_key("item_21", record[R::item_21]);
    if (l_row > 0) count_into(l_row, 1);
    if (!record[R::item_51_3].is_null())
        count_into(tally_->find_key("item_51_3"), record[R::item_51_3].as_decimal().truncate(0));
    if (rt::pos("A;B;C;D;E;", record.text(R::item_123)) > 0) {
        l_row = tally_->find_key("item_123", record[R::item_123]);
        if (l_row > 0) {
            count_into(l_row, 1);
            l_row = tally_->find_key("item_123=HJ");
            if (l_row > 0) count_into(l_row, 1);
        }
    }
    l_row = tally_->find_key("item_cglb", record[R::item_cglb]);
    if (l_row > 0) count_into(l_row, 1);
    count_sources(record);

    count_funding(record);
    if (category == "1") {
        count_attributes(record);
        count_application(record);
        count_transfer_fields(record);
    }
    count_persons_and_patents(record);
}

void w_tjbb::count_sources(PassRecord& record) {
    rt::Value& source = record[R::item_126];
    if (rt::trim(source.text()).empty()) source = rt::Value("19");
    source = rt::Value(rt::left(rt::trim(source.text()), 2));
    if (source.text() != "01") {
        long l_row = tally_->find_key("item_126", source);
        count_into(l_row > 0 ? l_row : tally_->find_key("item_126=19"), 1);
        return;
    }
    long l_row = tally_->find_key("gjkjjh=HJ");
    if (l_row > 0) count_into(l_row, 1);
    l_row = tally_->find_key("gjkjjh", record[R::gjkjjh]);
    count_into(l_row > 0 ? l_row : tally_->find_key("gjkjjh=99"), 1);
}

void w_tjbb::count_funding(const PassRecord& record) {
    for (std::size_t i = 0; i < std::size(funding); ++i) {
        const rt::Value& amount = record[funding[i]];
        if (amount.is_null()) continue;
        long l_row = tally_->find_key(funding_keys[i]);
        if (funding[i] != R::item_142) {
            add_into(l_row, amount.as_decimal());
            continue;
        }
        // Local funds reach the total and the type column as whole numbers, the converted
        // enterprises' column exactly.
        wf_settjz1(l_row, ls_column_name, f_rnullwith0(amount));
        if (ls_column_name1 == "kyzzqy") wf_settjz1(l_row, ls_column_name1, amount.as_decimal());
    }
}

void w_tjbb::count_attributes(PassRecord& record) {
    for (auto [column, field] : {std::pair{R::item_125_1, "item_125_1"},
                                 std::pair{R::item_2, "item_2"}, std::pair{R::item_16, "item_16"}})
        add_into(tally_->find_key(field, record[column]), 1);
    for (auto [column, field] :
         {std::pair{R::item_125, "item_125"}, std::pair{R::item_124_1, "item_124_1"}}) {
        rt::Value& codes = record[column];
        if (codes.is_null()) continue;
        codes = rt::Value(rt::left(codes.text(), 2));
        add_into(tally_->find_key(field, codes), 1);
    }
}

void w_tjbb::count_application(PassRecord& record) {
    rt::Value& state = record[R::item_32];
    if (state.is_null()) state = rt::Value("3");
    add_into(tally_->find_key("item_32", state), 1);
    for (auto [column, field, when] :
         {std::tuple{R::item_32_1, "item_32_1", "3"}, std::tuple{R::tyyyfl, "tyyyfl", "2"}}) {
        rt::Value& reason = record[column];
        if (state.text() != when) reason = rt::Value::null(rt::Type::Text);
        if (!reason.is_null())
            add_into(tally_->find_key(field, rt::Value(rt::left(reason.text(), 1))), 1);
    }
    for (R::Column c : zeroed)
        if (record[c].is_null()) record[c] = rt::Value(rt::Decimal(0));
    auto amount = [&record](R::Column c) { return record[c].as_decimal(); };

    const long hj_row = tally_->find_key("zwzhxyzsr_hj");
    if (amount(R::item_151_1) + amount(R::item_152_1) + amount(R::item_153) + amount(R::zwzhxyzsr) +
            amount(R::item_154) >
        0)
        add_into(hj_row, 1);
    if (amount(R::hzzhsr) > 0) add_into(hj_row, 1);
    if (amount(R::item_150) > 0) add_into(hj_row, 1);

    for (const Amount& a : amounts) {
        if (record[a.column].is_null()) continue;
        long l_row = tally_->find_key(a.key);
        wf_settjz1(l_row, ls_column_name, amount(a.column));
        if (ls_column_name1 != "kyzzqy") continue;
        wf_settjz1(
            l_row, ls_column_name1,
            a.whole_for_kyzzqy ? rt::Decimal(f_rnullwith0(record[a.column])) : amount(a.column));
    }
    long l_row = tally_->find_key("item_150");
    wf_settjz1(l_row, ls_column_name, amount(R::item_150));
    if (ls_column_name1 == "kyzzqy") wf_settjz(l_row, ls_column_name1, amount(R::item_150));
    if (!record[R::item_162].is_null())
        add_into(tally_->find_key("item_162"), amount(R::item_162).to_long_rounded());

    if (state.text() == "1") {
        bool income = false;
        for (R::Column c : zeroed)
            income = income || amount(c) > 0;
        l_row = income ? tally_->find_key("item_161=HJ") : 0;
        if (l_row > 0) count_into(l_row, 1);
    }
    wf_tj_multi(ls_column_name, ls_column_name1, "1;6;7;", "item_161", record[R::item_161], 3);
    wf_tj_multi(ls_column_name, ls_column_name1, "1;2;3;4;", "yyxg", rt::Value(yyxg), 4);
    wf_tj_multi(ls_column_name, ls_column_name1, "1;2;3;9;", "zytj", rt::Value(zytj), 4);
    wf_tj_multi(ls_column_name, ls_column_name1, "1;2;3;4;5;", "zhzfzc", rt::Value(zhzfzc), 5);
    wf_tj_multi(ls_column_name, ls_column_name1, "1;2;3;4;", "dwzhzczc", rt::Value(dwzhzczc), 4);
}

void w_tjbb::count_transfer_fields(const PassRecord& record) {
    for (auto [text, column, field] :
         {std::tuple{&zhjlbc, R::zhjlbc, "zhjlbc"}, std::tuple{&yfryzt, R::yfryzt, "yfryzt"}}) {
        long l_row = tally_->find_key(field, held(*text, record[column]));
        if (l_row > 0) count_into(l_row, 1);
    }
}

void w_tjbb::count_persons_and_patents(const PassRecord& record) {
    auto count = [this](std::string_view field, const rt::Value& code) {
        long l_row = tally_->find_key(field, code);
        if (l_row > 0) count_into(l_row, 1);
    };
    const auto& persons = record.persons;
    for (std::size_t p = 0; p + R::person_width <= persons.size(); p += R::person_width) {
        count("item_184", persons[p]);
        const rt::Value& birth = persons[p + 1];
        if (!birth.is_null()) count("item_182", rt::Value(age_band(record.this_year, birth)));
        const rt::Value& title = persons[p + 2];
        const std::string code = title.to_text();
        count("item_183", !title.is_null() && (code == "a" || code == "b" || code == "c")
                              ? rt::Value("1")
                              : title);
    }
    for (const rt::Value& type : record.patents)
        count("patent_ty", type);
    const std::string& forms = record.text(R::item_51);
    for (const char* code : {"3", "5", "6", "9"})
        if (rt::pos(forms, code) > 0) count("item_51", rt::Value(code));
}

}  // namespace vemo9_vuzo
