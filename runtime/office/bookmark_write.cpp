// The bookmark write: a bookmark's range, wherever its two ends lie, replaced by one run. The
// nodes wholly inside the range go; two paragraphs that the range joined become one (the first
// keeps its properties); table cells and rows inside the range are emptied, never removed, so
// the table keeps its shape. Other bookmarks' ends inside the range are kept, at the start of
// the new text, so that no bookmark loses one of its two ends. A start outside paragraphs (between
// them, or in a table's row) takes the text into the nearest paragraph of the range, or after it.
#include <vector>

#include "runtime/base/gbk.h"
#include "runtime/office/wordml.h"

namespace rt::office::detail {

namespace {

constexpr std::string_view wordml_namespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view strict_wordml_namespace =
    "http://purl.oclc.org/ooxml/wordprocessingml/main";

bool contains(pugi::xml_node outer, pugi::xml_node inner) {
    for (pugi::xml_node n = inner; n; n = n.parent()) {
        if (n == outer) return true;
    }
    return false;
}

// The node after `node` and all that it holds, below `root`.
pugi::xml_node next_after(pugi::xml_node node, pugi::xml_node root) {
    for (pugi::xml_node n = node; n && n != root; n = n.parent()) {
        if (n.next_sibling()) return n.next_sibling();
    }
    return {};
}

pugi::xml_node next_element(pugi::xml_node node) {
    pugi::xml_node n = node.next_sibling();
    while (n && n.type() != pugi::node_element)
        n = n.next_sibling();
    return n;
}

pugi::xml_node ancestor(pugi::xml_node node, const Names& w, std::string_view local) {
    for (pugi::xml_node n = node.parent(); n; n = n.parent()) {
        if (w.is(n, local)) return n;
    }
    return {};
}

// The properties of a container, which stay with it when its content goes.
bool is_properties(pugi::xml_node node, const Names& w) {
    for (auto local : {"pPr", "rPr", "tcPr", "trPr", "tblPr", "tblPrEx", "tblGrid", "sectPr"}) {
        if (w.is(node, local)) return true;
    }
    return false;
}

bool is_marker(pugi::xml_node node, const Names& w) {
    return w.is(node, "bookmarkStart") || w.is(node, "bookmarkEnd");
}

// The outermost nodes strictly between `start` and `end` (which follows it), without the
// properties of the containers that hold `end`.
std::vector<pugi::xml_node> nodes_between(pugi::xml_node start, pugi::xml_node end,
                                          const Names& w) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node cur = start;;) {
        pugi::xml_node next = cur.next_sibling();
        while (!next) {
            cur = cur.parent();
            if (!cur) return out;
            next = cur.next_sibling();
        }
        while (next != end && contains(next, end))
            next = next.first_child();
        if (next == end) return out;
        if (!is_properties(next, w)) out.push_back(next);
        cur = next;
    }
}

// The first node named `local` in or below `nodes`, in document order.
pugi::xml_node first_in(const std::vector<pugi::xml_node>& nodes, const Names& w,
                        std::string_view local) {
    for (pugi::xml_node top : nodes) {
        for (pugi::xml_node n = top; n; n = next_in_order(n, top)) {
            if (w.is(n, local)) return n;
        }
    }
    return {};
}

// The last run of the paragraph holding `node` before it.
pugi::xml_node run_before(pugi::xml_node node, const Names& w) {
    pugi::xml_node paragraph = ancestor(node, w, "p"), last;
    if (!paragraph) return {};
    for (pugi::xml_node n = paragraph.first_child(); n && n != node;) {
        if (w.is(n, "r")) {
            last = n;
            n = next_after(n, paragraph);
        } else {
            n = next_in_order(n, paragraph);
        }
    }
    return last;
}

// The run properties for new text: the range's first run's, else the run's before a collapsed
// bookmark, else those of the paragraph's mark (less its revision marks, which a run cannot
// carry).
pugi::xml_node text_properties(pugi::xml_node start, const std::vector<pugi::xml_node>& range,
                               const Names& w, pugi::xml_document& holder) {
    pugi::xml_node run = first_in(range, w, "r");
    if (!run) run = run_before(start, w);
    std::string rpr = w("rPr");
    if (run) {
        pugi::xml_node own = run.child(rpr.c_str());
        return own ? holder.append_copy(own) : own;
    }
    pugi::xml_node paragraph = ancestor(start, w, "p");
    pugi::xml_node mark = paragraph.child(w("pPr").c_str()).child(rpr.c_str());
    if (!mark) return {};
    pugi::xml_node copy = holder.append_copy(mark);
    for (auto local : {"ins", "del", "moveFrom", "moveTo"})
        copy.remove_child(w(local).c_str());
    return copy;
}

// The first paragraph after `node` that comes before `until` or holds it (null: anywhere).
pugi::xml_node paragraph_after(pugi::xml_node node, pugi::xml_node until, const Names& w) {
    pugi::xml_node root = node.root();
    for (pugi::xml_node n = next_after(node, root); n && n != until; n = next_in_order(n, root)) {
        if (w.is(n, "p")) return n;
    }
    return {};
}

void clear_cell(pugi::xml_node cell, const Names& w) {
    for (pugi::xml_node n = cell.first_child(); n;) {
        pugi::xml_node next = n.next_sibling();
        if (!w.is(n, "tcPr")) cell.remove_child(n);
        n = next;
    }
    cell.append_child(w("p").c_str());
}

// A cell holds at least one paragraph or table.
void keep_cell_valid(pugi::xml_node node, const Names& w) {
    pugi::xml_node cell = ancestor(node, w, "tc");
    if (!cell || cell.child(w("p").c_str()) || cell.child(w("tbl").c_str())) return;
    cell.append_child(w("p").c_str());
}

