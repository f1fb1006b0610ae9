#pragma once
// The element status window: every element of the active lab with its on/off state, name and
// tip text. A click on a row highlights that element in the lab view; the button fits the
// whole lab into the view.
#include <QDialog>

#include <string>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CLibElemStatusDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kListId = 1701;

    explicit CLibElemStatusDlg(QWidget* parent = nullptr);
    ~CLibElemStatusDlg() override;

    // The lab's window (made on first use, owned by the parent), shown with a fresh list.
    static CLibElemStatusDlg* Open(QWidget* parent);
    // After a change of the lab: the open window lists it again.
    static void RefreshIfShown();

    // Fills or updates the list from the active lab view's elements, in their order.
    void RefreshList();
    // The row of the element gets the texts; without one a row is appended.
    void SetItem(int eid, const std::string& onOff, const std::string& name, const std::string& tip);
    void RemoveItem(int eid);
    // Set once the first RefreshList has finished; clicks before do nothing.
    bool IsReady() const { return m_ready; }
    QTreeWidget* List() const { return m_list; }
    // A click on a row (also what the list's own click calls).
    void OnRowClicked(int row);
    void OnFit();
    // The on/off column: "ITEMON" for 1, "ITEMOFF" for 2, nothing for 0.
    static std::string OnOffText(int state);

private:
    QTreeWidgetItem* FindRow(int eid) const;
    static void SetTexts(QTreeWidgetItem* row, const std::string& onOff, const std::string& name, const std::string& tip);

    QTreeWidget* m_list = nullptr;
    QLabel* m_powerLabel = nullptr;
    QLabel* m_empty = nullptr;
    QPushButton* m_fit = nullptr;
    bool m_ready = false;
};
