#pragma once
// The bookmarks of the two certificates' Word templates, in the order their documents are
// filled. Each bookmark is filled from the field of the same name in row 1 of the
// certificate's layout (d_cgzs1_a, d_cgzs2); the date fields are numbers, the others texts.
#include <array>
#include <string_view>

namespace vemo9 {

using CertificateBookmarks = std::array<std::string_view, 12>;

// wcdwzs.docx, the achievement certificate of the completing units.
inline constexpr CertificateBookmarks wcdwzs_bookmarks{"vtitle",  "vitem_120", "jhwcdw1", "jhwcdw2",
                                                       "jhwcdw3", "jhwcdw4",   "jhwcdw5", "jhwcdw6",
                                                       "fzjg",    "year",      "month",   "day"};

// wcrzs.docx, the certificate of one completing person.
inline constexpr CertificateBookmarks wcrzs_bookmarks{
    "vitem_180", "vcity", "vitem_120", "vitem_3", "item_185", "pitem_180",
    "vitem_187", "vmax",  "vfzjg",     "year",    "month",    "day"};

// The fields of both layouts that are numbers, written as plain whole numbers.
inline constexpr std::array<std::string_view, 3> certificate_date_fields{"year", "month", "day"};

}  // namespace vemo9
