#pragma once
// The main menu of the frame: nine top-level items, three with drop-downs, in menu order.
// Every window item opens its window with no parameter; "帮助" shows the frame's help text,
// "退出" disconnects and closes the frame, which ends the run. Which items are visible is the
// frame's business (w_main); the menu creates only "设置帮助信息" (`m_`) invisible.
#include "runtime/ui/menu.h"
#include "runtime/ui/window.h"

namespace vemo9 {

class m_main : public rt::ui::Menu {
  public:
    explicit m_main(rt::ui::Window& frame);

    using Item = rt::ui::MenuItem;
    // Separators have no name a program could spell: "m_-N" is the member m_sep_N, "m_-" m_sep.
    Item& m_glrz = add({.name = "m_glrz",
                        .caption = "用户管理",
                        .microhelp = "用户管理",
                        .toolbar_text = "用户注册"});
    Item& m_6 = m_glrz.add({.name = "m_6", .caption = "用户注册"});
    Item& m_5 = m_glrz.add({.name = "m_5", .caption = "导入用户注册信息"});
    Item& m_导出用户注册信息 =
        m_glrz.add({.name = "m_导出用户注册信息", .caption = "导出用户注册信息"});

    Item& m_vuzo = add({.name = "m_vuzo",
                        .caption = "数据处理",
                        .microhelp = "数据处理",
                        .toolbar_text = "数据处理"});
    Item& m_vuzo_outcome = m_vuzo.add({.name = "m_vuzo_outcome", .caption = "科技成果"});
    Item& m_vuzo_unit = m_vuzo.add({.name = "m_vuzo_unit", .caption = "单位信息"});

    Item& m_sjdr = add({.name = "m_sjdr",
                        .caption = "数据导入",
                        .microhelp = "数据导入",
                        .toolbar_text = "数据导入"});
    Item& m_sjdc = add({.name = "m_sjdc",
                        .caption = "数据导出",
                        .microhelp = "数据导出",
                        .toolbar_text = "数据导出"});
    Item& m_cx = add(
        {.name = "m_cx", .caption = "数据查询", .microhelp = "数据查询", .toolbar_text = "查询"});
    Item& m_bbtj = add({.name = "m_bbtj",
                        .caption = "年度统计",
                        .microhelp = "年度统计",
                        .toolbar_text = "年度统计"});

    Item& m_xtwh = add({.name = "m_xtwh",
                        .caption = "系统维护",
                        .microhelp = "系统维护",
                        .toolbar_text = "系统维护"});
    Item& m_csh = m_xtwh.add({.name = "m_csh", .caption = "初始化"});
    Item& m_sep_4 = m_xtwh.add({.name = "m_-4", .caption = "-"});
    Item& m_9 = m_xtwh.add({.name = "m_9", .caption = "建立单位库"});
    Item& m_sep_3 = m_xtwh.add({.name = "m_-3", .caption = "-"});
    Item& m_sjbf = m_xtwh.add({.name = "m_sjbf", .caption = "数据备份"});
    Item& m_1 = m_xtwh.add({.name = "m_1", .caption = "数据恢复"});
    Item& m_sep_1 = m_xtwh.add({.name = "m_-1", .caption = "-"});
    Item& m_4 = m_xtwh.add({.name = "m_4", .caption = "上报文件改名"});
    Item& m_sep = m_xtwh.add({.name = "m_-", .caption = "-"});
    Item& m_2 = m_xtwh.add({.name = "m_2", .caption = "数据整理"});
    Item& m_清理数据库日志 = m_xtwh.add({.name = "m_清理数据库日志", .caption = "清理数据库日志"});
    Item& m_sep_2 = m_xtwh.add({.name = "m_-2", .caption = "-"});
    Item& m_7 = m_xtwh.add({.name = "m_7", .caption = "更新代码表"});
    Item& m_8 = m_xtwh.add({.name = "m_8", .caption = "定义课题来源二级分类"});
    Item& m_sep_0 = m_xtwh.add({.name = "m_-0", .caption = "-"});
    Item& m_删除空记录 = m_xtwh.add({.name = "m_删除空记录", .caption = "删除空记录"});
    Item& m_ = m_xtwh.add({.name = "m_", .caption = "设置帮助信息", .visible = false});

    Item& m_help =
        add({.name = "m_help", .caption = "帮助", .microhelp = "查询", .toolbar_text = "帮助"});
    Item& m_exit =
        add({.name = "m_exit", .caption = "退出", .microhelp = "退出", .toolbar_text = "退出"});
};

}  // namespace vemo9
