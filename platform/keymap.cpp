#include "platform/keymap.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <cstring>

namespace qve {
namespace {

// The US layout: the character of each printable key without and with Shift.
struct LayoutKey {
  uint32_t vk;
  char plain;
  char shifted;
};
constexpr LayoutKey kUsSymbols[] = {
    {0x30, '0', ')'}, {0x31, '1', '!'}, {0x32, '2', '@'}, {0x33, '3', '#'}, {0x34, '4', '$'},
    {0x35, '5', '%'}, {0x36, '6', '^'}, {0x37, '7', '&'}, {0x38, '8', '*'}, {0x39, '9', '('},
    {VK_OEM_1, ';', ':'}, {VK_OEM_PLUS, '=', '+'}, {VK_OEM_COMMA, ',', '<'},
    {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
    {VK_OEM_3, '`', '~'}, {VK_OEM_4, '[', '{'}, {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'},
    {VK_OEM_7, '\'', '"'}, {VK_OEM_102, '\\', '|'}};

const LayoutKey* SymbolKey(uint32_t vk) {
  for (const auto& k : kUsSymbols) {
    if (k.vk == vk) return &k;
  }
  return nullptr;
}

// The key that types ch on the US layout, or 0.
uint32_t VirtualKeyOfChar(char16_t ch) {
  if (ch >= 'a' && ch <= 'z') return 'A' + (ch - 'a');
  if (ch >= 'A' && ch <= 'Z') return ch;
  if (ch == ' ') return VK_SPACE;
  for (const auto& k : kUsSymbols) {
    if (k.vk != VK_OEM_102 && (k.plain == ch || k.shifted == ch)) return k.vk;
  }
  return 0;
}

// Keys whose Qt code is the code of a character: the key making it on the US layout.
uint32_t VirtualKeyOfCharacterKey(int qtKey) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint32_t>(qtKey);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<uint32_t>(qtKey);
  if (qtKey > 0x20 && qtKey < 0x7F) return VirtualKeyOfChar(static_cast<char16_t>(qtKey));
  return 0;
}

struct KeyPair {
  int qt;
  uint32_t vk;
};
constexpr KeyPair kSpecialKeys[] = {
    {Qt::Key_Space, VK_SPACE},       {Qt::Key_Return, VK_RETURN},     {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Tab, VK_TAB},           {Qt::Key_Backtab, VK_TAB},       {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Escape, VK_ESCAPE},     {Qt::Key_Insert, VK_INSERT},     {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Home, VK_HOME},         {Qt::Key_End, VK_END},           {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},     {Qt::Key_Left, VK_LEFT},         {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},       {Qt::Key_Down, VK_DOWN},         {Qt::Key_Shift, VK_LSHIFT},
    {Qt::Key_Control, VK_LCONTROL},  {Qt::Key_Alt, VK_LMENU},         {Qt::Key_AltGr, VK_RMENU},
    {Qt::Key_Meta, VK_LWIN},         {Qt::Key_Super_L, VK_LWIN},      {Qt::Key_Menu, VK_APPS},
    {Qt::Key_CapsLock, VK_CAPITAL},  {Qt::Key_NumLock, VK_NUMLOCK},   {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Pause, VK_PAUSE},       {Qt::Key_Print, VK_SNAPSHOT},    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Super_R, 0x5C}};

uint32_t VirtualKeyOfKeypadKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VK_NUMPAD0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;
  }
}

// PC set-1 scan codes of the US layout.
constexpr char kTopRow[] = "QWERTYUIOP";    // 0x10..
constexpr char kHomeRow[] = "ASDFGHJKL";    // 0x1E..
constexpr char kBottomRow[] = "ZXCVBNM";    // 0x2C..

uint32_t LetterScanCode(uint32_t vk) {
  const char c = static_cast<char>(vk);
  if (const char* p = std::strchr(kTopRow, c)) return 0x10 + static_cast<uint32_t>(p - kTopRow);
  if (const char* p = std::strchr(kHomeRow, c)) return 0x1E + static_cast<uint32_t>(p - kHomeRow);
  if (const char* p = std::strchr(kBottomRow, c)) return 0x2C + static_cast<uint32_t>(p - kBottomRow);
  return 0;
}

