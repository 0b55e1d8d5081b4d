// The column save: "存贮" builds the working table from the chosen columns of the workbench's
// result grid, codes written as their names, and wf_saveas writes it.
#include <algorithm>

#include "runtime/base/gbk.h"
#include "runtime/base/script_error.h"
#include "runtime/base/strings.h"
#include "runtime/dw/generate.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/saveas_names.h"
#include "vemo9_vuzo/query/w_selitem_saveas.h"
#include "vemo9_vuzo/records/save_file_name.h"

namespace vemo9_vuzo {

namespace {

// How a cell is read from the result grid, by the type of its working column.
enum class Read { Text, Date, Number };

Read read_of(const rt::dw::ColumnType& type) {
    std::string described = type.describe();
    if (described.starts_with("char")) return Read::Text;
    if (described.starts_with("date")) return Read::Date;
    return Read::Number;
}

}  // namespace

std::vector<std::string> w_selitem_saveas::chosen_columns() const {
    std::vector<std::string> columns;
    for (long row = 1; row <= dw_selected.row_count(); ++row) {
        std::string item = dw_selected.get_item_string(row, "fieldname").to_text();
        auto slash = item.find('/');
        columns.push_back(slash == std::string::npos ? item : item.substr(slash + 1));
    }
    return columns;
}

void w_selitem_saveas::save() {
    if (dw_selected.row_count() == 0) {
        session().message_box("错误!", "请选择要保存项目字段! ");
        return;
    }
    if (sle_filename.text().empty()) {
        session().message_box("错误!", "必须输入要保存的文件名! ");
        return;
    }
    rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
    auto& app = session().app<vemo9::Application>();
    // The working table is never shown: its presentation style ("form") changes nothing.
    auto generated = rt::dw::definition_from_columns(app.sqlca, "vemo_query", chosen_columns(),
                                                     rt::dw::Definition::Style::Freeform);
    if (auto* error = std::get_if<std::string>(&generated)) {
        session().message_box("错误!", *error);
        return;
    }
    session().open("w_save_prompt");
    rt::ui::Window& prompt = session().get("w_save_prompt");
    prompt.control("st_prompt").text("正在存贮");
    prompt.control("st_filename").text(sle_filename.text());
    session().repaint();
    build_working_table(std::get<rt::dw::Definition>(std::move(generated)));
    if (rt::lower(rt::right(sle_filename.text(), 3)) != fileformat)
        sle_filename.text(sle_filename.text() + "." + fileformat);
    int result = wf_saveas(sle_filename.text(), id_fileformat, l_header, dw_2);
    session().close_window(prompt);
    // Only 1 is a file written: 0 (no such save type) wrote nothing.
    if (result != 1)
        session().message_box("错误!", "文件子目录或文件名输入不正确!");
    else
        session().message_box("完成!", "存贮完成!");
}

void w_selitem_saveas::build_working_table(rt::dw::Definition def) {
    auto& grid = session().get("w_query").control<rt::dw::DataWindowControl>("dw_1");
    SaveAsNames names(session());
    const std::size_t width = def.columns.size();
    // Asked once per column: the type, the conversion and the grid's column by number.
    std::vector<Read> reads;
    std::vector<SaveAsNames::Rule> rules;
    std::vector<int> grid_columns;
    for (const auto& c : def.columns) {
        reads.push_back(read_of(c.type));
        rules.push_back(SaveAsNames::rule_of(c.name));
        int index = grid.column_index(c.name);
        if (index < 0) throw rt::ScriptError("结果数据窗口没有列 " + c.name);
        grid_columns.push_back(index + 1);
    }
    const long rows = grid.row_count();
    std::vector<std::vector<rt::Value>> values(static_cast<std::size_t>(rows));
    for (long r = 1; r <= rows; ++r) {
        auto& row = values[static_cast<std::size_t>(r - 1)];
        row.reserve(width);
        for (std::size_t c = 0; c < width; ++c) {
            const int column = grid_columns[c];
            switch (reads[c]) {
                case Read::Text: {
                    rt::Value v = grid.get_item_string(r, column);
                    rt::Value converted = names.convert(rules[c], def.columns[c].name, v);
                    row.push_back(converted.is_null() ? std::move(v) : std::move(converted));
                    break;
                }
                case Read::Date:
                    row.push_back(grid.get_item_date(r, column));
                    break;
                case Read::Number:
                    row.push_back(grid.get_item_number(r, column));
                    break;
            }
        }
    }
    // A name is longer than its code: a text column is as wide as its widest value.
    for (std::size_t c = 0; c < width; ++c) {
        auto& type = def.columns[c].type;
        if (type.kind != rt::dw::ColumnType::Kind::Char) continue;
        // A text's GBK form is never longer than its UTF-8 form: only longer ones are measured.
        for (const auto& row : values)
            if (!row[c].is_null() && row[c].text().size() > static_cast<std::size_t>(type.width))
                type.width = std::max(type.width, static_cast<int>(rt::gbk::length(row[c].text())));
    }
    dw_2.set_definition(std::move(def));
    for (auto& row : values) {
        long target = dw_2.insert_row(0);
        for (std::size_t c = 0; c < width; ++c)
            dw_2.set_item(target, static_cast<int>(c + 1), row[c]);
        std::vector<rt::Value>().swap(row);  // its memory serves the rows that follow
    }
}

int w_selitem_saveas::wf_saveas(const std::string& filename, const std::string& saveastype,
                                const std::string& idheader, rt::dw::DataWindow& dwindow) {
    return save_as_named(session().app<vemo9::Application>().dirs, filename, saveastype, idheader,
                         dwindow);
}

}  // namespace vemo9_vuzo
