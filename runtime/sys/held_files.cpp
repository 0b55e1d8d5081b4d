/*
 * Keeps one process-wide table, under a mutex, that maps a number to the list of paths one live
 * object holds. The object carries just that number, so a move hands the number over and
 * destruction erases the list. Queries compare a path with the listed ones under the same lock,
 * and a hit becomes a refusal Status.
 */
#include "runtime/sys/held_files.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "runtime/sys/paths.h"

namespace rt::sys {
namespace {

struct Registry {
    std::mutex mutex;
    // Numbers start at 1 because an id_ of 0 marks an object that holds nothing.
    unsigned long next = 1;
    std::map<unsigned long, std::vector<fs::path>> held;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

HeldFiles::HeldFiles(std::vector<fs::path> files) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    id_ = r.next++;
    r.held.emplace(id_, std::move(files));
}

HeldFiles::~HeldFiles() {
    release();
}

HeldFiles::HeldFiles(HeldFiles&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

HeldFiles& HeldFiles::operator=(HeldFiles&& other) noexcept {
    if (this != &other) {
        release();
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void HeldFiles::release() noexcept {
    if (id_ == 0) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Zeroing id_ here makes a second release return early.
    r.held.erase(std::exchange(id_, 0));
}

bool is_held(const fs::path& file) {
    if (file.empty()) return false;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const auto& [id, files] : r.held)
        for (const auto& held : files)
            if (same_path(file, held)) return true;
    return false;
}

Status refuse_held(const fs::path& file, std::string_view action) {
    if (!is_held(file)) return Status::success();
    return Status::failure(Fault::refused, "不能" + std::string(action) + "文件“" + file.string() +
                                               "”：它是正在使用的数据库文件");
}

}  // namespace rt::sys
