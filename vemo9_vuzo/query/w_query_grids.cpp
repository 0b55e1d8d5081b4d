// The query workbench: the category switch and the column lists built from the catalogues.
#include <string>

#include "vemo9_vuzo/query/w_query.h"

namespace vemo9_vuzo {

namespace {

// The objects of the result grid and the output catalogue of each category entry.
struct Category {
    const char* cglb;
    const char* result;
    const char* catalogue;
};
constexpr Category categories[] = {
    {" ", "d_vemo_all_new", "d_vemo_all_selfd"},
    {"1", "d_vemo_all", "d_vemo_all_selfd"},
    {"2", "d_vemo_all", "d_vemo_all_selfd_jcll"},
    {"3", "d_vemo_all", "d_vemo_all_selfd_jcll"},
};

}  // namespace

void w_query::bind_grids() {
    ddlb_zblb.selectionchanged = [this](int position) { category_changed(position); };
}

void w_query::category_changed(int position) {
    if (position >= 1 && position <= 4) {
        const Category& c = categories[position - 1];
        l_cglb = c.cglb;
        dw_1.set_data_object(c.result);
        dw_2.set_data_object("d_vemo_query_item");
        dw_3.set_data_object(c.catalogue);
    }
    build_column_list(ddlb_colname_all, dw_3);
    dw_1.reset();
    rec_count = 0;
    user_locrec.trigger();
    cb_find.enabled(true);
}

void w_query::build_column_list(rt::ui::DropDownListBox& list,
                                const rt::dw::DataWindowControl& catalogue) {
    list.reset();
    long n = std::stol("0" + catalogue.describe("DataWindow.Column.Count"));
    // A column without a tag answers "?": its entry has an empty label.
    for (long i = n; i >= 1; --i) {
        std::string number = "#" + std::to_string(i);
        std::string tag = catalogue.describe(number + ".Tag");
        if (tag == "?") tag.clear();
        list.insert_item(tag + std::string(50, ' ') + "/" + catalogue.describe(number + ".Name"),
                         1);
    }
}

void w_query::rebuild_filter_columns() {
    build_column_list(ddlb_colname, dw_2);
    ddlb_colname.select_item(1);
    ddlb_colname.selectionchanged.trigger(1);
}

}  // namespace vemo9_vuzo
