#pragma once
// Ini profiles with the Windows profile rules.
//
// Reading: a line "[name]" opens a section (blanks and tabs around the name are ignored, text
// after ']' too); a line "key=value" inside a section is a key, split at its first '='; blanks
// and tabs around the key, after '=' and at the end of the line are not part of key or value,
// and nothing else is removed (quotes, inner blanks, a further '=' stay). Lines starting with
// ';', lines without '=', lines without a closing ']' and keys before the first section are
// kept but mean nothing. Sections and keys are matched without regard to ASCII letter case; a
// section may appear more than once, and the first matching key in file order counts. Lines
// end with LF or CRLF. The text is GBK.
//
// Writing a key changes only that key's value on its line (the key's spelling and everything
// up to the value stay); a missing key is added after the last key of its section (right after
// the header of a section without keys); a missing section is added at the end of the file.
// Every other line, comment, blank line and line end stays byte for byte. Added lines end like
// the file's first line, or with CRLF in a file that has no line end yet.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/status.h"

namespace rt::sys {

namespace fs = std::filesystem;

// A profile that cannot be read (a line that is not GBK) or a key that cannot be written.
class ProfileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The lines of one profile file.
class Profile {
  public:
    Profile() = default;  // an empty file

    // Profile file bytes. Throws ProfileError naming `file` and the line when a line is not
    // GBK.
    static Profile parse(std::string_view bytes, const fs::path& file);

    std::optional<std::string> get(std::string_view section, std::string_view key) const;

    // Throws ProfileError, changing nothing, for a section or key that is empty or holds a line
    // break, a section with ']', a key with '=' or starting with ';' or '[', a value with a line
    // break, or text with no GBK form.
    void set(std::string_view section, std::string_view key, std::string_view value);

    std::string bytes() const;

  private:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::string raw;  // GBK bytes without the line end
        std::string end;  // "\r\n", "\n" or ""
        Kind kind = Kind::Other;
        std::string name;          // section name or key, UTF-8
        std::string value;         // a key's value, UTF-8
        std::size_t value_at = 0;  // byte offset of a key's value in raw
    };
    static Line parse_line(std::string raw, std::string end);  // raw must be GBK

    std::vector<Line> lines_;
    std::string eol_ = "\r\n";
};

// The value of `key` in `section` of the file, or `default_value` when the file, section or
// key is missing. When the file exists but cannot be read, or is not GBK, the value is
// `default_value` and the status says why (Fault::io, or Fault::malformed naming the line); a
// missing file is no failure.
struct ProfileValue {
    std::string value;
    Status status;
};
ProfileValue profile_string(const fs::path& file, std::string_view section, std::string_view key,
                            std::string_view default_value);

// Writes `value` to `key` in `section` of the file, creating the file or section when missing.
// A file that cannot be read or is not GBK is left untouched and the failure returned, as are
// a refused key or value (Fault::refused) and a failed write (Fault::io).
Status set_profile_string(const fs::path& file, std::string_view section, std::string_view key,
                          std::string_view value);

}  // namespace rt::sys
