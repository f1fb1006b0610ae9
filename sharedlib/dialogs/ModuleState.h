#pragma once
// What every dialog export of the library runs inside: the library's module state, entered for
// the whole call, so that the dialog finds the library's own templates and pictures; and the
// modal run whose result decides whether values go back to the caller.
#include "sharedlib/core/LumoExport.h"

#include <QPixmap>

class QDialog;

// Entered for the duration of an export (nests).
class LUMO_API CModuleState {
public:
    CModuleState();
    ~CModuleState();
    CModuleState(const CModuleState&) = delete;
    CModuleState& operator=(const CModuleState&) = delete;

    // True while some export is inside the library's module state.
    static bool Active();
};

namespace lumo {

// Runs the dialog modally; true only when it ended with OK (result 1). Cancel, Escape and closing
// the window give false, as does a program without a widget application (nothing is shown).
// Exports copy their values back only on true. A dialog without a parent opens over the active
// window (or a shown window kept above the others), so it is never hidden below the program.
LUMO_API bool RunModal(QDialog& dialog);
// The dialog result of the last RunModal (0 when nothing ran).
LUMO_API int LastModalResult();

// A picture of the library by its resource number (bitmaps, icons); null when it has none.
LUMO_API QPixmap LibraryBitmap(int resourceId);

}  // namespace lumo
