// Taking a saved section's caption off the record window's list of required sections not
// saved yet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ui/test_driver.h"
#include "runtime/ui/window_registry.h"
#include "vemo9_vuzo/editors/section_save.h"

namespace {

using vemo9_vuzo::remove_saved_caption;
using vemo9_vuzo::without_caption;

const std::string applied =
    "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况,成果完成人员名单, ";

TEST(SavedCaption, OnlyTheFirstOccurrenceWithItsCommaGoes) {
    struct Case {
        std::string list;
        const char* caption;
        std::string after;
    };
    const std::vector<Case> cases = {
        {applied, "成果概况",
         "成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况,成果完成人员名单, "},
        {applied, "知识产权、成果转移转化情况",
         "成果概况,成果立项、评价情况,第一完成单位情况,成果完成人员名单, "},
        {applied, "成果完成人员名单",
         "成果概况,成果立项、评价情况,知识产权、成果转移转化情况,第一完成单位情况, "},
        {applied, "课题立项、评价情况", applied},
        {"成果立项、评价情况, ", "成果概况", "成果立项、评价情况, "},  // saved once already
        {"第一完成单位情况, ", "第一完成单位情况", " "},
        {" ", "成果概况", " "},
        {"甲,乙,甲, ", "甲", "乙,甲, "},
        {"成果概况补充,成果概况, ", "成果概况", "成果概况补充, "},
        // "丄" is 0x81 0x41 in GBK: its second byte is the letter A, which is no caption.
        {"丄,A, ", "A", "丄, "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list + " - " + c.caption);
        EXPECT_EQ(without_caption(c.list, c.caption), c.after);
    }
}

class w_t_record_list : public rt::ui::Window {
  public:
    explicit w_t_record_list(rt::ui::Session& s) : Window(s) {
        expose("modified_table", modified_table);
    }
    std::string modified_table = applied;
};
RT_WINDOW(w_t_record_list);

class w_t_other_opener : public rt::ui::Window {
  public:
    using Window::Window;
};
RT_WINDOW(w_t_other_opener);

TEST(SavedCaption, TheRecordWindowsListIsReachedByName) {
    rt::ui::TestDriver d([](const std::string& m) { ADD_FAILURE() << m; });
    rt::ui::Session s(d);
    s.user_action([&] {
        s.open("w_t_record_list");
        s.open("w_t_other_opener");
    });
    remove_saved_caption(s.window("w_t_record_list"), "成果概况");
    EXPECT_EQ(s.find<w_t_record_list>("w_t_record_list")->modified_table,
              without_caption(applied, "成果概况"));
    // An opener without the list, and no opener at all: nothing to take the caption off.
    remove_saved_caption(s.window("w_t_other_opener"), "成果概况");
    remove_saved_caption(nullptr, "成果概况");
    d.finish();
}

}  // namespace
