#pragma once
// The name the status line shows for an operating mode; null for the modes that leave the mode
// cell as it is (2-4, 6, 23, 24 and any mode not known).
namespace fanuc0i {
const char* ModeName(int mode);
}
