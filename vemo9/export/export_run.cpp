#include "vemo9/export/export_run.h"

#include <cctype>
#include <set>
#include <system_error>
#include <utility>

#include "runtime/db/scope.h"
#include "runtime/db/statement.h"
#include "runtime/dw/registry.h"

namespace vemo9::export_run {

namespace {

namespace rp = record_package;

// The numeric value of a stored batch number; 0 for one that is not plain digits.
long batch_value(const std::string& text) {
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return std::stol(text);
}

std::string gone(const rp::Key& key) {
    return "数据存盘失败!\n成果“" + key.item_4 + "”（" + key.item_dqdm + "）已不在库中";
}

// A chosen record that the package lacks (deleted since the list was loaded), or nullptr.
const rp::Key* missing(const std::vector<Chosen>& chosen, const rp::Contents& contents) {
    const auto& records = contents.of(rp::Member::Records);
    if (records.size() == chosen.size()) return nullptr;
    const auto layout = rt::dw::find_definition(rp::writer_layout(rp::Member::Records));
    const auto item_4 = static_cast<std::size_t>(layout->column_index("item_4"));
    const auto item_dqdm = static_cast<std::size_t>(layout->column_index("item_dqdm"));
    std::set<std::pair<std::string, std::string>> packaged;
    for (const auto& row : records)
        packaged.emplace(row[item_4].to_text(), row[item_dqdm].to_text());
    for (const auto& c : chosen)
        if (!packaged.count({c.key.item_4, c.key.item_dqdm})) return &c.key;
    return nullptr;
}

// The log rows and the marks, then the package made visible, in one transaction; the message
// when it failed.
std::string store(rt::db::Transaction& sqlca, rp::StagedPackage& staged, const rp::Names& names,
                  const std::vector<Chosen>& chosen, const Batch& batch, const Progress& progress) {
    rt::db::Scope tx(sqlca);
    if (!tx.ok()) return "数据存盘失败!\n" + sqlca.sqlerrtext();
    rt::db::Statement log = sqlca.prepare(
        "INSERT INTO dcqkk (dcpc, nf, sj, item_4, item_3, item_dqdm, item_120) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)");
    const rt::Value number(std::to_string(batch.number));
    for (const auto& c : chosen) {
        if (log.execute({number, rt::Value(batch.year), rt::Value(batch.day),
                         rt::Value(c.key.item_4), c.item_3, rt::Value(c.key.item_dqdm),
                         c.item_120}) != 0)
            return "数据存盘失败!\n" + sqlca.sqlerrtext();
    }
    // Only a management organisation's records count as exported; a completing unit may send
    // them again under later batches.
    if (names.sender == rp::Sender::Organisation) {
        rt::db::Statement mark =
            sqlca.prepare("UPDATE vemo SET item_sjdc = '1' WHERE item_4 = ? AND item_dqdm = ?");
        for (const auto& c : chosen) {
            if (mark.execute({rt::Value(c.key.item_4), rt::Value(c.key.item_dqdm)}) != 0)
                return "数据存盘失败!\n" + sqlca.sqlerrtext();
            if (sqlca.sqlnrows() != 1) return gone(c.key);
        }
    }
    progress("正在更新数据库...... ", true);
    auto packed = staged.commit();
    if (!packed.ok()) return "打包失败：" + packed.error;
    if (tx.commit() != 0) {
        // The earlier package of that name is gone already: the new one must not stay.
        std::error_code ignored;
        std::filesystem::remove(staged.target(), ignored);
        return "数据存盘失败!\n" + sqlca.sqlerrtext() + "\n新写出的" + staged.target().string() +
               "已删除。";
    }
    return "";
}

}  // namespace

long next_batch(rt::db::Transaction& sqlca, const std::string& year) {
    std::string last;
    int code = sqlca.select_into(
        "SELECT dcpc FROM dcqkk WHERE nf = ? ORDER BY length(dcpc) DESC, dcpc DESC LIMIT 1",
        {rt::Value(year)}, last);
    if (code == 100) return 1;
    if (code != 0) return -1;
    return batch_value(last) + 1;
}

std::string export_package(rt::db::Transaction& sqlca, const rp::Names& names,
                           const std::vector<Chosen>& chosen, const Batch& batch,
                           const std::filesystem::path& folder,
                           const rt::sys::ProtectedFiles& protect, const Progress& progress) {
    std::vector<rp::Key> keys;
    keys.reserve(chosen.size());
    for (const auto& c : chosen)
        keys.push_back(c.key);
    const std::size_t n = keys.size();
    auto gathered = rp::gather(sqlca, keys, [&progress, n](rp::Pass pass, std::size_t counter) {
        const std::size_t place = pass == rp::Pass::Records ? counter : counter - n;
        progress((pass == rp::Pass::Records ? "正在准备要导出的主表数据 ...... "
                                            : "正在准备要导出的附表数据 ...... ") +
                     std::to_string(counter),
                 place == 1 || counter % 100 == 0);
    });
    if (!gathered.ok()) return "数据存盘失败!\n" + gathered.error;
    // No record is logged that the package does not carry.
    if (const rp::Key* key = missing(chosen, gathered.contents)) return gone(*key);

    progress("", false);
    progress("正在打包导出文件，请等候...... ", true);
    rp::StagedPackage staged = rp::stage(names, gathered.contents, folder, protect);
    if (!staged.ok()) return "打包失败：" + staged.error();

    progress("", false);
    progress("正在更新数据库...... ", true);
    return store(sqlca, staged, names, chosen, batch, progress);
}

}  // namespace vemo9::export_run
