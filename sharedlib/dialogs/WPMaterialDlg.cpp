/*
 * Reads material names from an ini-style file into a list each time the dialog is initialised.
 */
#include "sharedlib/dialogs/WPMaterialDlg.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/IniFile.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>


CWPMaterialDlg::CWPMaterialDlg(std::string path, QWidget* parent)
    : CLumoDialog("CWPMATERIALDLG", IDD, parent), m_path(std::move(path)) {
    SetTemplate(200, 170);
    AddControl<QGroupBox>(1592, 7, 7, 186, 134, "IDC_MATERIAL_STATIC");
    m_list = AddControl<QListWidget>(1539, 14, 20, 172, 114);
    AddControl<QPushButton>(kt::IDOK, 82, 149, 50, 14);
    AddControl<QPushButton>(kt::IDCANCEL, 143, 149, 50, 14);
}

bool CWPMaterialDlg::OnInitDialog() {
    // Clearing first keeps a second initialisation from adding the names again.
    m_list->clear();
    lumo::CIniFile file(kt::ResolvePath(m_path));
    // If the file cannot be read, the dialog still opens, with an empty list.
    if (file.ReadFile()) {
        // A count beyond the sections the file holds ends at the first section that is missing.
        const int count = file.GetValueI("MATERIAL", "NUM");
        // Sections are numbered from 1 and list rows from 0, so MATERIAL1 is row 0. With NUM = 5
        // and no MATERIAL3, the list ends after two names.
        for (int n = 1; n <= count; ++n) {
            const std::string section = kt::FormatText("MATERIAL%d", {n});
            if (file.FindKey(section) < 0) break;
            m_list->addItem(kt::FromCp936(file.GetValue(section, "NAME")));
        }
    }
    CLumoDialog::OnInitDialog();
    setWindowTitle(Caption("IDC_MATERIAL_STATIC"));
    return true;
}
