/*
 * Holds helpers for the lathe blank dialogs: one fills the material box, one picks a file and
 * bounds its path, one reports a failed read.
 */
#include "sharedlib/dialogs/WorkpieceCommon.h"

#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/OpenFileChooser.h"
#include "sharedlib/dialogs/WorkpieceFiles.h"

#include <QComboBox>

namespace lumo {

void FillMaterialList(QComboBox* list, int selected) {
    list->clear();
    for (int i = 0; i < kMaterialCount; ++i)
        list->addItem(CLumoDialog::GlobalCaption(kt::FormatText("MATSTR%d", {i})));
    // A number outside 0 to 29 selects nothing instead of a wrong material.
    list->setCurrentIndex(selected >= 0 && selected < kMaterialCount ? selected : -1);
}

bool ChooseWorkpieceFile(CLumoDialog& dialog, std::string& path) {
    const std::string filter = LangText(CLumoDialog::kGlobals, "WPINFOFILE") + "(*.wp)|*.wp|";
    std::string chosen;
    if (!ChooseOpenFile(&dialog, filter, "wp", chosen)) return false;
    // A path as long as LUMO_MAX_PATH is already refused, which leaves room for a terminating zero
    // in a buffer of that size. path is untouched on each false return.
    if (chosen.size() >= size_t(LUMO_MAX_PATH)) {
        dialog.Message("PATHTOOLONG", {chosen});
        return false;
    }
    path = chosen;
    return true;
}

void ShowWorkpieceFileFailure() {
    kt::MessageBox(LangText("CMILLINGSETTINGDLG", "FAILOPENWPINFOFILE"), {}, kt::MB_OK);
}

}  // namespace lumo
