#pragma once
// A picture file shown through the shared library's picture class, with its own scroll bars
// when the picture is larger than the control.
#include "sharedlib/media/Picture.h"

#include <QWidget>

class QScrollBar;

class CPictureCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDC_VSCROLL = 300;
    static constexpr int IDC_HSCROLL = 301;
    // Bar states, also the picture's display mode.
    enum { BARS_NONE = 4, BAR_HORZ = 1, BAR_VERT = 2, BARS_BOTH = 3 };
    // Scroll codes.
    enum { SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5,
           SB_TOP = 6, SB_BOTTOM = 7 };

    explicit CPictureCtrl(QWidget* parent = nullptr);

    // view: the control's place in its owner (sets the view size); scroll: width and height
    // give the bar sizes, left and top the first scroll positions; an empty path lays out the
    // picture already loaded.
    void SetPicture(const QRect& view, const QRect& scroll, const QString& path);
    void ClearPicture();
    void GetImageSize(long& width, long& height) const;
    void ResetClearFirst() { m_clearFirst = false; }

    void OnVScroll(int code, int trackPos = 0);
    void OnHScroll(int code, int trackPos = 0);

    int BarState() const { return m_barState; }
    QRect PictureArea() const { return m_pictureArea; }
    int VerticalPosition() const { return m_vPos; }
    int HorizontalPosition() const { return m_hPos; }
    bool Scrolling() const { return m_scrolling; }
    bool ClearFirst() const { return m_clearFirst; }
    QScrollBar* VerticalBar() const { return m_vBar; }
    QScrollBar* HorizontalBar() const { return m_hBar; }
    CPicture& Picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LayoutScrollBars();
    void SetPart();
    int Scroll(QScrollBar* bar, int code, int trackPos);
    void ScrollTo(QScrollBar* bar, int& position, int code, int trackPos);

    CPicture m_picture;
    QSize m_viewSize{400, 300};
    QRect m_pictureArea;
    int m_barState = BARS_BOTH;
    QScrollBar* m_vBar = nullptr;
    QScrollBar* m_hBar = nullptr;
    int m_vPos = 0;
    int m_hPos = 0;
    int m_vBarWidth = 20;
    int m_hBarHeight = 20;
    bool m_clearFirst = true;
    bool m_scrolling = false;
};
