#pragma once
// Which system runs the program, as a small code: 1 to 3 the Windows 95 family (95, 98,
// ME), 4 and 5 Windows NT 3 and 4, 6 Windows 2000, 7 the later releases of version 5;
// 0 every other system (Linux included).
#include <cstdint>

namespace WindowsVersion {

int16_t GetWindowsVersion();

}  // namespace WindowsVersion
