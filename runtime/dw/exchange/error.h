#pragma once
// A file of the exchange format or of a text save-as that cannot be read or written. what() is
// the whole message in Chinese, naming the file, the line and the column where they are known;
// the parts are kept for callers that place them themselves.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace rt::dw::exchange {

class ExchangeError : public std::runtime_error {
  public:
    struct Where {
        std::string file;         // file name as shown to the user; empty when none
        std::size_t line = 0;     // 1-based physical line of a file read, or data row written
        std::size_t column = 0;   // 1-based; 0 when the error is not about one column
        std::string column_name;  // empty when column is 0
    };

    // `where` names the place, `reason` says what is wrong ("文本长 12 字节，超过列宽 10 字节").
    ExchangeError(Where where, std::string reason);

    const Where& where() const { return where_; }
    const std::string& reason() const { return reason_; }

  private:
    Where where_;
    std::string reason_;
};

}  // namespace rt::dw::exchange
