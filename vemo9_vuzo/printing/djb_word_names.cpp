/*
 * Constant tables describe the two categories and the list pages, and the full set of bookmark
 * names is derived from them. A category supplies the pages; the list table then separates
 * numbered list pages from single-row pages, whose names come from their registered column
 * definitions and the column rules. The derived names are built once, on the first request, and
 * stay valid for the rest of the run.
 */
#include "vemo9_vuzo/printing/djb_word_names.h"

#include <algorithm>

#include "runtime/dw/registry.h"
#include "vemo9_vuzo/printing/djb_word_rules.h"

namespace vemo9_vuzo {
namespace {

// Must stay above the two categories: with_common() reads it while they are initialised, and
// objects in one file are initialised from top to bottom.
const std::vector<std::string> common_pages = {"d_djbnew_pr1_w", "d_djbnew_pr6", "d_djbnew_pr7",
                                               "d_djb_hzwcdw"};

std::vector<std::string> with_common(std::vector<std::string> pages) {
    pages.insert(pages.end(), common_pages.begin(), common_pages.end());
    return pages;
}

const DjbWordCategory applied{"djbmby.docx", "djby.docx",
                              with_common({"d_djbnew_pr2_w", "d_djbnew_pr3_w", "d_djbnew_pr4_w",
                                           "d_vemo_djb_zlzk_ysq", "d_vemo_djb_zlzk_ysl"})};
const DjbWordCategory other{
    "djbmbrj.docx", "djbrj.docx",
    with_common({"d_djbnew_pr2_jcll_w", "d_djbnew_pr3_jcll_w", "d_djbnew_pr4_jcll_w"})};

// Each column into "<column>_<n>".
std::vector<std::pair<std::string, std::string>> numbered(std::vector<std::string> columns) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::string& c : columns)
        out.emplace_back(c, c + "_");
    return out;
}

// Spelled out because the second prefix, patent_nam_, is not the column's name plus an underscore,
// which is what numbered() would build. Must be defined before the lists that copy it.
const std::vector<std::pair<std::string, std::string>> patent_columns = {
    {"patent_no", "patent_no_"}, {"patent_name", "patent_nam_"}};

// The two patent lists share their prefixes and divide the numbers: granted ones take 1 to 5,
// accepted ones 6 to 10, so row 1 of the second list goes to patent_no_6.
const DjbWordList lists[] = {
    {"d_djbnew_pr6", "成果完成人员名单",
     numbered({"item_180", "item_181", "item_182", "item_183", "item_184", "item_185", "item_186",
               "item_188"}),
     1, 0, 20},
    {"d_djbnew_pr7", "评价委员会名单",
     numbered({"item_192", "item_193", "item_195", "item_196", "item_197", "item_198", "item_191"}),
     1, 0, 15},
    {"d_djb_hzwcdw", "成果合作完成单位",
     numbered({"item_170", "item_171", "item_172", "item_173", "item_174"}), 1, 0, 10},
    {"d_vemo_djb_zlzk_ysq", "已授权专利", patent_columns, 1, 5, 5},
    {"d_vemo_djb_zlzk_ysl", "已受理专利", patent_columns, 6, 10, 5},
};

// Keeps the first occurrence and its place; pages of one category can share column names.
void add(std::vector<std::string>& names, std::string name) {
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(std::move(name));
}

// The bookmarks a single-row page writes, by its columns' types and rules.
void single_row_bookmarks(std::vector<std::string>& names, const std::string& page) {
    // A page without a registered definition adds no names, so definitions must be registered
    // before the first request.
    auto def = rt::dw::find_definition(page);
    if (!def) return;
    for (const rt::dw::ColumnDef& c : def->columns) {
        // Each date column yields the same three names, whatever it is called.
        if (c.type.kind == rt::dw::ColumnType::Kind::Date) {
            for (const char* part : {"item_121yy", "item_121mm", "item_121dd"})
                add(names, part);
        } else if (c.type.is_number() || !djb_special_column(c.name)) {
            // A number column uses its own name even when a special rule exists for it.
            add(names, c.name);
        } else {
            for (std::string& b : djb_rule_bookmarks(c.name))
                add(names, std::move(b));
        }
    }
}

// The names a category's template must hold, kept for the run.
struct Bookmarks {
    explicit Bookmarks(const DjbWordCategory& category) {
        for (const std::string& page : category.pages) {
            const DjbWordList* list = djb_word_list(page);
            if (!list) {
                single_row_bookmarks(names, page);
                continue;
            }
            // For item_180 with first number 1 and 20 template rows this gives item_180_1 to
            // item_180_20.
            for (const auto& [column, prefix] : list->columns)
                for (int n = list->first_number; n < list->first_number + list->template_rows; ++n)
                    add(names, prefix + std::to_string(n));
        }
        // Taken only once names is complete: a growing vector moves its strings, which can leave
        // earlier views dangling.
        views.assign(names.begin(), names.end());
    }
    std::vector<std::string> names;
    std::vector<std::string_view> views;
};

}  // namespace

const DjbWordCategory& djb_word_category(std::string_view cglb) {
    return cglb == "1" ? applied : other;
}

const DjbWordList* djb_word_list(std::string_view page) {
    for (const DjbWordList& l : lists)
        if (page == l.page) return &l;
    return nullptr;
}

std::span<const std::string_view> djb_word_bookmarks(std::string_view template_file) {
    // Both sets are built on the first call, whichever template is asked for.
    static const Bookmarks applied_names(applied), other_names(other);
    if (template_file == applied.template_file) return applied_names.views;
    if (template_file == other.template_file) return other_names.views;
    return {};
}

}  // namespace vemo9_vuzo
