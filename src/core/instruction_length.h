#pragma once
// Instruction length from the first byte's high tetrad: B1 = 4, 9, 10, 11, 13,
// 14 and 15 begin two-byte instructions (bit n of the mask is set for them).
inline bool isTwoByte(int B1) { return unsigned(B1) < 16 && ((0xEE10u >> B1) & 1) != 0; }
