// The registration form's pages laid out for a record of category "1" and one of category "3":
// what each page prints, the cover's research period, zero amounts, patents under their own
// headings, persons and committee in order with their titles named, the institution boxes,
// the list pages without rows, the blank form, and the pages that run onto further sheets.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/print/layout.h"
#include "tests/vemo9_vuzo/printing/printing_fixture.h"

using namespace printingtest;
using rt::Value;

namespace {

// Retrieves and lays out the page in one go; the count of sheets is written only when the caller
// passes a pointer for it.
std::vector<std::string> sheet_texts(Pages& p, const std::string& page, const std::string& key,
                                     std::size_t* sheets = nullptr) {
    auto dw = p.page(page, key);
    auto doc = rt::print::lay_out(*dw);
    if (sheets) *sheets = doc.pages.size();
    return texts(doc.pages);
}

// The values the object shows on the laid-out page, in order; a value broken into lines reads
// as one.
std::vector<std::string> shown(const rt::print::Document& doc, std::string_view object) {
    // An object that prints once per row or sheet gives one entry each time. One that is not on
    // the page gives an empty list, which differs from a list holding one empty string, so a check
    // for "" or " " also proves that the object was laid out.
    std::vector<std::string> out;
    for (const auto& page : doc.pages)
        for (const auto& it : page.items)
            if (it.object == object) out.push_back(shown_text(it));
    return out;
}

}  // namespace

// The wanted texts are compared with whole items, so "3" is met only by an item reading exactly
// "3". They may stand in any order on the sheet.
TEST(RegistrationPages, EachPagePrintsItsTextsForBothCategoriesOnOneSheet) {
    struct Case {
        const char* page;
        const char* key;
        std::vector<std::string> texts;
    };
    // Some texts are formatted from stored values: item_8 "2004.05   至2006.11" prints on the cover
    // as "2004 年 05 月 " and "2006 年 11 月 ", trailing blanks included, and item_151_1 "12.5" prints
    // as "12.50".
    const Case cases[] = {
        {"d_djbnew_pr1",
         applied,
         {"科技成果登记表", "（应用技术类科技成果）", "CG002", "高效节能换热器", "北京热工研究所",
          "2004 年 05 月 ", "2006 年 11 月 ", "2017-03-08", "中华人民共和国衡川部制定",
          "批准机关："}},
        {"d_djbnew_pr1", theory, {"（基础理论、软科学类科技成果）", "CG001"}},
        {"d_djbnew_pr2",
         applied,
         {"应用技术类科技成果", "表     号：CG002", "制定机关：衡川部", "批准机关：", "批准文号：",
          "有效期至：2019年1月", "9112017Y0001", "2017", "3", "8", "一、成果概况",
          "11.所属高新技术领域", "12.成果应用行业", "国内领先", "与企业合作", "二、立项情况",
          "5.经费实际投入额（万元）", "地方投入", "√"}},
        {"d_djbnew_pr2_jcll",
         theory,
         {"基础理论、软科学类科技成果", "表　　号：CG001", "有效期限：2019年1 月", "9.社会经济目标",
          "10.成果应用行业", "农林牧渔业发展"}},
        {"d_djbnew_pr3",
         applied,
         {"三、评价情况", "验收", "四、知识产权状况", "5.已授权专利情况", "授权公告号",
          "ZL201510000001.1", "一种换热管", "6.已授理专利情况", "专利申请号", "201610000002.2",
          "五、成果转移转化情况", "12.50", "14.停用的主要原因"}},
        {"d_djbnew_pr3_jcll",
         theory,
         {"三、评价情况", "四、成果完成单位情况", "可国（境）内外转让", "成果转让联系人电话",
          "合作单位1", "合作单位2"}},
        {"d_djbnew_pr4",
         applied,
         {"六、成果转化需求", "七、成果完成单位情况", "有限责任公司", "北京市",
          "成果合作完成单位情况", "序号", "合作单位1", "合作单位2",
          "（此栏涉及到的知识产权问题由填报单位负责）"}},
        {"d_djbnew_pr5",
         applied,
         {"附件一：  应用技术类成果登记材料一览表", "同意登记", "2017", "3", "8"}},
        {"d_djbnew_pr4_jcll",
         theory,
         {"附件一：               基础理论、软科学类成果登记材料一览表"}},
        {"d_djbnew_pr6", applied, {"成果完成人员名单", "填写说明：", "张三"}},
        {"d_djbnew_pr5_jcll", theory, {"成果完成人员名单", "赵六"}},
        {"d_djbnew_pr7", applied, {"评价委员会名单", "填写说明：", "孙一"}},
        {"d_djbnew_pr6_jcll", theory, {"评价委员会名单", "钱二"}},
        {"d_djbnew_pr8",
         applied,
         {"成果简介（不少于500字，不超过2000字）", "填报内容要求：",
          "本成果研制了一种高效节能换热器。"}},
        {"d_djbnew_pr7_jcll", theory, {"填写内容要求：", "本成果研制了一种高效节能换热器。"}},
    };
    // One set of records serves all the cases, since they only retrieve and lay out.
    Pages p;
    p.store_records();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.key);
        std::size_t sheets = 0;
        auto t = sheet_texts(p, c.page, c.key, &sheets);
        EXPECT_EQ(sheets, 1u);
        for (const auto& want : c.texts)
            EXPECT_TRUE(shows(t, want)) << want;
    }
    // Category 3 has no high-tech field; the other state's patent is under neither heading.
    EXPECT_FALSE(shows(sheet_texts(p, "d_djbnew_pr2_jcll", theory), "11.所属高新技术领域"));
    auto page3 = sheet_texts(p, "d_djbnew_pr3", applied);
    EXPECT_FALSE(shows(page3, "ZL201410000003.3"));
}

