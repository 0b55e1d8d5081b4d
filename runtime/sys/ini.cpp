/*
 * Parses a profile into lines that keep their raw GBK bytes beside the decoded name and value, so
 * lookups work on UTF-8 while output is rebuilt from the raw bytes. The two file functions read
 * the whole file and parse it anew on each call; the writing one then edits the lines and hands
 * their joined bytes to write_file. Encoding and validity errors travel as ProfileError inside and
 * become a Status at these two functions.
 */
#include "runtime/sys/ini.h"

#include "runtime/base/gbk.h"
#include "runtime/sys/files.h"
#include "runtime/sys/paths.h"
#include "runtime/sys/text_file.h"

namespace rt::sys {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string encoded(std::string_view utf8, const char* what) {
    try {
        return gbk::encode(utf8);
    } catch (const gbk::EncodingError& e) {
        throw ProfileError(std::string(what) + "无法写入配置文件：" + e.what());
    }
}

}  // namespace

// Sorts a line by its first non-blank character, then by its first '='. For "Key = a=b" the '=' is
// at offset 4, the blank after it is skipped, value_at becomes 6 and the value is "a=b". A line
// starting with '[' never becomes a key, even when it lacks the ']' and holds an '='.
Profile::Line Profile::parse_line(std::string raw, std::string end) {
    Line line;
    line.raw = std::move(raw);
    line.end = std::move(end);
    std::string text = gbk::decode(line.raw);
    std::string_view t = trimmed(text);
    if (t.starts_with('[')) {
        std::size_t close = t.find(']');
        if (close != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = trimmed(t.substr(1, close - 1));
        }
        return line;
    }
    if (t.starts_with(';')) return line;
    // '=' is one byte in GBK and in UTF-8 and never part of another character.
    std::size_t eq = text.find('=');
    if (eq == std::string::npos) return line;
    std::string_view key = trimmed(std::string_view(text).substr(0, eq));
    if (key.empty()) return line;
    line.kind = Kind::Key;
    line.name = key;
    line.value = trimmed(std::string_view(text).substr(eq + 1));
    // Counted in raw, not in the decoded text: a Chinese key has different lengths in GBK and
    // UTF-8, and set() cuts raw at this offset.
    std::size_t at = line.raw.find('=') + 1;
    while (at < line.raw.size() && is_blank(line.raw[at]))
        ++at;
    line.value_at = at;
    return line;
}

Profile Profile::parse(std::string_view bytes, const fs::path& file) {
    Profile p;
    auto raw = split_lines(bytes);
    p.lines_.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        try {
            p.lines_.push_back(parse_line(std::string(raw[i].text), std::string(raw[i].end)));
        } catch (const gbk::EncodingError& e) {
            throw ProfileError(malformed_line_message(file, i + 1, e.what()));
        }
    }
    // A file whose single line has no end keeps the default CRLF.
    if (!raw.empty() && !raw.front().end.empty()) p.eol_ = raw.front().end;
    return p;
}

std::optional<std::string> Profile::get(std::string_view section, std::string_view key) const {
    section = trimmed(section);
    key = trimmed(key);
    bool inside = false;
    for (const auto& l : lines_) {
        // Each header decides afresh, so the search goes on into a later section of the same name
        // when the first lacks the key.
        if (l.kind == Kind::Section)
            inside = iequals(l.name, section);
        else if (inside && l.kind == Kind::Key && iequals(l.name, key))
            return l.value;
    }
    return std::nullopt;
}

void Profile::set(std::string_view section, std::string_view key, std::string_view value) {
    section = trimmed(section);
    key = trimmed(key);
    if (section.empty() || section.find_first_of("]\r\n") != std::string_view::npos)
        throw ProfileError("配置文件的节名“" + std::string(section) + "”无效");
    if (key.empty() || key.find_first_of("=\r\n") != std::string_view::npos ||
        key.starts_with(';') || key.starts_with('['))
        throw ProfileError("配置文件的键名“" + std::string(key) + "”无效");
    if (value.find_first_of("\r\n") != std::string_view::npos)
        throw ProfileError("配置文件的值不能含有换行");
    // All three texts are encoded before any line is touched, so a text without a GBK form throws
    // with the profile unchanged.
    std::string section_bytes = encoded(section, "节名");
    std::string key_bytes = encoded(key, "键名");
    std::string value_bytes = encoded(value, "值");

    // The first matching key in file order.
    bool inside = false;
    for (Line& l : lines_) {
        if (l.kind == Kind::Section) {
            inside = iequals(l.name, section);
        } else if (inside && l.kind == Kind::Key && iequals(l.name, key)) {
            // Keeps the bytes up to the value and drops the rest, trailing blanks included: "Key =
            // a" set to "b" gives "Key = b". Parsing the result again keeps value and value_at in
            // step with raw.
            l = parse_line(l.raw.substr(0, l.value_at) + value_bytes, l.end);
            return;
        }
    }

    // A new key after the last key of the first matching section, or a new section at the end.
    auto insert = [&](std::size_t at, std::string raw) {
        // A last line without an end would otherwise run together with the inserted one.
        if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = eol_;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                      parse_line(std::move(raw), eol_));
    };
    std::string key_line = key_bytes + "=" + value_bytes;
    for (std::size_t s = 0; s < lines_.size(); ++s) {
        if (lines_[s].kind != Kind::Section || !iequals(lines_[s].name, section)) continue;
        // Starts at the header, so a section without keys gets the new line right below it. With
        // the header at 2, keys at 3 and 5 and a comment at 6, the key goes in at 6, ahead of the
        // comment.
        std::size_t last = s;
        for (std::size_t i = s + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i) {
            if (lines_[i].kind == Kind::Key) last = i;
        }
        insert(last + 1, std::move(key_line));
        return;
    }
    // The second call reads lines_.size() after the header has gone in, so the key lands below it.
    insert(lines_.size(), "[" + section_bytes + "]");
    insert(lines_.size(), std::move(key_line));
}

std::string Profile::bytes() const {
    std::string out;
    for (const auto& l : lines_)
        out += l.raw + l.end;
    return out;
}

ProfileValue profile_string(const fs::path& file, std::string_view section, std::string_view key,
                            std::string_view default_value) {
    ProfileValue out{std::string(default_value), Status::success()};
    std::string bytes;
    if (Status s = read_file(file, bytes); !s.ok()) {
        if (s.fault != Fault::not_found) out.status = std::move(s);
        return out;
    }
    try {
        if (auto v = Profile::parse(bytes, file).get(section, key)) out.value = std::move(*v);
    } catch (const ProfileError& e) {
        out.status = Status::failure(Fault::malformed, e.what());
    }
    return out;
}

Status set_profile_string(const fs::path& file, std::string_view section, std::string_view key,
                          std::string_view value) {
    std::string bytes;
    Profile profile;
    if (Status s = read_file(file, bytes); !s.ok()) {
        // A missing file leaves the profile empty and goes on, so set() adds section and key and
        // write_file creates the file. Other read failures stop here, before anything is written.
        if (s.fault != Fault::not_found) return s;
    } else {
        try {
            profile = Profile::parse(bytes, file);
        } catch (const ProfileError& e) {
            return Status::failure(Fault::malformed, e.what());
        }
    }
    try {
        profile.set(section, key, value);
    } catch (const ProfileError& e) {
        return Status::failure(Fault::refused, e.what());
    }
    return write_file(file, profile.bytes());
}

}  // namespace rt::sys
