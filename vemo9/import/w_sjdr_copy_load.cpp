// The load of an unpacked record package: the owning institution chosen first at a management
// organisation, then the seven members read into the grids, judged, marked and counted.
#include <array>

#include "runtime/base/strings.h"
#include "vemo9/import/w_sjdr_copy.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

namespace rp = record_package;

constexpr const char* note_title = "系统提示信息";
constexpr const char* failed_text = "数据导入失败!";

// A member that may be empty (co-operating units, committee, patents) loads when it gave rows
// or none.
bool rows_or_none(long code) {
    return code > 0 || code == -2;
}

}  // namespace

void w_sjdr_copy::load_package() {
    // Rows of an earlier, failed load never join this package.
    for (rt::dw::DataWindowControl* dw :
         {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5, &dw_unit, &dw_unitexpert})
        dw->reset();
    auto& app = session().app<Application>();
    if (app.gs_usertype == "1") session().open("w_jgxz");
    if (!owner_chosen()) return;
    if (rt::trim(sle_1.text()).empty()) {
        tell("请先选择导入文件");
        return;
    }
    if (st_drwjjb.text() != "S" || !package_) {
        tell("文件未被成功解包，不能进行导入操作");
        return;
    }
    std::string failure;
    try {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        cb_1.enabled(false);
        st_dr.visible(true);
        session().repaint();
        failure = load_members();
        if (failure.empty()) loaded();
    } catch (...) {
        // Memory that ran out: what was loaded goes, so that the program can go on and another
        // package can be chosen, before the failure is told.
        for (rt::dw::DataWindowControl* dw :
             {&dw_1, &dw_2, &dw_3, &dw_4, &dw_5, &dw_unit, &dw_unitexpert})
            dw->reset();
        cb_1.enabled(true);
        st_dr.visible(false);
        throw;
    }
    if (!failure.empty()) load_failed(failure);
}

bool w_sjdr_copy::owner_chosen() {
    auto& app = session().app<Application>();
    if (dwsx == "cgjg") {
        if (importjgdm != st_jgdm.text() && !st_jgdm.text().empty()) {
            std::string question = "是否将代码为" + importjgdm + "机构的成果归并到" +
                                   st_jgmc.text() + "(代码为：" + st_jgdm.text() + ")";
            return session().message_box(note_title, question, rt::ui::Icon::Exclamation,
                                         rt::ui::Buttons::OkCancel, 2) == 1;
        }
        if (st_jgdm.text().empty() && st_wcdw.text().empty()) {
            session().message_box(note_title, "必须选择成果归属单位");
            return false;
        }
        return true;
    }
    // A completing unit's package at a management organisation belongs to the unit chosen.
    if (dwsx == "wcdw" && app.gs_usertype == "1" && st_wcdw.text().empty()) {
        session().message_box(note_title, "必须选择成果归属单位");
        return false;
    }
    return true;
}

std::string w_sjdr_copy::load_members() {
    const rp::OpenedPackage& p = *package_;
    // A member that was refused (folder parts, a link) is named, not taken for one missing.
    if (std::string refused = p.refusals(); !refused.empty())
        return std::string(failed_text) + "\n" + refused;
    rp::Loaded records = p.load(rp::Member::Records, dw_1);
    rp::Loaded co_units = p.load(rp::Member::CoUnits, dw_2);
    rp::Loaded persons = p.load(rp::Member::Persons, dw_3);
    rp::Loaded committee = p.load(rp::Member::Committee, dw_4);
    dw_1.set_sort("item_dqdm A, item_4 D");
    dw_1.sort();
    zlqk_exist = p.file(rp::Member::Patents).has_value();
    rp::Loaded patents;
    if (zlqk_exist) patents = p.load(rp::Member::Patents, dw_5);
    auto& sqlca = session().app<Application>().sqlca;
    if (sqlca.execute("DELETE FROM unit_ready") != 0)
        return std::string(failed_text) + "\n" + sqlca.sqlerrtext();
    rp::Loaded units;
    if (p.file(rp::Member::Units)) units = p.load(rp::Member::Units, dw_unit);
    for (long row = 1; row <= units.code; ++row)
        dw_unit.set_item(row, "bz", rt::Value(std::string()));
    rp::Loaded experts;
    if (p.file(rp::Member::Experts)) experts = p.load(rp::Member::Experts, dw_unitexpert);

    // A malformed member is named with its line; a missing or empty one by what it lacks.
    if (records.code == -3) return std::string(failed_text) + "\n" + records.error;
    if (records.code <= 0) return "数据导入失败：成果表为空";
    if (persons.code == -3) return std::string(failed_text) + "\n" + persons.error;
    if (persons.code <= 0) return "数据导入失败：成果完成人表为空";
    for (const rp::Loaded* l : {&co_units, &committee, &patents, &units, &experts})
        if (l->code == -3) return std::string(failed_text) + "\n" + l->error;
    if (!rows_or_none(co_units.code) || !rows_or_none(committee.code) ||
        (zlqk_exist && !rows_or_none(patents.code)))
        return failed_text;
    // Sorted by key, two records of one key stand next to each other: their child rows could
    // not be told apart.
    for (long row = 2; row <= dw_1.row_count(); ++row) {
        std::string item_4 = dw_1.get_item_string(row, "item_4").to_text();
        std::string item_dqdm = dw_1.get_item_string(row, "item_dqdm").to_text();
        if (item_4 == dw_1.get_item_string(row - 1, "item_4").to_text() &&
            item_dqdm == dw_1.get_item_string(row - 1, "item_dqdm").to_text())
            return std::string(failed_text) + "\n成果表中系统登记号重复：" + item_4 + "（" +
                   item_dqdm + "）";
    }
    return {};
}

void w_sjdr_copy::loaded() {
    tell("数据导入成功!请排重后，再进行存储!!!");
    cb_dr.enabled(false);
    for (rt::ui::CommandButton* cb : {&cb_del, &cb_pc, &cb_tmfg, &cb_upyear})
        cb->enabled(true);
    std::array<long, 3> counts{};  // applied, soft science, basic theory: item_cglb "1" to "3"
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        dw_1.set_item(row, "item_sjdc", rt::Value(std::string("0")));
        dw_1.set_item(row, "item_sjdr", rt::Value(std::string("0")));
        std::string cglb = dw_1.get_item_string(row, "item_cglb").to_text();
        if (cglb == "1" || cglb == "2" || cglb == "3") ++counts[std::size_t(cglb[0] - '1')];
    }
    sle_2.text("总共导入：" + std::to_string(dw_1.row_count()) + "   " + "其中：应用成果：" +
               std::to_string(counts[0]) + "基础理论：" + std::to_string(counts[2]) + "软科学：" +
               std::to_string(counts[1]));
    dw_1.set_focus();
    dw_1.set_row(1);
    dw_1.set_column("item_3");
    // The members were read from the private folder, which goes now; the user's folder is
    // never touched.
    package_.reset();
    st_dr.visible(false);
}

void w_sjdr_copy::load_failed(const std::string& message) {
    tell(message);
    cb_1.enabled(true);
    // The rows stay shown, but no step may work on an incomplete package.
    for (rt::ui::CommandButton* cb : {&cb_pc, &cb_del, &cb_save, &cb_tmfg, &cb_upyear})
        cb->enabled(false);
    st_dr.visible(false);
}

}  // namespace vemo9
