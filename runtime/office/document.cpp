#include "runtime/office/document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "runtime/archive/zip_members.h"
#include "runtime/office/wordml.h"
#include "runtime/sys/atomic_file.h"
#include "runtime/sys/held_files.h"
#include "runtime/sys/paths.h"

namespace rt::office {

namespace fs = std::filesystem;
using archive::ZipMember;

namespace {

constexpr std::string_view document_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr std::string_view template_type =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
constexpr std::string_view part_type_prefix =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.";
// Parts besides the main part that carry text, by the end of their content type.
constexpr std::string_view text_part_types[] = {"header+xml", "footer+xml", "footnotes+xml",
                                                "endnotes+xml"};

// Keeps what the parts hold as they stand: the blanks of text, comments, instructions.
constexpr unsigned parse_options = pugi::parse_default | pugi::parse_ws_pcdata |
                                   pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string local_name(pugi::xml_node node) {
    std::string_view name = node.name();
    auto colon = name.find(':');
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 1));
}

// Macros come as a VBA project part (and its data part) with content types of their own.
bool is_macro_type(std::string_view type) {
    std::string t = lower(type);
    return t.find("macroenabled") != std::string::npos || t.find("vba") != std::string::npos;
}

bool is_macro_member(std::string_view name) {
    std::string n = lower(name);
    return n.find("vbaproject") != std::string::npos || n.find("vbadata") != std::string::npos;
}

struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
};

std::string serialized(pugi::xml_document& xml) {
    pugi::xml_node declaration = xml.first_child();
    if (declaration.type() == pugi::node_declaration && declaration.attribute("encoding"))
        declaration.attribute("encoding") = "UTF-8";
    StringWriter writer;
    xml.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(writer.out);
}

Outcome failed(Failure failure, std::string subject, std::string reason, std::string message) {
    return {failure, std::move(subject), std::move(reason), std::move(message)};
}

// Why `file` cannot be read as a file, or "" when it can.
std::string unreadable(const fs::path& file) {
    if (sys::is_held(file)) return "它是正在使用的数据库文件";
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    int err = fd < 0 ? errno : (::fstat(fd, &st) != 0 ? errno : 0);
    if (fd >= 0) ::close(fd);
    if (err == 0 && !S_ISREG(st.st_mode)) err = EISDIR;
    return err == 0 ? "" : sys::describe_os_error(err);
}

struct TextPart {
    std::size_t member;
    std::unique_ptr<pugi::xml_document> xml;
    detail::Names w;
};

// Thrown inside opening: why the file is not a document.
struct NotADocument {
    std::string why;
};

}  // namespace

struct Document::State {
    Outcome opened;
    std::string name;  // the file's name, for messages
    std::vector<ZipMember> members;
    std::size_t types_member = 0;
    pugi::xml_document types;
    bool types_changed = false;   // a template's main part declared as a document's
    std::vector<TextPart> parts;  // the main part first

    std::size_t member_named(std::string_view part_name) const {
        if (part_name.starts_with('/')) part_name.remove_prefix(1);
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (sys::iequals(members[i].name, part_name)) return i;
        }
        return members.size();
    }

    void open(const fs::path& file);
    void add_part(std::size_t member, bool main);
    std::pair<const TextPart*, pugi::xml_node> find(std::string_view bookmark) const;
};

void Document::State::open(const fs::path& file) {
    name = file.filename().string();
    if (std::string why = unreadable(file); !why.empty()) {
        opened = failed(Failure::template_missing, name, why, "找不到Word模板文件：" + name);
        return;
    }
    try {
        archive::ZipMembers zip = archive::read_zip_members(file);
        if (!zip.ok()) throw NotADocument{zip.error};
        members = std::move(zip.members);
        for (const auto& m : members) {
            if (is_macro_member(m.name)) throw NotADocument{"含有宏：" + m.name};
        }
        types_member = member_named("[Content_Types].xml");
        if (types_member == members.size()) throw NotADocument{"没有[Content_Types].xml"};
        if (!types.load_buffer(members[types_member].bytes.data(),
                               members[types_member].bytes.size(), parse_options))
            throw NotADocument{"[Content_Types].xml不是XML"};
        if (local_name(types.document_element()) != "Types")
            throw NotADocument{"[Content_Types].xml不是内容类型表"};
        std::vector<pugi::xml_node> mains;
        std::vector<std::size_t> texts;
        for (pugi::xml_node entry : types.document_element().children()) {
            std::string type = lower(entry.attribute("ContentType").value());
            if (is_macro_type(type)) throw NotADocument{"含有宏：" + type};
            if (local_name(entry) != "Override") continue;
            if (type == document_type || type == template_type) mains.push_back(entry);
            for (std::string_view text_type : text_part_types) {
                if (type.starts_with(part_type_prefix) && type.ends_with(text_type))
                    texts.push_back(member_named(entry.attribute("PartName").value()));
            }
        }
        if (mains.size() != 1) throw NotADocument{"没有唯一的文档主部件"};
        std::size_t main = member_named(mains[0].attribute("PartName").value());
        if (main == members.size()) throw NotADocument{"缺少文档主部件"};
        if (lower(mains[0].attribute("ContentType").value()) == template_type) {
            mains[0].attribute("ContentType") = std::string(document_type).c_str();
            types_changed = true;
        }
        add_part(main, true);
        std::set<std::size_t> added{main};
        for (std::size_t member : texts) {
            if (member < members.size() && added.insert(member).second) add_part(member, false);
        }
    } catch (const NotADocument& e) {
        opened =
            failed(Failure::not_a_document, name, e.why, "Word模板文件" + name + "不是Word文档");
        members.clear();
        parts.clear();
    }
}

