// The two display forms of the project-and-evaluation section against their editor forms:
// the same columns, rules, lists and layout, but for the differences the view needs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/dw/datawindow.h"
#include "runtime/dw/definition.h"

namespace {

using rt::dw::Definition;

std::string attr(const rt::dw::Attr& a) {
    return a.expression.empty() ? a.constant : a.expression;
}

std::string codes(const rt::dw::EditStyle& e) {
    std::string out;
    for (const auto& c : e.codes)
        out += c.display + "=" + c.data + "|";
    return out;
}

std::map<std::string, std::string> list_of(const Definition& d, const char* column) {
    std::map<std::string, std::string> out;
    for (const auto& c : d.columns[static_cast<std::size_t>(d.column_index(column))].edit.codes)
        out[c.data] = c.display;
    return out;
}

// Whether `shown` is `editor` with the columns and objects of `dropped` left out, the objects
// below `moved_below` moved up by `moved_by`, and `texts` (object → text) changed.
void expect_same_but(const Definition& editor, const Definition& shown,
                     const std::vector<std::string>& dropped, int moved_below, int moved_by,
                     const std::map<std::string, std::string>& texts) {
    const auto is_dropped = [&](const std::string& name) {
        for (const auto& d : dropped)
            if (name == d || name == d + "_t") return true;
        return false;
    };
    std::vector<const rt::dw::ColumnDef*> kept;
    for (const auto& c : editor.columns)
        if (!is_dropped(c.name)) kept.push_back(&c);
    ASSERT_EQ(shown.columns.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const auto& a = *kept[i];
        const auto& b = shown.columns[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.dbname, a.dbname);
        EXPECT_EQ(b.computed, a.computed);
        EXPECT_EQ(b.edit.kind, a.edit.kind);
        EXPECT_EQ(b.edit.on_value, a.edit.on_value);
        EXPECT_EQ(b.edit.text, a.edit.text);
        EXPECT_EQ(b.edit.child, a.edit.child);
        EXPECT_EQ(b.edit.limit, a.edit.limit);
        if (a.name != "gjkjjh") {
            EXPECT_EQ(codes(b.edit), codes(a.edit));
        }
        EXPECT_EQ(b.validation, a.validation);
        EXPECT_EQ(b.validation_message, a.validation_message);
        EXPECT_EQ(b.format, a.format);
        EXPECT_EQ(b.tab, a.tab);
        EXPECT_EQ(attr(b.protect), attr(a.protect));
    }
    std::vector<const rt::dw::LayoutObject*> objects;
    for (const auto& o : editor.objects)
        if (!is_dropped(o.name) && !is_dropped(o.text)) objects.push_back(&o);
    ASSERT_EQ(shown.objects.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& a = *objects[i];
        const auto& b = shown.objects[i];
        SCOPED_TRACE(a.name + " " + a.text);
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.name, a.name);
        const auto text = texts.find(a.name);
        EXPECT_EQ(b.text, text == texts.end() ? a.text : text->second);
        // A heading of another text is laid out to its own width.
        if (text == texts.end()) {
            EXPECT_EQ(b.x, a.x);
            EXPECT_EQ(b.width, a.width);
        }
        EXPECT_EQ(b.y, a.y > moved_below ? a.y - moved_by : a.y);
        EXPECT_EQ(b.height, a.height);
        EXPECT_EQ(attr(b.visible), attr(a.visible));
    }
}

TEST(DetailForms, TheAppliedProjectFormShowsTheEditorsFormWithoutWriting) {
    rt::dw::DataStore editor("d_vemo_lxpjjl");
    rt::dw::DataStore shown("d_vemo_lxpjjl_query");
    const Definition& e = editor.definition();
    const Definition& s = shown.definition();
    EXPECT_EQ(s.columns.size(), 48u);
    EXPECT_EQ(s.select, e.select);
    EXPECT_EQ(e.update.table, "vemo");
    EXPECT_EQ(s.update.table, "");
    EXPECT_EQ(s.heading(s.column_index("item_127_1")), "课题立项名称");
    expect_same_but(e, s, {}, 100000, 0, {{"item_127_1_t", "课题立项名称"}});
    auto list = list_of(e, "gjkjjh");
    list["99"] = "其他";
    list["06"] = "科技基础条件平台建设";
    list[" "] = "";
    EXPECT_EQ(list_of(s, "gjkjjh"), list);
    EXPECT_EQ(list_of(s, "gjkjjh").size(), 23u);
}

TEST(DetailForms, TheSoftScienceProjectFormLeavesOutTheSourceUnit) {
    rt::dw::DataStore editor("d_vemo_pjjl_jcll");
    rt::dw::DataStore shown("d_vemo_pjjl_jcll_query");
    const Definition& e = editor.definition();
    const Definition& s = shown.definition();
    EXPECT_EQ(s.columns.size(), 47u);
    EXPECT_EQ(s.column_index("ktlydw"), -1);
    EXPECT_EQ(s.object_index("t_8"), -1);
    // The editor's update stays, without the column that is gone; the view never uses it.
    EXPECT_EQ(s.update.table, "vemo");
    EXPECT_EQ(s.update.key.size(), 2u);
    EXPECT_EQ(s.update.columns.size() + 1, e.update.columns.size());
    // The fields below the unit, which stood at 292, move up into its place.
    ASSERT_GE(e.column_index("ktlydw"), 0);
    expect_same_but(e, s, {"ktlydw", "t_8"}, 292, 26, {});
    auto list = list_of(e, "gjkjjh");
    list["99"] = "其他";
    EXPECT_EQ(list_of(s, "gjkjjh"), list);
}

}  // namespace
