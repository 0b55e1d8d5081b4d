#pragma once
// The record package: one zip archive of seven GBK exchange text files (the records, their
// co-operating units, completing persons, committee members and patents, and the units that the
// records name with their experts). This is the one place that names a package and its members,
// gathers a package's rows, writes the members, and packs or opens the archive; the export run,
// the re-export, the import, the query-result export and the re-coding all go through it.
//
// Names. A management organisation (`userid`.`unit_level` exactly "1") writes "cgsb" + its
// trimmed code + ".zip" with members "vemo", "cgdw", "cgwcr", "jdmd", "zlqk", "unit", "exp" + the
// code + ".TXT"; every other installation writes "cgsbqy.zip" with "vemo", "cgwcdw", "cgwcr",
// "jdwyhmd", "zlqk", "unit", "expert" + ".TXT". A reader takes the sender from the archive's own
// name and asks for the same stems with ".txt" (members are matched without regard to case).
//
// Members are written with the exchange writer into a private temporary folder and never into
// the target folder; the archive is staged beside its target, listed back, and appears only when
// the caller commits it, always built fresh.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/archive/pack.h"
#include "runtime/archive/unpack.h"
#include "runtime/db/transaction.h"
#include "runtime/dw/datawindow.h"
#include "runtime/dw/exchange/rows.h"
#include "runtime/dw/exchange/writer.h"
#include "runtime/sys/paths.h"

namespace vemo9::record_package {

// The seven members, in the order the archive holds them.
enum class Member { Records, CoUnits, Persons, Committee, Patents, Units, Experts };
inline constexpr std::size_t member_count = 7;
inline constexpr std::array<Member, member_count> members = {
    Member::Records, Member::CoUnits, Member::Persons, Member::Committee,
    Member::Patents, Member::Units,   Member::Experts};
constexpr std::size_t index(Member m) {
    return static_cast<std::size_t>(m);
}

// The DataWindow objects that write and read each member (the experts share one).
std::string_view writer_layout(Member m);
std::string_view reader_layout(Member m);

enum class Sender { CompletingUnit, Organisation };

// How the member names end: as the writer spells them (".TXT") or as a reader asks (".txt").
enum class Spelling { Written, Read };

struct Names {
    Sender sender = Sender::CompletingUnit;
    std::string code;  // the organisation code; empty for a completing unit
    std::array<std::string, member_count> members;
    std::string archive;  // "cgsbqy.zip", "cgsb123.zip"

    const std::string& member(Member m) const { return members[index(m)]; }
};

// The names of a package of this sender and code (the code is used as given).
Names names_for(Sender sender, std::string_view code, Spelling spelling);

// The registration that decides how a package written here is named: one read of `userid`.
struct Registration {
    std::string error;  // the database's text when the read failed; nothing may be written then
    Sender sender = Sender::CompletingUnit;
    std::string code;  // `unit_code` without leading and trailing blanks

    bool ok() const { return error.empty(); }
};
Registration read_registration(rt::db::Transaction& sqlca);

// What a caller shows (title "系统提示信息", information icon) when writer_names() refuses.
inline constexpr std::string_view code_refusal = "机构代码必须为三位字母或数字，不能生成上报文件！";

// The names a package written here takes; nullopt for an organisation whose code is not three
// ASCII letters or digits, which the receiver could not read back from the archive's name.
std::optional<Names> writer_names(const Registration& registration);

// The sender and the names a reader asks for, taken from an archive's file name: "cgsbqy.zip"
// or ".arj" in any case is a completing unit's package; a name of exactly 11 GBK bytes starting
// "cgsb" with "zip" or "arj" in bytes 9 to 11 is the package of the organisation whose code is
// bytes 5 to 7, letter case kept. Anything else (also a name without GBK form) is no package.
std::optional<Names> names_from_archive(std::string_view file_name);

// --- Gathering ---------------------------------------------------------------------------

struct Key {
    std::string item_4;
    std::string item_dqdm;
};

// The rows of each member, in column order of its writer layout.
struct Contents {
    std::array<std::vector<rt::dw::exchange::Row>, member_count> rows;

    const std::vector<rt::dw::exchange::Row>& of(Member m) const { return rows[index(m)]; }
};

// Called once per packaged record in each of the two passes: the records (counter 1 to n),
// then their child rows (counter n + 1 to 2n).
enum class Pass { Records, Children };
using Progress = std::function<void(Pass pass, std::size_t counter)>;

struct Gathered {
    std::string error;  // the database's text when a read failed
    Contents contents;

