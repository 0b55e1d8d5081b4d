#pragma once
// The set-up of a new application directory: the ini file pointing at the database, the
// database built from the shipped schema with its rows, the two first passwords stored as
// salted hashes, and the pictures the windows show.
#include <filesystem>
#include <string>

namespace vemo9 {

struct SetupOptions {
    // The first management login password and system administrator password; an empty one is
    // generated (and given back in SetupResult so it can be shown once); one of blanks only is
    // refused.
    std::string admin_password;
    std::string system_password;
};

struct SetupResult {
    bool ok = false;
    std::string error;             // why the set-up failed; nothing was left behind
    std::string generated_admin;   // the generated management login password, if any
    std::string generated_system;  // the generated system administrator password, if any
};

// Lays out `dir` (created when missing). Refuses a folder that already holds a database, its
// log files or an ini file, so an existing installation is never overwritten.
SetupResult lay_out_application_directory(const std::filesystem::path& dir, SetupOptions options);

}  // namespace vemo9
