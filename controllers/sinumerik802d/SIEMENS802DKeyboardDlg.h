#pragma once
// The 802D operator key pad: a frameless window beside the screen with 62 picture keys and two
// small buttons that fold the pad into a strip and turn it between the upright and the wide
// layout. Each key becomes one operation of the screen (g802DScreen); the area keys switch the
// screen's area. The layout chosen is kept in the controller state for pads made later.
#include "controllers/sinumerik802d/KeyPad802DLayout.h"
#include "controllers/sinumerik802d/BodyDrag.h"
#include "platform/gui/MessageWindow.h"

#include <QDialog>
#include <QPoint>

#include <array>
#include <functional>

class CBitmapButton;
class QPushButton;

class CSIEMENS802DKeyboardDlg : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    explicit CSIEMENS802DKeyboardDlg(QWidget* parent = nullptr);

    // Whether a program file of the machining project is open; without one the PROGRAM key opens
    // the PROGRAM MANAGER area.
    static void SetNcFileQuery(std::function<bool()> query);

    // At (652, 2) of the document area in the layout in force, shown, expanded.
    void PlaceBesideScreen();
    // At the screen window's top-left corner, size kept, shown.
    void AlignWithScreen();
    // Into the 70 x 30 strip at the document area's right.
    void Fold();
    void ApplyUprightLayout();
    void ApplyWideLayout();

    // A key by its id, as a click gives it.
    void PressKey(int id);
    void OnFoldButton();
    void OnLayoutButton();

    bool Shift() const { return m_shift != 0; }
    bool Expanded() const { return m_expanded != 0; }
    CBitmapButton* Key(int id) const;
    QPushButton* FoldButton() const { return m_foldButton; }
    QPushButton* LayoutButton() const { return m_layoutButton; }

public slots:
    void accept() override {}
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowShiftFace();
    QSize ExpandedSize() const;
    void PlaceFoldButtons();

    int m_shift = 0;
    int m_expanded = 1;
    CBodyDrag m_drag;
    std::array<CBitmapButton*, sinumerik802d::kPadKeys.size()> m_keys{};
    QPushButton* m_foldButton = nullptr;
    QPushButton* m_layoutButton = nullptr;
};
