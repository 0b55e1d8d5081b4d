#include "vemo9/shell/word_templates.h"

#include <algorithm>
#include <map>

#include "runtime/sys/resources.h"

namespace vemo9 {

namespace {
constexpr std::string_view content_types = "[Content_Types].xml";
}

std::vector<WordTemplate> word_templates() {
    std::map<std::string, WordTemplate> by_name;
    for (const auto& part : rt::sys::resources("word")) {
        const auto slash = part.name.find('/');
        if (slash == std::string_view::npos) continue;  // a note beside the templates
        std::string name(part.name.substr(0, slash));
        WordTemplate& t = by_name[name];
        t.name = name;
        t.members.push_back({std::string(part.name.substr(slash + 1)), std::string(part.data)});
    }
    std::vector<WordTemplate> out;
    for (auto& [name, t] : by_name) {
        // Readers look for the package's content types first.
        std::stable_partition(t.members.begin(), t.members.end(),
                              [](const auto& m) { return m.name == content_types; });
        out.push_back(std::move(t));
    }
    return out;
}

std::string assemble_word_templates(const std::filesystem::path& dir) {
    for (const WordTemplate& t : word_templates())
        if (auto error = rt::archive::write_zip_members(dir / (t.name + ".docx"), t.members);
            !error.empty())
            return error;
    return {};
}

}  // namespace vemo9
