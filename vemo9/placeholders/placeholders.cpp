// The windows the menu and the login open that are not built yet, one line each.
#include "vemo9/placeholders/placeholder_window.h"

// Opened by the query workbench.
VEMO9_PLACEHOLDER(w_sele_gbitem, "选择生成公报字段项目", Response);
VEMO9_PLACEHOLDER(w_gen_gbtxtnew, "生成成果公报文本文件", Response);
VEMO9_PLACEHOLDER(w_query_sjdc, "按查询条件导出数据", Response);
VEMO9_PLACEHOLDER(w_query_detail, "成果详细信息", Response);

// Opened by the record window: the print windows.
VEMO9_PLACEHOLDER(w_cgzs_print, "打印成果证书", Response);
