// "执行" of the bulletin window: one block of lines per row of the workbench's result grid, the
// items in the stored order, codes written as their names, long texts wrapped; the file is
// replaced only when every line is written.
#include <map>
#include <optional>
#include <vector>

#include "runtime/base/format.h"
#include "runtime/base/gbk.h"
#include "runtime/base/strings.h"
#include "runtime/db/statement.h"
#include "runtime/sys/atomic_file.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/query/w_gen_gbtxtnew.h"

namespace vemo9_vuzo {

namespace {

const std::string label_sep = "：  ";

// The items whose value is a list of codes, each followed by ";".
const std::vector<std::string> multi_choice_items = {
    "item_124_1", "item_125", "item_126", "item_32_1", "item_200", "item_161", "item_51", "hzzhfs"};

void write_line(std::string& out, std::string_view line) {
    rt::gbk::append_encoded(out, line);
    out += "\r\n";
}

// The first column of the first row as text; nullopt for no row or a null value.
std::optional<std::string> first_text(rt::db::Statement& st, const rt::db::Params& params) {
    std::vector<rt::Value> row;
    std::optional<std::string> out;
    if (st.open(params) == 0 && st.fetch(row) == 0 && !row.empty() && !row[0].is_null())
        out = row[0].to_text();
    st.close();
    return out;
}

// The names the bulletin looks up, each key read once per run; keys are bound as stored.
class Lookups {
  public:
    explicit Lookups(rt::db::Transaction& t)
        : zdxx_(t.prepare("SELECT xxmc FROM zdxx WHERE zddm = ? AND xxdm = ?")),
          province_(t.prepare("SELECT province_name FROM province WHERE province_id = ?")),
          lsbw_(t.prepare("SELECT bwmc FROM lsbw WHERE bwdm = ?")),
          userid_(t.prepare("SELECT unit_name FROM userid WHERE unit_code = ?")),
          userlist_(t.prepare("SELECT unit_name FROM userlist WHERE unit_code = ?")),
          persons_(t.prepare("SELECT item_180 FROM cgwcr WHERE item_4 = ? AND item_dqdm = ? "
                             "ORDER BY item_187")),
          units_(t.prepare("SELECT item_170 FROM cgwcdw WHERE item_4 = ? AND item_dqdm = ? "
                           "ORDER BY item_176")),
          patents_(t.prepare("SELECT patent_no, patent_name FROM zlqk WHERE item_4 = ? AND "
                             "item_dqdm = ? ORDER BY item_no")) {}

    // The name of `code` in the code list `list`; empty when it has none.
    const std::string& code_name(const std::string& list, const std::string& code) {
        return cached(codes_, list + '\x1f' + code, zdxx_, {list, code});
    }
    const std::string& province(const std::string& code) {
        return cached(provinces_, code, province_, {code});
    }
    const std::string& ministry(const std::string& code) {
        return cached(ministries_, code, lsbw_, {code});
    }
    // The organisation's name from userid, else from userlist; empty when neither has one.
    const std::string& organisation(const std::string& code) {
        auto [at, added] = organisations_.try_emplace(code);
        if (added) {
            auto name = first_text(userid_, {code});
            if (!name || name->empty()) name = first_text(userlist_, {code});
            at->second = name.value_or("");
        }
        return at->second;
    }
    std::string persons(const rt::Value& key, const rt::Value& dqdm) {
        return joined(persons_, key, dqdm, "、");
    }
    std::string units(const rt::Value& key, const rt::Value& dqdm) {
        return joined(units_, key, dqdm, "、");
    }
    std::string patents(const rt::Value& key, const rt::Value& dqdm) {
        return joined(patents_, key, dqdm, ";");
    }

  private:
    const std::string& cached(std::map<std::string, std::string>& cache, const std::string& key,
                              rt::db::Statement& st, const rt::db::Params& params) {
        auto [at, added] = cache.try_emplace(key);
        if (added) at->second = first_text(st, params).value_or("");
        return at->second;
    }
    // The trimmed values of the record's child rows (a patent: number, blank, name).
    static std::string joined(rt::db::Statement& st, const rt::Value& key, const rt::Value& dqdm,
                              const char* separator) {
        std::string out;
        std::vector<rt::Value> row;
        if (st.open({key, dqdm}) == 0)
            while (st.fetch(row) == 0) {
                if (!out.empty()) out += separator;
                out += rt::trim(row[0].to_text());
                if (row.size() > 1) out += " " + rt::trim(row[1].to_text());
            }
        st.close();
        return out;
    }

