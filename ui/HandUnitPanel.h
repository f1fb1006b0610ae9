#pragma once
// The portable hand unit: an axis switch, a step switch and a hand wheel on a dark panel that is
// dragged by its top strip and folds to a single button. Enter and Escape do not close it.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"
#include "ui/DlgFontChanger.h"
#include "ui/HandUnitServices.h"

#include <QCursor>
#include <QDialog>
#include <QPen>
#include <QPointer>

class QLabel;
class QPushButton;

class CHandUnitPanel : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int kTemplate = 340;
    static constexpr int IDC_WHEEL = 1262, IDC_AXIS = 1263, IDC_STEP = 1264, IDC_BODY = 1265, IDC_FOLD = 1266;
    static constexpr int kCursorResource = 174;
    static constexpr int kDragStripHeight = 20;
    static constexpr QSize kFoldedSize{36, 30};
    static constexpr QSize kUnfoldedSize{147, 256};
    static constexpr kt::COLORREF kControlColor = 0x3C3232;  // RGB 50, 50, 60

    // The panel is a top-level window of its own; the parent is not its window parent.
    explicit CHandUnitPanel(QWidget* parent = nullptr);
    ~CHandUnitPanel() override;

    // Builds the panel from template 340 (modeless, not shown).
    bool Create();
    // The next press of the fold button puts the folded panel at (x, y).
    void SetPlace(int x, int y, int a, int b);

    int Axis() const { return m_axis; }
    double Step() const { return m_step; }
    bool IsFolded() const { return m_folded; }
    bool IsDragging() const { return m_dragging; }
    bool PressedInBody() const { return m_pressedInBody; }

    // The selection bands; false (nothing changes) for an angle in none.
    bool SelectAxisAt(double degrees);
    bool SelectStepAt(double degrees);
    // The fold button (1266).
    void OnFold();

    QLabel* AxisSwitch() const { return m_axisSwitch; }
    QLabel* StepSwitch() const { return m_stepSwitch; }
    QLabel* Body() const { return m_body; }
    CHandWheelControl* HandWheel() const { return m_wheel; }
    QPushButton* FoldButton() const { return m_fold; }
    const CDlgFontChanger& FontChanger() const { return m_fontChanger; }

    // Template 340 (registered when the first panel is built).
    static void RegisterTemplate();

signals:
    // The axis or the step switch took a new position.
    void selectionChanged(int axis, double step);

public slots:
    void accept() override {}
    void reject() override {}

protected:
    bool OnInitDialog();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPicture(QLabel* label, const QPixmap& picture);
    void PlaceAndShow(QPoint topLeft, QSize size);

    CDlgFontChanger m_fontChanger;
    int m_axis = -1;
    double m_step = 0.001;
    bool m_folded = false;
    bool m_firstFold = true;
    QPen m_pen;
    QPoint m_place;
    int m_placeA = 0, m_placeB = 0;
    bool m_restorePlace = false;
    QLabel* m_body = nullptr;
    QLabel* m_stepSwitch = nullptr;
    QLabel* m_axisSwitch = nullptr;
    CHandWheelControl* m_wheel = nullptr;
    QPushButton* m_fold = nullptr;
    bool m_dragging = false;
    bool m_pressedInBody = false;
    QPoint m_lastPoint;
    QCursor m_cursor;
    HandUnitBitmaps m_pictures;
};
