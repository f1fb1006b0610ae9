#pragma once
// What the exports of libMerix.so share: the language flag and the captions it picks.
#include "auxlibs/merix/Merix.h"

#include <QString>

#include <string>

namespace merix {

MERIX_API int Language();
void SetLanguage(int flag);
// The Chinese text with flag 0, else the English one (both UTF-8).
QString Builtin(const char* chinese, const char* english);

// The edge finder's picture below the common folder: finder1.gif, finder2.gif or finder3.gif for
// index 0, 1 or any other (metric only: this build has no inch pictures).
MERIX_API std::string EdgeFinderPicture(const std::string& commonFolder, int index);

}  // namespace merix
