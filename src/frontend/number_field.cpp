// The number dialog's field read as an unsigned number.
#include "frontend/front_end.h"

#include <cerrno>
#include <cstdlib>

unsigned readUnsigned(const char* field) {
  if (!field) return 0;
  while (*field == ' ' || *field == '\t') ++field;
  if (*field < '0' || *field > '9') return 0;
  errno = 0;
  unsigned long v = std::strtoul(field, nullptr, 10);
  if (errno == ERANGE || v > 0xFFFFFFFFul) return 0;  // out of range reads as unreadable
  return unsigned(v);
}
