// The computation of the statistics report ("统计"): the year and the template checked first,
// then the template rows copied into the report grid, every record of the year with its
// completing persons and patents counted into them, the computed rows completed, the report
// dumped and its buttons enabled; on any failure the stored report of the year back in the
// grid with the reason.
#include <chrono>
#include <exception>
#include <iterator>
#include <new>
#include <optional>
#include <utility>

#include "runtime/base/datetime.h"
#include "runtime/base/strings.h"
#include "runtime/db/transaction.h"
#include "runtime/ui/controls/static_text.h"
#include "runtime/ui/ui_service.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"
#include "vemo9_vuzo/statistics/w_tjbb_pass_record.h"

namespace vemo9_vuzo {

namespace {

// Why the computation ended before its end, as the failure box names it.
class PassFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

PassFailure database_failure(const rt::db::Transaction& sqlca) {
    return PassFailure("数据库错误：" + sqlca.sqlerrtext());
}

bool four_digits(const std::string& year) {
    if (year.size() != 4) return false;
    for (char c : year)
        if (c < '0' || c > '9') return false;
    return true;
}

// The first text after every record number that begins with `year`.
std::string after_year(std::string year) {
    ++year.back();
    return year;
}

// The progress box of the computation, open while it lives. Its count is painted when the
// last paint is more than a fifth of a second old, and once more at the end.
class Progress {
  public:
    explicit Progress(rt::ui::Session& session) : session_(session) {
        session_.open("w_prompt");
        box_ = session_.window("w_prompt");
        if (!box_) throw PassFailure("进度框未能打开");
        box_->control<rt::ui::StaticText>("st_prompt").text("正在统计");
        paint();
    }
    ~Progress() {
        if (session_.is_valid(box_)) session_.close_window(*box_, {}, true);
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void counted(long jls) {
        jls_ = jls;
        if (std::chrono::steady_clock::now() - painted_ > std::chrono::milliseconds(200)) show();
    }
    void finished() {
        if (jls_ > 0) show();
    }

  private:
    void show() {
        box_->control<rt::ui::StaticText>("st_content").text("已统计记录：" + std::to_string(jls_));
        paint();
    }
    void paint() {
        session_.repaint();
        painted_ = std::chrono::steady_clock::now();
    }

    rt::ui::Session& session_;
    rt::ui::Window* box_ = nullptr;
    long jls_ = 0;
    std::chrono::steady_clock::time_point painted_;
};

// The persons or patents of the year's records, read beside the records in the same key order:
// each record takes the rows of its key, which follow one another.
class ChildRows {
  public:
    ChildRows(rt::db::Transaction& sqlca, const char* select, const std::string& year)
        : sqlca_(sqlca), query_(sqlca.prepare(select)) {
        if (query_.open({rt::Value(year), rt::Value(after_year(year))}) != 0)
            throw database_failure(sqlca_);
        next();
    }

    // Replaces `into` by the columns after the key of the rows of `record`'s key.
    void take(const w_tjbb::PassRecord& record, std::vector<rt::Value>& into) {
        into.clear();
        const std::string& item_4 = record.text(w_tjbb::PassRecord::item_4);
        const std::string& item_dqdm = record.text(w_tjbb::PassRecord::item_dqdm);
        while (more_ && before(item_4, item_dqdm))
            next();
        while (more_ && row_[0].text() == item_4 && row_[1].text() == item_dqdm) {
            // The row is fetched over next: its values move.
            into.insert(into.end(), std::make_move_iterator(row_.begin() + 2),
                        std::make_move_iterator(row_.end()));
            next();
        }
    }

  private:
    bool before(const std::string& item_4, const std::string& item_dqdm) const {
        const std::string& key = row_[0].text();
        return key < item_4 || (key == item_4 && row_[1].text() < item_dqdm);
    }
    // Fetches the next row, its key columns as text.
    void next() {
        int fetched = query_.fetch(row_);
        if (fetched == -1) throw database_failure(sqlca_);
        more_ = fetched == 0;
        for (std::size_t c = 0; more_ && c < 2; ++c)
            if (row_[c].type() != rt::Type::Text) row_[c] = rt::Value(row_[c].to_text());
    }

