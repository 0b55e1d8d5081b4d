#pragma once
// Replacing a file with new contents all at once: the bytes go to a temporary file in the
// target's folder, which is flushed to disk and then renamed over the target. A failure leaves
// the target as it was and removes the temporary file.
//
// This stands in for the runtime's shared atomic file write (rt::sys) until that is available;
// it is then to forward to it.
#include <filesystem>
#include <string_view>

namespace rt::dw::exchange {

// Throws ExchangeError (no file or line in it) with the system's reason.
void write_atomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace rt::dw::exchange
