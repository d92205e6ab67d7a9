#pragma once
// Key codes as ReadKeyCode gives them: an ordinary key is its character, an extended key
// its scan code + 128 (only LastKeyExtended tells the two apart).

#include <cstdint>

// F1 .. F10 (scan codes 59 .. 68): 187 .. 196.
inline constexpr uint8_t FunctionKey(int number) { return static_cast<uint8_t>(187 + number - 1); }

inline constexpr uint8_t kKeyCtrlBreak = 3;
inline constexpr uint8_t kKeyBackspace = 8;
inline constexpr uint8_t kKeyEnter = 13;
inline constexpr uint8_t kKeyEsc = 27;
inline constexpr uint8_t kKeySpace = ' ';
inline constexpr uint8_t kKeyPlus = '+';
inline constexpr uint8_t kKeyMinus = '-';
inline constexpr uint8_t kKeyF1 = FunctionKey(1);
inline constexpr uint8_t kKeyF2 = FunctionKey(2);
inline constexpr uint8_t kKeyF3 = FunctionKey(3);
inline constexpr uint8_t kKeyF4 = FunctionKey(4);
inline constexpr uint8_t kKeyF6 = FunctionKey(6);
inline constexpr uint8_t kKeyF7 = FunctionKey(7);
inline constexpr uint8_t kKeyF8 = FunctionKey(8);
inline constexpr uint8_t kKeyF9 = FunctionKey(9);
inline constexpr uint8_t kKeyF10 = FunctionKey(10);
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
// Alt+letter: the letter key's scan code + 128.
inline constexpr uint8_t kKeyAltQ = 144;
inline constexpr uint8_t kKeyAltR = 147;
inline constexpr uint8_t kKeyAltT = 148;
inline constexpr uint8_t kKeyAltU = 150;
inline constexpr uint8_t kKeyAltI = 151;
inline constexpr uint8_t kKeyAltA = 158;
inline constexpr uint8_t kKeyAltD = 160;
inline constexpr uint8_t kKeyAltX = 173;
