// The windows the menu and the login open that are not built yet, one line each.
#include "vemo9/placeholders/placeholder_window.h"

VEMO9_PLACEHOLDER(w_vuzo, "科技成果", Response);
VEMO9_PLACEHOLDER(w_unit, "单位信息", Response);
VEMO9_PLACEHOLDER(w_sjdr_copy, "数据导入", Response);
VEMO9_PLACEHOLDER(w_sjdc, "数据导出", Response);
VEMO9_PLACEHOLDER(w_query, "数据查询", Response);
VEMO9_PLACEHOLDER(w_tjbb, "年度统计", Response);
VEMO9_PLACEHOLDER(w_rename, "上报文件改名", Response);
VEMO9_PLACEHOLDER(w_sjzl, "数据整理", Response);
VEMO9_PLACEHOLDER(w_syst_import, "更新代码表", Response);
VEMO9_PLACEHOLDER(w_dfjhxx, "定义课题来源二级分类", Response);