// Checks the two nested patent reports first as data, through the children of row 1, and then the
// amounts as laid out.
TEST(RegistrationPages, PatentsGoUnderTheirOwnHeadingsAndZeroAmountsPrintBlank) {
    Pages p;
    p.store_records();
    auto dw = p.page("d_djbnew_pr3", applied);
    const auto* granted = dw->report_child(1, "d_vemo_djb_zlzk_ysq");
    const auto* accepted = dw->report_child(1, "d_vemo_djb_zlzk_ysl");
    // Fatal, because both pointers are dereferenced right after.
    ASSERT_TRUE(granted && accepted);
    // Of the three stored patents, state "2" belongs to the granted report and state "1" to the
    // accepted one; state "3" falls in neither, hence one row each.
    ASSERT_EQ(granted->row_count(), 1);
    ASSERT_EQ(accepted->row_count(), 1);
    EXPECT_EQ(granted->get_item_string(1, "patent_no").to_text(), "ZL201510000001.1");
    EXPECT_EQ(accepted->get_item_string(1, "patent_no").to_text(), "201610000002.2");
    auto doc = rt::print::lay_out(*dw);
    // A stored "0" prints as a single blank, whereas the null item_153, which the fixture does not
    // fill, prints as an empty string.
    EXPECT_THAT(shown(doc, "zwzhxyzsr_p"), testing::ElementsAre(" "));
    EXPECT_THAT(shown(doc, "item_150_p"), testing::ElementsAre(" "));
    EXPECT_THAT(shown(doc, "item_45_p"), testing::ElementsAre(" "));
    EXPECT_THAT(shown(doc, "item_151_1_p"), testing::ElementsAre("12.50"));
    EXPECT_THAT(shown(doc, "item_153_p"), testing::ElementsAre(""));  // null: nothing
}

