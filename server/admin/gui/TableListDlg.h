#pragma once
// The sheet chooser (176): which sheet of a workbook to import, by its position.
#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

class CTABLEListDlg : public QDialog {
public:
    explicit CTABLEListDlg(QWidget* parent = nullptr);
    int exec() override;
    void accept() override;

    // Filled before exec: every sheet of the workbook, in its order.
    std::vector<std::string> names;
    int selectedIndex = 0;
    std::string selectedName;
    QListWidget* List() const { return m_list; }

private:
    QListWidget* m_list;
};
