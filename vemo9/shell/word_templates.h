#pragma once
// The Word templates that come with the program: each is compiled in as the text parts of its
// package (resource group "word", "<name>/word/document.xml" ...) and assembled into
// "<name>.docx" in a new application directory.
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/archive/zip_members.h"

namespace vemo9 {

struct WordTemplate {
    std::string name;                             // "wcdwzs": the file is "wcdwzs.docx"
    std::vector<rt::archive::ZipMember> members;  // [Content_Types].xml first
};

// The shipped templates in name order, each with its parts.
std::vector<WordTemplate> word_templates();

// Writes every shipped template as "<name>.docx" into `dir`; the empty text on success, else
// why the first one failed.
std::string assemble_word_templates(const std::filesystem::path& dir);

}  // namespace vemo9
