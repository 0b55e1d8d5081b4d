// vemo9-setup [--passwords-from FILE] <folder>: lays out a new application directory. FILE ("-"
// for standard input) holds the first management login password on its first line and the
// system administrator password on its second; a password not given there is generated and
// printed once. Passwords never come on the command line, where any user's process list shows
// them.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/sys/files.h"
#include "vemo9/library.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9_vuzo/library.h"

namespace {

// The passwords of `text`, one a line (LF or CRLF); an empty or absent line leaves its
// password to be generated. nullopt when more than two lines hold anything.
std::optional<vemo9::SetupOptions> passwords_of(std::string_view text) {
    vemo9::SetupOptions options;
    for (std::string* password : {&options.admin_password, &options.system_password}) {
        std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        password->assign(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (text.find_first_not_of("\r\n") != std::string_view::npos) return std::nullopt;
    return options;
}

int usage() {
    std::fprintf(stderr, "usage: vemo9-setup [--passwords-from FILE|-] <folder>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vemo9::load();
    vemo9_vuzo::load();
    std::optional<std::string> source;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--passwords-from" && i + 1 < argc && !source) {
            source = argv[++i];
        } else if (folder.empty() && !arg.starts_with("--")) {
            folder = arg;
        } else {
            return usage();
        }
    }
    if (folder.empty()) return usage();
    vemo9::SetupOptions options;
    if (source) {
        std::string text;
        if (*source == "-") {
            text.assign(std::istreambuf_iterator<char>(std::cin), {});
        } else if (auto status = rt::sys::read_file(*source, text); !status.ok()) {
            std::fprintf(stderr, "vemo9-setup: %s\n", status.message.c_str());
            return 1;
        }
        auto given = passwords_of(text);
        if (!given) {
            std::fprintf(stderr,
                         "vemo9-setup: 口令文件应只有两行：管理机构登录口令、系统管理员口令\n");
            return 1;
        }
        options = std::move(*given);
    }
    auto result = vemo9::lay_out_application_directory(folder, options);
    if (!result.ok) {
        std::fprintf(stderr, "vemo9-setup: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("已建立应用程序目录：%s\n", folder.c_str());
    if (!result.generated_admin.empty())
        std::printf("管理机构登录口令（只显示这一次）：%s\n", result.generated_admin.c_str());
    if (!result.generated_system.empty())
        std::printf("系统管理员口令（只显示这一次）：%s\n", result.generated_system.c_str());
    return 0;
}