TEST(RegistrationPages, PersonsAndCommitteeInOrderWithTitlesAndEducationNamed) {
    Pages p;
    p.store_records();
    // The DataWindow is a temporary that is gone after this statement; the checks below work on
    // the laid-out document alone.
    auto persons = rt::print::lay_out(*p.page("d_djbnew_pr6", applied));
    // The fixture inserts the persons as 3, 1, 2, so the order 1, 2, 3 has to come from the page.
    EXPECT_THAT(shown(persons, "item_187"), testing::ElementsAre("1", "2", "3"));
    EXPECT_THAT(shown(persons, "item_180"), testing::ElementsAre("张三", "李四", "赵六"));
    // 张三 is stored with "0" and the other two with "1".
    EXPECT_THAT(shown(persons, "item_181"), testing::ElementsAre("男", "女", "女"));
    // The stored codes in printed order are "1", "4" and "b"; the names of the last two come from
    // rows the fixture puts in the code list.
    EXPECT_THAT(shown(persons, "item_183"),
                testing::ElementsAre("院士", "工程师", "中国工程院院士"));
    // Named from the codes "1", "3" and "9" in the same order of persons.
    EXPECT_THAT(shown(persons, "item_184"), testing::ElementsAre("博士研究生", "大学本科", "其他"));
    auto committee = rt::print::lay_out(*p.page("d_djbnew_pr6_jcll", theory));
    EXPECT_THAT(shown(committee, "item_192"), testing::ElementsAre("孙一", "钱二"));
    EXPECT_THAT(shown(committee, "item_191"), testing::ElementsAre("主任委员", "委员"));
    // The academician's code "1a" that "a" became is named by the shipped title list.
    EXPECT_THAT(shown(committee, "item_198"),
                testing::ElementsAre("中国科学院院士", "中国科学院院士"));
}

TEST(RegistrationPages, TheCoverPrintsAPartialEndDateAndTheUnitBoxesFollowItem62) {
    Pages p;
    p.store_records();
    // The end date breaks off after one digit of the year, so "2" lands in the year's place and
    // the month stays empty, while the start date is unaffected. Without a WHERE clause, both
    // records change.
    p.sql("UPDATE vemo SET item_8 = '2004.05   至2', item_62 = '3'");
    auto cover = rt::print::lay_out(*p.page("d_djbnew_pr1", applied));
    EXPECT_THAT(shown(cover, "erq"), testing::ElementsAre("2 年  月 "));
    EXPECT_THAT(shown(cover, "brq"), testing::ElementsAre("2004 年 05 月 "));
    // Both pages are retrieved for the applied record, although the second belongs to the other
    // page set: the page name, not the record's category, decides what is laid out.
    for (const char* page : {"d_djbnew_pr4", "d_djbnew_pr3_jcll"}) {
        SCOPED_TRACE(page);
        // Set again on each pass, because the previous one leaves item_62 at "1".
        p.sql("UPDATE vemo SET item_62 = '3'");
        auto doc = rt::print::lay_out(*p.page(page, applied));
        // The value "3" ticks none of these four boxes. Each must still be present and print one
        // blank; a missing box would give an empty list and fail.
        for (const char* box : {"jsdwsx_1", "jsdwsx_2", "jsdwsx_4", "jsdwsx_qt"})
            EXPECT_THAT(shown(doc, box), testing::ElementsAre(" ")) << box;
        p.sql("UPDATE vemo SET item_62 = '1'");
        doc = rt::print::lay_out(*p.page(page, applied));
        EXPECT_THAT(shown(doc, "jsdwsx_1"), testing::ElementsAre("√"));
        EXPECT_THAT(shown(doc, "jsdwsx_2"), testing::ElementsAre(" "));
    }
    // The transfer demand of page 4.
    auto page4 = rt::print::lay_out(*p.page("d_djbnew_pr4", applied));
    // The suffix of a box is not always the stored code: zhxqyx "1" ticks zhxqyx_2, while ncqzhfs
    // "2" below ticks ncqzhfs_2.
    EXPECT_THAT(shown(page4, "zhxqyx_2"), testing::ElementsAre("√"));
    EXPECT_THAT(shown(page4, "zhxqyx_1"), testing::ElementsAre(" "));
    EXPECT_THAT(shown(page4, "zryx_4"), testing::ElementsAre("√"));
    EXPECT_THAT(shown(page4, "ncqzhfs_2"), testing::ElementsAre("√"));
    EXPECT_THAT(shown(page4, "ncqzhfs_1"), testing::ElementsAre(" "));
}

