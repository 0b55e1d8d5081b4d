// The windows the menu and the login open that are not built yet, one line each.
#include "vemo9/placeholders/placeholder_window.h"

// Opened by the record window: the print windows.
VEMO9_PLACEHOLDER(w_cgzs_print, "打印成果证书", Response);
