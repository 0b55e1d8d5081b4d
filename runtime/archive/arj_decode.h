#pragma once
// Decompression of ARJ member data: methods 1 to 3 (a sliding window of 26,624 bytes with
// matches coded by static Huffman tables sent per block) and method 4 (the same window with
// lengths and distances in a simple variable-width code). Used by the ARJ reader.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace rt::archive::detail {

// Fills `buffer` with up to `size` compressed bytes; 0 at the end of the member's data.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// Decodes `original` bytes of `method` (1 to 4), passing them to `sink` piece by piece. Throws
// CorruptData when the data does not decode.
void arj_decode(int method, const ByteSource& source, std::uint64_t original,
                const std::function<void(std::string_view)>& sink);

}  // namespace rt::archive::detail