TEST(RegistrationPages, ListPagesWithoutRowsPrintTheirHeadingsAndInstructions) {
    Pages p;
    p.store_records();
    // The child rows of both records go, but the records themselves stay, so the pages are
    // retrieved with a valid key and simply find no rows.
    p.sql("DELETE FROM cgwcr");
    p.sql("DELETE FROM jdwyhmd");
    for (const char* page :
         {"d_djbnew_pr6", "d_djbnew_pr5_jcll", "d_djbnew_pr7", "d_djbnew_pr6_jcll"}) {
        SCOPED_TRACE(page);
        auto dw = p.page(page, applied);
        EXPECT_EQ(dw->row_count(), 0);
        auto doc = rt::print::lay_out(*dw);
        ASSERT_EQ(doc.pages.size(), 1u);
        auto t = texts(doc.pages);
        EXPECT_TRUE(shows(t, "姓名"));
        EXPECT_TRUE(shows(t, "填写说明："));
        // The four pages list either persons or committee members, so the name columns of both
        // lists are checked; an empty list means that no row was laid out at all.
        EXPECT_TRUE(shown(doc, "item_192").empty() && shown(doc, "item_180").empty());
    }
}

// The records are stored first so that a blank page that picked up existing data would be noticed.
TEST(RegistrationPages, ABlankFormPrintsLabelsAndFramesOnly) {
    const char* pages[] = {"d_djbnew_pr1",      "d_djbnew_pr2",      "d_djbnew_pr3",
                           "d_djbnew_pr4",      "d_djbnew_pr5",      "d_djbnew_pr6",
                           "d_djbnew_pr7",      "d_djbnew_pr8",      "d_djbnew_pr2_jcll",
                           "d_djbnew_pr3_jcll", "d_djbnew_pr4_jcll", "d_djbnew_pr5_jcll",
                           "d_djbnew_pr6_jcll", "d_djbnew_pr7_jcll"};
    Pages p;
    p.store_records();
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        auto dw = p.blank(page);
        auto doc = rt::print::lay_out(*dw);
        ASSERT_EQ(doc.pages.size(), 1u);
        for (const auto& it : doc.pages[0].items) {
            if (it.kind != rt::print::Item::Kind::Text) continue;
            // Relates the laid-out item to a column of the page; labels and other objects have a
            // negative index and are passed over, as they may print text.
            int c = dw->column_index(it.object);
            if (c >= 0) {
                std::string t = it.text;
                // True for an empty string as well as for one made of blanks.
                EXPECT_TRUE(t.find_first_not_of(' ') == std::string::npos) << it.object << " " << t;
            }
        }
    }
    for (const auto& [cglb, subtitle, number] :
         {std::tuple{"1", "（应用技术类科技成果）", "CG002"},
          std::tuple{"3", "（基础理论、软科学类科技成果）", "CG001"}}) {
        auto cover = p.blank("d_djbnew_pr1");
        // The inserted row has no category, so it is set before the layout; the subtitle and the
        // form number both follow from it.
        cover->set_item(1, "item_cglb", Value(cglb));
        auto doc = rt::print::lay_out(*cover);
        EXPECT_THAT(shown(doc, "item_cglb"), testing::ElementsAre(subtitle));
        EXPECT_THAT(shown(doc, "bh"), testing::ElementsAre(number));
        // With item_8 null the start date is wholly empty, without even the 年 and 月 that a partial
        // date keeps.
        EXPECT_THAT(shown(doc, "brq"), testing::ElementsAre(""));
    }
    auto page3 = p.blank("d_djbnew_pr3");
    // The nested report stays empty although patents are stored for both records, since the blank
    // row belongs to neither.
    EXPECT_EQ(page3->report_child(1, "d_vemo_djb_zlzk_ysq")->row_count(), 0);
    EXPECT_FALSE(shows(texts(rt::print::lay_out(*page3).pages), "ZL201510000001.1"));
}

