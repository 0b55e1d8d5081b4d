// The windows the menu and the login open that are not built yet, one line each.
#include "vemo9/placeholders/placeholder_window.h"

VEMO9_PLACEHOLDER(w_query, "数据查询", Response);
VEMO9_PLACEHOLDER(w_tjbb, "年度统计", Response);
VEMO9_PLACEHOLDER(w_sjzl, "数据整理", Response);
VEMO9_PLACEHOLDER(w_syst_import, "更新代码表", Response);

// Opened by the record window.
VEMO9_PLACEHOLDER(w_jsxh_prompt, "登记号序号重建", Response);
VEMO9_PLACEHOLDER(w_find, "定位查找", Response);
VEMO9_PLACEHOLDER(w_vuzo_sort, "排序", Response);
