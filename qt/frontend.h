#pragma once
// Entry of the Qt front end: runs the program's event loop around the runtime.
namespace qtfront {
int run(int argc, char** argv);
}
