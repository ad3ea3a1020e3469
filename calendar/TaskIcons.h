#pragma once
// The small icons of the task lists (the image list ImgList1): 1 overdue, 2 High,
// 3 Normal, 4 Low priority. Drawn by the program, 16 x 16 pixels.
#include <QIcon>

namespace TaskIcons {

inline constexpr int kOverdue = 1;
inline constexpr int kHigh = 2;
inline constexpr int kNormal = 3;
inline constexpr int kLow = 4;

// The icon of that index (1 to 4); a null icon for any other.
QIcon Icon(int index);

}  // namespace TaskIcons
