#pragma once
// Library vemo9. Its windows, functions and DataWindow objects register themselves by name
// when the library is loaded; a program or test calls load() so that the linker keeps it.
namespace vemo9 {
void load();
}