    bool ok() const { return error.empty(); }
};

// The package of these records, read again from `vemo` in the given order. A key named twice
// is packaged once, at its first place; a key with no stored record is passed over. Every
// packaged record carries `item_sjdr` and `item_sjdc` "0": the receiver counts it as neither
// exported nor stored there. Units are in the order of `unitcode`, experts by `unitcode` and
// `item_187`, so that packages of the same data are byte-identical.
Gathered gather(rt::db::Transaction& sqlca, const std::vector<Key>& keys,
                const Progress& progress = {});
// The same with the records handed over in a grid's primary rows, read by the names of the
// records writer's columns.
Gathered gather_rows(rt::db::Transaction& sqlca, const rt::dw::DataWindow& records,
                     const Progress& progress = {});

// --- Writing ------------------------------------------------------------------------------

class OpenedPackage;

// A complete, checked package held beside its target until commit().
class StagedPackage {
  public:
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& target() const { return target_; }

    // Makes the package visible under its name, replacing a file of that name.
    rt::archive::PackResult commit();

  private:
    friend StagedPackage stage_files(const std::filesystem::path&,
                                     const std::vector<rt::archive::PackItem>&,
                                     const rt::sys::ProtectedFiles&);
    friend StagedPackage stage(const Names&, const Contents&, const std::filesystem::path&,
                               const rt::sys::ProtectedFiles&);
    friend StagedPackage restage(const OpenedPackage&, const Names&, const std::filesystem::path&,
                                 const rt::sys::ProtectedFiles&);
    static StagedPackage failure(std::filesystem::path target, std::string error);

    std::filesystem::path target_;
    std::optional<rt::archive::StagedZip> zip_;
    std::string error_;
};

// Writes the member's rows as its writer layout lays them out into `file` (an absolute path),
// replacing it only once complete: also the records text file that stays in a target folder.
// A protected file is refused.
rt::dw::exchange::WriteResult write_member(Member m, const Contents& contents,
                                           const std::filesystem::path& file,
                                           const rt::sys::ProtectedFiles& protect);

// Writes the rows of a record-table member (not the units or experts) as a dBASE III table of
// its writer layout's columns into `file` (an absolute path), the fields named after the
// columns (cut to 10 characters), replacing the file only once complete: the child tables of
// the dBASE export hold exactly the rows their package member would. "" or the reason, naming
// the file.
std::string write_member_dbase(Member m, const Contents& contents,
                               const std::filesystem::path& file,
                               const rt::sys::ProtectedFiles& protect);

// Writes all seven members of `contents` under `names` and stages the archive `names.archive`
// in `folder` (an absolute path). Every failure names the file and the reason.
StagedPackage stage(const Names& names, const Contents& contents,
                    const std::filesystem::path& folder, const rt::sys::ProtectedFiles& protect);

// --- Reading ------------------------------------------------------------------------------

// What loading a member gave: the rows added (>= 1), -2 a member without rows, -1 a member
// missing or unreadable, -3 a malformed member (nothing added); `error` names the member and,
// for -3, the line.
struct Loaded {
    long code = -1;
    std::string error;
};

// An archive's expected members, unpacked into a private folder that lives as long as this.
class OpenedPackage {
  public:
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const Names& names() const { return names_; }

    // The member's unpacked file, named as the archive names it, or nullopt when the package
    // has none.
    std::optional<std::filesystem::path> file(Member m) const;

    // Why members the package lacks were refused (folder parts, a link, a folder), one line
    // each ("成员“../vemo.TXT”含路径或为链接，已拒绝"); "" when none was.
    std::string refusals() const;

    // Appends the member's rows to `reader`, a DataWindow of the member's reader layout, each
    // row checked and stored as it is read. The units member's 26 fields fill the first 26
    // columns; `bz` and `unitcodenew` stay empty. Messages name the member as the archive does.
    Loaded load(Member m, rt::dw::DataWindow& reader) const;

  private:
    friend OpenedPackage open_package(const std::filesystem::path&, const Names&);
    friend OpenedPackage open_package(const std::filesystem::path&);
    Names names_;
    std::optional<rt::archive::Unpacked> unpacked_;
    std::string error_;
};

// Members are bounded in size, so that a small archive can neither fill the disk nor the
// memory of the load, which holds about twice a member's bytes in its grid. The records member
// is the largest: 100,000 records (a whole register moved by the query-result export) of 5 KB
// each (the 131 short columns at full width, 3,509 bytes, and 1.5 KB of long texts) is under
// 512 MB.
inline constexpr std::uint64_t max_member_size = 512ull << 20;  // 512 MB
inline constexpr std::uint64_t max_package_size = 1ull << 30;   // 1 GB in all

// Unpacks the members that `names` expects (only those, without folder parts).
OpenedPackage open_package(const std::filesystem::path& archive, const Names& names);
// The same with the names the archive's own file name gives; no package by its name: an error.
OpenedPackage open_package(const std::filesystem::path& archive);

// --- Re-coding --------------------------------------------------------------------------

// The members of an opened package, byte for byte, staged under `names` in `folder`: the five
// record members must be present, the units and experts members go in when present.
StagedPackage restage(const OpenedPackage& opened, const Names& names,
                      const std::filesystem::path& folder, const rt::sys::ProtectedFiles& protect);

}  // namespace vemo9::record_package
