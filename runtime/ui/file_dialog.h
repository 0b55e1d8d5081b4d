#pragma once
// File and folder dialogs as scripts ask for them. A filter is written as the platform wrote
// it, description and pattern in pairs: "压缩文件(*.ZIP),*.ZIP,所有文件(*.*),*.*"; patterns
// are matched without regard to letter case. The dialogs never change the current directory.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::ui {

// One entry of a filter: its description and its patterns ("*.ZIP;*.ARJ" gives two).
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;

    // Does a file name (without folder) match one of the patterns, ignoring letter case?
    bool matches(std::string_view file_name) const;
};

// Splits "desc,pattern,desc,pattern" into entries; a trailing description without pattern
// is dropped.
std::vector<FileFilter> parse_filter(std::string_view filter);

// What a file dialog is asked with.
struct FileDialog {
    std::string title{};
    std::string default_extension{};  // "ZIP": added to a chosen name that has none
    std::string filter{};             // the platform's pairs, as above
    std::string folder{};             // where it starts; empty: the run's current directory
};

// The chosen file: the full path and the name alone.
struct FileChoice {
    std::string path;  // "/home/u/pkg/ABC.ZIP"
    std::string name;  // "ABC.ZIP"

    friend bool operator==(const FileChoice&, const FileChoice&) = default;
};

// A chosen full path as a FileChoice, with the default extension added when the name has
// no extension.
FileChoice make_choice(std::string_view path, std::string_view default_extension);

}  // namespace rt::ui
