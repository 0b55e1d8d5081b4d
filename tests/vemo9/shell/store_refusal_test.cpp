// A refused store in the system's words: the engine's report of a broken rule becomes a
// sentence naming the table and the cause, with the report on its own line; any other text,
// and one already told so, is kept.
#include "vemo9/shell/store_refusal.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreRefusal, PutsTheEnginesReportOfABrokenRuleInWords) {
    const std::pair<std::string, std::string> cases[] = {
        {"UNIQUE constraint failed: cgsanf.nf, cgsanf.dqdm",
         "表 cgsanf 未能存储：表中已有 nf、dqdm 相同的一行，不能重复存入\n"
         "UNIQUE constraint failed: cgsanf.nf, cgsanf.dqdm"},
        {"NOT NULL constraint failed: lsbw.bwdm",
         "表 lsbw 未能存储：bwdm 不能为空\nNOT NULL constraint failed: lsbw.bwdm"},
        {"不收 072", "不收 072"},
        {"database is locked", "database is locked"},
        {"CHECK constraint failed: positive", "CHECK constraint failed: positive"},
        // Told already, or the report after a text of ours: kept.
        {"表 lsbw 未能存储：bwdm 不能为空\nNOT NULL constraint failed: lsbw.bwdm",
         "表 lsbw 未能存储：bwdm 不能为空\nNOT NULL constraint failed: lsbw.bwdm"},
        {"保存数据失败：UNIQUE constraint failed: a.b",
         "保存数据失败：UNIQUE constraint failed: a.b"},
    };
    for (const auto& [text, told] : cases)
        EXPECT_EQ(vemo9::store_refusal(text), told) << text;
}

}  // namespace
