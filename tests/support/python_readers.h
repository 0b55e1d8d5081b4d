#pragma once
// The independent readers of written files: Debian's python3 modules (python3-xlrd,
// python3-dbfread) run on a file by a small script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/scratch.h"

namespace vemo9test {

// True when python3 can import `module`; tests that need it skip otherwise.
inline bool have_python_module(const char* module) {
    return std::system(("/usr/bin/python3 -c 'import " + std::string(module) + "' >/dev/null 2>&1")
                           .c_str()) == 0;
}

// Runs the python3 `script` with `file` as its argument (files read.py and read.out beside
// it) and gives its output; a failing script fails the test with its output.
inline std::string run_python(const std::filesystem::path& file, const std::string& script) {
    auto py = file.parent_path() / "read.py", out = file.parent_path() / "read.out";
    std::ofstream(py) << script;
    std::string cmd = "/usr/bin/python3 '" + py.string() + "' '" + file.string() + "' > '" +
                      out.string() + "' 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << Scratch::read(out);
    return Scratch::read(out);
}

}  // namespace vemo9test
