/*
 * Keeps one process-wide record of the lock files held and of the temporary files being written,
 * and copies the second list into each held lock file when it changes. A run that takes a lock
 * first deletes the files named in the text it finds there, then overwrites that text with its own
 * list. Since note_temporary() and temporary_gone() bracket the life of a temporary file, a killed
 * process leaves the names the next take() needs. The record's mutex covers a change of either
 * list together with the file writes that follow it.
 */
#include "runtime/sys/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/sys/atomic_file.h"

namespace rt::sys {
namespace {

constexpr std::size_t random_letters = 8;  // as atomic_file.cpp makes them
constexpr std::string_view temp_suffix = ".tmp";
// The empty entry stands for the temporary file itself, so one loop handles it and its side files
// alike.
constexpr std::string_view companions[] = {"", "-journal", "-wal", "-shm"};

struct Record {
    std::mutex mutex;
    std::vector<int> locks;          // descriptors of the lock files held
    std::vector<std::string> temps;  // temporary files being written
};

Record& record() {
    static Record r;
    return r;
}

// Writes the list into every lock file held; called with the mutex held. A failure is
// ignored: the list only helps the next run tidy up.
void write_list(const Record& r) {
    std::string text;
    for (const auto& t : r.temps)
        text += t + "\n";
    // Writing from offset 0 and then cutting to the new size leaves no tail of a longer old list.
    // An empty list writes 0 bytes, which is no error, so the cut still clears the file.
    for (int fd : r.locks) {
        if (::pwrite(fd, text.data(), text.size(), 0) < 0) continue;
        (void)::ftruncate(fd, static_cast<off_t>(text.size()));
    }
}

bool is_alnum_lower(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The length of the temporary name at the start of `name` (".x.abcdefgh.tmp"), or 0.
std::size_t temp_name_length(std::string_view name) {
    for (std::string_view companion : companions) {
        if (!name.ends_with(companion)) continue;
        std::string_view base = name.substr(0, name.size() - companion.size());
        // The shortest form, ".x.abcdefgh.tmp", has 1 + 1 + 1 + 8 + 4 = 15 characters; the check
        // also keeps the subtractions below from wrapping.
        if (base.size() < 1 + 1 + 1 + random_letters + temp_suffix.size()) continue;
        if (base.front() != '.' || !base.ends_with(temp_suffix)) continue;
        std::string_view stem = base.substr(0, base.size() - temp_suffix.size());
        std::string_view letters = stem.substr(stem.size() - random_letters);
        if (stem[stem.size() - random_letters - 1] != '.') continue;
        if (std::all_of(letters.begin(), letters.end(), is_alnum_lower)) return base.size();
    }
    return 0;
}

// Gives a path one spelling, so that temporary_gone() finds what note_temporary() stored. A
// relative path is resolved against the current directory, which must therefore be the same at
// both calls.
std::string listed_form(const fs::path& temp) {
    std::error_code ec;
    fs::path absolute = fs::absolute(temp, ec);
    return (ec ? temp : absolute).lexically_normal().string();
}

void remove_with_companions(const std::string& temp) {
    for (std::string_view companion : companions)
        ::unlink((temp + std::string(companion)).c_str());
}

// Removes the temporary files listed in the lock file a dead run left.
void remove_listed(int fd) {
    std::string text;
    char buf[4096];
    // The bytes read so far serve as the next offset; end of file or an error ends the loop, and
    // the text gathered until then is used.
    for (ssize_t n; (n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(text.size()))) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    for (const auto& temp : listed_temporaries(text))
        remove_with_companions(temp.string());
}

}  // namespace

bool is_temporary_name(std::string_view name) {
    return temp_name_length(name) != 0;
}

std::vector<fs::path> listed_temporaries(std::string_view text) {
    std::vector<fs::path> out;
    while (!text.empty()) {
        // Without a final LF, find() gives npos and the line runs to the end of the text; the
        // clamp below then keeps remove_prefix() within bounds.
        std::size_t end = std::min(text.find('\n'), text.size());
        fs::path listed(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // The form must fill the whole name, so a "-journal" line is passed over;
        // remove_with_companions() adds those suffixes itself.
        const std::string name = listed.filename().string();
        // A NUL would cut the path short where the system reads it.
        if (listed.is_absolute() && !name.empty() && temp_name_length(name) == name.size() &&
            listed.native().find('\0') == std::string::npos)
            out.push_back(listed);
    }
    return out;
}

std::unique_ptr<RunLock> RunLock::take(const fs::path& lock_file, Status& why) {
    // There is no O_TRUNC because the dead run's list must still be readable. O_CLOEXEC keeps a
    // program started from here from inheriting the descriptor and holding the lock on.
    int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        why = Status::failure(
            Fault::io, "无法打开文件“" + lock_file.string() + "”：" + describe_os_error(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        why = err == EWOULDBLOCK ? Status::failure(Fault::exists, "文件“" + lock_file.string() +
                                                                      "”已被另一个运行的程序锁定")
                                 : Status::failure(Fault::io, "无法锁定文件“" + lock_file.string() +
                                                                  "”：" + describe_os_error(err));
        return nullptr;
    }
    // Must come after flock(), or it would delete files a live run is writing, and before
    // write_list(), which overwrites the old list.
    remove_listed(fd);
    Record& r = record();
    std::lock_guard lock(r.mutex);
    r.locks.push_back(fd);
    write_list(r);
    why = Status::success();
    return std::unique_ptr<RunLock>(new RunLock(fd));
}

RunLock::~RunLock() {
    Record& r = record();
    std::lock_guard lock(r.mutex);
    // Once off the list, the descriptor gets no more writes from write_list(). The file is emptied
    // before close(), since closing gives up the lock and another run may then write there.
    std::erase(r.locks, fd_);
    (void)::ftruncate(fd_, 0);
    ::close(fd_);
}

void note_temporary(const fs::path& temp) {
    Record& r = record();
    std::lock_guard lock(r.mutex);
    r.temps.push_back(listed_form(temp));
    write_list(r);
}

void temporary_gone(const fs::path& temp) {
    Record& r = record();
    std::lock_guard lock(r.mutex);
    // Removes one entry per call, so a path noted twice stays listed until the second call; an
    // unknown path changes nothing.
    auto it = std::find(r.temps.begin(), r.temps.end(), listed_form(temp));
    if (it == r.temps.end()) return;
    r.temps.erase(it);
    write_list(r);
}

void remove_stale_temporaries(const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length leaves out a companion suffix, so journals match too. For target "a",
        // ".a.b.abcdefgh.tmp" has the prefix ".a." but is 17 long, not 3 + 8 + 4 = 15, and is kept
        // as it belongs to "a.b".
        std::size_t length = temp_name_length(name);
        // The random part follows the target's own name directly.
        if (length != 0 && name.starts_with(prefix) &&
            length == prefix.size() + random_letters + temp_suffix.size())
            ::unlink(it->path().c_str());
    }
}

}  // namespace rt::sys
