// The windows the menu and the login open that are not built yet, one line each.
#include "vemo9/placeholders/placeholder_window.h"

VEMO9_PLACEHOLDER(w_query, "数据查询", Response);
VEMO9_PLACEHOLDER(w_tjbb, "年度统计", Response);
VEMO9_PLACEHOLDER(w_rename, "上报文件改名", Response);

