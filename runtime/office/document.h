#pragma once
// A WordprocessingML document (.docx) filled at its bookmarks, in the place of Word automation:
// a session opens a template or document file, writes texts at named bookmarks and saves the
// result as a document under another name. Nothing in a file is ever executed: a package with
// macros is refused as not a document, and the XML is read without DTDs or external entities.
//
// Messages for the user are Chinese and name the file or bookmark concerned:
//   template missing or unreadable  "找不到Word模板文件：letter.docx"
//   not a document (or macros)      "Word模板文件letter.docx不是Word文档"
//   bookmark missing                "Word模板文件letter.docx中没有书签：addressee"
//   save failed                     "不能写入Word文档letter1.docx：" and the reason
// Files are named by their file name alone (the folder is the application's).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt::sys {
class ProtectedFiles;
}

namespace rt::office {

enum class Failure {
    none,
    template_missing,  // the file does not exist or cannot be read
    not_a_document,    // not a zip, no WordprocessingML main part, or macros
    bookmark_missing,  // subject: the bookmark's name
    save_failed,       // subject: the target's file name; reason: why
};

struct Outcome {
    Failure failure = Failure::none;
    std::string subject;  // the file or bookmark concerned
    std::string reason;   // why: the system's or the archive layer's words (for save_failed
                          // part of the message; for the other failures a detail for logs)
    std::string message;  // the whole text for the user, as listed above; empty on success
    bool ok() const { return failure == Failure::none; }
};

// One open document. Everything it holds is released when it is destroyed, on any path.
class Document {
  public:
    // Opens `file`: a zip whose [Content_Types].xml declares the main part of a document or
    // template, without a vbaProject part or a macro-enabled content type. The parts that carry
    // text (the main part, headers, footers, footnotes, endnotes) are parsed. opened() says
    // whether it worked; on failure every later call fails with the same outcome.
    explicit Document(const std::filesystem::path& file);
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Outcome& opened() const;

    // The bookmarks' names in document order (Word's hidden "_GoBack" and the like included).
    std::vector<std::string> bookmarks() const;
    bool has_bookmark(std::string_view name) const;
    // For a numbered family of bookmarks "<prefix>1", "<prefix>2", ...: the largest n such that
    // "<prefix>1" to "<prefix>n" all exist (0 when "<prefix>1" does not).
    int capacity(std::string_view prefix) const;

    // Replaces the range of bookmark `name` (across runs or paragraphs, inside a table cell, or
    // collapsed) by one run holding `text`, formatted as the range's first run (for a collapsed
    // bookmark, as the run before it); the bookmark then encloses the new text. Characters that
    // XML 1.0 forbids are dropped; CR, LF and CRLF become line breaks, a tab a tab; every other
    // character, blanks at the ends and U+3000 included, is kept. Other bookmarks inside the
    // range are kept, empty, at the start of the new text. Names are matched exactly, else as
    // Word matches them, without regard to the case of ASCII letters. A missing bookmark
    // changes nothing and fails with bookmark_missing.
    Outcome write(std::string_view name, std::string_view text);

    // Saves the content as a document at `target` (a template's content type becomes a
    // document's), replacing an existing file whole; on failure nothing is left at the target
    // that was not there before. A target that `protected_files` covers is refused as
    // save_failed without writing.
    Outcome save_as(const std::filesystem::path& target,
                    const sys::ProtectedFiles* protected_files = nullptr) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rt::office
