#pragma once
// Key codes as ReadKeyCode gives them: an ordinary key is its character, an extended key
// its scan code + 128 (only LastKeyExtended tells the two apart).

#include <cstdint>

inline constexpr uint8_t kKeyCtrlBreak = 3;
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeyF1 = 187;  // F1 .. F10 are 187 .. 196
inline constexpr uint8_t kKeyF10 = 196;
inline constexpr uint8_t kKeyHome = 199;
inline constexpr uint8_t kKeyUp = 200;
inline constexpr uint8_t kKeyPgUp = 201;
inline constexpr uint8_t kKeyLeft = 203;
inline constexpr uint8_t kKeyRight = 205;
inline constexpr uint8_t kKeyEnd = 207;
inline constexpr uint8_t kKeyDown = 208;
inline constexpr uint8_t kKeyPgDn = 209;
inline constexpr uint8_t kKeyIns = 210;
inline constexpr uint8_t kKeyDel = 211;
inline constexpr uint8_t kKeyAltQ = 144;

inline constexpr uint8_t FunctionKey(int number) { return static_cast<uint8_t>(kKeyF1 + number - 1); }
