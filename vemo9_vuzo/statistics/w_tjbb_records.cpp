// The statistics the computation takes from each record: the record count, the form of
// evaluation, the granted patents, the form of the achievement, the category, the project
// source and national plan, the nine funding amounts and, for applied technology, the
// achievement attributes; and the template rows that the counting relies on.
#include <set>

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
        // The application and transformation statistics and the two transfer fields of the
        // applied-technology records follow here.
    }
    // The completing persons, the patents and the forms of intellectual property of every
    // record follow here.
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

}  // namespace vemo9_vuzo
