/*
 * Makes, checks and generates passwords with libsodium. Entries and stored values are trimmed
 * first; is_hash() then picks between an Argon2 check and a plain comparison. The functions that
 * need the library call init() before using it.
 */
#include "runtime/base/password.h"

#include <sodium.h>

#include <stdexcept>

#include "runtime/base/strings.h"

namespace rt::password {
namespace {

// hash() and needs_rehash() must share these limits: changing one marks existing hashes for
// renewal, while verify() still reads the limits from the stored string.
constexpr auto opslimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr auto memlimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void init() {
    // Runs once; sodium_init() returns 1 when already initialised, so only a negative result is a
    // failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("无法初始化 libsodium");
}

// A trimmed copy of a secret that is wiped when it goes.
class Trimmed {
  public:
    explicit Trimmed(std::string_view s) : text_(rt::trim(s)) {}
    ~Trimmed() { sodium_memzero(text_.data(), text_.size()); }
    Trimmed(const Trimmed&) = delete;
    Trimmed& operator=(const Trimmed&) = delete;
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace

std::string hash(std::string_view password) {
    init();
    Trimmed pw(password);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.text().data(), pw.text().size(), opslimit, memlimit) != 0)
        throw std::runtime_error("无法生成口令散列（内存不足）");
    return out;
}

bool is_hash(std::string_view stored) {
    std::size_t first = stored.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    stored.remove_prefix(first);
    return stored.starts_with("$argon2id$") || stored.starts_with("$argon2i$");
}

std::string generate(std::size_t length) {
    init();
    static constexpr char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string out;
    // The size less one leaves out the closing NUL: 56 characters, indexes 0 to 55, drawn without
    // modulo bias.
    for (std::size_t i = 0; i < length; ++i)
        out += alphabet[randombytes_uniform(sizeof alphabet - 1)];
    return out;
}

bool verify(std::string_view entry, const Value& stored, Legacy legacy) {
    if (stored.is_null()) return false;
    init();
    Trimmed pw(entry);
    Trimmed st(stored.type() == Type::Text ? stored.text() : stored.to_text());
    if (is_hash(st.text()))
        return crypto_pwhash_str_verify(st.text().c_str(), pw.text().data(), pw.text().size()) == 0;
    std::string_view plain = st.text();
    std::string untrimmed;
    // With exact, a stored "ab " keeps 3 bytes and cannot equal the trimmed entry "ab"; with
    // trimmed it does.
    if (legacy == Legacy::exact) {
        untrimmed = stored.type() == Type::Text ? stored.text() : stored.to_text();
        plain = untrimmed;
    }
    bool same = pw.text().size() == plain.size() &&
                sodium_memcmp(pw.text().data(), plain.data(), plain.size()) == 0;
    // plain may view this buffer, so the wipe has to follow the comparison.
    sodium_memzero(untrimmed.data(), untrimmed.size());
    return same;
}

bool needs_rehash(const Value& stored) {
    if (stored.is_null()) return false;
    init();
    Trimmed st(stored.type() == Type::Text ? stored.text() : stored.to_text());
    if (!is_hash(st.text())) return true;
    // A string libsodium cannot parse gives -1, which also counts as due.
    return crypto_pwhash_str_needs_rehash(st.text().c_str(), opslimit, memlimit) != 0;
}

}  // namespace rt::password
