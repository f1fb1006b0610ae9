#pragma once
// Which controller families the welcome page offers: set to 1 when its page file names a device
// of that family, never cleared. The lab's device-library bar lists only the offered families.
#include <atomic>

extern std::atomic<int> SiemensFamilyOffered;
extern std::atomic<int> FanucFamilyOffered;
extern std::atomic<int> HncFamilyOffered;
