/*
 * Names the key codes that handlers compare with the key they receive; the type is that of
 * RouteKey's virtualKey, where 0 means that OnKeyDown is not called.
 */
#pragma once
// Windows virtual key codes, as the key-down handlers receive them.

#include <cstdint>

constexpr std::uint16_t VK_BACK = 8;
constexpr std::uint16_t VK_TAB = 9;
constexpr std::uint16_t VK_RETURN = 13;
constexpr std::uint16_t VK_SHIFT = 16;
constexpr std::uint16_t VK_CONTROL = 17;
// The Alt key.
constexpr std::uint16_t VK_MENU = 18;
constexpr std::uint16_t VK_ESCAPE = 27;
constexpr std::uint16_t VK_SPACE = 32;
// Page Up, with Page Down (VK_NEXT) after it.
constexpr std::uint16_t VK_PRIOR = 33;
constexpr std::uint16_t VK_NEXT = 34;
constexpr std::uint16_t VK_END = 35;
constexpr std::uint16_t VK_HOME = 36;
constexpr std::uint16_t VK_LEFT = 37;
constexpr std::uint16_t VK_UP = 38;
constexpr std::uint16_t VK_RIGHT = 39;
constexpr std::uint16_t VK_DOWN = 40;
constexpr std::uint16_t VK_INSERT = 45;
constexpr std::uint16_t VK_DELETE = 46;
// The keypad digits follow one another, so keypad 5 is 96 + 5 = 101, apart from the '5' of the
// main keys, 53.
constexpr std::uint16_t VK_NUMPAD0 = 96;
constexpr std::uint16_t VK_MULTIPLY = 106;
constexpr std::uint16_t VK_ADD = 107;
constexpr std::uint16_t VK_SUBTRACT = 109;
constexpr std::uint16_t VK_DECIMAL = 110;
constexpr std::uint16_t VK_DIVIDE = 111;
// Function keys are consecutive too: F10 is 112 + 9 = 121.
constexpr std::uint16_t VK_F1 = 112;
constexpr std::uint16_t VK_F10 = 121;
// Letters and digits are their upper-case ASCII codes ('A' 65, '0' 48).
