// Templates are files a user can replace: opening one must refuse any bytes without a crash or
// a hang, and every bookmark write on what opens must save a document that opens again with the
// same bookmarks. An odd first byte makes the rest the package file itself; an even one makes it
// the main part's XML inside a valid package, so that the bookmark write meets odd trees.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/archive/zip_members.h"
#include "runtime/office/document.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/sys/temp_dir.h"

namespace {

const std::string content_types =
    R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    static rt::sys::TempDir dir;
    auto file = dir.path() / "in.docx", out = dir.path() / "out.docx";
    if (data[0] % 2 == 1) {
        rt::sys::write_file_atomically(file, input);
    } else if (!rt::archive::write_zip_members(file, {{"[Content_Types].xml", content_types},
                                                      {"word/document.xml", std::string(input)}})
                    .empty()) {
        __builtin_trap();
    }
    rt::office::Document doc(file);
    if (!doc.opened().ok()) return 0;
    std::vector<std::string> names = doc.bookmarks();
    std::string text(input.substr(0, 16));
    for (std::size_t i = 0; i < names.size() && i < 8; ++i) {
        if (!doc.write(names[i], text).ok()) __builtin_trap();
    }
    if (!doc.save_as(out).ok()) __builtin_trap();
    rt::office::Document again(out);
    if (!again.opened().ok() || again.bookmarks() != names) __builtin_trap();
    return 0;
}