struct ScanPair {
  uint32_t vk;
  uint32_t scan;
};
constexpr ScanPair kScanCodes[] = {
    {VK_ESCAPE, 0x01},  {VK_OEM_MINUS, 0x0C}, {VK_OEM_PLUS, 0x0D}, {VK_BACK, 0x0E},
    {VK_TAB, 0x0F},     {VK_OEM_4, 0x1A},     {VK_OEM_6, 0x1B},    {VK_RETURN, 0x1C},
    {VK_CONTROL, 0x1D}, {VK_LCONTROL, 0x1D},  {VK_RCONTROL, 0x1D}, {VK_OEM_1, 0x27},
    {VK_OEM_7, 0x28},   {VK_OEM_3, 0x29},     {VK_SHIFT, 0x2A},    {VK_LSHIFT, 0x2A},
    {VK_OEM_5, 0x2B},   {VK_OEM_COMMA, 0x33}, {VK_OEM_PERIOD, 0x34}, {VK_OEM_2, 0x35},
    {VK_DIVIDE, 0x35},  {VK_RSHIFT, 0x36},    {VK_MULTIPLY, 0x37}, {VK_MENU, 0x38},
    {VK_LMENU, 0x38},   {VK_RMENU, 0x38},     {VK_SPACE, 0x39},    {VK_CAPITAL, 0x3A},
    {VK_NUMLOCK, 0x45}, {VK_SCROLL, 0x46},    {VK_HOME, 0x47},     {VK_UP, 0x48},
    {VK_PRIOR, 0x49},   {VK_SUBTRACT, 0x4A},  {VK_LEFT, 0x4B},     {0x0C, 0x4C},
    {VK_RIGHT, 0x4D},   {VK_ADD, 0x4E},       {VK_END, 0x4F},      {VK_DOWN, 0x50},
    {VK_NEXT, 0x51},    {VK_INSERT, 0x52},    {VK_DELETE, 0x53},   {VK_DECIMAL, 0x53},
    {VK_OEM_102, 0x56}, {0x7A, 0x57},         {0x7B, 0x58},        {VK_LWIN, 0x5B},
    {0x5C, 0x5C},       {VK_APPS, 0x5D},      {VK_SNAPSHOT, 0x37}, {VK_PAUSE, 0x45}};

constexpr uint32_t kNumpadScanCodes[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};

// Native key symbols and key codes of the X11 and Wayland window systems.
constexpr quint32 kXkShiftR = 0xFFE2, kXkControlR = 0xFFE4, kXkAltR = 0xFFEA, kXkIsoLevel3Shift = 0xFE03;
constexpr quint32 kKeycode102nd = 94;  // evdev KEY_102ND + 8

bool NativeCodesAreXkb() {
  static const bool xkb = [] {
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
  }();
  return xkb;
}

}  // namespace

uint32_t VirtualKeyOfQtKey(int qtKey, bool keypad) {
  if (keypad) {
    if (const uint32_t vk = VirtualKeyOfKeypadKey(qtKey)) return vk;
  }
  if (const uint32_t vk = VirtualKeyOfCharacterKey(qtKey)) return vk;
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<uint32_t>(qtKey - Qt::Key_F1);
  for (const auto& k : kSpecialKeys) {
    if (k.qt == qtKey) return k.vk;
  }
  return 0;
}

VirtualKey VirtualKeyOf(const QKeyEvent& event) {
  const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
  VirtualKey key;
  if (NativeCodesAreXkb() && event.nativeScanCode() != 0) {
    const quint32 sym = event.nativeVirtualKey();
    if (sym == kXkShiftR) key.vk = VK_RSHIFT;
    else if (sym == kXkControlR) key.vk = VK_RCONTROL;
    else if (sym == kXkAltR || sym == kXkIsoLevel3Shift) key.vk = VK_RMENU;
    else if (event.nativeScanCode() == kKeycode102nd) key.vk = VK_OEM_102;
  }
  if (key.vk == 0) key.vk = VirtualKeyOfQtKey(event.key(), keypad);
  if (key.vk == 0 && event.text().size() == 1) key.vk = VirtualKeyOfChar(event.text().at(0).unicode());
  key.scanCode = ScanCodeOf(key.vk);
  // The navigation keys of the keypad are the plain ones; its Enter and "/" are extended.
  key.extended = keypad ? (event.key() == Qt::Key_Enter || event.key() == Qt::Key_Slash)
                        : IsExtendedKey(key.vk);
  return key;
}

