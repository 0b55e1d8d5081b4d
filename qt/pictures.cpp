/*
 * Turns picture names into pixmaps: the last character of a name decides between the bundled
 * resources and the disk, and the outcome is kept in a map under the exact name given. Masking
 * starts from the same cached picture and changes its own copy.
 */
#include "qt/pictures.h"

#include <QBitmap>
#include <QImage>
#include <QImageReader>

#include "runtime/sys/paths.h"
#include "runtime/sys/resources.h"

namespace qtfront {
namespace fs = std::filesystem;

namespace {

QPixmap read_stock(const std::string& name) {
    std::string file = name.substr(0, name.size() - 1) + ".png";
    auto data = rt::sys::find_resource("stock", file);
    QPixmap p;
    if (data)
        p.loadFromData(reinterpret_cast<const uchar*>(data->data()),
                       static_cast<uint>(data->size()));
    return p;
}

QPixmap read_file(const fs::path& file) {
    // An empty path is what file_of gives for a name that reaches no file.
    if (file.empty()) return {};
    // Read by content, so a file whose extension does not tell its format still shows.
    QImageReader reader(QString::fromStdString(file.string()));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

}  // namespace

fs::path Pictures::file_of(const std::string& name) const {
    std::string native = rt::sys::native_separators(name);
    if (native.empty()) return {};
    fs::path given(native);
    if (given.is_absolute()) {
        fs::path found = rt::sys::resolve_case(given);
        if (fs::is_regular_file(found)) return found;
    }
    std::string bare = given.filename().string();
    // "C:" drive prefixes carry no folder this program knows of.
    if (auto colon = bare.find(':'); colon != std::string::npos) bare = bare.substr(colon + 1);
    // Nothing is left when the name was a bare drive such as "C:".
    if (bare.empty()) return {};
    fs::path found = rt::sys::resolve_case(app_dir_ / bare);
    return fs::is_regular_file(found) ? found : fs::path();
}

QPixmap Pictures::pixmap(const std::string& name) {
    if (name.empty()) return {};
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    QPixmap p = name.back() == '!' ? read_stock(name) : read_file(file_of(name));
    // A null pixmap is kept as well, so a file that appears later under a name already asked for
    // is not picked up by this object.
    cache_.emplace(name, p);
    return p;
}

QPixmap Pictures::masked(const std::string& name, rt::ui::Colour mask) {
    QPixmap p = pixmap(name);
    if (p.isNull() || p.hasAlphaChannel() || mask.value < 0 || mask.value > 0xFFFFFF) return p;
    // Red sits in the lowest byte of the colour number: 255 is pure red, 0xFF0000 pure blue.
    QColor m(static_cast<int>(mask.value & 0xFF), static_cast<int>((mask.value >> 8) & 0xFF),
             static_cast<int>((mask.value >> 16) & 0xFF));
    p.setMask(p.createMaskFromColor(m, Qt::MaskInColor));
    return p;
}

}  // namespace qtfront
