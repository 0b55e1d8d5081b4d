#pragma once
// Stored passwords. A password is stored as a salted one-way hash made by libsodium
// (crypto_pwhash_str, Argon2id with libsodium's interactive limits); the stored string names its
// algorithm, limits and salt, so it verifies on its own ("$argon2id$v=19$m=65536,t=2,p=1$...").
//
// The one trimming rule of the system: a password is taken without the blanks (0x20) at both of
// its ends, as rt::trim removes them, before it is hashed or compared; tabs and other white
// space count.
//
// A stored value that is not a hash string (it does not start with "$argon2id$" or
// "$argon2i$") is a legacy plain value from an older database: it matches an entry equal to it,
// letter case counting, either as stored or after trimming it too (the caller says which), and
// should become a hash at its next change (needs_rehash). A null stored value matches nothing.
//
// Nothing here logs, prints or keeps a password.
#include <string>
#include <string_view>

#include "runtime/base/value.h"

namespace rt::password {

// A new hash of the trimmed password, with a fresh random salt: two hashes of one password
// differ. Throws std::runtime_error when the hash cannot be made (out of memory).
std::string hash(std::string_view password);

// A new random password of `length` letters and digits (no look-alikes such as 0/O, 1/l), for
// a first password that is shown once.
std::string generate(std::size_t length);

// Is the stored value a hash string (as opposed to a legacy plain value)?
bool is_hash(std::string_view stored);

// How a legacy plain value is compared with the trimmed entry: as stored, or trimmed as well.
enum class Legacy { exact, trimmed };

// Does the entry match the stored value? A text or other non-null value is compared as
// described above; null matches no entry.
bool verify(std::string_view entry, const Value& stored, Legacy legacy);

// Should the stored value be replaced by hash() at the caller's next chance: true for a legacy
// plain value and for a hash made with other limits; false for a current hash and for null.
bool needs_rehash(const Value& stored);

}  // namespace rt::password
