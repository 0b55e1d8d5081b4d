// The save's first steps on the intellectual-property form: the "专利" box against the
// record's patent rows, the fields of the kinds not ticked, and the kinds packed into item_51.
#include <cstdint>
#include <string>

#include "runtime/base/decimal.h"
#include "vemo9_vuzo/editors/section_code_groups.h"
#include "vemo9_vuzo/editors/section_save.h"
#include "vemo9_vuzo/editors/w_single_input.h"

namespace vemo9_vuzo {

namespace {

constexpr const char* notice_title = "系统提示信息";
constexpr const char* patent_box = "zscqxz1";

}  // namespace

bool w_single_input::patent_steps(long row, std::vector<HeldStatement>& held) {
    rt::ui::Session& s = session();
    std::int64_t patents = 0;
    if (sqlca().select_into(
            "SELECT count(*) FROM zlqk WHERE item_4 = ? AND item_dqdm = ?",
            {dw_1.get_item_string(row, "item_4"), dw_1.get_item_string(row, "item_dqdm")},
            patents) != 0) {
        save_failed(sqlca().sqlerrtext());
        return false;
    }
    if (ticked(dw_1, row, patent_box) && patents == 0) {
        refuse_save(s, dw_1,
                    {notice_title, "请输入专利详细情况", "", rt::ui::Icon::Information, false});
        return false;
    }
    const rt::Value kinds = dw_1.get_item_string(row, property_kinds.stored);
    const bool declared_empty = !kinds.is_null() && is_empty(kinds);
    if (patents > 0 && (is_text(dw_1.get_item_string(row, patent_box), "0") || declared_empty)) {
        if (s.message_box(notice_title, "此操作将删除专利详细情况!!!继续吗？",
                          rt::ui::Icon::Exclamation, rt::ui::Buttons::OkCancel, 2) == 1) {
            dw_1.set_item(row, "item_51_2", rt::Value(rt::Decimal(0)));
            dw_1.set_item(row, "item_51_3", rt::Value(rt::Decimal(0)));
            // The patent rows go with the update of the row, so that the record never says it
            // has patents that are gone, nor loses them to a save that is then refused.
            held.push_back([item_4 = lstr_parm.s_item_4,
                            item_dqdm = lstr_parm.s_item_dqdm](rt::db::Transaction& db) {
                return db.execute("DELETE FROM zlqk WHERE item_4 = ? AND item_dqdm = ?",
                                  {item_4, item_dqdm});
            });
        } else {
            dw_1.set_item(row, patent_box, rt::Value("1"));
        }
    }
    if (is_text(dw_1.get_item_string(row, patent_box), "0")) {
        dw_1.set_item(row, "item_51_1", rt::Value("1"));
        dw_1.set_item(row, "patent_type", rt::Value(""));
    }
    if (is_text(dw_1.get_item_string(row, "zscqxz2"), "0"))
        for (const char* column :
             {"item_52", "item_53", "item_52_a", "item_53_a", "item_52_b", "item_53_b"})
            dw_1.set_item(row, column, rt::Value(""));
    dw_1.set_item(row, property_kinds.stored, rt::Value(ticked_codes(dw_1, row, property_kinds)));
    return true;
}

}  // namespace vemo9_vuzo
