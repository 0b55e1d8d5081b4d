// The export run of the export window: the chosen records of the list are packaged into the
// target folder under the installation's names, logged in `dcqkk` under the next batch of the
// year and, for a management organisation, marked as exported. The package is staged first;
// the log rows, the marks and the package's appearance then take effect together, or not at
// all, so that no record is logged or marked without its package.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/base/datetime.h"
#include "runtime/base/strings.h"
#include "runtime/db/scope.h"
#include "runtime/db/statement.h"
#include "runtime/sys/listing.h"
#include "vemo9/export/record_package.h"
#include "vemo9/export/w_sjdc.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9 {

namespace {

namespace rp = record_package;
constexpr const char* title_text = "系统提示信息";
constexpr long last_batch = 9999;

// A chosen row of the list, as the log takes it.
struct Chosen {
    rp::Key key;
    rt::Value item_3;
    rt::Value item_120;
};

// Neither "非密" nor "未定密": a level never entered is not known to be harmless.
bool secret(const rt::Value& level) {
    std::string code = level.is_null() ? "" : level.to_text();
    return code != "1" && code != "5";
}

// The numeric value of a stored batch number; 0 for one that is not plain digits.
long batch_value(const std::string& text) {
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return std::stol(text);
}

// The next batch of `year`: one more than the largest of the longest batch numbers, so that
// "10" follows "9"; 1 for the first of the year; -1 when the log could not be read.
long next_batch(rt::db::Transaction& sqlca, const std::string& year) {
    std::string last;
    int code = sqlca.select_into(
        "SELECT dcpc FROM dcqkk WHERE nf = ? ORDER BY length(dcpc) DESC, dcpc DESC LIMIT 1",
        {rt::Value(year)}, last);
    if (code == 100) return 1;
    if (code != 0) return -1;
    return batch_value(last) + 1;
}

std::string four_digits(int year) {
    std::string text = std::to_string(year);
    return std::string(text.size() < 4 ? 4 - text.size() : 0, '0') + text;
}

}  // namespace

void w_sjdc::progress(const std::string& text, bool paint) {
    st_status.text(text);
    if (paint) session().repaint();
}

