/*
 * Turns a DataWindow's print settings into the ordered list of sheets to print. The output file is
 * checked first, so a refused name costs no layout; then the report is laid out, its pages
 * selected, and the selection expanded into copies.
 */
#include "runtime/print/job.h"

#include "runtime/print/layout.h"
#include "runtime/print/print_error.h"
#include "runtime/print/selection.h"
#include "runtime/sys/paths.h"

namespace rt::print {

Job make_job(const dw::DataWindow& dw) {
    const dw::PrintSettings& ps = dw.definition().print;
    Job job;
    job.printer = ps.printer;
    if (!ps.filename.empty()) {
        job.file = std::filesystem::path(sys::native_separators(ps.filename));
        if (!job.file.is_absolute())
            throw PrintError("打印文件名“" + ps.filename + "”不是完整的路径");
        // A null pointer means there is no list to check against.
        if (const sys::ProtectedFiles* guarded = dw::protected_output_files()) {
            auto status = guarded->check(job.file);
            if (!status.ok()) throw PrintError(status.message);
        }
    }
    Document doc = lay_out(dw);
    job.name = doc.name;
    auto pages =
        select_pages(static_cast<long>(doc.pages.size()), ps.page_range, ps.page_range_include);
    if (pages.empty())
        throw PrintError("页范围“" + ps.page_range + "”内没有可打印的页（共 " +
                         std::to_string(doc.pages.size()) + " 页）");
    // Each page is held once, and its copies share it through the pointer.
    std::vector<std::shared_ptr<const Page>> shared;
    shared.reserve(doc.pages.size());
    for (Page& p : doc.pages)
        shared.push_back(std::make_shared<const Page>(std::move(p)));
    // Page numbers count from 1, so page 3 is shared[2].
    for (long p : sheet_order(pages, ps.copies, ps.collate))
        job.sheets.push_back({doc.paper, shared[static_cast<std::size_t>(p - 1)]});
    return job;
}

}  // namespace rt::print
