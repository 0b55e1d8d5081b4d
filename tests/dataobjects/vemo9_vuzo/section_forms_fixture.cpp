#include "section_forms_fixture.h"

#include <gtest/gtest.h>

namespace sectiontest {

SectionForms::SectionForms() {
    r.sql(
        "insert into vemo (item_4, item_dqdm, item_126, item_34, item_41_1, item_32_1, item_161, "
        "item_38, item_9, item_62) values (?, '110', '02;', '2005.03.07', 'A01', '2;', '6', "
        "'100080', '北京某某研究院', '3')",
        {filled});
    r.sql("insert into vemo (item_4, item_dqdm) values (?, '110')", {empty});
    sqlca.dbms = "SQLite";
    sqlca.database = "vemo9.db";
    EXPECT_EQ(sqlca.connect(r.dir), 0) << sqlca.sqlerrtext();
}

rt::dw::DataWindow& SectionForms::open(const std::string& form, const char* record) {
    dw_ = std::make_unique<rt::dw::DataWindow>(form);
    dw_->reporter = [this](const rt::dw::Report& report) { messages_.push_back(report.text); };
    dw_->set_trans_object(sqlca);
    EXPECT_EQ(dw_->retrieve(record, "110"), 1) << form << " " << record;
    return *dw_;
}

int SectionForms::type(const std::string& column, const std::string& text) {
    EXPECT_EQ(dw_->set_column(column), 1) << column;
    dw_->edit_changed(text);
    int rc = dw_->accept_text();
    dw_->discard_edit();
    return rc;
}

std::vector<std::string> SectionForms::messages() {
    return std::exchange(messages_, {});
}

}  // namespace sectiontest
