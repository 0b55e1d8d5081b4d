// vemo9-setup [--admin-password P] [--system-password P] <folder>: lays out a new application
// directory. A password not given is generated and printed once.
#include <cstdio>
#include <string>

#include "vemo9/library.h"
#include "vemo9/shell/app_setup.h"
#include "vemo9_vuzo/library.h"

int main(int argc, char** argv) {
    vemo9::load();
    vemo9_vuzo::load();
    vemo9::SetupOptions options;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--admin-password" || arg == "--system-password") && i + 1 < argc) {
            (arg == "--admin-password" ? options.admin_password : options.system_password) =
                argv[++i];
        } else if (folder.empty() && !arg.starts_with("--")) {
            folder = arg;
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr,
                     "usage: vemo9-setup [--admin-password P] [--system-password P] <folder>\n");
        return 2;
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
