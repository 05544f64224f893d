// Whether new machines re-decode their cached instructions before use.
#include "core/decode_cache.h"

#include <cstdlib>
#include <cstring>

bool decodeCheckByDefault() {
#ifdef D328_DECODE_CHECK
  static const bool on = true;
#else
  static const bool on = [] {
    const char* v = std::getenv("D328_DECODE_CHECK");
    return v && std::strcmp(v, "1") == 0;
  }();
#endif
  return on;
}
