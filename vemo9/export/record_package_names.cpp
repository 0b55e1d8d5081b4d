// The names of a record package and of its members, for writers and for readers.
#include <algorithm>

#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "vemo9/export/record_package.h"

namespace vemo9::record_package {

namespace {

struct MemberNaming {
    std::string_view unit_stem;          // completing unit's package
    std::string_view organisation_stem;  // organisation's package, followed by the code
    std::string_view writer;
    std::string_view reader;
};

// By Member.
constexpr std::array<MemberNaming, member_count> naming = {{
    {"vemo", "vemo", "d_o_vemo_r", "d_i_vemo"},
    {"cgwcdw", "cgdw", "d_o_cgwcdw", "d_i_cgwcdw"},
    {"cgwcr", "cgwcr", "d_o_cgwcr", "d_i_cgwcr"},
    {"jdwyhmd", "jdmd", "d_o_jdwyhmd", "d_i_jdwyhmd"},
    {"zlqk", "zlqk", "d_o_zlqk", "d_i_zlqk"},
    {"unit", "unit", "d_unit_all", "d_unit_ready"},
    {"expert", "exp", "d_unitexpert_all", "d_unitexpert_all"},
}};

bool is_ascii_letter_or_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string_view writer_layout(Member m) {
    return naming[index(m)].writer;
}

std::string_view reader_layout(Member m) {
    return naming[index(m)].reader;
}

Names names_for(Sender sender, std::string_view code, Spelling spelling) {
    Names names;
    names.sender = sender;
    std::string_view extension = spelling == Spelling::Written ? ".TXT" : ".txt";
    bool organisation = sender == Sender::Organisation;
    if (organisation) names.code = std::string(code);
    for (Member m : members) {
        const MemberNaming& n = naming[index(m)];
        names.members[index(m)] =
            organisation ? std::string(n.organisation_stem) + names.code + std::string(extension)
                         : std::string(n.unit_stem) + std::string(extension);
    }
    names.archive = organisation ? "cgsb" + names.code + ".zip" : "cgsbqy.zip";
    return names;
}

Registration read_registration(rt::db::Transaction& sqlca) {
    Registration r;
    std::optional<std::string> level;
    std::optional<std::string> code;
    int found = sqlca.select_into("SELECT unit_level, unit_code FROM userid", {}, level, code);
    if (found == -1) {
        r.error = sqlca.sqlerrtext().empty() ? "无法读取本单位的注册信息" : sqlca.sqlerrtext();
        return r;
    }
    // Compared as stored: "1 " is not a management organisation.
    r.sender = level == "1" ? Sender::Organisation : Sender::CompletingUnit;
    r.code = rt::trim(code.value_or(""));
    return r;
}

std::optional<Names> writer_names(const Registration& registration) {
    if (registration.sender == Sender::CompletingUnit)
        return names_for(Sender::CompletingUnit, {}, Spelling::Written);
    const std::string& code = registration.code;
    if (code.size() != 3 || !std::all_of(code.begin(), code.end(), is_ascii_letter_or_digit))
        return std::nullopt;
    return names_for(Sender::Organisation, code, Spelling::Written);
}

std::optional<Names> names_from_archive(std::string_view file_name) {
    auto bytes = rt::gbk::try_encode(file_name);
    if (!bytes) return std::nullopt;
    std::string lower = rt::lower(*bytes);
    if (lower == "cgsbqy.zip" || lower == "cgsbqy.arj")
        return names_for(Sender::CompletingUnit, {}, Spelling::Read);
    if (lower.size() != 11 || lower.compare(0, 4, "cgsb") != 0) return std::nullopt;
    std::string_view extension = std::string_view(lower).substr(8);
    if (extension != "zip" && extension != "arj") return std::nullopt;
    // The code must be whole characters and may not turn a member name into a path.
    auto code = rt::gbk::try_decode(bytes->substr(4, 3));
    if (!code || code->find_first_of("/\\") != std::string::npos) return std::nullopt;
    return names_for(Sender::Organisation, *code, Spelling::Read);
}

}  // namespace vemo9::record_package
