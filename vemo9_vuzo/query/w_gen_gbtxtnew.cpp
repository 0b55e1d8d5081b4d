// The bulletin window: layout, opening, the drive picker and the folder tree, "退出".
#include "vemo9_vuzo/query/w_gen_gbtxtnew.h"

#include "runtime/sys/listing.h"
#include "runtime/ui/window_registry.h"
#include "vemo9/shell/vemo9_application.h"

namespace vemo9_vuzo {

RT_WINDOW(w_gen_gbtxtnew);

namespace {

const rt::ui::Font arial{.face = "Arial"};

// The folder items' pictures in the tree's picture list: shown, and shown while selected.
constexpr int folder_picture = 1;
constexpr int open_folder_picture = 2;

}  // namespace

w_gen_gbtxtnew::w_gen_gbtxtnew(rt::ui::Session& s) : Window(s) {
    kind(rt::ui::WindowKind::Response);
    lay_out();
    expose("il_rootitem", il_rootitem);
    open = [this] { open_window(); };
    ue_postopen = [this] { post_open(); };
    pb_1.clicked = [this] { tv_1.visible(!tv_1.visible()); };
    cb_1.clicked = [this] { run(); };
    cb_2.clicked = [this] { close(); };
    ddplb_drive.selectionchanged = [this](int) { drive_changed(); };
    tv_1.itempopulate = [this](long handle) { populate(handle); };
    tv_1.selectionchanged = [this](long, long handle) { folder_selected(handle); };
}

void w_gen_gbtxtnew::lay_out() {
    title("生成成果公报文本文件");
    geometry({585, 472, 1733, 1320});
    gb_1.text("请输入要生成的成果公报文件名：");
    gb_1.geometry({37, 20, 1650, 172});
    gb_1.font(arial);
    ddplb_drive.geometry({82, 88, 343, 400});
    sle_filename.geometry({443, 88, 1066, 76});
    sle_filename.border(rt::ui::Border::Lowered);
    sle_filename.auto_hscroll(false);
    sle_dir.geometry({443, 88, 1066, 76});
    sle_dir.visible(false);
    pb_1.geometry({1527, 84, 110, 84});
    pb_1.picture_name("foldmark.bmp");
    st_1.text("按下列数据项生成公报文件：");
    st_1.geometry({37, 212, 800, 60});
    st_1.enabled(false);
    dw_2.geometry({37, 280, 1650, 820});
    dw_2.set_data_object("d_fields_selected_gbitem");
    dw_2.vscroll_bar(true);
    tv_1.geometry({37, 212, 1650, 888});
    tv_1.visible(false);
    tv_1.add_picture("Custom039!");
    tv_1.add_picture("Custom050!");
    tv_1.picture_mask_colour(rt::ui::rgb(192, 192, 192));
    cb_1.text("执行");
    cb_1.geometry({951, 1124, 334, 100});
    cb_1.default_button(true);
    cb_2.text("退出");
    cb_2.geometry({1339, 1124, 334, 100});
    cb_2.cancel_button(true);
    for (auto* c : std::initializer_list<rt::ui::Control*>{&sle_filename, &st_1, &cb_1, &cb_2})
        c->font(arial);
    st_curr_path.visible(false);
    int order = 0;
    for (auto* c : std::initializer_list<rt::ui::Control*>{&tv_1, &ddplb_drive, &sle_filename,
                                                           &dw_2, &cb_1, &cb_2, &pb_1})
        c->tab_order(order += 10);
}

void w_gen_gbtxtnew::open_window() {
    auto& app = session().app<vemo9::Application>();
    st_curr_path.text(app.dirs.current_dir().string());
    sle_filename.text(app.gs_apppath + "cggb.txt");
    dw_2.set_trans_object(app.sqlca);
    dw_2.retrieve();
    ue_postopen.post();
}

void w_gen_gbtxtnew::post_open() {
    for (const auto& drive : rt::sys::drives()) {
        std::string path = drive.path.string();
        while (path.size() > 1 && path.back() == '/')
            path.pop_back();
        ddplb_drive.add_item(path == "/" ? path : path + "/");
    }
    sle_dir.text(st_curr_path.text());
}

long w_gen_gbtxtnew::of_add_item(const std::string& as_filename, long al_parent) {
    return tv_1.insert_item_last(al_parent, {.label = as_filename,
                                             .picture_index = folder_picture,
                                             .selected_picture_index = open_folder_picture,
                                             .children = true});
}

void w_gen_gbtxtnew::drive_changed() {
    std::string drive = ddplb_drive.text();
    std::string noted = sle_dir.text();
    sle_dir.visible(true);
    sle_dir.text(drive);
    tv_1.delete_item(il_rootitem);
    std::string label =
        drive.size() > 1 && drive.back() == '/' ? drive.substr(0, drive.size() - 1) : drive;
    il_rootitem = of_add_item(label, 0);
    tv_1.expand_item(il_rootitem);
    sle_dir.text(noted);
    sle_dir.visible(false);
    tv_1.visible(true);
}

void w_gen_gbtxtnew::populate(long handle) {
    for (const auto& name : rt::sys::sub_folders(folder_of(handle)))
        of_add_item(name, handle);
}

std::string w_gen_gbtxtnew::folder_of(long handle) const {
    std::string path;
    rt::ui::TreeItem item;
    while (handle > 0 && tv_1.get_item(handle, item) == 1) {
        long parent = tv_1.find_item(rt::ui::TreeRelation::Parent, handle);
        if (parent <= 0) break;  // the root item stands for the drive
        path = item.label + "/" + path;
        handle = parent;
    }
    return ddplb_drive.text() + path;
}

void w_gen_gbtxtnew::folder_selected(long handle) {
    std::string name = sle_filename.text();
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    sle_filename.text(folder_of(handle) + name);
}

}  // namespace vemo9_vuzo