void Document::State::add_part(std::size_t member, bool main) {
    auto xml = std::make_unique<pugi::xml_document>();
    const std::string& bytes = members[member].bytes;
    if (!xml->load_buffer(bytes.data(), bytes.size(), parse_options))
        throw NotADocument{members[member].name + "不是XML"};
    auto w = detail::Names::of(xml->document_element());
    if (!w || (main && !w->is(xml->document_element(), "document")))
        throw NotADocument{members[member].name + "不是WordprocessingML"};
    parts.push_back({member, std::move(xml), *w});
}

// The bookmark's start, by its exact name or else, as Word finds bookmarks, without regard to
// the case of ASCII letters.
std::pair<const TextPart*, pugi::xml_node> Document::State::find(std::string_view bookmark) const {
    std::pair<const TextPart*, pugi::xml_node> other_case{nullptr, {}};
    for (const TextPart& part : parts) {
        std::string name_attribute = part.w("name");
        pugi::xml_node root = part.xml->document_element();
        for (pugi::xml_node n = root; n; n = detail::next_in_order(n, root)) {
            if (!part.w.is(n, "bookmarkStart")) continue;
            std::string_view name = n.attribute(name_attribute.c_str()).value();
            if (name == bookmark) return {&part, n};
            if (!other_case.first && sys::iequals(name, bookmark)) other_case = {&part, n};
        }
    }
    return other_case;
}

Document::Document(const fs::path& file) : state_(std::make_unique<State>()) {
    state_->open(file);
}

Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

const Outcome& Document::opened() const {
    static const Outcome moved_from = failed(Failure::not_a_document, "", "", "");
    return state_ ? state_->opened : moved_from;
}

std::vector<std::string> Document::bookmarks() const {
    std::vector<std::string> out;
    if (!state_ || !state_->opened.ok()) return out;
    std::set<std::string> seen;
    for (const TextPart& part : state_->parts) {
        std::string name_attribute = part.w("name");
        pugi::xml_node root = part.xml->document_element();
        for (pugi::xml_node n = root; n; n = detail::next_in_order(n, root)) {
            if (!part.w.is(n, "bookmarkStart")) continue;
            std::string name = n.attribute(name_attribute.c_str()).value();
            if (seen.insert(name).second) out.push_back(name);
        }
    }
    return out;
}

bool Document::has_bookmark(std::string_view name) const {
    return state_ && state_->opened.ok() && state_->find(name).first != nullptr;
}

int Document::capacity(std::string_view prefix) const {
    int n = 0;
    while (has_bookmark(std::string(prefix) + std::to_string(n + 1)))
        ++n;
    return n;
}

Outcome Document::write(std::string_view name, std::string_view text) {
    if (!state_ || !state_->opened.ok()) return opened();
    auto [part, start] = state_->find(name);
    if (!part) {
        return failed(Failure::bookmark_missing, std::string(name), "",
                      "Word模板文件" + state_->name + "中没有书签：" + std::string(name));
    }
    detail::write_at_bookmark(start, part->w, text);
    return {};
}

Outcome Document::save_as(const fs::path& target,
                          const sys::ProtectedFiles* protected_files) const {
    if (!state_ || !state_->opened.ok()) return opened();
    std::string name = target.filename().string();
    auto refused = [&](std::string reason) {
        std::string message = "不能写入Word文档" + name + "：" + reason;
        return failed(Failure::save_failed, name, std::move(reason), std::move(message));
    };
    if (protected_files) {
        if (sys::Status status = protected_files->check(target); !status.ok())
            return refused(status.message);
    }
    std::vector<ZipMember> members = state_->members;
    for (const TextPart& part : state_->parts)
        members[part.member].bytes = serialized(*part.xml);
    if (state_->types_changed) members[state_->types_member].bytes = serialized(state_->types);
    if (std::string error = archive::write_zip_members(target, members); !error.empty())
        return refused(error);
    return {};
}

}  // namespace rt::office
