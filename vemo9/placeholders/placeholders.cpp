// The windows the menu and the login open that are not built yet, one line each.
#include "vemo9/placeholders/placeholder_window.h"

VEMO9_PLACEHOLDER(w_query, "数据查询", Response);
VEMO9_PLACEHOLDER(w_rename, "上报文件改名", Response);
VEMO9_PLACEHOLDER(w_syst_import, "更新代码表", Response);

// The multi-row editor that the section editor opens for the patent list.
VEMO9_PLACEHOLDER(w_multi_input, "多行信息录入", Response);