TEST(RegistrationPages, CooperatingUnitsGrowPageFourOntoASecondSheet) {
    struct Case {
        int units;
        std::size_t sheets;
    };
    // No units and two units fit on one sheet; twenty push the page onto a second.
    for (const Case& c : {Case{0, 1}, Case{2, 1}, Case{20, 2}}) {
        SCOPED_TRACE(c.units);
        // A new database per case, as store_records inserts the records afresh with the number of
        // units wanted.
        Pages p;
        p.store_records(c.units);
        auto doc = rt::print::lay_out(*p.page("d_djbnew_pr4", applied));
        ASSERT_EQ(doc.pages.size(), c.sheets);
        auto names = shown(doc, "item_170");
        // Equal counts show that no unit is lost or printed twice where the list breaks between
        // sheets. It is fatal because the loop below indexes by unit.
        ASSERT_EQ(names.size(), static_cast<std::size_t>(c.units));
        for (int u = 0; u < c.units; ++u)
            EXPECT_EQ(names[static_cast<std::size_t>(u)], "合作单位" + std::to_string(u + 1));
        // The signature line comes after the list, on the last sheet.
        const auto& last = doc.pages.back();
        // With -1 as the start, a signature line missing from the last sheet fails the comparison.
        // Without list rows on that sheet, list_end stays 0 and any position further down passes.
        double sign = -1, list_end = 0;
        for (const auto& it : last.items) {
            if (it.object == "t_sign") sign = it.frame.y;
            if (it.object == "item_170") list_end = std::max(list_end, it.frame.bottom());
        }
        EXPECT_GT(sign, list_end);
        // Counted over the whole document, so the signature line must not repeat on the earlier
        // sheet.
        EXPECT_EQ(shown(doc, "t_sign").size(), 1u);
    }
}

TEST(RegistrationPages, ALongSummaryContinuesOnFurtherSheetsWithItsTitle) {
    Pages p;
    p.store_records();
    std::string text;
    // Nine 成 and one 。 repeat 600 times, which makes 6000 characters; the 结束 added after them
    // occurs nowhere else and marks the end.
    for (int i = 0; i < 6000; ++i)
        text += i % 10 == 9 ? "。" : "成";
    text += "结束";
    p.sql("UPDATE vemo SET item_13_1 = ?", {text});
    for (const auto& [page, key] :
         {std::pair{"d_djbnew_pr8", applied}, std::pair{"d_djbnew_pr7_jcll", theory}}) {
        SCOPED_TRACE(page);
        auto doc = rt::print::lay_out(*p.page(page, key));
        ASSERT_GE(doc.pages.size(), 2u);
        // Collects the summary's lines across the sheets in order, so that the comparison with the
        // stored text reveals a piece dropped, repeated or changed at a sheet break.
        std::string joined;
        for (const auto& sheet : doc.pages) {
            EXPECT_TRUE(shows(texts(sheet), "成果简介（不少于500字，不超过2000字）"));
            for (const auto& it : sheet.items)
                if (it.object == "item_13_1")
                    for (const auto& line : it.lines)
                        joined += line;
        }
        EXPECT_EQ(joined, text);
        // Stays false when the last sheet holds no part of the summary; should it hold several,
        // the last one decides.
        bool end_on_last = false;
        for (const auto& it : doc.pages.back().items)
            if (it.object == "item_13_1") end_on_last = it.text.ends_with("结束");
        EXPECT_TRUE(end_on_last);
    }
}
