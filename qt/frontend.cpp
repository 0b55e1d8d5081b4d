/*
 * Builds the QApplication from the process arguments, then returns 0.
 */
#include "qt/frontend.h"

#include <QApplication>

namespace qtfront {
int run(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
}  // namespace qtfront
