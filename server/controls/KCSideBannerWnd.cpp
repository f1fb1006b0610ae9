/*
 * Paints a decorative band along one edge of a dialog and keeps it there. Attach makes room in the
 * dialog, then hands the band's place to CreateBanner and starts watching the dialog, so that
 * later size changes come through eventFilter and are answered from BandRect. The thickness must
 * be set before Attach, because the room is made only there, while BandRect reads the thickness
 * again on each call. The other setters store a value and ask for a repaint. Each repaint builds
 * the whole picture off screen: background and line first, then icon and texts.
 */
#include "server/controls/KCSideBannerWnd.h"

#include "platform/gui/FontMap.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

// A null name is stored as an empty one; the result is true in either case.
bool CWndUtil::RegisterWndClass(const char* name) {
    m_sClassName = name ? name : "";
    return true;
}

CKCSideBannerWnd::CKCSideBannerWnd() {
    RegisterWndClass("KCSideBanner");
    setObjectName("KCSideBanner");
    m_titleFont = kt::MappedFont("Tahoma", 0, 11);
    m_titleFont.setBold(true);
    m_captionFont = kt::MappedFont("Tahoma");
    m_captionFont.setPointSizeF(8.5);
    // The banner has no dialog and no place yet; CreateBanner shows it once it has both.
    hide();
}

// The edge must be exactly one flag: Left | Top, which is 3, is refused before anything changes.
// Each successful call adds the thickness to the dialog again, so a banner is attached once.
bool CKCSideBannerWnd::Attach(QWidget* dialog, int edge, int id) {
    if (!dialog || (edge != Left && edge != Top && edge != Right && edge != Bottom)) return false;
    m_pParentDialog = dialog;
    m_nEdge = edge;
    const bool across = edge == Left || edge == Right;
    // Measured before margins or controls change: a 400 x 300 dialog with a band of 50 at the left
    // becomes 450 x 300, with the same band at the top 400 x 350.
    const QSize grown = dialog->size() + (across ? QSize(m_nSize, 0) : QSize(0, m_nSize));
    if (QLayout* layout = dialog->layout()) {
        // A laid-out dialog keeps its controls beside the band through its margins.
        QMargins margins = layout->contentsMargins();
        if (edge == Left) margins.setLeft(margins.left() + m_nSize);
        if (edge == Top) margins.setTop(margins.top() + m_nSize);
        if (edge == Right) margins.setRight(margins.right() + m_nSize);
        if (edge == Bottom) margins.setBottom(margins.bottom() + m_nSize);
        layout->setContentsMargins(margins);
    } else if (edge == Left || edge == Top) {
        // Without a layout only left and top bands have to push controls away; right and bottom
        // bands take the space the dialog gains. Child windows are passed over because their
        // positions are not relative to the dialog. The banner is not moved itself, as it becomes
        // a child only in CreateBanner.
        for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!child->isWindow()) child->move(child->pos() + (edge == Left ? QPoint(m_nSize, 0) : QPoint(0, m_nSize)));
    }
    dialog->resize(grown);
    // Comes after the resize because BandRect measures the dialog as it is now: in a dialog grown
    // to 450 a right band of 50 starts at x = 400.
    CreateBanner(BandRect(), dialog, id);
    dialog->installEventFilter(this);
    return true;
}

// Gives an empty rectangle without a dialog or with no valid edge.
QRect CKCSideBannerWnd::BandRect() const {
    if (!m_pParentDialog) return {};
    const QRect c = m_pParentDialog->rect();
    switch (m_nEdge) {
        case Left: return QRect(0, 0, m_nSize, c.height());
        case Top: return QRect(0, 0, c.width(), m_nSize);
        case Right: return QRect(c.width() - m_nSize, 0, m_nSize, c.height());
        case Bottom: return QRect(0, c.height() - m_nSize, c.width(), m_nSize);
    }
    return {};
}

void CKCSideBannerWnd::CreateBanner(const QRect& rect, QWidget* parent, int id) {
    m_nId = id;
    // Qt hides a widget when its parent changes, so show() has to follow. raise() puts the band
    // above controls that were there before it.
    setParent(parent);
    setGeometry(rect);
    raise();
    show();
}

bool CKCSideBannerWnd::eventFilter(QObject* watched, QEvent* event) {
    // The band stays along its edge when the dialog changes size.
    if (watched == m_pParentDialog && event->type() == QEvent::Resize) setGeometry(BandRect());
    // The base class's answer lets the dialog go on to handle its own resize; returning true would
    // swallow the event.
    return QWidget::eventFilter(watched, event);
}

bool CKCSideBannerWnd::SetIcon(const QIcon& icon, int flags, int extent) {
    m_icon = icon;
    m_nIconFlags = flags;
    // A null icon has extent 0, whatever extent was asked for.
    m_nIconExtent = icon.isNull() ? 0 : extent;
    update();
    return true;
}

void CKCSideBannerWnd::SetTitle(const QString& title) {
    m_sTitle = title;
    update();
}

void CKCSideBannerWnd::SetCaption(const QString& caption) {
    m_sCaption = caption;
    update();
}

void CKCSideBannerWnd::paintEvent(QPaintEvent*) {
    QPixmap back(size());
    // A new pixmap has undefined content. Transparent pixels also let the dialog show through in
    // the styles that paint no background.
    back.fill(Qt::transparent);
    {
        // The inner block ends this painter before the finished pixmap is drawn on the widget.
        QPainter painter(&back);
        DrawBackground(painter, rect());
        DrawTextAndIcon(painter, rect());
    }
    QPainter(this).drawPixmap(0, 0, back);
}

