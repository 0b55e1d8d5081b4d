#pragma once
// Pictures by the names scripts give them. A name ending in "!" is a stock picture, bundled
// with the runtime as resource group "stock" ("Exit!" is "Exit.png"). Any other name is a
// file: an absolute path that exists, or else the bare file name in the application
// directory, where the set-up copies the system's pictures; a Windows path such as
// "C:\vemo4.0\butxjt.bmp" therefore finds "butxjt.bmp" there. Letter case does not matter.
// gif, bmp, ico and png are read; a picture that cannot be found or read is a null pixmap.
#include <QIcon>
#include <QPixmap>
#include <filesystem>
#include <map>
#include <string>

#include "runtime/ui/style.h"

namespace qtfront {

class Pictures {
  public:
    explicit Pictures(std::filesystem::path app_dir) : app_dir_(std::move(app_dir)) {}

    const std::filesystem::path& app_dir() const { return app_dir_; }
    // The picture of that name (cached).
    QPixmap pixmap(const std::string& name);
    // The same with `mask` made transparent (for pictures without an alpha channel, such
    // as the bitmaps of tree picture lists).
    QPixmap masked(const std::string& name, rt::ui::Colour mask);
    // The file a file picture name reaches, or an empty path.
    std::filesystem::path file_of(const std::string& name) const;

  private:
    std::filesystem::path app_dir_;
    std::map<std::string, QPixmap> cache_;
};

}  // namespace qtfront
