/*
 * Defines the three family flags, each starting at 0.
 */
#include "common/OfferedFamilies.h"

std::atomic<int> SiemensFamilyOffered{0};
std::atomic<int> FanucFamilyOffered{0};
std::atomic<int> HncFamilyOffered{0};
