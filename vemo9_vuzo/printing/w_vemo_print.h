#pragma once
// The paged print windows of a record: the registration form (w_vemo_print) and the
// evaluation certificate (w_vemo_printzs). Opened by the record window, each reads the list's
// category, the current row and its key from w_vuzo by name, shows the document one page
// object at a time in print preview, moves between pages, zooms, shows the form empty, and
// prints every page or a range of them, each page a print job of its own. The two differ only
// in their configuration (w_paged_print::Document) and in the Word export's controls, which
// the registration form alone has.
#include <string>

#include "runtime/dw/control/datawindow_control.h"
#include "runtime/ui/controls/check_box.h"
#include "runtime/ui/controls/command_button.h"
#include "runtime/ui/controls/drawing.h"
#include "runtime/ui/controls/edit.h"
#include "runtime/ui/controls/radio_button.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/event.h"
#include "runtime/ui/window.h"
#include "vemo9_vuzo/printing/djb_word_target.h"

namespace vemo9_vuzo {

class DjbWordExport;

class w_paged_print : public rt::ui::Window {
  public:
    // What sets the two documents apart.
    struct Document {
        const char* title;
        // The page count of category "1" (or none) and of the other categories.
        int pages_applied;
        int pages_other;
        // The page object of page n, `jcll` the category's suffix.
        std::string (*page)(long n, const std::string& jcll);
        // Whether 下一页 runs the page load at once (disabled meanwhile) or posts it.
        bool next_triggers;
        // Whether the blank cover carries the category in item_cglb.
        bool blank_cover_category;
        // The retrieverow handler of dw_1.
        int (*retrieverow)(rt::dw::DataWindow& dw, long row);
    };

    w_paged_print(rt::ui::Session& session, const Document& document);

    rt::ui::GroupBox gb_1{*this, "gb_1"};
    rt::ui::RadioButton rb_all{*this, "rb_all"};
    rt::ui::RadioButton rb_range{*this, "rb_range"};
    rt::ui::SingleLineEdit sle_range1{*this, "sle_range1"};
    rt::ui::StaticText st_2{*this, "st_2"};
    rt::ui::SingleLineEdit sle_range2{*this, "sle_range2"};
    rt::ui::CheckBox cbx_blank{*this, "cbx_blank"};
    rt::ui::CommandButton cb_2{*this, "cb_2"};  // the printer set-up
    rt::ui::CommandButton cb_print{*this, "cb_print"};
    rt::ui::CommandButton cb_cancel{*this, "cb_cancel"};
    rt::dw::DataWindowControl dw_1{*this, "dw_1"};  // the page in print preview
    rt::ui::StaticText st_1{*this, "st_1"};
    rt::ui::SingleLineEdit sle_factor{*this, "sle_factor"};  // zoom percent
    rt::ui::StaticText st_3{*this, "st_3"};
    rt::ui::CommandButton cb_next{*this, "cb_next"};
    rt::ui::CommandButton cb_prior1{*this, "cb_prior1"};
    rt::ui::CommandButton cb_first{*this, "cb_first"};
    rt::ui::CommandButton cb_end{*this, "cb_end"};

    // Loads page l_pages into dw_1.
    rt::ui::Event<void()> ue_showpages{*this, "ue_showpages"};

    long l_pages = 1;  // the page shown
    long pages = 0;
    std::string cglb;
    std::string jcll;  // the category's page-name suffix
    std::string item4;
    std::string dqdm;

  protected:
    // Places the controls both windows share; `word_row` leaves room for the Word export.
    void lay_out(bool word_row);

  private:
    void open_window();
    // Loads page n, with the zoom field's percentage when `zoom`.
    void load_page(long n, bool zoom = true);
    void apply_zoom();
    void next_page();
    void print_pages();

    const Document& document_;
    rt::Value category_;  // l_cglb as read, null kept
};

class w_vemo_print : public w_paged_print {
  public:
    explicit w_vemo_print(rt::ui::Session& session);

    rt::ui::StaticText st_4{*this, "st_4"};  // the Word export's note line
    rt::ui::CommandButton cb_word{*this, "cb_word"};
    rt::dw::DataWindowControl dw_2{*this, "dw_2"};  // the Word export's pages
    rt::ui::CommandButton cb_preview{*this, "cb_preview"};
    rt::ui::CommandButton cb_cancel_preview{*this, "cb_cancel_preview"};

    // The Word export of the record: the export running (null between exports), and how it
    // opens the template of the record's category.
    DjbWordExport* myword = nullptr;
    DjbWordOpener open_word_template = open_djb_template;

  private:
    // The clicked of cb_word (w_vemo_print_word.cpp).
    void word_export();
};

class w_vemo_printzs : public w_paged_print {
  public:
    explicit w_vemo_printzs(rt::ui::Session& session);
};

}  // namespace vemo9_vuzo