bool CapsLockStateOf(const QKeyEvent& event, bool* on) {
  constexpr quint32 kLockMask = 0x2;  // the Lock modifier of X11 and xkb
  if (!NativeCodesAreXkb() || event.nativeScanCode() == 0 || event.key() == Qt::Key_CapsLock) return false;
  *on = (event.nativeModifiers() & kLockMask) != 0;
  return true;
}

int QtKeyOfVirtualKey(uint32_t vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + static_cast<int>(vk - VK_NUMPAD0);
  if (vk >= VK_F1 && vk <= VK_F1 + 23) return Qt::Key_F1 + static_cast<int>(vk - VK_F1);
  if (const LayoutKey* k = SymbolKey(vk)) return k->plain;
  switch (vk) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: return Qt::Key_Shift;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: return Qt::Key_Control;
    case VK_MENU: case VK_LMENU: return Qt::Key_Alt;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DECIMAL: return Qt::Key_Period;
    case VK_DIVIDE: return Qt::Key_Slash;
    default: break;
  }
  for (const auto& k : kSpecialKeys) {
    if (k.vk == vk) return k.qt;
  }
  return Qt::Key_unknown;
}

uint32_t ScanCodeOf(uint32_t vk) {
  if (vk >= 'A' && vk <= 'Z') return LetterScanCode(vk);
  if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
  if (vk == '0') return 0x0B;
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return kNumpadScanCodes[vk - VK_NUMPAD0];
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
  for (const auto& p : kScanCodes) {
    if (p.vk == vk) return p.scan;
  }
  return 0;
}

bool IsExtendedKey(uint32_t vk) {
  switch (vk) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_RCONTROL: case VK_RMENU:
    case VK_DIVIDE: case VK_NUMLOCK: case VK_LWIN: case 0x5C: case VK_APPS: case VK_SNAPSHOT:
      return true;
    default:
      return false;
  }
}

int ToAscii(uint32_t vk, uint32_t /*scanCode*/, const uint8_t* keyState, uint16_t* buffer, uint32_t /*flags*/) {
  const bool shift = (keyState[VK_SHIFT] & 0x80) != 0;
  const bool control = (keyState[VK_CONTROL] & 0x80) != 0;
  const bool caps = (keyState[VK_CAPITAL] & 0x01) != 0;
  uint16_t ch = 0;
  if (vk >= 'A' && vk <= 'Z') {
    if (control) ch = static_cast<uint16_t>(vk - 'A' + 1);
    else ch = static_cast<uint16_t>((shift != caps) ? vk : vk + ('a' - 'A'));
  } else if (const LayoutKey* k = SymbolKey(vk)) {
    if (control) {
      if (vk == VK_OEM_4) ch = 0x1B;
      else if (vk == VK_OEM_5 || vk == VK_OEM_102) ch = 0x1C;
      else if (vk == VK_OEM_6) ch = 0x1D;
    } else {
      ch = static_cast<uint16_t>(static_cast<unsigned char>(shift ? k->shifted : k->plain));
    }
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    ch = static_cast<uint16_t>('0' + (vk - VK_NUMPAD0));
  } else {
    switch (vk) {
      case VK_SPACE: ch = ' '; break;
      case VK_RETURN: ch = control ? '\n' : '\r'; break;
      case VK_BACK: ch = control ? 0x7F : 0x08; break;
      case VK_TAB: ch = control ? 0 : '\t'; break;
      case VK_ESCAPE: ch = 0x1B; break;
      case VK_MULTIPLY: ch = '*'; break;
      case VK_ADD: ch = '+'; break;
      case VK_SUBTRACT: ch = '-'; break;
      case VK_DECIMAL: ch = '.'; break;
      case VK_DIVIDE: ch = '/'; break;
      default: break;
    }
  }
  if (buffer) *buffer = ch;
  return ch != 0 ? 1 : 0;
}

}  // namespace qve
