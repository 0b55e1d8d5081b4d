// Writing a record package: the members into a private folder, the archive staged beside its
// target and checked, made visible by the caller's commit.
#include <system_error>

#include "runtime/dw/exchange/writer.h"
#include "runtime/dw/registry.h"
#include "runtime/dw/saveas/dbase.h"
#include "runtime/sys/temp_dir.h"
#include "vemo9/export/record_package_staging.h"

namespace vemo9::record_package {

namespace fs = std::filesystem;

namespace {

// Why the staged archive is not exactly the members given, or "" when it is.
std::string check_staged(const fs::path& staged, const std::vector<rt::archive::PackItem>& items) {
    rt::archive::Listing listing = rt::archive::list_members(staged);
    if (!listing.ok()) return listing.error;
    if (listing.members.size() != items.size()) return "成员个数不对";
    for (std::size_t i = 0; i < items.size(); ++i) {
        const rt::archive::MemberInfo& m = listing.members[i];
        std::error_code ec;
        auto size = fs::file_size(items[i].source, ec);
        if (m.name != items[i].name || m.kind != rt::archive::MemberKind::File || ec ||
            m.size != size) {
            return "成员“" + m.name + "”与“" + items[i].name + "”不符";
        }
    }
    return {};
}

}  // namespace

StagedPackage StagedPackage::failure(fs::path target, std::string error) {
    StagedPackage package;
    package.target_ = std::move(target);
    package.error_ = std::move(error);
    return package;
}

// Stages the archive `target` of these member files, after the checks of the target itself.
StagedPackage stage_files(const fs::path& target, const std::vector<rt::archive::PackItem>& items,
                          const rt::sys::ProtectedFiles& protect) {
    if (auto allowed = protect.check(target); !allowed.ok())
        return StagedPackage::failure(target, allowed.message);
    std::error_code ec;
    if (fs::is_directory(target, ec)) {
        return StagedPackage::failure(
            target, "无法写入上报文件“" + target.string() + "”：同名的文件夹已存在");
    }
    rt::archive::StagedZip zip = rt::archive::stage_zip(target, items);
    if (!zip.ok()) return StagedPackage::failure(target, zip.error());
    if (auto wrong = check_staged(zip.staged(), items); !wrong.empty()) {
        return StagedPackage::failure(target,
                                      "上报文件“" + target.string() + "”未通过检查：" + wrong);
    }
    StagedPackage package;
    package.target_ = target;
    package.zip_.emplace(std::move(zip));
    return package;
}

rt::archive::PackResult StagedPackage::commit() {
    if (!zip_) return {error_.empty() ? "上报文件“" + target_.string() + "”未生成" : error_};
    rt::archive::PackResult result = zip_->commit();
    zip_.reset();
    return result;
}

rt::dw::exchange::WriteResult write_member(Member m, const Contents& contents, const fs::path& file,
                                           const rt::sys::ProtectedFiles& protect) {
    if (auto allowed = protect.check(file); !allowed.ok()) return {false, allowed.message};
    auto def = rt::dw::find_definition(writer_layout(m));
    if (!def) return {false, "缺少数据窗口对象 " + std::string(writer_layout(m))};
    auto columns = rt::dw::exchange_columns(*def);
    return rt::dw::exchange::write_file(file, columns,
                                        rt::dw::exchange::RowSource::of(contents.of(m)));
}

std::string write_member_dbase(Member m, const Contents& contents, const fs::path& file,
                               const rt::sys::ProtectedFiles& protect) {
    auto def = rt::dw::find_definition(writer_layout(m));
    if (!def) return "缺少数据窗口对象 " + std::string(writer_layout(m));
    std::vector<rt::dw::saveas::DBaseColumn> columns;
    for (const auto& c : def->columns)
        columns.push_back({c.name, c.type});
    try {
        rt::dw::saveas::write_dbase(file, columns, rt::dw::exchange::RowSource::of(contents.of(m)),
                                    &protect);
    } catch (const rt::dw::saveas::DBaseError& e) {
        return e.what();
    }
    return "";
}

StagedPackage stage(const Names& names, const Contents& contents, const fs::path& folder,
                    const rt::sys::ProtectedFiles& protect) {
    try {
        rt::sys::TempDir dir;
        std::vector<rt::archive::PackItem> items;
        for (Member m : members) {
            fs::path file = dir.path() / names.member(m);
            auto written = write_member(m, contents, file, protect);
            if (!written.ok) return StagedPackage::failure(folder / names.archive, written.error);
            items.push_back({names.member(m), file});
        }
        return stage_files(folder / names.archive, items, protect);
    } catch (const rt::sys::TempDirError& e) {
        return StagedPackage::failure(folder / names.archive, e.what());
    }
}

}  // namespace vemo9::record_package
