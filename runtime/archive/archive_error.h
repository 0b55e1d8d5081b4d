#pragma once
// The failure of an archive operation inside the archive layer, carrying the text the caller
// shows. The public calls catch it and return the text; it never leaves the layer.
#include <stdexcept>

namespace rt::archive::detail {

class ArchiveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Compressed data that does not decode (a bad table, a distance out of the window, reading past
// the data). The reader that meets it reports the archive as damaged.
class CorruptData : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt::archive::detail
