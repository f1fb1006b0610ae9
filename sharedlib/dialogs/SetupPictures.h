#pragma once
// The pictures of the clamp and lathe-blank dialogs by their resource numbers, drawn here:
// 152..156 the five strap-clamp arrangements on the table, 162..166 the same on a process plate,
// 238 the vice and 239 the process plate with their L/W/H marks, 240 a solid bar, 241 a tube
// bored through, 251 a bar with a blind bore, 244/245 chuck jaws holding the outside of a bar and
// 242/243 holding the inside of a tube (normal/highlighted). A picture the library carries under
// the same number is taken first; an unknown number gives a null pixmap.
#include "sharedlib/core/LumoExport.h"

#include <QPixmap>

namespace lumo {

LUMO_API QPixmap SetupBitmap(int resourceId);

}  // namespace lumo
