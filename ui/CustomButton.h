#pragma once
// A button that keeps its own state and paints itself: pressing, checking, focus and capture are
// its own, the mouse is hit-tested against a region, and painting goes to the virtual Draw. While
// IsCustom() is false everything is left to the platform button. Clicks of radio-style buttons
// reach the parent as WM_COMMAND (control id, notification 0; LPARAM the button) and clicked().
#include "platform/gui/MessageWindow.h"

#include <QPushButton>
#include <QRegion>

#include <string>

class CCustomButton : public kt::MessageWindow<QPushButton> {
    Q_OBJECT
public:
    // State bits.
    static constexpr int kChecked = 1, kIndeterminate = 2, kPushed = 4, kFocused = 8;
    // Button types (low bits of the window style).
    static constexpr int BS_PUSHBUTTON = 0, BS_CHECKBOX = 2, BS_AUTOCHECKBOX = 3, BS_RADIOBUTTON = 4,
                         BS_3STATE = 5, BS_AUTO3STATE = 6, BS_AUTORADIOBUTTON = 9, BS_OWNERDRAW = 0xB;
    // Check values of SetCheck.
    static constexpr int BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2;

    struct DrawRecord {
        QRect rect;
        QString text;
        bool checked, indeterminate, pushed, focused, enabled, hot;
    };

    // The hit area: a bounding rectangle and, optionally, a region inside it (client coordinates).
    struct HitRegion {
        QRect bounds;
        QRegion region;
        bool hasRegion = false;
        bool Contains(QPoint p) const { return bounds.contains(p) && (!hasRegion || region.contains(p)); }
    };

    explicit CCustomButton(QWidget* parent = nullptr);

    // CP936 text; repaints at once.
    void SetText(std::string text);
    const std::string& Text() const { return m_text; }

    // Window style of the button (its type in the low bits); default owner-drawn, which clicks
    // like a radio button. The group flag starts a dialog group among the siblings.
    void SetButtonStyle(int style) { m_style = style; }
    int ButtonStyle() const { return m_style; }
    void SetGroupStart(bool start) { m_groupStart = start; }
    bool IsGroupStart() const { return m_groupStart; }
    void SetGroupAutoCheck(bool on) { m_groupAutoCheck = on; }
    void SetAllowUncheck(bool on) { m_allowUncheck = on; }

    // The button messages.
    void Click();                 // BM_CLICK
    void SetCheck(int check);     // BM_SETCHECK
    void SetState(int state);     // BM_SETSTATE
    int GetCheck() const;         // BM_GETCHECK
    int GetState() const { return m_state; }  // BM_GETSTATE

    const HitRegion& Region() const { return m_region; }
    bool HitTest(QPoint clientPoint) const { return m_region.Contains(clientPoint); }
    bool IsRadioLike() const;
    // Builds the hit region again from the client rectangle and CreateRegion.
    void UpdateRegion();

protected:
    virtual bool IsCustom() const { return false; }
    virtual void Draw(QPainter& p, const DrawRecord& record) {}
    virtual bool CreateRegion(const QRect& rect, HitRegion& region) { return false; }
    virtual bool WantsHover() const { return false; }
    virtual void OnHoverChanged(bool inside) {}

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SetStateBit(int bit, bool on);
    void EndPress();
    void UncheckGroupSiblings();
    void Paint(QPainter& p);

    bool m_groupAutoCheck = true;
    bool m_allowUncheck = false;
    std::string m_text;
    int m_state = 0;
    HitRegion m_region;
    bool m_hover = false;
    bool m_pressCapture = false;  // the mouse is held for a press that began on the button
    int m_style = BS_OWNERDRAW;
    bool m_groupStart = false;
};