// Style 1 is solid and 2 a gradient; with any other value the line is left out too.
void CKCSideBannerWnd::DrawBackground(QPainter& painter, const QRect& r) {
    if (m_nStyle == 1) {
        painter.fillRect(r, kt::ToQColor(m_colour1));
    } else if (m_nStyle == 2) {
        QLinearGradient gradient;
        QColor from = kt::ToQColor(m_colour1), to = kt::ToQColor(m_colour2);
        // The first colour belongs where the text begins. A left band's text starts at the bottom,
        // so the colours change places there; the other edges begin at the top or left, where the
        // gradient starts anyway.
        if (m_nEdge == Left) std::swap(from, to);
        if (m_nEdge == Left || m_nEdge == Right) gradient = QLinearGradient(r.topLeft(), r.bottomLeft());
        else gradient = QLinearGradient(r.topLeft(), r.topRight());
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(r, gradient);
    } else {
        return;  // no background and no line
    }
    DrawLine(painter, r);
}

void CKCSideBannerWnd::DrawLine(QPainter& painter, const QRect& r) {
    // Width 0 is Qt's cosmetic pen, one pixel wide under any scaling. QRect's right() and bottom()
    // are the last pixels inside, so a left band of 50 has its line at x = 49.
    painter.setPen(QPen(kt::ToQColor(m_lineColour), 0));
    switch (m_nEdge) {
        case Left: painter.drawLine(r.right(), r.top(), r.right(), r.bottom()); break;
        case Right: painter.drawLine(r.left(), r.top(), r.left(), r.bottom()); break;
        case Top: painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom()); break;
        case Bottom: painter.drawLine(r.left(), r.top(), r.right(), r.top()); break;
    }
}

void CKCSideBannerWnd::DrawIcon(QPainter& painter, const QRect& r) {
    if (m_icon.isNull()) return;
    const int w = m_nIconExtent, h = m_nIconExtent;
    // Here right and bottom lie one past the last pixel, unlike QRect's own, so right - w sets an
    // icon flush with the edge.
    const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    int x = 0, y = 0;
    const bool atStart = m_nIconFlags & IconStart;
    if (m_nEdge == Left || m_nEdge == Right) {
        // Along the band: a left band's text runs upward, a right band's downward.
        const bool topEnd = (m_nEdge == Left) != atStart;
        y = topEnd ? top + m_nGapY : bottom - m_nGapY - h;
        // Near means the dialog's outer edge, far the side with the line, where one pixel is left
        // free for it. In a left band of 50 an icon of 32 lies at x = 0 when near and at 50 - 32 -
        // 1 = 17 when far. With neither flag it is centred, at 9.
        if (m_nIconFlags & IconNear) x = m_nEdge == Left ? left : right - w;
        else if (m_nIconFlags & IconFar) x = m_nEdge == Left ? right - w - 1 : left + 1;
        else x = left + (r.width() - w) / 2;
    } else {
        x = atStart ? left + m_nGapX : right - m_nGapX - w;
        if (m_nIconFlags & IconNear) y = m_nEdge == Top ? top + 1 : bottom - h - 1;
        else if (m_nIconFlags & IconFar) y = m_nEdge == Top ? bottom - h - 1 : top + 1;
        else y = top + (r.height() - h) / 2;
    }
    m_icon.paint(&painter, QRect(x, y, w, h));
}

void CKCSideBannerWnd::DrawTextAndIcon(QPainter& painter, const QRect& r) {
    DrawIcon(painter, r);
    // Text after an icon at the start of the run.
    const int skip = (!m_icon.isNull() && (m_nIconFlags & IconStart)) ? m_nIconExtent + m_nGapX : 0;
    const int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    const int titleHeight = QFontMetrics(m_titleFont).height();
    painter.setPen(palette().color(QPalette::WindowText));
    // Saving and restoring the painter keeps one text's shift and rotation from adding to the next
    // one's.
    auto draw = [&](const QFont& font, const QString& text, QPoint at, int degrees) {
        painter.save();
        painter.setFont(font);
        painter.translate(at);
        painter.rotate(degrees);
        // The point is the top left corner of the text, as the text runs.
        painter.drawText(QRect(0, 0, 2000, 200), Qt::AlignLeft | Qt::AlignTop, text);
        painter.restore();
    };
    switch (m_nEdge) {
        case Left:
            // Turned by -90 degrees the text runs upward and its lines follow each other to the
            // right, which is why the title's height is added to the caption's x.
            draw(m_titleFont, m_sTitle, {left + m_nGapX, bottom - m_nGapY - skip}, -90);
            draw(m_captionFont, m_sCaption, {left + m_nGapX + m_nCaptionIndent + titleHeight, bottom - m_nGapY - m_nCaptionGap - skip}, -90);
            break;
        case Right:
            draw(m_titleFont, m_sTitle, {right - m_nGapX, top + m_nGapY + skip}, 90);
            draw(m_captionFont, m_sCaption, {right - m_nGapX - m_nCaptionIndent - titleHeight, top + m_nGapY + m_nCaptionGap + skip}, 90);
            break;
        // Top and bottom bands. The caption's indent moves it along the text here and its gap
        // moves it down: without an icon it starts at x = 3 + 4 and y = 3 + 10 + title height. In
        // upright bands the two trade roles.
        default:
            draw(m_titleFont, m_sTitle, {left + m_nGapX + skip, top + m_nGapY}, 0);
            draw(m_captionFont, m_sCaption, {left + m_nGapX + m_nCaptionIndent + skip, top + m_nGapY + m_nCaptionGap + titleHeight}, 0);
    }
}
