/*
 * Shows a grid of colour swatches or strip pictures in a frameless window and hands the picked
 * item to the owning button. One of the two Create functions sets the geometry and the mode;
 * whether m_strip holds a picture decides the mode everywhere else. Mouse moves turn a point into
 * a position, then into an item, and store it as the hot item, which painting outlines and a left
 * release reports through TakeChoice. While the grid is visible it filters the whole application's
 * events, so that a press elsewhere can close it.
 */
#include "ui/WndCombo.h"

#include "platform/Codepage.h"
#include "platform/gui/Resources.h"
#include "ui/ButtonCombo.h"
#include "ui/Frame3D.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

kt::COLORREF SystemPaletteColor(int n) {
    // The 20 reserved colours at both ends; a 6 x 6 x 6 cube and a grey ramp in between.
    static constexpr kt::COLORREF kLow[10] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                              0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6};
    static constexpr kt::COLORREF kHigh[10] = {0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00,
                                               0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    n = std::clamp(n, 0, 255);
    if (n < 10) return kLow[n];
    if (n >= 246) return kHigh[n - 246];
    int k = n - 10;
    // The cube counts red slowest and blue fastest, in steps of 51: n = 52 gives k = 42, so the
    // levels are 1, 1, 0 and the colour is (51, 51, 0).
    if (k < 216) return kt::RGB(k / 36 * 51, k / 6 % 6 * 51, k % 6 * 51);
    // The ramp leaves out pure black and white: n = 226 gives grey 12 and n = 245 gives 242.
    int grey = (k - 216 + 1) * 255 / 21;
    return kt::RGB(grey, grey, grey);
}

CWndCombo::CWndCombo()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_bkColor(kt::ButtonFaceColor()) {
    // The grid opens without becoming the active window, so it can't count on a focus loss to
    // close; eventFilter takes that part.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::ArrowCursor);
    // Without tracking, moves would arrive only while a button is held and no cell would turn hot
    // under a plain hover.
    setMouseTracking(true);
}

// A grid destroyed while open gets no call of this class's hideEvent, so the filter comes off here
// too.
CWndCombo::~CWndCombo() { qApp->removeEventFilter(this); }

