#pragma once
// The strip of three picture buttons at the bottom of the element select bar: each shows one of
// the owner's three lists (parts, connectors, components) and hides the other two.
#include <QWidget>

#include <array>

class QLabel;

class CAssemblyEleDlg : public QWidget {
    Q_OBJECT
public:
    enum Button : int { ID_PARTS = 745, ID_CONNECTORS = 746, ID_COMPONENTS = 747 };

    // The three pages the buttons switch, in button order.
    CAssemblyEleDlg(std::array<QWidget*, 3> pages, QWidget* parent = nullptr);

    void LayoutButtons();
    void OnCommand(int id);
    int ActiveButton() const { return m_active; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QWidget*, 3> m_pages;
    std::array<QLabel*, 3> m_buttons{};
    int m_active = ID_PARTS;
};
