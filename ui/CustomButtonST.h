#pragma once
// The push button of the simulated keypads and operator panels: a face of one of two bitmaps
// (normal, pressed), its text as a caption, a small round lamp in the top-left corner and a black
// chevron arrow. With a repeat target set, holding the left button posts the repeat message to
// it every 100 ms (dialog identifier in WPARAM). Clicks are the ordinary button notifications.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

#include <string>

class QPainter;

class CCustomButtonST : public kt::MessageWindow<QAbstractButton> {
    Q_OBJECT
public:
    static constexpr int kRepeatTimer = 1;
    static constexpr int kRepeatPeriodMs = 100;
    static constexpr kt::COLORREF kLampOnColor = 0x00FF00;
    static constexpr kt::COLORREF kLampOffColor = 995355;  // RGB 27, 48, 15
    // Used until the owner sets a caption height.
    static constexpr int kDefaultFontSize = 12;

    explicit CCustomButtonST(QWidget* parent = nullptr);
    ~CCustomButtonST() override;

    // Loads both files when at least one exists (a missing one stays empty) and sizes the button
    // to the normal picture (to the pressed one when only that loaded). Neither file: no bitmaps.
    void LoadBitmaps(std::string normalFile, std::string pressedFile, int reserved, kt::COLORREF textColor);
    void LoadBitmapsFromResource(int normalId, int pressedId, int reserved, kt::COLORREF textColor);
    void SetShowCaption(bool show) { m_showCaption = show; }
    void SetLampVisible(bool visible) { m_lampVisible = visible; }
    void SetLampOn(bool on);
    void SetFontSize(int height) { m_fontHeight = height; }
    // direction: 1 down, 2 right, 3 left, anything else up.
    void SetArrow(bool visible, int direction) {
        m_arrowVisible = visible;
        m_arrowDirection = direction;
    }
    void SetUseImageIndex(bool use) { m_useImageIndex = use; }
    // Shows the key held down (the pressed picture) until released again, whatever the mouse does.
    void SetPressed(bool pressed) {
        m_held = pressed;
        update();
    }
    bool IsHeld() const { return m_held; }
    void SetImageIndex(int index);
    void SetRepeatNotify(QObject* target, unsigned message);

    bool HasBitmap(int index) const { return index >= 0 && index < 2 && !m_bitmaps[index].isNull(); }
    bool Repeating() const { return m_repeatTimer != 0; }

protected:
    virtual bool DrawCaption(QPainter& p, const QString& text, const QRect& rect);
    virtual bool DrawFace(QPainter& p, const QRect& rect);
    // Not used by the paint; for derived keys that want a frame.
    virtual bool DrawFrame(QPainter& p, const QRect& rect);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void OnTimer(int id) override;

private:
    void AfterLoad(int reserved, kt::COLORREF textColor);
    void StopRepeat();
    void DrawLamp(QPainter& p, const QRect& rect);
    void DrawArrow(QPainter& p, QRect rect);

    bool m_pressed = false;
    bool m_held = false;
    bool m_focused = false;
    bool m_disabled = false;
    int m_reserved = 0;
    bool m_showCaption = true;
    bool m_lampVisible = false;
    bool m_lampOn = false;
    bool m_arrowVisible = false;
    bool m_useImageIndex = false;
    int m_imageIndex = 0;
    int m_arrowDirection = -1;
    kt::COLORREF m_textColor = 0xFFFFFF;
    kt::COLORREF m_bkColor = 0;
    QPixmap m_bitmaps[2];
    int m_fontHeight = kDefaultFontSize;
    int m_repeatTimer = 0;
    QPointer<QObject> m_repeatTarget;
    unsigned m_repeatMessage = kt::WM_USER;
};