void CWndCombo::SetTexts(const std::string& texts) {
    m_texts.clear();
    // An empty string gives no texts at all, which also removes the text line from GridSize; the
    // loop below would add one empty text.
    if (texts.empty()) return;
    size_t start = 0;
    for (;;) {
        size_t semi = texts.find(';', start);
        m_texts.push_back(texts.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
}

void CWndCombo::CreateColorGrid(CButtonCombo* owner, int columns, int rows, int cellWidth, int cellHeight,
                                const std::string& texts) {
    m_owner = owner;
    m_columns = std::max(0, columns);
    m_rows = std::max(0, rows);
    m_cellWidth = std::max(0, cellWidth);
    m_cellHeight = std::max(0, cellHeight);
    m_itemCount = m_columns * m_rows;
    // Dropping the strip switches to colour mode and must come before GridSize, which adds the
    // picture margin as long as a strip is set.
    m_strip = QPixmap();
    SetTexts(texts);
    resize(GridSize());
}

bool CWndCombo::CreatePictureGrid(CButtonCombo* owner, int columns, int rows, int bitmapId, int itemCount,
                                  int cellWidth, const std::string& texts) {
    m_owner = owner;
    m_columns = std::max(0, columns);
    m_rows = std::max(0, rows);
    m_cellWidth = std::max(0, cellWidth);
    m_itemCount = itemCount;
    SetTexts(texts);
    QImage strip = kt::LoadBitmapImage(bitmapId);
    if (strip.isNull()) {
        m_strip = QPixmap();
        m_cellHeight = 0;
        resize(GridSize());
        return false;
    }
    // The loop below reads each row as QRgb values and writes alpha, so it needs 32-bit pixels
    // with an alpha channel.
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, which clears this very pixel. Pixels of the same colour inside a
    // picture turn transparent as well.
    const QRgb key = strip.pixel(0, 0);
    for (int y = 0; y < strip.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    m_strip = QPixmap::fromImage(strip);
    m_cellHeight = strip.height();
    resize(GridSize());
    return true;
}

void CWndCombo::SetLeftOutItems(const std::vector<int>& items) {
    m_leftOut.clear();
    for (int v : items) {
        // Keeps the list ascending and free of duplicates, as ItemAtPosition needs: {3, 1, 3}
        // becomes {1, 3}.
        auto it = std::lower_bound(m_leftOut.begin(), m_leftOut.end(), v);
        if (it == m_leftOut.end() || *it != v) m_leftOut.insert(it, v);
    }
    update();
}

// A picture cell leaves 4 pixels free on each side of the picture.
int CWndCombo::CellWidthOnScreen() const { return IsPictureMode() ? m_cellWidth + 8 : m_cellWidth; }
int CWndCombo::CellHeightOnScreen() const { return IsPictureMode() ? m_cellHeight + 8 : m_cellHeight; }

QSize CWndCombo::GridSize() const {
    // Each cell brings a one-pixel gap; the other 3 pixels are the border. Eight columns of 14
    // give 15 * 8 + 3 = 123.
    int w = (CellWidthOnScreen() + 1) * m_columns + 3;
    int h = (CellHeightOnScreen() + 1) * m_rows + 3;
    if (!m_texts.empty()) h += kTextLineHeight;
    return QSize(w, h);
}

int CWndCombo::ItemAtPosition(int position) const {
    if (position < 0 || position >= m_columns * m_rows) return -1;
    if (position >= m_itemCount - int(m_leftOut.size())) return -1;
    int m = position;
    // Each left-out item at or below the running number pushes it up by one, which works only in
    // ascending order. With {0, 1} left out, position 0 becomes 1, then 2.
    for (int v : m_leftOut)
        if (m >= v) ++m;
    return m;
}

QRect CWndCombo::CellRect(int position) const {
    const int col = m_columns > 0 ? position % m_columns : 0, row = m_columns > 0 ? position / m_columns : 0;
    return QRect(2 + col * (CellWidthOnScreen() + 1), 2 + row * (CellHeightOnScreen() + 1), CellWidthOnScreen(),
                 CellHeightOnScreen());
}

int CWndCombo::PositionAt(QPoint point) const {
    // Points in the gaps, on the border or in the text line belong to no cell and give -1.
    for (int p = 0; p < m_columns * m_rows; ++p)
        if (CellRect(p).contains(point)) return p;
    return -1;
}

int CWndCombo::ValueOf(int item) const { return IsPictureMode() ? item : int(SystemPaletteColor(item)); }

void CWndCombo::SetHotItem(int item) {
    m_hot = item;
    update();
}

void CWndCombo::DrawPicture(QPainter& p, int item, const QRect& rect) const {
    if (m_strip.isNull() || item < 0 || m_cellWidth <= 0) return;
    QRect source(item * m_cellWidth, 0, m_cellWidth, m_cellHeight);
    // An item number beyond the strip's pictures draws nothing.
    if (!m_strip.rect().contains(source)) return;
    p.drawPixmap(rect.left() + (rect.width() - m_cellWidth) / 2, rect.top() + (rect.height() - m_cellHeight) / 2,
                 m_strip, source.x(), source.y(), source.width(), source.height());
}

void CWndCombo::paintEvent(QPaintEvent*) {
    QPixmap buffer(size());
    QPainter p(&buffer);
    const QPalette& pal = palette();
    // A new pixmap has undefined content, so the fill has to cover all of it before anything else
    // is drawn.
    p.fillRect(rect(), kt::ToQColor(m_bkColor));
    DrawFrame3D(p, rect(), pal.color(QPalette::Light), pal.color(QPalette::WindowText));
    const QColor shadow = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
    for (int pos = 0; pos < m_columns * m_rows; ++pos) {
        const int item = ItemAtPosition(pos);
        if (item < 0) continue;
        const QRect cell = CellRect(pos);
        if (IsPictureMode()) {
            if (item < m_itemCount) {
                DrawPicture(p, item, cell);
                DrawFrame3D(p, cell, shadow, light);
            }
        } else {
            DrawFrame3D(p, cell, shadow, light);
            p.fillRect(cell.adjusted(1, 1, -1, -1), kt::ToQColor(SystemPaletteColor(item)));
        }
        if (item == m_hot) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // drawRect reaches one pixel past the rectangle at the right and bottom, so the
            // outline runs in the gap around the cell and covers none of it.
            p.drawRect(cell.adjusted(-1, -1, 0, 0));
        }
    }
    if (!m_texts.empty()) {
        const int top = 2 + m_rows * (CellHeightOnScreen() + 1);
        QRect box(QPoint(2, top), QPoint(width() - 3, height() - 3));
        p.fillRect(box, Qt::white);
        DrawFrame3D(p, box, shadow, light);
        // Texts are looked up by item number, not by position, so a left-out item still needs its
        // place in the list.
        if (m_hot >= 0 && m_hot < int(m_texts.size())) {
            p.setPen(Qt::black);
            p.setFont(QApplication::font("QMessageBox"));
            p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, kt::FromCp936(m_texts[size_t(m_hot)]));
        }
    }
    // The painter must let go of the buffer before the buffer is drawn to the window.
    p.end();
    QPainter(this).drawPixmap(0, 0, buffer);
}

void CWndCombo::mouseMoveEvent(QMouseEvent* event) {
    const int item = ItemAtPosition(PositionAt(event->position().toPoint()));
    // Over a gap the last hot item stays; the comparison saves a repaint for each move within one
    // cell.
    if (item >= 0 && item != m_hot) SetHotItem(item);
}

void CWndCombo::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int item = m_hot;
    // The choice is the hot item, not the cell under the release. With no hot item the grid just
    // closes.
    if (item >= 0 && m_owner) m_owner->TakeChoice(ValueOf(item), item);
    m_hot = -1;
    hide();
}

void CWndCombo::OnKillFocus(QPoint globalCursor) {
    // A press on the owner button is left to that button, whose arrow closes an open grid by
    // itself.
    if (m_owner && m_owner->rect().contains(m_owner->mapFromGlobal(globalCursor))) return;
    hide();
    if (m_owner) m_owner->CloseDropDown();
}

void CWndCombo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    qApp->installEventFilter(this);
}

void CWndCombo::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QWidget::hideEvent(event);
}

bool CWndCombo::eventFilter(QObject* watched, QEvent* event) {
    // A press outside the grid takes the focus from it.
    if (event->type() == QEvent::MouseButtonPress && isVisible()) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Presses in the grid or its children don't count, and neither do objects that aren't
        // widgets, such as the native window that receives the press first.
        if (w && w->isWidgetType() && w != this && !isAncestorOf(w)) {
            auto* me = static_cast<QMouseEvent*>(event);
            OnKillFocus(me->globalPosition().toPoint());
        }
    }
    // The press is only observed and still reaches the widget it was meant for.
    return false;
}
