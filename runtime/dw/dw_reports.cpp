// Nested reports: each row's children, read after the parent's retrieve and kept with the row.
#include <utility>

#include "runtime/base/strings.h"
#include "runtime/dw/datawindow.h"

namespace rt::dw {

// One child per report object of the definition, in object order; null until read or asked for.
struct RowReports {
    // Slot k belongs to the k-th index that report_objects() gives for the parent's definition. A
    // child that cannot be made still takes its slot as null, or the later ones would shift.
    std::vector<std::unique_ptr<DataWindow>> children;
};

namespace {

// Gives positions in d.objects, not the objects themselves. With objects text, report, column,
// report the result is {1, 3}, so slot 1 of a row's children stands for object 3.
std::vector<int> report_objects(const Definition& d) {
    std::vector<int> out;
    for (std::size_t i = 0; i < d.objects.size(); ++i)
        if (d.objects[i].kind == LayoutObject::Kind::Report) out.push_back(static_cast<int>(i));
    return out;
}

// The child object of a report, empty; nullptr when the object does not exist.
std::unique_ptr<DataWindow> empty_child(const LayoutObject& o, const Reporter& reporter) {
    auto child = std::make_unique<DataWindow>();
    try {
        child->set_data_object(o.report);
    } catch (const ScriptError&) {
        return nullptr;
    }
    // Loading may also end without a throw and still leave no object; both cases reach the callers
    // as null.
    if (!child->has_object()) return nullptr;
    child->reporter = reporter;
    return child;
}

}  // namespace

// Runs at the end of retrieve_with(), which has checked def_ and trans_; both are dereferenced
// here untested. Rows in the filter buffer get children too, rows in the deleted buffer do not.
void DataWindow::retrieve_reports() {
    std::vector<int> reports = report_objects(*def_);
    if (reports.empty()) return;
    for (Buffer b : {Buffer::Primary, Buffer::Filter})
        for (Row& row : rows(b)) {
            // A fresh holder per row replaces the old one only once it is complete.
            auto held = std::make_shared<RowReports>();
            for (int index : reports) {
                const LayoutObject& o = def_->objects[static_cast<std::size_t>(index)];
                auto child = empty_child(o, reporter);
                if (child) {
                    child->set_trans_object(*trans_);
                    std::vector<Arg> args;
                    // Arguments go by position: the n-th column named in report_arguments supplies
                    // the child's n-th argument, read from this parent row in the column's own
                    // type.
                    for (const std::string& a : o.report_arguments) {
                        int c = def_->column_index(a);
                        args.emplace_back(row.get(static_cast<std::size_t>(c),
                                                  def_->columns[static_cast<std::size_t>(c)].type));
                    }
                    child->retrieve_with(std::move(args));
                }
                held->children.push_back(std::move(child));
            }
            row.reports = std::move(held);
        }
}

const DataWindow* DataWindow::report_child(long row, std::string_view report) const {
    if (!def_) return nullptr;
    const Row* r = row_at(Buffer::Primary, row);
    if (!r) return nullptr;
    std::vector<int> reports = report_objects(*def_);
    for (std::size_t k = 0; k < reports.size(); ++k) {
        const LayoutObject& o = def_->objects[static_cast<std::size_t>(reports[k])];
        // Either the object's name or the name of its report matches, ignoring case; the first
        // match in object order wins.
        if (lower(o.name) != lower(report) && lower(o.report) != lower(report)) continue;
        if (!r->reports) {
            r->reports = std::make_shared<RowReports>();
            // The first request for a row without children fills the slots of all its reports, not
            // just the one asked for, so a later call for another report finds its slot in place.
            r->reports->children.resize(reports.size());
            for (std::size_t j = 0; j < reports.size(); ++j)
                r->reports->children[j] =
                    empty_child(def_->objects[static_cast<std::size_t>(reports[j])], reporter);
        }
        return k < r->reports->children.size() ? r->reports->children[k].get() : nullptr;
    }
    return nullptr;
}

DataWindow* DataWindow::report_child(long row, std::string_view report) {
    changing();  // the child may be written through the pointer
    // as_const selects the const overload; without it this method would call itself without end.
    return const_cast<DataWindow*>(std::as_const(*this).report_child(row, report));
}

}  // namespace rt::dw
