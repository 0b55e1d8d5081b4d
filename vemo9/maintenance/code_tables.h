#pragma once
// The code tables that the code-table import replaces, in the order of its list: the only
// place that names their packages, members, import layouts and tables. Each table is emptied
// by its own fixed statement, never by a name taken from a package.
#include <array>

namespace vemo9::code_tables {

struct CodeTable {
    const char* item;              // the list item of the import window
    const char* package;           // the package's file name, in lower case
    const char* member;            // the exchange text file inside it (any letter case)
    const char* layout;            // the import layout that holds its rows
    const char* table;             // the table replaced
    const char* delete_statement;  // the deletion of the table's rows
};

inline constexpr std::array<CodeTable, 6> all{{
    {"中图分类表", "ztflb.zip", "ztflb.txt", "d_import_ztfl", "ztflh", "DELETE FROM ztflh"},
    {"学科分类表", "xkflb.zip", "xkflb.txt", "d_import_xkfl", "xkfl", "DELETE FROM xkfl"},
    {"隶属关系表", "lsbwb.zip", "lsbwb.txt", "d_import_lsbw", "lsbw", "DELETE FROM lsbw"},
    {"统计表平衡关系表", "tjtjb.zip", "tjtjb.txt", "d_import_vemo_report", "vemo_report",
     "DELETE FROM vemo_report"},
    {"指标选项表", "zdxxb.zip", "zdxxb.txt", "d_import_zdxx", "zdxx", "DELETE FROM zdxx"},
    {"统计表审核条件", "shdmb.zip", "shdmb.txt", "d_import_shdmb", "shdmb", "DELETE FROM shdmb"},
}};

}  // namespace vemo9::code_tables
