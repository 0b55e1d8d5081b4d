// SaveAs and ImportFile: the buffers written to and read from files through the one writer or
// reader of each format.
#include "runtime/dw/datawindow.h"
#include "runtime/dw/saveas/excel.h"

namespace rt::dw {
namespace {

const sys::ProtectedFiles*& protected_outputs() {
    static const sys::ProtectedFiles* files = nullptr;
    return files;
}

}  // namespace

void set_protected_outputs(const sys::ProtectedFiles* files) {
    protected_outputs() = files;
}

std::vector<std::vector<Value>> DataWindow::primary_values() const {
    std::vector<std::vector<Value>> out;
    out.reserve(store_->primary.size());
    for (const Row& r : store_->primary) {
        std::vector<Value> values;
        values.reserve(def_->columns.size());
        for (std::size_t c = 0; c < def_->columns.size(); ++c)
            values.push_back(r.get(c, def_->columns[c].type));
        out.push_back(std::move(values));
    }
    return out;
}

int DataWindow::save_as(const std::filesystem::path& file, SaveType type, bool heading) {
    if (!def_) {
        file_error_ = "数据窗口没有数据对象";
        return -1;
    }
    if (!heading) return write_rows(file, type, nullptr);
    std::vector<std::string> headings;
    for (std::size_t c = 0; c < def_->columns.size(); ++c)
        headings.push_back(def_->heading(static_cast<int>(c)));
    return write_rows(file, type, &headings);
}

int DataWindow::save_as(const std::filesystem::path& file, SaveType type,
                        const std::vector<std::string>& heading_row) {
    if (!def_) {
        file_error_ = "数据窗口没有数据对象";
        return -1;
    }
    std::vector<std::string> headings = heading_row;
    headings.resize(def_->columns.size());
    return write_rows(file, type, &headings);
}

int DataWindow::write_rows(const std::filesystem::path& file, SaveType type,
                           const std::vector<std::string>* headings) {
    file_error_.clear();
    if (protected_outputs()) {
        auto status = protected_outputs()->check(file);
        if (!status.ok()) {
            file_error_ = status.message;
            return -1;
        }
    }
    try {
        switch (type) {
            case SaveType::Excel: {
                saveas::ExcelOptions options;
                if (headings) options.headings = *headings;
                saveas::write_excel(file, primary_values(), options);
                return 1;
            }
            default:
                file_error_ = "不支持的文件类型";
                return -1;
        }
    } catch (const std::exception& e) {
        file_error_ = e.what();
        return -1;
    }
}

}  // namespace rt::dw
