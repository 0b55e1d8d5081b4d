#pragma once
// Small WordprocessingML packages for the office layer's tests, made from XML text through the
// archive layer's zip writer, and python3-docx reading written documents back.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/archive/zip_members.h"

namespace rt::office::testing {

inline constexpr std::string_view document_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
inline constexpr std::string_view template_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

struct Package {
    std::string body{};  // the content of w:body
    std::string main_type{document_type};
    std::string header{};                        // the content of w:hdr; none when empty
    std::vector<archive::ZipMember> extra{};     // further members
    std::vector<std::string> extra_overrides{};  // their Override elements
};

std::vector<archive::ZipMember> members(const Package& package);

// Writes the package as `file` and gives its path.
std::filesystem::path write_package(const std::filesystem::path& file, const Package& package);

// python3-docx on `file`: every XML member parsed, then one JSON line per bookmark of the body
// (name, its text with tabs and breaks as \t and \n, the tags of its first run's properties),
// then the texts of the body's paragraphs.
std::string read_back(const std::filesystem::path& file);

}  // namespace rt::office::testing
