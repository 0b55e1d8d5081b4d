// The achievement register: starts the application object in the current directory, which is
// the application directory.
#include "qt/frontend.h"
#include "vemo9/library.h"
#include "vemo9_vuzo/library.h"

int main(int argc, char** argv) {
    vemo9::load();
    vemo9_vuzo::load();
    return qtfront::run(argc, argv);
}
