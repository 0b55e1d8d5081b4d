// The run of "统计" up to its counting, which it hands over to: the checks of the choice, the lock
// of the window, the empty cross-table with its headings, removed columns and title, the row
// values, the column values (or the single total column), the completing persons of the shown
// records, and the number of rows to count. Whatever way the handler leaves after the lock, the
// window is unlocked again.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/base/strings.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/value_lists.h"
#include "vemo9_vuzo/query/w_query_tj.h"

namespace vemo9_vuzo {
namespace {

constexpr const char* choice_error = "选择错误";
constexpr const char* progress_text = "正在统计，请稍候:";

bool numeric(const std::string& code) {
    return code.starts_with("sl");
}

bool one_of(const std::string& code, std::initializer_list<const char*> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return code == c; });
}

// Persons are counted when the row field or the column field is a person field.
bool counts_persons(const std::string& zlzddm, const std::string& blzddm) {
    return one_of(zlzddm, {"item_180", "item_181", "item_182", "item_183", "item_184"}) ||
           one_of(blzddm, {"item_187", "item_181", "item_182", "item_183", "item_184"});
}

// The columns a field is read from: the whole group for the fields of a group.
std::vector<std::string> read_columns(const std::string& code) {
    if (code == "item_62" || code == "item_163") return {"item_62", "item_41_3", "item_163"};
    if (code == "item_126" || code == "item_140") return {"item_126", "item_140"};
    if (code == "item_126_n" || code == "gjkjjh") return {"item_126", "gjkjjh"};
    return {code};
}

// Unlocks the window on every way out of the run.
struct RunEnd {
    w_query_tj& window;
    void (w_query_tj::*unlock)();
    ~RunEnd() { (window.*unlock)(); }
};

}  // namespace

void w_query_tj::run() {
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    last_run_.reset();
    const std::string zl_text = ddlb_zl.text();
    const std::string bl_text = ddlb_bl.text();
    if (zl_text.empty()) {
        session().message_box("错误", "主栏不能为空值！");
        return;
    }
    if (zl_text == bl_text) {
        session().message_box(choice_error, "主栏和宾栏不能相同！");
        return;
    }
    const bool name = zl_text.starts_with("研制人姓名");
    const bool rank = bl_text.starts_with("研制人排名");
    if ((name && !bl_text.empty() && !rank) || (rank && !name)) {
        session().message_box(choice_error, "研制人姓名与研制人排名，只能有这一种组合！");
        return;
    }
    const FieldEntry row = split_field_entry(zl_text);
    const FieldEntry column = bl_text.empty() ? FieldEntry{} : split_field_entry(bl_text);
    const bool persons = counts_persons(row.code, column.code);
    if (choice_refused(row, column, persons)) return;

    lock();
    RunEnd end{*this, &w_query_tj::unlock};
    reset_cross_table();
    dw_tj.set_object_text("zl_t", row.caption);
    load_row_values(row);
    if (!bl_text.empty()) {
        if (numeric(row.code) && numeric(column.code)) {
            session().message_box(choice_error, "主栏和宾栏不能同为数字项统计！");
            dw_tj.set_data_object("");
            dw_tj.set_trans_object(session().app<vemo9::Application>().sqlca);
            return;
        }
    } else {
        set_total_column();
    }
    if (numeric_items_refused(row, column, persons)) return;
    const std::string tit = "\n" + column.caption + "按" + row.caption + "分类统计\n";
    lay_out_columns(tit);
    if (persons) retrieve_persons();
    dw_tj.set_redraw(true);
    last_run_ = Run{.zlzddm = row.code,
                    .dwname = row.list,
                    .tit = tit,
                    .blzddm = column.code,
                    .cgwcr = persons ? 1 : 0,
                    .ll_rows = source_grid(persons).row_count()};
    count(*last_run_);
}

// The choices a run cannot count, refused before anything changes: a typed column text that
// is no entry, and a field (or a column of its group) that its source grid lacks.
bool w_query_tj::choice_refused(const FieldEntry& row, const FieldEntry& column, bool persons) {
    const std::string bl_text = ddlb_bl.text();
    if (!bl_text.empty()) {
        bool listed = false;
        for (int i = 1; i <= ddlb_bl.total_items() && !listed; ++i)
            listed = ddlb_bl.text(i) == bl_text;
        if (!listed) {
            session().message_box(choice_error, "请从列表中选择统计主栏和宾栏！");
            return true;
        }
    }
    const rt::dw::DataWindow& records = source_grid(false);
    const rt::dw::DataWindow& source = source_grid(persons);
    for (const FieldEntry* field : {&row, &column}) {
        if (field->code.empty() || numeric(field->code)) continue;
        for (const std::string& c : read_columns(field->code)) {
            if (source.column_index(c) >= 0) continue;
            session().message_box(choice_error,
                                  persons && records.column_index(c) >= 0
                                      ? "所选统计项目不能用于研制人统计：" + field->caption
                                      : "统计项目没有对应的数据列：" + field->caption);
            return true;
        }
    }
    return false;
}

void w_query_tj::lock() {
    st_3.text(progress_text);
    st_3.visible(true);
    for (auto* b : {&cb_help, &cb_exit, &cb_print, &cb_1, &cb_tj})
        b->enabled(false);
}

