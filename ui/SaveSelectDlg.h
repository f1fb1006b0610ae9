#pragma once
// The list from which the user picks which files of the machining simulation to save (mode 1) or
// to open again (mode 0). Kinds are listed by the simulation's loaded and changed flags.
#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

class CSaveSelectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 215;
    static constexpr int IDC_LIST = 1067;
    static constexpr int IDC_SELALL = 1085;

    explicit CSaveSelectDlg(int mode, QWidget* parent = nullptr);

    // Fills the list and sets the texts; done when the dialog is shown.
    bool OnInitDialog();
    void OnSelectAll();
    void OnOK();
    void OnCancel() { reject(); }

    int Mode() const { return m_mode; }
    // In the save mode: every chosen member is saved under a newly chosen path.
    void SetSaveAs(bool saveAs) { m_saveAs = saveAs; }
    QListWidget* List() const { return m_list; }
    // The kinds of the listed items, in list order.
    std::vector<int> ListedKinds() const;
    // After OK in the save mode: a kind chosen to be saved is still marked changed (its save
    // was cancelled or failed), so whatever would follow would throw it away.
    bool UnsavedChoice() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // As wide as the longest path needs, up to three quarters of the screen; a longer one is
    // elided in the middle, whole in its tip.
    void FitWidthToPaths();

    int m_mode;
    bool m_initialised = false;
    bool m_saveAs = false;
    std::vector<int> m_chosen;
    QListWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_selectAll;
};
