#pragma once
// WordprocessingML inside the office layer: element names under the prefix a part binds to the
// WordprocessingML namespace, the walk in document order, and the bookmark write.
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace rt::office::detail {

// Qualified names in one part: "w:p" where the part binds "w" to the namespace.
class Names {
  public:
    // The prefix the root element binds to the WordprocessingML namespace; nullopt when it
    // binds none (the part is not WordprocessingML).
    static std::optional<Names> of(pugi::xml_node root);

    std::string operator()(std::string_view local) const { return prefix_ + std::string(local); }
    bool is(pugi::xml_node node, std::string_view local) const;

  private:
    explicit Names(std::string prefix) : prefix_(std::move(prefix)) {}
    std::string prefix_;  // "w:" or "" for the default namespace
};

// The node after `node` in document order below `root` (its first child, else the next sibling
// of it or of an ancestor); null after the last.
pugi::xml_node next_in_order(pugi::xml_node node, pugi::xml_node root);

// Replaces the range of the bookmark that `start` (a bookmarkStart) opens by one run holding
// `text`, as Document::write() describes.
void write_at_bookmark(pugi::xml_node start, const Names& w, std::string_view text);

}  // namespace rt::office::detail
