// Reading the number dialog's field: no locale, no sign, no wrap-around.
#include <cstdint>

#include "frontend/front_end.h"

unsigned readNumberField(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == text.size() || text[i] < '0' || text[i] > '9') return 0;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = 10 * value + static_cast<uint64_t>(text[i] - '0');
    if (value > 0xFFFFFFFFu) return 0;  // out of range reads as unreadable
  }
  return static_cast<unsigned>(value);
}
