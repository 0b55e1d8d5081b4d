// The audit of the statistics report: every stored rule of "vemo_report" over the report grid,
// the failures written to "tjbbshjg.txt" in the application directory and shown by the report
// viewer, or the pass that opens saving.
#include <array>
#include <string>

#include "runtime/db/transaction.h"
#include "runtime/sys/text_file.h"
#include "runtime/ui/session.h"
#include "vemo9/shell/vemo9_application.h"
#include "vemo9_vuzo/statistics/audit_rules.h"
#include "vemo9_vuzo/statistics/w_tjbb.h"

namespace vemo9_vuzo {

namespace {

// The report grid as the rules read it.
class GridValues : public audit::ReportValues {
  public:
    explicit GridValues(rt::dw::DataWindowControl& grid) : grid_(grid) {}
    long rows() const override { return grid_.row_count(); }
    std::string code(long row) const override { return grid_.get_item_string(row, "bh").text(); }
    std::optional<rt::Decimal> number(long row, int position) const override {
        rt::Value v = grid_.get_item_number(row, position);
        if (v.is_null()) return std::nullopt;
        return v.as_decimal();
    }

  private:
    rt::dw::DataWindowControl& grid_;
};

// The report lines of the failures, a heading block before the first failure of each kind.
class AuditReport {
  public:
    explicit AuditReport(rt::sys::TextWriter& out) : out_(out) {}

    bool failed() const { return errh_ || errz_ || errr_; }
    bool write_ok() const { return ok_; }

    void write(const audit::Rule& rule, const std::vector<long>& at, const std::string& pmt) {
        if (at.empty()) return;
        bool horizontal = rule.kind == audit::Kind::Horizontal;
        bool& flag = horizontal ? errh_ : rule.kind == audit::Kind::Vertical ? errz_ : errr_;
        if (!flag) {
            line("审核未通过！");
            line(" ");
            line(horizontal ? "横向条件审核未通过记录如下：" : "纵向条件审核未通过记录如下：");
            flag = true;
        }
        for (long ll : at) {
            if (horizontal)
                line("  第" + std::to_string(ll) + "行不满足如下条件:");
            else
                line("  第" + std::to_string(ll) + "栏：" + std::string(col_name[ll - 1]) +
                     " 不满足如下条件:");
            line("    " + pmt);
        }
    }

  private:
    static constexpr std::array<std::string_view, 9> col_name{
        "项目名称", "编号", "合计", "独立科研机构", "大专院校", "企业", "其中：科研机构转制型企业",
        "医疗机构", "其他"};

    void line(const std::string& text) {
        if (ok_) ok_ = out_.write_line(text).ok();
    }

    rt::sys::TextWriter& out_;
    bool ok_ = true;
    bool errh_ = false, errz_ = false, errr_ = false;
};

}  // namespace

void w_tjbb::audit_report() {
    auto& app = session().app<vemo9::Application>();
    dw_1.accept_text();
    rt::ui::PointerGuard hourglass(session(), rt::ui::Pointer::HourGlass);
    const std::string cannot_write = "不能写入审核结果文件tjbbshjg.txt!";

    rt::sys::TextWriter file;
    if (!file.open(app.dirs.resolve(app.gs_apppath + "tjbbshjg.txt")).ok()) {
        session().message_box("错误", cannot_write);
        return;
    }
    GridValues grid(dw_1);
    AuditReport report(file);
    rt::db::Cursor shtjb = app.sqlca.declare(
        "SELECT shbmc, tj, pmt, lb FROM shdmb WHERE shbmc = ?1 ORDER BY lb COLLATE GBK, tj "
        "COLLATE GBK",
        {rt::Value("vemo_report")});
    int rc = shtjb.open();
    std::vector<rt::Value> row;
    while (rc == 0 && (rc = shtjb.fetch(row)) == 0) {
        audit::Rule rule = audit::parse(row[3].is_null() ? "" : row[3].text(), row[1].text());
        report.write(rule, audit::failures(rule, grid), row[2].is_null() ? "" : row[2].text());
    }
    std::string db_error = app.sqlca.sqlerrtext();
    shtjb.close();
    bool closed = file.close().ok();
    if (rc == -1) {
        session().message_box("错误", "审核条件读取失败!\n" + db_error);
        return;
    }
    if (!report.write_ok() || !closed) {
        session().message_box("错误", cannot_write);
        return;
    }
    if (report.failed()) {
        session().open("w_show_shjg");
        return;
    }
    cb_save.enabled(true);
    cb_sh.enabled(false);
    session().message_box("", "审核通过! 符合全国科技成果年度统计要求。");
}

}  // namespace vemo9_vuzo
