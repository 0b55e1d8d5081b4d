#pragma once
// The outcome of a file or profile operation: success, or a kind of failure with a message for
// the user (in Chinese, naming the file, and the line where a file's content is at fault).
#include <string>
#include <utility>

namespace rt::sys {

enum class Fault {
    none,
    not_found,  // the file or folder does not exist
    exists,     // the target exists and may not be replaced
    io,         // the system refused or failed to read or write
    malformed,  // the content is not what it must be (bad GBK): the message names the line
    refused,    // the request itself is not allowed (a protected target, a bad name or value)
};

struct [[nodiscard]] Status {
    Fault fault = Fault::none;
    std::string message;

    bool ok() const { return fault == Fault::none; }
    static Status success() { return {}; }
    static Status failure(Fault f, std::string message) { return {f, std::move(message)}; }
};

}  // namespace rt::sys
