/*
 * Sends a print job either to a PDF built in a memory buffer or to a printer, both through the
 * same loop over the sheets. Each route chooses and sets up its device, gives it the first sheet's
 * layout and passes on the scale from points to device units. Failures come back as a Status with
 * a text for the user.
 */
#include "qt/print/print_device.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "qt/print/page_painter.h"
#include "runtime/sys/atomic_file.h"

namespace qtfront::print {
namespace {

using rt::sys::Fault;
using rt::sys::Status;

// The size is given upright and the orientation turns it, so a landscape sheet must not have its
// width and height swapped beforehand. With no margins, the origin is the corner of the paper.
QPageLayout layout_of(const rt::print::Paper& paper) {
    QPageSize size(QSizeF(paper.upright.width, paper.upright.height), QPageSize::Point,
                   QString::fromStdString(paper.name), QPageSize::FuzzyMatch);
    return QPageLayout(size, paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Paints every sheet on a device that has been given the first sheet's layout.
bool paint_sheets(QPagedPaintDevice& device, const rt::print::Job& job, double scale,
                  Pictures& pictures) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (std::size_t i = 0; i < job.sheets.size(); ++i) {
        const rt::print::Sheet& sheet = job.sheets[i];
        if (i > 0) {
            // The layout has to be set before newPage(), as it applies to the page started next.
            // The first page starts with the painter, which is why the caller sets that one.
            device.setPageLayout(layout_of(sheet.paper));
            if (!device.newPage()) return false;
        }
        paint_page(painter, *sheet.page, scale, pictures);
    }
    return painter.end();
}

Status to_file(const rt::print::Job& job, Pictures& pictures) {
    const std::string target = job.file.string();
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    {
        // The writer's scope ends before the buffer is read, so the bytes written below are those
        // of a finished document.
        QPdfWriter pdf(&bytes);
        pdf.setTitle(QString::fromStdString(job.name));
        pdf.setCreator(QStringLiteral("vemo9"));
        pdf.setPageLayout(layout_of(job.sheets.front().paper));
        if (!paint_sheets(pdf, job, pdf.resolution() / 72.0, pictures))
            return Status::failure(Fault::io, "无法生成文件“" + target + "”");
    }
    try {
        rt::sys::write_file_atomically(
            job.file, std::string_view(bytes.data().constData(),
                                       static_cast<std::size_t>(bytes.data().size())));
    } catch (const rt::sys::AtomicWriteError& e) {
        return Status::failure(Fault::io, e.what());
    }
    return Status::success();
}

Status to_printer(const rt::print::Job& job, Pictures& pictures) {
    QPrinterInfo info;
    if (!job.printer.empty()) info = QPrinterInfo::printerInfo(QString::fromStdString(job.printer));
    // An unknown printer name gives a null info just as an empty one does, so both end at the
    // default printer.
    if (info.isNull()) info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return Status::failure(Fault::not_found, "没有可用的打印机");
    const std::string name = info.printerName().toStdString();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(job.name));
    // Puts the origin at the paper's corner instead of that of the printable area, as page
    // positions count from the paper.
    printer.setFullPage(true);
    printer.setCopyCount(1);  // copies are sheets of the job already
    printer.setPageLayout(layout_of(job.sheets.front().paper));
    // The painter can finish without complaint while the printer has failed, so its state is asked
    // as well.
    if (!paint_sheets(printer, job, printer.resolution() / 72.0, pictures) ||
        printer.printerState() == QPrinter::Error)
        return Status::failure(Fault::io, "打印机“" + name + "”无法打印");
    return Status::success();
}

}  // namespace

std::optional<PrinterChoice> choose_printer(QWidget* parent, const std::string& current) {
    QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(current));
    if (info.isNull()) info = QPrinterInfo::defaultPrinter();
    QPrinter printer(info);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印设置"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The path is made absolute so that a later change of the working directory does not move the
    // file.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrinterChoice{{}, std::filesystem::absolute(printer.outputFileName().toStdString())};
    return PrinterChoice{printer.printerName().toStdString(), {}};
}

std::string default_printer() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

Status print_job(const rt::print::Job& job, Pictures& pictures) {
    // Both routes take the layout of the first sheet, so an empty job must stop here.
    if (job.sheets.empty()) return Status::failure(Fault::refused, "没有可打印的页");
    return job.file.empty() ? to_printer(job, pictures) : to_file(job, pictures);
}

}  // namespace qtfront::print
