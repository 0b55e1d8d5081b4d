#pragma once
// CRC-32 (polynomial 0xEDB88320, the check value of zip and ARJ members and ARJ headers).
#include <cstdint>
#include <string_view>

namespace rt::archive {

// Continues a CRC: crc32(crc32(0, a), b) == crc32(0, a + b).
std::uint32_t crc32(std::uint32_t crc, std::string_view bytes);

}  // namespace rt::archive
