#pragma once
// The materials of a material file ([MATERIAL] NUM, then NAME in sections MATERIAL1..n), shown
// as a list to look at.
#include "sharedlib/dialogs/LumoDialog.h"

#include <string>

class QListWidget;

class LUMO_API CWPMaterialDlg : public CLumoDialog {
public:
    static constexpr int IDD = 1526;

    explicit CWPMaterialDlg(std::string path, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }

protected:
    bool OnInitDialog() override;

private:
    std::string m_path;
    QListWidget* m_list;
};