bool allowed_in_xml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
}

void fill_run(pugi::xml_node run, pugi::xml_node properties, std::string_view text,
              const Names& w) {
    if (properties) run.append_copy(properties);
    std::string segment;
    auto flush = [&] {
        if (segment.empty()) return;
        pugi::xml_node t = run.append_child(w("t").c_str());
        t.append_attribute("xml:space") = "preserve";
        t.text().set(segment.c_str());
        segment.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        gbk::Char ch = gbk::char_at(text, i);
        if (!ch.valid) {  // not UTF-8: dropped
            ++i;
            continue;
        }
        char32_t c = ch.code;
        std::size_t n = ch.utf8_size;
        if (c == '\t' || c == '\r' || c == '\n') {
            flush();
            run.append_child(w(c == '\t' ? "tab" : "br").c_str());
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++n;
        } else if (allowed_in_xml(c)) {
            segment.append(text.substr(i, n));
        }
        i += n;
    }
    flush();
}

}  // namespace

std::optional<Names> Names::of(pugi::xml_node root) {
    for (pugi::xml_attribute a : root.attributes()) {
        std::string_view name = a.name(), value = a.value();
        if (value != wordml_namespace && value != strict_wordml_namespace) continue;
        if (name == "xmlns") return Names("");
        if (name.starts_with("xmlns:")) return Names(std::string(name.substr(6)) + ":");
    }
    return std::nullopt;
}

bool Names::is(pugi::xml_node node, std::string_view local) const {
    std::string_view name = node.name();
    return name.size() == prefix_.size() + local.size() && name.starts_with(prefix_) &&
           name.ends_with(local);
}

pugi::xml_node next_in_order(pugi::xml_node node, pugi::xml_node root) {
    if (node.first_child()) return node.first_child();
    return next_after(node, root);
}

void write_at_bookmark(pugi::xml_node start, const Names& w, std::string_view text) {
    std::string id_name = w("id");
    std::string id = start.attribute(id_name.c_str()).value();
    pugi::xml_node root = start.root(), end;
    for (pugi::xml_node n = next_after(start, root); n; n = next_in_order(n, root)) {
        if (w.is(n, "bookmarkEnd") && id == n.attribute(id_name.c_str()).value()) {
            end = n;
            break;
        }
    }
    std::vector<pugi::xml_node> range;
    if (end) range = nodes_between(start, end, w);

    pugi::xml_document holder;  // what the new text takes from nodes about to go
    pugi::xml_node properties = text_properties(start, range, w, holder);
    pugi::xml_node first_paragraph = first_in(range, w, "p");
    pugi::xml_node paragraph_properties;
    if (first_paragraph && first_paragraph.child(w("pPr").c_str()))
        paragraph_properties = holder.append_copy(first_paragraph.child(w("pPr").c_str()));

    // Other bookmarks' ends move out of the range to just after the start.
    std::vector<pugi::xml_node> kept{start};
    for (pugi::xml_node top : range) {
        for (pugi::xml_node n = top; n;) {
            pugi::xml_node next = is_marker(n, w) ? next_after(n, top) : next_in_order(n, top);
            if (is_marker(n, w)) kept.push_back(start.parent().insert_move_after(n, kept.back()));
            n = next;
        }
    }
    for (pugi::xml_node n : range) {
        if (is_marker(n, w)) continue;
        if (w.is(n, "tc")) {
            clear_cell(n, w);
        } else if (w.is(n, "tr")) {
            for (pugi::xml_node cell : n.children(w("tc").c_str()))
                clear_cell(cell, w);
        } else {
            n.parent().remove_child(n);
        }
    }
    keep_cell_valid(start, w);
    if (end) keep_cell_valid(end, w);

    pugi::xml_node first = ancestor(start, w, "p"), last = end ? ancestor(end, w, "p") : end;
    if (first && last && first != last && next_element(first) == last) {
        for (pugi::xml_node n = last.first_child(); n;) {
            pugi::xml_node next = n.next_sibling();
            if (!w.is(n, "pPr")) first.append_move(n);
            n = next;
        }
        last.parent().remove_child(last);
    }

    std::string r = w("r");
    pugi::xml_node run, container = kept.back().parent(), taken;
    // A start outside paragraphs moves into the range's first paragraph, or, where a table
    // holds it, into the next paragraph, the end following the new text.
    bool in_table = w.is(container, "tbl") || w.is(container, "tr");
    if (!first && end) taken = paragraph_after(kept.back(), end, w);
    if (!first && !taken && in_table) taken = paragraph_after(kept.back(), {}, w);
    if (first) {
        run = container.insert_child_after(r.c_str(), kept.back());
    } else if (taken) {
        pugi::xml_node at = taken.child(w("pPr").c_str());
        for (pugi::xml_node n : kept)
            at = at ? taken.insert_move_after(n, at) : taken.prepend_move(n);
        run = taken.insert_child_after(r.c_str(), at);
        if (end && !contains(taken, end)) taken.insert_move_after(end, run);
    } else {
        pugi::xml_node paragraph = container.insert_child_after(w("p").c_str(), kept.back());
        if (paragraph_properties) paragraph.append_copy(paragraph_properties);
        run = paragraph.append_child(r.c_str());
    }
    fill_run(run, properties, text, w);
    if (!end) {
        pugi::xml_node made = run.parent().insert_child_after(w("bookmarkEnd").c_str(), run);
        made.append_attribute(id_name.c_str()) = id.c_str();
    }
}

}  // namespace rt::office::detail
