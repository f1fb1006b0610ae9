#pragma once
// The choice of a trapezoidal-thread insert from the table "tools/turn/T_Thread.ini" of the data
// folder. Only a click in the list changes the chosen insert; OK without a click hands back what
// the caller preset.
#include "sharedlib/core/IniFile.h"
#include "sharedlib/core/LumoExport.h"

#include <QDialog>

#include <string>

class QLabel;
class QTreeWidget;

class LUMO_API CTThreadToolDlg : public QDialog {
public:
    explicit CTThreadToolDlg(QWidget* parent = nullptr);
    // Reads the table and fills the list; false when the table cannot be read (no rows, the
    // template texts stay).
    bool InitDialog();
    // The click on the list: the first selected row (none: -1) becomes the chosen insert.
    void OnListClick();
    QTreeWidget* List() const { return m_list; }  // control 1143
    std::string InformationText() const;          // control 1145

    std::string m_strName;
    double m_dL = 0, m_dt = 0, m_dS = 0, m_db = 0, m_de = 0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidget* m_list;
    QLabel* m_info;
    QLabel* m_insertPicture;
    QLabel* m_threadPicture;
    class QGroupBox* m_typeGroup;
    class QGroupBox* m_dataGroup;
    class QPushButton* m_ok;
    class QPushButton* m_cancel;
    lumo::CIniFile m_table;
    int m_nCount = 0;
    bool m_initialised = false;
};
