/*
 * Shows a CPicture through an area that two child scroll bars move over it. SetPicture creates the
 * bars on its first call, loads the picture and lays the bars out, so it has to come before any
 * scrolling. User actions arrive from the bars as scroll codes and end in ScrollTo, which updates
 * the position, the part area and the bar. SetPart turns the visible pixels into the picture's
 * 0.01 mm units, and paintEvent repeats that at the resolution it paints with.
 */
#include "sharedlib/media/PictureCtrl.h"

#include "platform/gui/Colors.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

CPictureCtrl::CPictureCtrl(QWidget* parent) : QWidget(parent) {}

// In pixels, at the resolution of the last paint, or at 96 per inch right after a load; both are 0
// without a picture.
void CPictureCtrl::GetImageSize(long& width, long& height) const {
    width = m_picture.Width();
    height = m_picture.Height();
}

void CPictureCtrl::SetPicture(const QRect& view, const QRect& scroll, const QString& path) {
    // Both bars are made together, so testing one covers both, and later calls do not connect them
    // a second time.
    if (!m_vBar) {
        m_vBar = new QScrollBar(Qt::Vertical, this);
        m_vBar->setObjectName(QString::number(IDC_VSCROLL));
        m_hBar = new QScrollBar(Qt::Horizontal, this);
        m_hBar->setObjectName(QString::number(IDC_HSCROLL));
        m_vBar->setGeometry(0, 0, 10, 10);
        auto wire = [this](QScrollBar* bar, bool vertical) {
            // Qt emits actionTriggered after moving the slider position but before changing the
            // value, so the handler can read the tracked position and still replace it.
            connect(bar, &QAbstractSlider::actionTriggered, this, [this, bar, vertical](int action) {
                int code = -1;
                switch (action) {
                case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
                case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
                case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
                case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
                case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
                case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
                case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
                default: return;
                }
                const int track = bar->sliderPosition();
                vertical ? OnVScroll(code, track) : OnHScroll(code, track);
                // Qt takes the slider position as the new value after this handler, so without
                // this line Qt's own step would win over the control's position.
                bar->setSliderPosition(vertical ? m_vPos : m_hPos);
            });
        };
        wire(m_vBar, true);
        wire(m_hBar, false);
    }
    if (!path.isEmpty() || m_picture.HasPicture()) {
        if (view.width() != 0 && view.height() != 0) m_viewSize = view.size();
        if (scroll.width() > 0) m_vBarWidth = scroll.width();
        if (scroll.height() > 0) m_hBarHeight = scroll.height();
        // A load that fails has still released the old picture; the layout then sees a size of 0
        // and hides both bars.
        if (!path.isEmpty()) m_picture.Load(path);
    }
    LayoutScrollBars();
    // LayoutScrollBars zeroes both positions, so the first positions are set after it and before
    // SetPart reads them.
    m_hPos = scroll.left();
    m_vPos = scroll.top();
    SetPart();
    update();
}

void CPictureCtrl::LayoutScrollBars() {
    m_vPos = m_hPos = 0;
    m_scrolling = false;
    m_pictureArea = rect();
    const int W = m_pictureArea.width(), H = m_pictureArea.height();
    const int PW = int(m_picture.Width()), PH = int(m_picture.Height());
    const int BW = m_vBarWidth, BH = m_hBarHeight;
    // One bar takes room from the other direction and can force the second bar: in 400 x 300 with
    // bars of 20, a picture of 390 x 500 needs the vertical bar, which leaves 380, so the
    // horizontal one appears too.
    const bool horz = PW > W || (PH > H && PW > W - BW);
    const bool vert = PH > H || (PW > W && PH > H - BH);
    if (horz) {
        // Equals vert whenever horz holds. For a picture 500 wide in 400, 380 remain beside a
        // vertical bar of 20, so the range is 0 to 120 and the page 380.
        const bool both = PH > H - BH;
        m_hBar->setGeometry(0, H - BH, both ? W - BW : W, BH);
        m_hBar->setRange(0, std::max(PW - (both ? W - BW : W), 0));
        m_hBar->setPageStep(both ? W - BW : W);
        m_hBar->setSingleStep(20);
        m_hBar->setValue(0);
        m_hBar->show();
        m_scrolling = true;
    } else {
        m_hBar->hide();
    }
    if (vert) {
        const bool both = PW > W - BW;
        m_vBar->setGeometry(W - BW, 0, BW, both ? H - BH : H);
        m_vBar->setRange(0, std::max(PH - (both ? H - BH : H), 0));
        m_vBar->setPageStep(both ? H - BH : H);
        m_vBar->setSingleStep(20);
        m_vBar->setValue(0);
        m_vBar->show();
        m_scrolling = true;
    } else {
        m_vBar->hide();
    }
    m_barState = BARS_NONE;
    if (horz) m_pictureArea.setBottom(m_pictureArea.bottom() - BH), m_barState = BAR_HORZ;
    if (vert) m_pictureArea.setRight(m_pictureArea.right() - BW), m_barState = horz ? BARS_BOTH : BAR_VERT;
    m_clearFirst = true;
    update();
}

