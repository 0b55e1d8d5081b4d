#include "runtime/archive/thread_locale.h"

namespace rt::archive::detail {

ThreadLocale::ThreadLocale(const char* name) {
    own_ = ::newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (own_ == static_cast<locale_t>(0))
        own_ = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    previous_ = ::uselocale(own_);
}

ThreadLocale::~ThreadLocale() {
    ::uselocale(previous_);
    if (own_ != static_cast<locale_t>(0)) ::freelocale(own_);
}

}  // namespace rt::archive::detail
