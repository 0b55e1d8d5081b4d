// Reading a record package: its expected members unpacked into a private folder and loaded into
// the reader layouts; and the re-coding, which packs the same members again under new names.
#include "runtime/dw/registry.h"
#include "vemo9/export/record_package_staging.h"

namespace vemo9::record_package {

namespace fs = std::filesystem;

OpenedPackage open_package(const fs::path& archive, const Names& names) {
    OpenedPackage opened;
    opened.names_ = names;
    rt::archive::UnpackOptions bounds;
    bounds.max_member_size = max_member_size;
    bounds.max_total_size = max_package_size;
    opened.unpacked_.emplace(rt::archive::unpack(
        archive, std::vector<std::string>(names.members.begin(), names.members.end()), bounds));
    if (!opened.unpacked_->ok()) opened.error_ = opened.unpacked_->error();
    return opened;
}

OpenedPackage open_package(const fs::path& archive) {
    if (auto names = names_from_archive(archive.filename().string()))
        return open_package(archive, *names);
    OpenedPackage opened;
    opened.error_ = "“" + archive.filename().string() + "”不是上报文件";
    return opened;
}

std::optional<fs::path> OpenedPackage::file(Member m) const {
    if (!unpacked_ || !unpacked_->ok()) return std::nullopt;
    return unpacked_->file(names_.member(m));
}

std::string OpenedPackage::refusals() const {
    std::string lines;
    if (!unpacked_ || !unpacked_->ok()) return lines;
    for (Member m : members) {
        if (file(m)) continue;
        std::string why = unpacked_->refusal(names_.member(m));
        if (!why.empty()) lines += (lines.empty() ? "" : "\n") + why;
    }
    return lines;
}

Loaded OpenedPackage::load(Member m, rt::dw::DataWindow& reader) const {
    auto path = file(m);
    if (!path) {
        std::string why = unpacked_ ? unpacked_->refusal(names_.member(m)) : std::string();
        return {-1, why.empty() ? "上报文件中没有“" + names_.member(m) + "”" : why};
    }
    long code = 0;
    if (m == Member::Units) {
        // The member carries the columns of the units writer; the reader's further columns
        // stay empty.
        auto units = rt::dw::find_definition(writer_layout(Member::Units));
        code = reader.import_file(*path, static_cast<int>(units->columns.size()));
    } else {
        code = reader.import_file(*path);
    }
    if (code >= 1) return {code, {}};
    if (code == -2) return {code, "“" + path->filename().string() + "”中没有数据"};
    return {code, reader.file_error()};
}

StagedPackage restage(const OpenedPackage& opened, const Names& names, const fs::path& folder,
                      const rt::sys::ProtectedFiles& protect) {
    fs::path target = folder / names.archive;
    if (!opened.ok()) return StagedPackage::failure(target, opened.error());
    std::vector<rt::archive::PackItem> items;
    for (Member m : members) {
        auto path = opened.file(m);
        bool optional = m == Member::Units || m == Member::Experts;
        if (!path && optional) continue;
        if (!path) {
            return StagedPackage::failure(
                target, "上报文件中没有“" + opened.names().member(m) + "”，不能改名");
        }
        items.push_back({names.member(m), *path});
    }
    return stage_files(target, items, protect);
}

}  // namespace vemo9::record_package
