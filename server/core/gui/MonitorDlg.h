#pragma once
// The monitor settings the teacher's server gives its students: the operator panels' tips, the
// deletion password (and the workpiece password, kept hidden), the broadcast option; and the
// entry dialog of one password.
#include <QDialog>

#include <functional>
#include <string>

class CServerDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CPasswordSetDlg : public QDialog {
public:
    CPasswordSetDlg(const std::string& password, QWidget* parent = nullptr);
    // The entered text once the dialog ended with OK (any text, also empty).
    std::string Password() const;

private:
    QLineEdit* m_edit = nullptr;
};

class EkcncMonitor : public QDialog {
public:
    // Asks for a password, preset with the current one: true on OK with the new text in it.
    using PasswordAsker = std::function<bool(std::string& password)>;

    explicit EkcncMonitor(CServerDoc& doc, QWidget* parent = nullptr);
    void SetPasswordAsker(PasswordAsker asker) { m_askPassword = std::move(asker); }
    // The broadcast option chosen when the dialog closed.
    int BroadcastSelection() const { return m_selection; }

    void done(int result) override;

private:
    void OnControlTip();
    void SetPassword(std::string& password, QLineEdit* shown, int type);

    CServerDoc& m_doc;
    PasswordAsker m_askPassword;
    QCheckBox* m_tips = nullptr;
    QLineEdit* m_deletion = nullptr;
    QLineEdit* m_workpiece = nullptr;
    QComboBox* m_broadcast = nullptr;
    int m_selection = 0;
};

// The frame's monitor command opens the dialog.
void RegisterMonitorDialog(CServerDoc& doc, QWidget* parent);
