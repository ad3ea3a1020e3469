#pragma once
// Windows virtual-key codes and scan codes for the keys Qt reports, and the character a
// key gives on the US keyboard layout (ToAscii). The hook procedures of the program
// reason in virtual keys; this is where Qt's key events are translated into them.
#include <QString>
#include <cstdint>

class QKeyEvent;

namespace qve {

// Virtual-key codes used by the program.
inline constexpr uint32_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                          VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14,
                          VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
                          VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                          VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D,
                          VK_DELETE = 0x2E, VK_LWIN = 0x5B, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60,
                          VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
                          VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_F10 = 0x79, VK_NUMLOCK = 0x90,
                          VK_SCROLL = 0x91, VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1,
                          VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4,
                          VK_RMENU = 0xA5, VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB,
                          VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
                          VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC,
                          VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2;

// A key event in Windows terms.
struct VirtualKey {
  uint32_t vk = 0;        // 0: the key has no virtual key here
  uint32_t scanCode = 0;  // PC set-1 scan code
  bool extended = false;  // one of the keys with the extended-key flag
};

// The virtual key of a Qt key event: from the key and the keypad flag, with the native
// key symbol where the window system gives one (left and right modifier keys, the
// extra key of 102-key boards); offscreen events are mapped from the key and its text.
// Shifted symbols map to the key that makes them on the US layout ("!" is the key 1).
VirtualKey VirtualKeyOf(const QKeyEvent& event);
// The same from a bare Qt key (and the keypad flag), for keys made by the program.
uint32_t VirtualKeyOfQtKey(int qtKey, bool keypad);
// The Qt key of a virtual key, for synthetic key events.
int QtKeyOfVirtualKey(uint32_t vk);
// The scan code of a virtual key (MapVirtualKey on the US layout); 0 when it has none.
uint32_t ScanCodeOf(uint32_t vk);
// True for the keys that carry the extended-key flag.
bool IsExtendedKey(uint32_t vk);
// Whether Caps Lock is on according to a key event from the keyboard, where the window
// system reports its lock state (X11 and Wayland); false when the event cannot tell.
bool CapsLockStateOf(const QKeyEvent& event, bool* on);

// ToAscii on the US layout: the character of the key under the given key state (256
// entries; bit 0x80 of VK_SHIFT and VK_CONTROL means held, bit 1 of VK_CAPITAL
// toggled). Writes the character code to *buffer and returns 1, or returns 0 when the
// key gives no character.
int ToAscii(uint32_t vk, uint32_t scanCode, const uint8_t* keyState, uint16_t* buffer, uint32_t flags);

}  // namespace qve
