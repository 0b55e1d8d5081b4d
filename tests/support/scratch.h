#pragma once
// A folder of its own for one test (a private temporary folder of the runtime), removed with
// its content afterwards, and small helpers to put files into it and read them back.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "runtime/sys/temp_dir.h"

class Scratch {
  public:
    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path operator/(std::string_view name) const { return path() / name; }

    // Writes a file below the folder (parents created) and gives its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const {
        auto p = path() / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
    std::filesystem::path mkdir(std::string_view name) const {
        std::filesystem::create_directories(path() / name);
        return path() / name;
    }
    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    rt::sys::TempDir dir_;
};
