// The save of the overview section and the close of its editor.
#include <optional>
#include <string>

#include "runtime/base/datetime.h"
#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/ui/function_registry.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/editors/overview_save_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input_cgkg.h"
#include "vemo9_vuzo/records/shared_functions.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* form_a = "d_vemo_cggk";
constexpr const char* form_s = "d_vemo_cggk_jcll";
constexpr const char* save_title = "系统信息";
constexpr const char* save_failed = "数据存盘失败!";
constexpr const char* notice_title = "系统提示信息";
constexpr const char* order_title = "错误提示";
// The summary's bounds in GBK bytes: 150 and 2000 Chinese characters.
constexpr std::int64_t summary_min = 300;
constexpr std::int64_t summary_max = 4000;

// A working text of the save: no value as soon as one of its parts has none.
using Text = std::optional<std::string>;

Text text_of(const rt::Value& v) {
    return v.is_null() ? Text() : Text(v.to_text());
}

Text two_digits(const Text& part) {
    if (!part) return {};
    return date_s(rt::Value(*part)).to_text();
}

Text joined(const Text& a, std::string_view between, const Text& b) {
    if (!a || !b) return {};
    return *a + std::string(between) + *b;
}

// a sorts after b as a text.
bool after(const Text& a, const Text& b) {
    return a && b && rt::gbk::compare(*a, *b) > 0;
}

}  // namespace

// The registration date and the research period as the save compares them: `vdate`
// "yyyy.mm.dd", `crq` its year and month, `crq1` and `crq2` the research start and end
// "yyyy.mm".
struct w_single_input_cgkg::SaveDates {
    Text vdate, crq, crq1, crq2;
};

std::optional<SaveRefusal> w_single_input_cgkg::write_dates(long row, SaveDates& d) {
    const rt::Value yy = dw_1.get_item(row, "yy");
    const rt::Value mm = dw_1.get_item(row, "mm");
    const rt::Value dd = dw_1.get_item(row, "dd");
    const Text year = text_of(yy);
    const Text month = two_digits(text_of(mm));
    d.vdate = joined(joined(year, ".", month), ".", two_digits(text_of(dd)));
    d.crq = joined(year, ".", month);
    auto part = [&](const char* column) {
        return two_digits(text_of(dw_1.get_item_string(row, column)));
    };
    d.crq1 = joined(part("yy_s"), ".", part("mm_s"));
    d.crq2 = joined(part("yy_e"), ".", part("mm_e"));

    std::optional<rt::Date> date;
    if (d.vdate) {
        date = rt::Date::make(static_cast<int>(yy.as_long()), static_cast<int>(mm.as_long()),
                              static_cast<int>(dd.as_long()));
        if (!date) return SaveRefusal{notice_title, "非法日期！", "dd"};
    }
    dw_1.set_item(row, "item_121", date ? rt::Value(*date) : rt::Value::null(rt::Type::Date));
    const Text period = joined(d.crq1, "   至", d.crq2);
    dw_1.set_item(row, "item_8", period ? rt::Value(*period) : rt::Value::null(rt::Type::Text));
    return std::nullopt;
}

std::string w_single_input_cgkg::required_check(long row) {
    auto f_validation = rt::ui::function<std::string(rt::ui::Session&, rt::dw::DataWindow&,
                                                     std::string_view, long)>("f_validation");
    return f_validation(session(), dw_1, lstr_parm.s_datawindow, row);
}

void w_single_input_cgkg::save() {
    rt::ui::Session& s = session();
    if (dw_1.accept_text() != 1) {
        s.message_box(save_title, save_failed);
        return;
    }
    const long row = dw_1.get_row();
    const std::string& form = lstr_parm.s_datawindow;
    const bool overview = form == form_a || form == form_s;
    SaveDates dates;
    if (overview) {
        if (auto refused = write_dates(row, dates)) return refuse_save(s, dw_1, *refused);
        const rt::Value summary = dw_1.get_item_string(row, "item_13_1");
        const std::int64_t bytes = summary.is_null() ? 0 : rt::len(summary.text());
        if (!summary.is_null() && (bytes < summary_min || bytes > summary_max)) {
            // The summary's form can take the focus only while its page is shown.
            tab_1.select_tab(1);
            return refuse_save(s, dw_13_1,
                               {notice_title, "成果简介请不少于150字,不超过2000字", ""});
        }
        if (auto refused = pack_overview_groups(dw_1, row, form))
            return refuse_save(s, dw_1, *refused);
    }
    // The required-field check names the first empty column in its own box.
    const std::string missing = required_check(row);
    // "" is a check that could not be made; its reason has been shown.
    if (missing.empty()) return;
    if (missing != "null") {
        dw_1.set_focus();
        dw_1.set_column(missing);
        return;
    }
    if (overview) {
        if (after(dates.crq1, dates.crq2))
            return refuse_save(s, dw_1, {order_title, "起始时间不应大于终止时间！", "yy_s"});
        dw_1.accept_text();
        if (after(dates.crq2, dates.crq))
            return refuse_save(s, dw_1, {order_title, "研究终止时间不应大于登记日期！", "yy_e"});
    }
    rt::db::Transaction& sqlca = s.app<vemo9::Application>().sqlca;
    if (dw_1.update() == 1) {
        sqlca.commit();
        l_tag = 0;
        remove_saved_caption(s.window("w_vuzo"), lstr_parm.s_title);
        s.message_box(save_title, "数据存盘成功!");
    } else {
        s.message_box(save_title, save_failed);
        sqlca.rollback();
    }
}

void w_single_input_cgkg::close_editor() {
    if (l_tag != 0) {
        int answer = session().message_box(save_title, "数据窗中有尚未存盘的信息，是否存盘？",
                                           rt::ui::Icon::Question, rt::ui::Buttons::YesNo, 2);
        if (answer == 1) {
            cb_save.clicked.trigger();
            if (l_tag <= 0) close();
            return;
        }
    }
    if (required_check(dw_1.get_row()) == "null") close();
}

}  // namespace vemo9_vuzo
