#pragma once
// What the Word export of the registration form reads and writes, as data: the template and
// document of each category, the pages in the order they are filled, the list pages with
// their numbered bookmarks, and every bookmark name the export can write into a template (so
// that the shipped templates can be held against it).
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo9_vuzo {

// Category "1" (applied technology) has its own template, pages and document; every other
// category, and none, the other set.
struct DjbWordCategory {
    const char* template_file;
    const char* document_file;
    std::vector<std::string> pages;  // the category's pages, then the four common ones
};
const DjbWordCategory& djb_word_category(std::string_view cglb);

// A list page: one row per child row, each written column into "<prefix><n>".
struct DjbWordList {
    const char* page;
    const char* title;  // how the over-long-list box names it
    // The columns written and their bookmark prefixes; the other columns write nothing.
    std::vector<std::pair<std::string, std::string>> columns;
    int first_number;   // the bookmark number of row 1
    int last_number;    // the last number the list may use; 0: as many as the template holds
    int template_rows;  // how many numbered rows the shipped templates give the list
};
// The list page of that name, or nullptr for a single-row page.
const DjbWordList* djb_word_list(std::string_view page);

// Every bookmark the export can write into the template of that name ("djbmby.docx",
// "djbmbrj.docx"): the single-row pages' names and the lists' rows; empty for another name.
std::span<const std::string_view> djb_word_bookmarks(std::string_view template_file);

}  // namespace vemo9_vuzo
