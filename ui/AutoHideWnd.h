#pragma once
// The information pane at the right edge of the main window: a browser of the system's local HTML
// pages under a header with the title and a pin. Unpinned, it hides as soon as the pointer leaves
// it and comes back when the pointer reaches its right-hand 20 pixels; pinned, it stays. Its left
// edge can be dragged to change its width.
#include "platform/gui/MessageWindow.h"

#include <QWidget>

class CToolBarHeader;
class QRubberBand;
class QScrollBar;
class QTextBrowser;

class CAutoHideWnd : public kt::MessageWindow<QWidget> {
    Q_OBJECT
public:
    static constexpr int IDC_HEADER = 1007;
    static constexpr unsigned WM_SCROLLRANGE = 0x140E;
    static constexpr unsigned WM_LAYOUT = 0x140F;
    static constexpr unsigned WM_MDIACTIVATE = 0x0222;
    static constexpr int kPollTimer = 1;
    static constexpr int kPollMs = 100;
    static constexpr int kHeaderHeight = 20;
    static constexpr int kShowBand = 20;
    static constexpr int kSizeBand = 5;
    // Scroll codes of WM_VSCROLL.
    enum { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_TOP = 6, SB_BOTTOM = 7 };

    explicit CAutoHideWnd(QWidget* parent = nullptr);

    bool Create(int value, unsigned style, const QRect& rect, QWidget* parent, int id);
    void SetHeaderIcons(const QString& pinnedFile, const QString& unpinnedFile);
    // Shows the file in the browser when it exists.
    void NavigateIfExists(const QString& file);
    void TogglePin();
    // The pin as given; while locked, the header's pin does nothing.
    void SetPinned(bool pinned);
    void SetPinLocked(bool locked) { m_pinLocked = locked; }
    bool IsPinLocked() const { return m_pinLocked; }
    // Whether the pane counts as hidden by itself (it comes back at the right edge).
    void SetHiddenByItself(bool hidden) { m_hidden = hidden; }
    // The browser shows nothing.
    void ShowEmptyPage();

    // The pointer moved to this screen position (while over the pane, its header or the main
    // window; a poll also reports it).
    void OnMouseMove(QPoint global);
    void OnVScroll(int code, int position = 0);

    bool IsPinned() const { return m_pinned; }
    bool IsHiddenByItself() const { return m_hidden; }
    bool IsDragging() const { return m_dragging; }
    bool ScrollBarShown() const { return m_scrollShown; }
    int HeaderOffset() const { return m_headerOffset; }
    CToolBarHeader* Header() const { return m_header; }
    QTextBrowser* Browser() const { return m_browser; }

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

protected:
    // Where the pointer is, in screen coordinates.
    virtual QPoint CursorPos() const;
    void OnTimer(int id) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Layout();
    void UpdateScrollRange(int contentHeight);

    int m_value = 0;
    int m_initialWidth = 0;
    bool m_hidden = false;
    bool m_pinned = false;
    bool m_pinLocked = false;
    CToolBarHeader* m_header;
    QTextBrowser* m_browser;
    QScrollBar* m_scrollBar;
    QRubberBand* m_dragBar = nullptr;
    int m_headerOffset = 0;
    int m_scrollPos = 0;
    int m_scrollMax = 0;
    bool m_scrollShown = false;
    bool m_dragging = false;
    QPoint m_lastPointer;
};
