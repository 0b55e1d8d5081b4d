#pragma once
// GBK text files read and written line by line. Lines are read up to LF, with a CR before the
// LF taken as part of the line end (CRLF or LF files); a CR elsewhere is text. A last line
// without a line end counts; a file that ends with a line end has no empty line after it.
// Lines are written with CRLF.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sys/status.h"

namespace rt::sys {

namespace fs = std::filesystem;

// One line of raw bytes and the line end that followed it ("\r\n", "\n" or "" at the end).
struct RawLine {
    std::string_view text;
    std::string_view end;
};
std::vector<RawLine> split_lines(std::string_view bytes);

// The message of a line that is not GBK: "文件“/a/b.txt”第 3 行：GBK 编码错误：...".
std::string malformed_line_message(const fs::path& file, std::size_t line,
                                   const std::string& reason);

struct TextLines {
    std::vector<std::string> lines;  // UTF-8, without line ends
    Status status;                   // not_found, io, or malformed naming the line; lines empty
};
TextLines read_text_lines(const fs::path& file);

// Writes a text file one line per call: the file is created or emptied by open() and stays
// locked against other writers of this kind until close() (readers may read it meanwhile).
// The destructor closes a file left open; close() reports what the destructor cannot.
class TextWriter {
  public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Fault::io when the file cannot be created or is being written by another writer;
    // Fault::refused for a file the database engine holds (held_files.h).
    Status open(const fs::path& file);
    bool is_open() const { return fd_ >= 0; }

    // The text in GBK followed by CRLF. Text with no GBK form is refused (Fault::refused) and
    // nothing of it is written; a failed write is Fault::io. Text is written as it is: a CR
    // or LF inside it stays.
    Status write_line(std::string_view utf8);

    Status close();

  private:
    int fd_ = -1;
    fs::path file_;
};

}  // namespace rt::sys
