#include "vemo9/maintenance/plan_class_package.h"

#include <utility>

#include "runtime/dw/exchange/import.h"
#include "runtime/dw/exchange/writer.h"

namespace vemo9::plan_classes {
namespace {

// The member's columns, and how the export's refusal names them.
constexpr std::pair<const char*, const char*> labelled_columns[] = {
    {"item_126", "计划代码"}, {"item_41_1", "代码"}, {"xxmc", "名称"}};

}  // namespace

std::string_view unfit_part(std::string_view text) {
    if (text.find('\t') != std::string_view::npos) return "制表符";
    if (text.find_first_of("\r\n") != std::string_view::npos) return "回车或换行";
    return {};
}

std::string write_member(const rt::dw::DataWindow& classes, const std::filesystem::path& file) {
    const auto columns = rt::dw::exchange_columns(classes.definition());
    for (long row = 1; row <= classes.row_count(); ++row)
        for (const auto& [column, label] : labelled_columns) {
            rt::Value v = classes.get_item(row, column);
            std::string_view part = v.is_null() ? std::string_view() : unfit_part(v.text());
            if (part.empty()) continue;
            return "二级分类“" + classes.get_item(row, "item_41_1").to_text() + "”的" + label +
                   "含有" + std::string(part) +
                   "，导出的文件中容纳不下，请先在“定义地方课题来源二级分类”中改正";
        }
    rt::Value scratch;
    rt::dw::exchange::RowSource source{static_cast<std::size_t>(classes.row_count()),
                                       [&](std::size_t r, std::size_t c) -> const rt::Value& {
                                           scratch = classes.get_item(static_cast<long>(r + 1),
                                                                      static_cast<int>(c + 1));
                                           return scratch;
                                       }};
    rt::dw::exchange::Layout as_stored;
    as_stored.quoted = false;
    auto written = rt::dw::exchange::write_file(file, columns, source, as_stored);
    return written.ok ? std::string() : written.error;
}

long read_member(rt::dw::DataWindow& classes, const std::filesystem::path& file,
                 std::string& error) {
    const auto columns = rt::dw::exchange_columns(classes.definition());
    const long before = classes.row_count();
    auto read = rt::dw::exchange::import_file(
        file, columns,
        [&](const rt::dw::exchange::Fields& values) {
            long row = classes.insert_row(0);
            for (std::size_t c = 0; c < values.size(); ++c)
                classes.set_item(row, static_cast<int>(c + 1), values.get(c));
            classes.set_item_status(row, 0, rt::dw::Buffer::Primary,
                                    rt::dw::RowStatus::NewModified);
        },
        {}, rt::dw::exchange::Quoting::Bare);
    if (read.code < 1) {
        // Rows read before the bad one are dropped: a member loads whole or not at all.
        if (classes.row_count() > before)
            classes.rows_discard(before + 1, classes.row_count(), rt::dw::Buffer::Primary);
        error = read.error;
    }
    return read.code;
}

}  // namespace vemo9::plan_classes
