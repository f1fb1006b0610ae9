#pragma once
// The screen recorder's settings: the size of the fixed recording area, whether a saved
// recording is played at once and whether the area flashes while recording. The size can be
// taken from the screen with the pick button (a dragged rectangle); dragging the picker over any
// window shows that window's rectangle in a tip.
#include "platform/gui/MessageWindow.h"

#include <QDialog>
#include <QPointer>
#include <QRect>

#include <string>

class CFlashingWnd;
class CPopupTipWnd;
class CVscapWnd;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CEkCamSettingDlg : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int IDD = 496;
    CEkCamSettingDlg(CVscapWnd* recorder, QWidget* parent = nullptr);
    ~CEkCamSettingDlg() override;

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    // OK: checks the size; on a failure a box tells why and the dialog stays open.
    void OnOK();
    void OnPick();
    kt::LRESULT OnAreaPicked();

    // The picker drag, in screen coordinates.
    void BeginPickerDrag();
    void PickerMoved(QPoint global);
    void EndPickerDrag();
    bool IsDragging() const { return m_dragging; }
    // The rectangle of the window last marked by the picker; empty when none.
    QRect MarkedRect() const { return m_marked; }

    QLineEdit* WidthEdit() const { return m_width; }
    QLineEdit* HeightEdit() const { return m_height; }
    QCheckBox* PlayCheck() const { return m_play; }
    QCheckBox* FlashCheck() const { return m_flash; }
    QPushButton* PickButton() const { return m_pick; }
    QLabel* Picker() const { return m_picker; }
    CPopupTipWnd* Tip() const { return m_tip; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyTexts();

    CVscapWnd* m_recorder;
    QLabel* m_picker = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLabel* m_heightLabel = nullptr;
    QCheckBox* m_play = nullptr;
    QCheckBox* m_flash = nullptr;
    QPushButton* m_pick = nullptr;
    QGroupBox* m_group = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    CPopupTipWnd* m_tip = nullptr;
    CFlashingWnd* m_mark = nullptr;
    bool m_dragging = false;
    QRect m_marked;
};

// The rectangle (screen coordinates) of the window under a screen point as the picker finds it:
// the top window there, then its child at the point, then the smallest of that child's siblings
// that hold the point (one as large as the screen is never preferred). Empty when none; 'window'
// receives the X window.
QRect WindowRectAt(QPoint global, unsigned long* window = nullptr);