    rt::db::Statement zdxx_, province_, lsbw_, userid_, userlist_, persons_, units_, patents_;
    std::map<std::string, std::string> codes_, provinces_, ministries_, organisations_;
};

// How the bulletin writes an item, by its code, first match first.
enum class Rule {
    None,
    Persons,
    Units,
    Patents,
    Organisation,
    LongText,
    Category,
    Number,
    Date,
    Text,
    NoColumn
};

struct Item {
    std::string code;
    std::string label;
    Rule rule = Rule::None;
    int column = -1;  // in the result grid, 0-based; -1 none
    bool multi_choice = false;
};

Rule rule_of(const std::string& code, const std::string& coltype, bool has_column) {
    if (code.empty() || code == "item_3") return Rule::None;
    if (code == "item_180") return Rule::Persons;
    if (code == "item_170") return Rule::Units;
    if (code == "item_no") return Rule::Patents;
    if (code.starts_with("item_dqdm")) return Rule::Organisation;
    if (code.starts_with("item_13")) return Rule::LongText;
    if (code.starts_with("item_cglb")) return Rule::Category;
    if (!has_column) return Rule::NoColumn;
    std::string head = coltype.substr(0, 4);
    if (head == "numb" || head == "inte" || head == "deci" || head == "long") return Rule::Number;
    if (coltype == "date") return Rule::Date;
    return Rule::Text;
}

// The record's name centred over 82 bytes when it is shorter than 81 bytes.
std::string title_of(const rt::Value& name) {
    if (name.is_null()) return {};
    std::string trimmed = rt::trim(name.to_text());
    std::int64_t length = rt::len(trimmed);
    if (length >= 81) return name.to_text();
    return std::string(static_cast<std::size_t>((82 - length) / 2), ' ') + trimmed;
}

std::string category_of(const rt::Value& value) {
    std::string v = rt::trim(value.to_text());
    if (v == "1") return "应用技术类成果";
    if (v == "2") return "软科学类成果";
    return "基础理论类成果";
}

}  // namespace

int w_gen_gbtxtnew::wf_chkodd(std::string_view stext) {
    return rt::len(rt::left(stext, 84)) == 83 ? 1 : 0;
}

void w_gen_gbtxtnew::wf_write_multi_lines(std::string& out, std::string_view btext) {
    std::string_view rest = btext;
    while (rt::len(rest) > 85) {
        std::string piece = rt::left(rest, wf_chkodd(rest) ? 85 : 84);
        write_line(out, piece);
        rest.remove_prefix(piece.size());
    }
    write_line(out, rest);
}

void w_gen_gbtxtnew::write_bulletin(rt::sys::AtomicFile& file) {
    auto& app = session().app<vemo9::Application>();
    auto& result = session().get("w_query").control<rt::dw::DataWindowControl>("dw_1");
    std::vector<Item> items;
    for (long i = 1; i <= dw_2.row_count(); ++i) {
        Item item{dw_2.get_item(i, "zddm").to_text(), dw_2.get_item(i, "zbmc").to_text()};
        item.column = item.code.empty() ? -1 : result.column_index(item.code);
        std::string coltype = item.column < 0 ? "" : result.describe(item.code + ".ColType");
        item.rule = rule_of(item.code, coltype, item.column >= 0);
        item.multi_choice = std::find(multi_choice_items.begin(), multi_choice_items.end(),
                                      item.code) != multi_choice_items.end();
        items.push_back(std::move(item));
    }
    Lookups names(app.sqlca);
    const int key_col = result.column_index("item_4");
    const int dqdm_col = result.column_index("item_dqdm");
    const int name_col = result.column_index("item_3");
    std::string out;
    for (long row = 1; row <= result.row_count(); ++row) {
        out.clear();
        write_line(out, title_of(name_col < 0 ? rt::Value() : result.get_item(row, name_col + 1)));
        write_line(out, " ");
        rt::Value key = key_col < 0 ? rt::Value() : result.get_item(row, key_col + 1);
        rt::Value dqdm = dqdm_col < 0 ? rt::Value() : result.get_item(row, dqdm_col + 1);
        for (const Item& item : items) {
            auto value = [&] {
                return item.column < 0 ? rt::Value() : result.get_item(row, item.column + 1);
            };
            switch (item.rule) {
                case Rule::None:
                    break;
                case Rule::Persons:
                    write_line(out, item.label + label_sep + names.persons(key, dqdm));
                    break;
                case Rule::Units:
                    write_line(out, item.label + label_sep + names.units(key, dqdm));
                    break;
                case Rule::Patents:
                    write_line(out, item.label + label_sep + names.patents(key, dqdm));
                    break;
                case Rule::Organisation: {
                    const std::string& name = names.organisation(dqdm.to_text());
                    write_line(out, name.empty() ? "机构/地区代码：  " + rt::trim(dqdm.to_text())
                                                 : "机构/地区名称：  " + rt::trim(name));
                    break;
                }
                case Rule::LongText:
                    write_line(out, item.label);
                    wf_write_multi_lines(out, "    " + rt::trim(value().to_text()));
                    break;
                case Rule::Category:
                    write_line(out, item.label + label_sep + category_of(value()));
                    break;
                case Rule::Number:
                case Rule::Date: {
                    rt::Value v = value();
                    std::string text = v.is_null()               ? std::string()
                                       : item.rule == Rule::Date ? rt::string(v, "yyyy-mm-dd")
                                       : item.code == "item_xh"  ? rt::string(v, "00000")
                                                                 : rt::string(v, "#,##0.00");
                    write_line(out, item.label + label_sep + rt::trim(text));
                    break;
                }
                case Rule::Text: {
                    rt::Value v = value();
                    std::string text = v.to_text();
                    if (!v.is_null()) {
                        std::string name;
                        if (item.code == "item_64") {
                            name = names.province(text);
                        } else if (item.code == "item_63") {
                            name = names.ministry(text);
                        } else if (item.multi_choice) {
                            std::string_view codes = text;
                            while (!codes.empty()) {
                                auto semi = codes.find(';');
                                std::string code(codes.substr(0, semi));
                                codes.remove_prefix(semi == std::string_view::npos ? codes.size()
                                                                                   : semi + 1);
                                const std::string& found = names.code_name(item.code, code);
                                if (!name.empty()) name += "; ";
                                name += found.empty() ? code : found;
                            }
                        } else {
                            name = names.code_name(item.code, text);
                        }
                        if (!name.empty()) text = name;
                    }
                    write_line(out, item.label + label_sep + rt::trim(text));
                    break;
                }
                case Rule::NoColumn:
                    write_line(out, item.label + label_sep);
                    break;
            }
        }
        write_line(out, " ");
        write_line(out, " ");
        file.write(out);
    }
}

void w_gen_gbtxtnew::run() {
    if (sle_filename.text().empty()) {
        session().message_box("错误!", "必须输入要生成的文件名! ");
        return;
    }
    if (dw_2.row_count() == 0) {
        session().message_box("错误!", "必须在前一画面选择要生成的公报数据项! ");
        return;
    }
    auto& app = session().app<vemo9::Application>();
    std::string error;
    {
        rt::ui::PointerGuard hourglass(session(), rt::ui::Pointer::HourGlass);
        auto target = app.dirs.resolve(sle_filename.text());
        if (auto allowed = app.protected_files.check(target); !allowed.ok()) {
            error = allowed.message;
        } else {
            try {
                rt::sys::AtomicFile file(target);
                write_bulletin(file);
                file.commit();
            } catch (const rt::sys::AtomicWriteError& e) {
                error = e.what();
            } catch (const rt::gbk::EncodingError& e) {
                error = e.what();
            }
        }
    }
    if (!error.empty()) {
        session().message_box("错误!", "成果公报文件生成失败：" + error);
        return;
    }
    session().get("w_query").control<rt::dw::DataWindowControl>("dw_1").set_redraw(true);
    session().message_box("完成", "成果公报文件已经生成!");
    close();
}

}  // namespace vemo9_vuzo