void w_sjdc::export_records() {
    auto& app = session().app<Application>();
    auto& sqlca = app.sqlca;
    auto notice = [this](const std::string& text, const char* title = title_text) {
        session().message_box(title, text);
    };
    auto failed = [this](const std::string& text) {
        session().message_box(title_text, text, rt::ui::Icon::Exclamation);
        st_status.visible(false);
    };

    const std::string typed = sle_1.text();
    if (typed.empty()) {
        notice("请输入传输目录");
        return;
    }
    if (!rt::sys::is_readable_folder(app.dirs.resolve(rt::trim(typed)))) {
        notice("非法路径");
        return;
    }
    if (dw_1.row_count() == 0) {
        notice("无导出记录，不能进行导出操作！");
        return;
    }
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);

    std::vector<Chosen> chosen;
    sfsm = "N";
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        if (dw_1.get_item(row, "item_sjdc").to_text() != "1") continue;
        if (secret(dw_1.get_item(row, "item_1"))) sfsm = "Y";
        chosen.push_back(
            {{dw_1.get_item(row, "item_4").to_text(), dw_1.get_item(row, "item_dqdm").to_text()},
             dw_1.get_item(row, "item_3"),
             dw_1.get_item(row, "item_120")});
    }
    if (sfsm == "Y" &&
        session().message_box(title_text, "有涉密成果将被导出,是否继续？", rt::ui::Icon::Question,
                              rt::ui::Buttons::YesNo, 2) != 1) {
        st_status.visible(false);
        return;
    }
    if (chosen.empty()) {
        notice("没有记录被选择导出", "提示信息");
        st_status.visible(false);
        return;
    }

    const rt::Date today = rt::today();
    const std::string year = four_digits(today.year);
    const long batch = next_batch(sqlca, year);
    if (batch < 0) return failed("数据存盘失败!\n" + sqlca.sqlerrtext());
    if (batch > last_batch) {
        notice("本年度导出批次已达9999，不能再导出！");
        return;
    }
    const rp::Registration registration = rp::read_registration(sqlca);
    if (!registration.ok()) return failed("数据存盘失败!\n" + registration.error);
    const auto names = rp::writer_names(registration);
    if (!names) {
        notice(std::string(rp::code_refusal));
        return;
    }

    if (!rt::trim(typed).ends_with('/')) sle_1.text(typed + "/");
    const auto folder = app.dirs.resolve(rt::trim(sle_1.text())).lexically_normal();
    st_status.visible(true);

    std::vector<rp::Key> keys;
    keys.reserve(chosen.size());
    for (const auto& c : chosen)
        keys.push_back(c.key);
    const std::size_t n = keys.size();
    auto gathered = rp::gather(sqlca, keys, [this, n](rp::Pass pass, std::size_t counter) {
        const std::size_t place = pass == rp::Pass::Records ? counter : counter - n;
        progress((pass == rp::Pass::Records ? "正在准备要导出的主表数据 ...... "
                                            : "正在准备要导出的附表数据 ...... ") +
                     std::to_string(counter),
                 place == 1 || counter % 100 == 0);
    });
    if (!gathered.ok()) return failed("数据存盘失败!\n" + gathered.error);

    progress("", false);
    progress("正在打包导出文件，请等候...... ", true);
    rp::StagedPackage staged = rp::stage(*names, gathered.contents, folder, app.protected_files);
    if (!staged.ok()) return failed("打包失败：" + staged.error());

    progress("", false);
    progress("正在更新数据库...... ", true);
    const std::string error = [&]() -> std::string {
        rt::db::Scope tx(sqlca);
        if (!tx.ok()) return "数据存盘失败!\n" + sqlca.sqlerrtext();
        rt::db::Statement log = sqlca.prepare(
            "INSERT INTO dcqkk (dcpc, nf, sj, item_4, item_3, item_dqdm, item_120) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)");
        const rt::Value batch_text(std::to_string(batch));
        for (const auto& c : chosen) {
            if (log.execute({batch_text, rt::Value(year), rt::Value(today), rt::Value(c.key.item_4),
                             c.item_3, rt::Value(c.key.item_dqdm), c.item_120}) != 0)
                return "数据存盘失败!\n" + sqlca.sqlerrtext();
        }
        // Only a management organisation's records count as exported; a completing unit may
        // send them again under later batches.
        if (names->sender == rp::Sender::Organisation) {
            rt::db::Statement mark =
                sqlca.prepare("UPDATE vemo SET item_sjdc = '1' WHERE item_4 = ? AND item_dqdm = ?");
            for (const auto& c : chosen) {
                if (mark.execute({rt::Value(c.key.item_4), rt::Value(c.key.item_dqdm)}) != 0)
                    return "数据存盘失败!\n" + sqlca.sqlerrtext();
                if (sqlca.sqlnrows() != 1)
                    return "数据存盘失败!\n成果“" + c.key.item_4 + "”（" + c.key.item_dqdm +
                           "）已不在库中";
            }
        }
        session().repaint();
        auto packed = staged.commit();
        if (!packed.ok()) return "打包失败：" + packed.error;
        if (tx.commit() != 0) {
            // The earlier archive of that name is gone already: the new one must not stay.
            std::error_code ignored;
            std::filesystem::remove(staged.target(), ignored);
            return "数据存盘失败!\n" + sqlca.sqlerrtext() + "\n新写出的" +
                   staged.target().string() + "已删除。";
        }
        return "";
    }();
    if (!error.empty()) return failed(error);
    st_status.visible(false);
    session().open("w_delay");

    if (dw_1.data_object() == "d_o_vemo_year")
        retrieve_list("d_o_vemo_year");
    else
        retrieve_list("d_o_vemo");
    if (names->sender != rp::Sender::Organisation)
        for (long row = 1; row <= dw_1.row_count(); ++row)
            dw_1.set_item(row, "item_sjdc", "1");
    sle_5.text("工作区未导出科技成果条数: " + std::to_string(dw_1.row_count()));
}

}  // namespace vemo9
