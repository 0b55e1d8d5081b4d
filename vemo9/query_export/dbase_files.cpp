#include "vemo9/query_export/dbase_files.h"

#include <array>
#include <vector>

#include "runtime/db/scope.h"

namespace vemo9::query_export {

namespace {

namespace rp = record_package;

// The child tables in the order they are written.
constexpr std::array child_members = {rp::Member::CoUnits, rp::Member::Persons,
                                      rp::Member::Committee, rp::Member::Patents};

// A member's dBASE file: its text name with ".DBF" for ".TXT".
std::string dbase_name(const rp::Names& names, rp::Member m) {
    const std::string& text = names.member(m);
    return text.substr(0, text.size() - 4) + ".DBF";
}

// The records table's field names where cutting the column's name to 10 characters would
// make two fields of one name; "" keeps the column's own name.
std::vector<std::string> record_fields(const rt::dw::DataWindow& grid) {
    std::vector<std::string> fields(grid.definition().columns.size());
    fields[static_cast<std::size_t>(grid.definition().column_index("cgtxxs_qt_sm_yy"))] =
        "cgtxxs_qt1";
    fields[static_cast<std::size_t>(grid.definition().column_index("cgtxxs_qt_sm_rj"))] =
        "cgtxxs_qt2";
    return fields;
}

}  // namespace

std::string write_dbase_files(rt::db::Transaction& sqlca, const rp::Names& names,
                              const rp::Contents& contents, rt::dw::DataWindow& chosen,
                              rt::dw::DataWindow& staging, const DBaseTarget& target) {
    auto text = rp::write_member(rp::Member::Records, contents,
                                 target.folder / names.member(rp::Member::Records), target.protect);
    if (!text.ok) return text.error;
    for (rp::Member m : child_members) {
        auto error = rp::write_member_dbase(m, contents, target.folder / dbase_name(names, m),
                                            target.protect);
        if (!error.empty()) return error;
    }

    const std::string stem =
        rt::sys::same_path(target.folder, target.app_dir) ? "vemo" : "vemo" + names.code;
    rt::db::Scope tx(sqlca);
    if (!tx.ok() || sqlca.execute("DELETE FROM vemodbf") != 0)
        return "数据存盘失败!\n" + sqlca.sqlerrtext();
    staging.reset();
    staging.set_trans_object(sqlca);
    if (chosen.rows_copy(1, chosen.row_count(), rt::dw::Buffer::Primary, staging, 1,
                         rt::dw::Buffer::Primary) != 1)
        return "数据存盘失败!\n暂存表 vemodbf 的列与查询结果不符";
    if (staging.update() != 1) return "数据存盘失败!\n" + sqlca.sqlerrtext();
    if (staging.save_as(target.folder / (stem + ".dbf"), rt::dw::SaveType::DBase3,
                        record_fields(staging)) != 1)
        return staging.file_error();
    if (tx.commit() != 0) return "数据存盘失败!\n" + sqlca.sqlerrtext();
    return "";
}

}  // namespace vemo9::query_export
