#include "vemo9_vuzo/records/save_file_name.h"

#include "runtime/base/strings.h"

namespace vemo9_vuzo {

std::string replace_file_extension(std::string_view name, std::string_view extension) {
    std::int64_t n = rt::len(name);
    if (n <= 4 || rt::mid(name, n - 3, 1) != ".") return std::string(name);
    std::string after_dot = rt::right(name, 3);
    if (after_dot.find_first_of("/\\") != std::string::npos) return std::string(name);
    return rt::left(name, n - 3) + std::string(extension);
}

int save_as_named(const rt::sys::AppDirs& dirs, const std::string& filename,
                  std::string_view saveastype, std::string_view idheader,
                  rt::dw::DataWindow& dwindow) {
    auto type = rt::dw::save_type_named(saveastype);
    if (!type) return 0;
    return dwindow.save_as(dirs.resolve(filename), *type, rt::upper(idheader) == "TRUE");
}

}  // namespace vemo9_vuzo