    rt::db::Transaction& sqlca_;
    rt::db::Statement query_;
    std::vector<rt::Value> row_;
    bool more_ = false;
};

}  // namespace

int w_tjbb::PassRecord::conform() {
    for (int c = 0; c < column_count; ++c) {
        rt::Value& v = row[static_cast<std::size_t>(c)];
        bool amount = c == item_51_3 || (c >= item_149 && c <= item_145) ||
                      (c >= item_151_1 && c <= item_162);
        if (v.is_null()) {
            v = rt::Value::null(amount ? rt::Type::Decimal : rt::Type::Text);
        } else if (!amount) {
            if (v.type() != rt::Type::Text) v = rt::Value(v.to_text());
        } else if (v.type() == rt::Type::Text) {
            auto number = rt::Decimal::parse(v.text());
            if (!number) return c;
            v = rt::Value(*number);
        } else if (!v.is_number()) {
            return c;
        }
    }
    return -1;
}

void w_tjbb::compute_report() {
    dw_yy.accept_text();
    const std::string year = dw_yy.get_item_string(1, "yyear").to_text();
    if (!four_digits(year)) {
        session().message_box("错误", "统计年份必须是四位数字！");
        return;
    }
    if (std::string gaps = template_gaps(); !gaps.empty()) {
        session().message_box("错误", "统计表模板缺少以下统计条件或编号，不能统计：" + gaps);
        return;
    }
    std::string failure;
    std::optional<std::string> undumped;
    {
        rt::ui::PointerGuard busy(session(), rt::ui::Pointer::HourGlass);
        try {
            undumped = run_pass(year);
        } catch (const std::bad_alloc&) {
            failure = rt::ui::out_of_memory_text;
        } catch (const std::exception& e) {
            failure = e.what();
        }
        tally_.reset();
        dw_1.set_redraw(true);
    }
    if (!failure.empty()) {
        show_year(year);
        session().message_box("错误", "统计未完成：" + failure);
        return;
    }
    session().message_box("提示", undumped
                                      ? "统计完成！\n统计结果文件VADOVE.TXT未能写入：" + *undumped
                                      : std::string("统计完成！"));
}

bool w_tjbb::finish_report(std::string& why) {
    bool dumped = write_dump(why);
    for (rt::ui::CommandButton* b : {&cb_print, &cb_save, &cb_saveas, &cb_sb, &cb_sh})
        b->enabled(true);
    newid = "1";
    return dumped;
}

std::optional<std::string> w_tjbb::run_pass(const std::string& year) {
    auto& sqlca = session().app<vemo9::Application>().sqlca;
    Progress progress(session());
    dw_1.set_redraw(false);
    dw_1.reset();
    if (dw_2.rows_copy(1, dw_2.row_count(), rt::dw::Buffer::Primary, dw_1, 1,
                       rt::dw::Buffer::Primary) != 1)
        throw PassFailure("统计表模板未能复制到报表中");
    tally_.emplace(dw_1);
    std::string unit_code;
    if (sqlca.select_into("SELECT unit_code FROM userid", {}, unit_code) == -1)
        throw database_failure(sqlca);
    for (long row = 1; row <= dw_1.row_count(); ++row) {
        if (dw_1.set_item(row, "year", rt::Value(year)) != 1 ||
            dw_1.set_item(row, "glbmdm", rt::Value(unit_code)) != 1)
            throw PassFailure("单位代码“" + unit_code + "”写不进报表");
    }

    rt::db::Statement aa = sqlca.prepare(PassRecord::select);
    if (aa.open({rt::Value(year), rt::Value(after_year(year))}) != 0) throw database_failure(sqlca);
    ChildRows persons(sqlca, PassRecord::persons_select, year);
    ChildRows patents(sqlca, PassRecord::patents_select, year);
    PassRecord record;
    record.this_year = rt::today().year;
    long jls = 0;
    for (;;) {
        int fetched = aa.fetch(record.row);
        if (fetched == 100) break;
        if (fetched != 0) throw database_failure(sqlca);
        if (int bad = record.conform(); bad >= 0)
            throw PassFailure("数据库错误：成果" + record[PassRecord::item_4].to_text() + "的" +
                              aa.column_name(bad) + "不是数字");
        progress.counted(++jls);
        for (auto [text, column] :
             {std::pair{&yyxg, PassRecord::yyxg}, std::pair{&zytj, PassRecord::zytj},
              std::pair{&zhzfzc, PassRecord::zhzfzc}, std::pair{&dwzhzczc, PassRecord::dwzhzczc},
              std::pair{&zhjlbc, PassRecord::zhjlbc}, std::pair{&yfryzt, PassRecord::yfryzt}})
            *text = record.text(column);
        persons.take(record, record.persons);
        patents.take(record, record.patents);
        count_record(record);
    }
    aa.close();
    progress.finished();
    complete_rows();
    tally_->write_to(dw_1);
    std::string why;
    if (finish_report(why)) return std::nullopt;
    return why;
}

}  // namespace vemo9_vuzo
