#pragma once
// str_help: a help entry of a title and its text. Nothing creates or reads one.
#include <string>

namespace vemo9 {

struct str_help {
    std::string s_title;
    std::string s_text;
};

}  // namespace vemo9
