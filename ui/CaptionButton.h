#pragma once
// Toggle buttons in the caption bar of one top-level window, left of its system buttons. The
// window's non-client messages go through CaptionWindowProc, which paints the buttons after the
// default caption painting, tracks activation, highlights the button under the mouse, toggles a
// clicked one and tells the window with the registered message
// "WMU_HITCAPBUTTON--{46CB2AA1-EB38-48ab-A4EC-D7C1D5D15648}" (WPARAM button number, LPARAM the
// new checked state). The caption surface is an image the size of the window that a frame drawing
// its own caption shows.
#include "platform/gui/WindowMessage.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>

class CCaptionButton {
public:
    // Non-client messages the procedure handles.
    static constexpr unsigned WM_SETTEXT = 0x000C;
    static constexpr unsigned WM_NCPAINT = 0x0085;
    static constexpr unsigned WM_NCACTIVATE = 0x0086;
    static constexpr unsigned WM_NCMOUSEMOVE = 0x00A0;
    static constexpr unsigned WM_NCLBUTTONDOWN = 0x00A1;
    static constexpr unsigned WM_NCLBUTTONDBLCLK = 0x00A3;
    static constexpr unsigned WM_NCRBUTTONDOWN = 0x00A4;
    static constexpr unsigned WM_NCRBUTTONUP = 0x00A5;
    static constexpr unsigned WM_NCRBUTTONDBLCLK = 0x00A6;
    static constexpr unsigned WM_NCMBUTTONDOWN = 0x00A7;
    static constexpr unsigned WM_NCMBUTTONUP = 0x00A8;
    static constexpr unsigned WM_NCMBUTTONDBLCLK = 0x00A9;

    // What of the window's style decides the layout.
    struct Style {
        bool thickFrame = true;
        bool minMaxBox = true;
        bool sysMenu = true;
        bool caption = true;
        bool toolWindow = false;
    };
    // Caption metrics in pixels (the classic Windows values).
    struct Metrics {
        int buttonWidth = 18, buttonHeight = 18, frame = 4, caption = 19;
        int smallButtonWidth = 12, smallButtonHeight = 15, smallCaption = 15;
    };
    using PreviousProc = std::function<kt::LRESULT(unsigned, kt::WPARAM, kt::LPARAM)>;

    CCaptionButton() = default;
    virtual ~CCaptionButton();
    CCaptionButton(const CCaptionButton&) = delete;
    CCaptionButton& operator=(const CCaptionButton&) = delete;

    // Stores the target and puts the procedure in front of `previous` (default: answers 0).
    static bool InstallCaptionButtons(QWidget* target);
    static bool InstallCaptionButtons(QWidget* target, Style style, PreviousProc previous);
    static void Uninstall();
    static kt::LRESULT CaptionWindowProc(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam);
    static unsigned HitMessage();
    static const QImage& FrameSurface();
    static int CaptionActive();
    // Screen position packed as the system packs it (16-bit x, 16-bit y).
    static kt::LPARAM PackPoint(QPoint screen);

    void Register(unsigned number, int normalBitmap, int checkedBitmap = 0, bool flat = false);
    bool SetEnabled(bool enabled);
    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }
    bool IsHot() const { return m_hot; }
    bool IsEnabled() const { return m_enabled; }
    // Where the button lies, in window coordinates of the target.
    QRect Layout() const;

private:
    void Paint();
    bool HoverTest(QPoint screen);
    bool ClickTest(QPoint screen);
    bool InsideOrLeave(QPoint screen, bool& inside);
    static void PaintAll();

    QRect m_rect;
    int m_normalBitmap = 0;
    int m_checkedBitmap = 0;
    unsigned m_number = 0;
    bool m_flat = false;
    bool m_checked = false;
    bool m_hot = false;
    bool m_enabled = true;
};
