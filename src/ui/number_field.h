#pragma once
// The number dialog's field as every shell reads it.

// An unsigned number after optional blanks; 0 when unreadable or out of range.
unsigned readUnsigned(const char* field);
