// vemo9-setup <folder>: lays out a new application directory.
#include <cstdio>

#include "vemo9/library.h"
#include "vemo9_vuzo/library.h"

int main(int argc, char** argv) {
    vemo9::load();
    vemo9_vuzo::load();
    if (argc != 2) {
        std::fprintf(stderr, "usage: vemo9-setup <application folder>\n");
        return 2;
    }
    std::fprintf(stderr, "vemo9-setup %s: laying out an application directory is not built yet\n",
                 argv[1]);
    return 1;
}
