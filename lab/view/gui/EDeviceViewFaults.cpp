// The lab view's part in a fault exercise: the forms the model asks for on uploads, and the
// commands that show the scoring windows, the lists of uploaded files and the hint window.
#include "lab/view/gui/EDeviceView.h"

#include "lab/core/LabShell.h"
#include "lab/view/gui/FaultFileDialogs.h"
#include "lab/view/gui/FaultScoreDialogs.h"

void CEDeviceView::CreateFaultHint() {
    if (CLabFaultHint::Get()) return;
    auto* hint = new CFaultInfoClient(nullptr);
    hint->hide();
    m_faultHint.reset(hint);
}

bool CEDeviceView::AskFaultTemplateDescription(std::string& description) {
    CFaultTempFileUploadDlg dialog;
    dialog.SetDescription(description);
    if (dialog.exec() != QDialog::Accepted) return false;
    description = dialog.GetDescription();
    return true;
}

bool CEDeviceView::AskFaultFileFields(std::string fields[5]) {
    CFaultClientFileUploadDlg dialog;
    if (dialog.exec() != QDialog::Accepted) return false;
    fields[0] = dialog.GetStudentName();
    fields[1] = dialog.GetUnit();
    fields[2] = dialog.GetStudentNo();
    fields[3] = dialog.GetTestNo();
    fields[4] = dialog.GetGender();
    return true;
}

bool CEDeviceView::OnFaultCommand(int id) {
    switch (id) {
    case 9102: {
        CFaultCheckDlg dialog(&m_model);
        dialog.exec();
        m_model.RebuildLineLinks();
        Redraw();
        return true;
    }
    case 9201: {
        CFaultSettingDlg dialog(m_model);
        dialog.exec();
        Redraw();
        return true;
    }
    case 30191: {
        if (!AskSaveChanges()) return true;
        CFaultFileDlg dialog;
        // An empty choice is never handed on; the mode changes only with a file to open.
        if (dialog.exec() == QDialog::Accepted && !dialog.GetPath().empty()) {
            const CLabShell& shell = CLabShell::Get();
            const int mode = shell.GetDocumentMode();
            shell.SetDocumentMode(2);
            if (!LoadLabFile(dialog.GetPath(), 1)) shell.SetDocumentMode(mode);
        }
        return true;
    }
    case 30192:
        if (CLabFaultHint* hint = CLabFaultHint::Get()) hint->ShowAndRefresh();
        return true;
    case 9003: {
        CFaultTemplateDlg dialog;
        dialog.exec();
        return true;
    }
    case 9000: m_model.UploadFaultTemplate(); return true;
    case 9001: m_model.UploadFaultFile(); return true;
    default: return false;
    }
}