void CPictureCtrl::SetPart() {
    // Without a picture the former part area stays; the test also keeps the division below from a
    // zero width.
    if (m_picture.Width() <= 0) return;
    const double f = double(m_picture.HimetricWidth()) / double(m_picture.Width());
    const QRect area = m_pictureArea.translated(m_hPos, m_vPos);
    CPicture::Rect part;
    part.left = long(area.left() * f);
    part.top = long(area.top() * f);
    // right() and bottom() of a QRect name the last pixel inside, hence the + 1: 380 visible
    // pixels at position 120 end at 499, and the part ends at 500.
    part.right = long((area.right() + 1) * f);
    part.bottom = long((area.bottom() + 1) * f);
    m_picture.PicSetShowPartArea(part, m_scrolling ? 1 : 0, m_barState);
}

void CPictureCtrl::ClearPicture() {
    m_vPos = m_hPos = 0;
    m_scrolling = false;
    // 0 is no value of the bar enum; a layout without bars gives 4.
    m_barState = 0;
    if (m_vBar) m_vBar->hide(), m_hBar->hide();
    // SetPicture does not show the control again, so its owner has to.
    hide();
    resize(m_viewSize);
    m_picture.FreePictureData();
    m_clearFirst = true;
    update();
}

int CPictureCtrl::Scroll(QScrollBar* bar, int code, int trackPos) {
    // The bar's range here is 0 to the picture size, the page its visible part.
    const int p = bar == m_vBar ? m_vPos : m_hPos;
    // The bar's maximum leaves the page out, so it is added back: 120 + 380 = 500. Page down from
    // 0 then gives the smaller of 380 and 120.
    const int page = bar->pageStep(), minimum = bar->minimum(), maximum = bar->maximum() + page;
    switch (code) {
    case SB_LINEUP: return p - 20;
    case SB_LINEDOWN: return p + 20;
    case SB_PAGEUP: return std::max(p - page, minimum);
    case SB_PAGEDOWN: return std::min(p + page, maximum - page);
    case SB_THUMBTRACK: return trackPos;
    case SB_TOP: return minimum;
    case SB_BOTTOM: return maximum - page;
    default: return p;
    }
}

// The position is a reference to m_vPos or m_hPos and must change before SetPart reads it.
// setValue emits no actionTriggered, so the handler is not entered again. Before the first
// SetPicture the bar is null and the call does nothing.
void CPictureCtrl::ScrollTo(QScrollBar* bar, int& position, int code, int trackPos) {
    if (!bar) return;
    position = Scroll(bar, code, trackPos);
    m_clearFirst = false;
    SetPart();
    bar->setValue(position);
    update(m_pictureArea);
}

void CPictureCtrl::OnVScroll(int code, int trackPos) { ScrollTo(m_vBar, m_vPos, code, trackPos); }

void CPictureCtrl::OnHScroll(int code, int trackPos) { ScrollTo(m_hBar, m_hPos, code, trackPos); }

void CPictureCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_clearFirst) p.fillRect(QRect(QPoint(0, 0), m_viewSize), kt::ToQColor(kt::SystemColor(QPalette::Base)));
    // The order matters: UpdateSizeOnDC can change the pixel width that SetPart divides by, and
    // Show uses the results of both.
    m_picture.UpdateSizeOnDC(&p);
    if (m_scrolling) SetPart();
    m_picture.Show(&p, QRect(0, 0, m_pictureArea.width(), m_pictureArea.height()));
}
