// The windows the menu and the login open that are not built yet, one line each.
#include "vemo9/placeholders/placeholder_window.h"

VEMO9_PLACEHOLDER(w_sjdr_copy, "数据导入", Response);
VEMO9_PLACEHOLDER(w_sjdc, "数据导出", Response);
VEMO9_PLACEHOLDER(w_query, "数据查询", Response);
VEMO9_PLACEHOLDER(w_tjbb, "年度统计", Response);
VEMO9_PLACEHOLDER(w_rename, "上报文件改名", Response);
VEMO9_PLACEHOLDER(w_sjzl, "数据整理", Response);
VEMO9_PLACEHOLDER(w_syst_import, "更新代码表", Response);

// The classification tree picker of the overview section; it closes with null, which the
// pickers take as no answer.
VEMO9_PLACEHOLDER(w_selectfl, "分类选择", Response);

// The detail forms that the unit lists open by double-click.
VEMO9_PLACEHOLDER(w_unit_detail, "单位详细信息", Response);
VEMO9_PLACEHOLDER(w_unit_detail_2, "二级单位详细信息", Response);

// Opened by the record window.
VEMO9_PLACEHOLDER(w_jsxh_prompt, "登记号序号重建", Response);
VEMO9_PLACEHOLDER(w_find, "定位查找", Response);
VEMO9_PLACEHOLDER(w_vuzo_sort, "排序", Response);

// The year and category of a new record; it closes with null, which the add takes as no
// choice.
VEMO9_PLACEHOLDER(w_lr_year_lb, "请输入成果类型及年份", Response);
