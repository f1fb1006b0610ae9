#pragma once
// The user register dialog (185): every user of g_UserList in a list whose permission columns are
// ticked in place, Delete, Delete all, Add (a single user on page 187 or a numbered batch on page
// 188) and Save, which writes user.dat. Changes reach the register at once and the users pane
// with them; only Save, or Yes at Exit, writes the file.
#include "server/controls/TabCtrlKTL.h"

#include <QDialog>

#include <string>
#include <vector>

class CEkcncUser;
class CNeuListCtrl;
class CServerDoc;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

// The four permission boxes of both pages, in the list's column order after the two names:
// change system parameters, change scoring standards, manage users, query scores.
struct PermissionBoxes {
    QCheckBox* parameters = nullptr;
    QCheckBox* standards = nullptr;
    QCheckBox* manageUsers = nullptr;
    QCheckBox* queryScores = nullptr;
};

class CUserManagementAddSingleUser : public CTabPageKTL {
public:
    explicit CUserManagementAddSingleUser(QWidget* parent);
    QLineEdit* userName = nullptr;
    QLineEdit* fullName = nullptr;
    QLineEdit* password = nullptr;
    QLineEdit* confirmation = nullptr;
    PermissionBoxes boxes;
};

class CUserManagementAddBatchUser : public CTabPageKTL {
public:
    explicit CUserManagementAddBatchUser(QWidget* parent);
    QLineEdit* prefix = nullptr;
    QComboBox* start = nullptr;
    QComboBox* count = nullptr;
    QLineEdit* password = nullptr;
    QLineEdit* confirmation = nullptr;
    PermissionBoxes boxes;
};

class CUserManagement : public QDialog {
public:
    explicit CUserManagement(QWidget* parent = nullptr);
    ~CUserManagement() override;

    void OnAdd();
    void OnDelete();
    void OnDeleteAll();
    void OnSave();
    // Button 1: asks CFM_SAVE while something waits to be written.
    void OnExit();
    // Every row's cells back into its record.
    void ApplyListEdits();
    // The list's click: the selected row fills the shown page.
    void OnSelectRow(int row);
    void SelectTab(int tab);
    // A permission box of the list was pressed.
    void OnListEdited() { m_listEditedDone = false; }
    // True while nothing waits to be written.
    bool NothingPending() const { return m_deletedAllDone && m_deletedDone && m_addedDone && m_listEditedDone; }

    CNeuListCtrl* List() const { return m_list; }
    QTabBar* Tabs() const { return m_tabBar; }
    QWidget* TabArea() const { return m_tabArea; }
    CUserManagementAddSingleUser* SinglePage() const { return m_single; }
    CUserManagementAddBatchUser* BatchPage() const { return m_batch; }
    QPushButton* SaveButton() const { return m_save; }
    int SelectedRow() const { return m_selectedRow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddSingle();
    void AddBatch();
    void AddRow(const CEkcncUser& user);
    void PlacePages();
    void KeepListTicks();
    void ResetEditors();
    bool WriteRegister();
    void RebuildPane();

    CNeuListCtrl* m_list = nullptr;
    QTabBar* m_tabBar = nullptr;
    QWidget* m_tabArea = nullptr;
    CUserManagementAddSingleUser* m_single = nullptr;
    CUserManagementAddBatchUser* m_batch = nullptr;
    QPushButton* m_save = nullptr;
    // The pending marks: each true while its kind of change has been written.
    bool m_deletedAllDone = true;
    bool m_deletedDone = true;
    bool m_addedDone = true;
    bool m_listEditedDone = true;
    int m_selectedRow = -1;
    // The users the batch page's prefix is for: those its last Add made, or those selected when
    // a click filled the page. Only they take the prefix when the list edits are applied.
    std::vector<const CEkcncUser*> m_batchUsers;
};

// The dialog while it runs (nullptr otherwise).
extern CUserManagement* g_pUserManagementDlg;

// The users pane as the main window's right pane (before the window is made) and command 32797.
void RegisterUserAdministration(CServerDoc& document);