void w_query_tj::unlock() {
    dw_tj.set_redraw(true);
    dw_tj.clicked.post(0L, std::string());
    st_3.visible(false);
    for (auto* b : {&cb_help, &cb_exit, &cb_print, &cb_1, &cb_tj})
        b->enabled(true);
    session().set_pointer(rt::ui::Pointer::Arrow);
}

void w_query_tj::reset_cross_table() {
    dw_tj.set_data_object("d_vemo_query_tj");
    dw_tj.set_redraw(false);
    dw_tj.set_trans_object(session().app<vemo9::Application>().sqlca);
}

void w_query_tj::load_row_values(const FieldEntry& row) {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    dw_zl.set_data_object(row.list);
    dw_zl.set_trans_object(sqlca);
    if (one_of(row.list,
               {"d_cdxx_dqdm", "d_dwsx_qyjjlx", "d_ktly_gjjh", "d_cdxx_name", "d_ktly_gjjh_new"}))
        dw_zl.retrieve();
    else
        dw_zl.retrieve(row.code);
    drop_blank_first_value(dw_zl);
    if (row.list == "d_cdxx_dqdm") {
        dw_1.set_data_object("d_cdxx_dqdm1");
        dw_1.set_trans_object(sqlca);
        dw_1.retrieve();
        dw_1.rows_copy(1, dw_1.row_count(), rt::dw::Buffer::Primary, dw_zl, dw_zl.row_count() + 1,
                       rt::dw::Buffer::Primary);
    }
}

void w_query_tj::set_total_column() {
    dw_bl.set_data_object("d_cdxx_xkfl");
    dw_bl.set_trans_object(session().app<vemo9::Application>().sqlca);
    dw_bl.set_item(dw_bl.insert_row(0), "xxmc", rt::Value("合    计"));
}

// A numeric field names amount columns of the source grid in the codes of its items; an item
// that names none ends the run.
bool w_query_tj::numeric_items_refused(const FieldEntry& row, const FieldEntry& column,
                                       bool persons) {
    const rt::dw::DataWindow& source = source_grid(persons);
    const std::pair<const FieldEntry*, const rt::dw::DataWindow*> fields[] = {{&row, &dw_zl},
                                                                              {&column, &dw_bl}};
    for (const auto& [field, items] : fields) {
        if (!numeric(field->code)) continue;
        for (long i = 1; i <= items->row_count(); ++i) {
            if (source.column_index(items->get_item_string(i, "xxdm").to_text()) >= 0) continue;
            session().message_box(choice_error,
                                  "统计项目没有对应的数据列：" +
                                      rt::trim(items->get_item_string(i, "xxmc").to_text()));
            return true;
        }
    }
    return false;
}

// The headings of the column values, the columns beyond them removed, and the title over
// the columns in use.
void w_query_tj::lay_out_columns(const std::string& title) {
    const long n = dw_bl.row_count();
    for (long i = 1; i <= 20; ++i) {
        const std::string bl = "bl" + std::to_string(i);
        if (i > n) {
            dw_tj.destroy_object(bl);
            dw_tj.destroy_object(bl + "_t");
        } else {
            dw_tj.set_object_text(bl + "_t", dw_bl.get_item_string(i, "xxmc").to_text());
        }
    }
    const std::string last = "bl" + std::to_string(n) + "_t";
    dw_tj.set_object_width("title", described_number(dw_tj.describe(last + ".x")) +
                                        described_number(dw_tj.describe(last + ".width")));
    dw_tj.set_object_text("title", title);
}

// The completing persons of exactly the records the workbench's result grid shows.
void w_query_tj::retrieve_persons() {
    const rt::dw::DataWindow& records = source_grid(false);
    dw_cgwcr.set_trans_object(session().app<vemo9::Application>().sqlca);
    dw_cgwcr.set_filter("");
    dw_cgwcr.reset();
    const long n = records.row_count();
    if (n < 1) return;
    std::set<std::pair<std::string, std::string>> keys;
    for (long r = 1; r <= n; ++r)
        keys.emplace(records.get_item_string(r, "item_4").to_text(),
                     records.get_item_string(r, "item_dqdm").to_text());
    auto [lowest, highest] = std::minmax_element(
        keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    dw_cgwcr.retrieve(rt::Value(lowest->first), rt::Value(highest->first));
    auto shown = [&](long r) {
        return keys.count({dw_cgwcr.get_item_string(r, "item_4").to_text(),
                           dw_cgwcr.get_item_string(r, "item_dqdm").to_text()}) != 0;
    };
    // From the bottom, each run of persons of other records discarded at once.
    for (long r = dw_cgwcr.row_count(); r >= 1;) {
        if (shown(r)) {
            --r;
            continue;
        }
        long first = r;
        while (first > 1 && !shown(first - 1))
            --first;
        dw_cgwcr.rows_discard(first, r, rt::dw::Buffer::Primary);
        r = first - 1;
    }
}

rt::dw::DataWindow& w_query_tj::source_grid(bool persons) {
    if (persons) return dw_cgwcr;
    return session().get("w_query").control<rt::dw::DataWindowControl>("dw_1");
}

}  // namespace vemo9_vuzo
