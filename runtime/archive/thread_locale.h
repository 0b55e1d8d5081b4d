#pragma once
// Sets the calling thread's locale for the lifetime of the object and restores the one before.
// libarchive decides from the locale how it converts and flags member names; the archive layer
// pins it so that names come out the same whatever locale the program runs in.
#include <locale.h>

namespace rt::archive::detail {

class ThreadLocale {
  public:
    // Falls back to "C" when the named locale is not available.
    explicit ThreadLocale(const char* name);
    ~ThreadLocale();
    ThreadLocale(const ThreadLocale&) = delete;
    ThreadLocale& operator=(const ThreadLocale&) = delete;

  private:
    locale_t own_;
    locale_t previous_;
};

}  // namespace rt::archive::detail
