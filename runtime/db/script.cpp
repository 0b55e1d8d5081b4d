#include "runtime/db/script.h"

#include <sqlite3.h>

namespace rt::db {
namespace {

bool only_blanks_and_comments(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n') {
            ++i;
        } else if (s.substr(i, 2) == "--") {
            std::size_t end = s.find('\n', i);
            i = end == std::string_view::npos ? s.size() : end + 1;
        } else if (s.substr(i, 2) == "/*") {
            std::size_t end = s.find("*/", i + 2);
            if (end == std::string_view::npos) return false;
            i = end + 2;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> split_statements(std::string_view script) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = script.find(';'); i != std::string_view::npos;
         i = script.find(';', i + 1)) {
        std::string candidate(script.substr(start, i + 1 - start));
        if (!sqlite3_complete(candidate.c_str())) continue;
        std::size_t first = candidate.find_first_not_of(" \t\r\n");
        if (!only_blanks_and_comments(std::string_view(candidate).substr(0, candidate.size() - 1)))
            out.push_back(candidate.substr(first == std::string::npos ? 0 : first));
        start = i + 1;
    }
    if (!only_blanks_and_comments(script.substr(start))) out.emplace_back(script.substr(start));
    return out;
}

std::optional<std::string> create_database(const std::filesystem::path& file) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return "数据库文件已存在：" + file.string();
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::optional<std::string> error;
    if (rc != SQLITE_OK) {
        error = "无法创建数据库 " + file.string() + "：" +
                (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    } else if (sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) !=
               SQLITE_OK) {
        error = "无法创建数据库 " + file.string() + "：" + sqlite3_errmsg(db);
    }
    sqlite3_close(db);
    if (error) std::filesystem::remove(file, ec);
    return error;
}

}  // namespace rt::db
