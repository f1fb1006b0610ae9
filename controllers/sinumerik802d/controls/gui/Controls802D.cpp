/*
 * Draws the 802D page controls from the state their owners set. The colour, range, position and
 * check setters store a value and call update(), so drawing happens later in one place per
 * control, and each paintEvent works its layout out anew. The editor and the input field read the
 * text and cursor of the models they inherit, measured with the fixed font, while the radio mark
 * and the scroll bar hold their own state.
 */
#include "controllers/sinumerik802d/controls/gui/Controls802D.h"

#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SinumerikButton.h"

#include <QPainter>

#include <algorithm>

namespace {
QColor Q(kt::COLORREF c) { return kt::ToQColor(c); }
}  // namespace

// ---- MDA editor ---------------------------------------------------------------------------------

CSIEMENS802DMDARichEdit::CSIEMENS802DMDARichEdit(QWidget* parent) : CColorStaticST(parent) {
    sinumerik::MakeOwnerDriven(*this);
}

void CSIEMENS802DMDARichEdit::SetWindowPosSize(int x, int y, int cx, int cy) {
    // Kept apart from the widget's geometry because the paint counts its columns from m_width; a
    // plain setGeometry would leave that count at the old width.
    m_width = cx;
    m_height = cy;
    setGeometry(x, y, cx, cy);
}

void CSIEMENS802DMDARichEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
    p.setFont(sinumerik::OemFixedFont());
    m_visibleLines = kDefaultVisibleLines;
    // Whole characters that fit across, at least one, with a guard against a zero character width
    // in the division. At 8 pixels a character, 455 pixels give 56 columns.
    const int columns = std::max(1, m_width / std::max(1, m.charWidth));
    if (m_cursorLine < 0 || m_cursorColumn < 0 || Text().empty()) m_cursorLine = m_cursorColumn = m_firstVisible = 0;
    std::string line;
    for (int n = m_firstVisible, row = 0; row < m_visibleLines && GetLine(n, line); ++n, ++row) {
        // The view scrolls sideways with the cursor.
        const size_t from = m_cursorColumn >= columns ? size_t(m_cursorColumn - columns) : 0;
        // Every row is shifted by the same amount, and one shorter than the shift shows blank.
        // With 56 columns and the cursor at 60, rows start at character 4 and the caret stays at
        // column 56.
        const std::string shown = from < line.size() ? line.substr(from, size_t(columns)) : std::string();
        const int y = row * m.lineHeight;
        if (n == m_cursorLine) {
            p.fillRect(QRect(0, y, m_width, m.lineHeight), QColor(109, 205, 109));
            p.setPen(Qt::black);
        } else {
            p.setPen(QColor(48, 100, 150));
        }
        sinumerik::DrawColumns(p, 2, y, shown, m.charWidth, m.lineHeight);
        if (n == m_cursorLine)
            p.fillRect(QRect(std::min(m_cursorColumn, columns) * m.charWidth + 1, y, 1, m.lineHeight), Qt::black);
    }
}

// ---- input field ----------------------------------------------------------------------------------

CSIEMENS802SEdit_802DM::CSIEMENS802SEdit_802DM(QWidget* parent) : CColorStaticST(parent) {
    sinumerik::MakeOwnerDriven(*this);
}

void CSIEMENS802SEdit_802DM::SetWindowPosSize(int x, int y, int cx, int cy) {
    SetClientSize(cx, cy);
    setGeometry(x, y, cx, cy);
}

void CSIEMENS802SEdit_802DM::paintEvent(QPaintEvent* event) {
    const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
    Layout(m.charWidth, m.lineHeight);
    if (m_nState == kInactive) {
        // An inactive field is painted by the label base, which has its own copy of the text, so
        // the field's text is handed over first if it differs.
        if (GetText() != m_strText) CColorStaticST::SetText(m_strText, false);
        CColorStaticST::paintEvent(event);
        return;
    }
    const sinumerik::Rect caret = CaretRect();
    sinumerik::PaintFieldText(*this, *this, BackgroundColour(), TextColour(), m_nState == kTyping ? &caret : nullptr);
}

// ---- radio mark -----------------------------------------------------------------------------------

CSiemens802DRadio::CSiemens802DRadio(QWidget* parent) : QLabel(parent) { sinumerik::MakeOwnerDriven(*this); }

void CSiemens802DRadio::SetWindowPosSize(int x, int y, int cx, int cy) { setGeometry(x, y, cx, cy); }

void CSiemens802DRadio::SetTextColor(std::int64_t colour) {
    m_text = kt::ColorOrDefault(colour, QPalette::ButtonText);
    update();
}

void CSiemens802DRadio::SetBkColor(std::int64_t colour) {
    m_background = kt::ColorOrDefault(colour, QPalette::Button);
    update();
}

void CSiemens802DRadio::Check() {
    m_checked = true;
    update();
}

void CSiemens802DRadio::Uncheck() {
    m_checked = false;
    update();
}

void CSiemens802DRadio::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), Q(m_background));
    p.setPen(Qt::black);
    if (m_checked) p.drawRect(1, 1, w - 3, h - 3);
    // The mark is a square taken from the height alone: at height 20 the ring spans 3 to 16, the
    // dot 5 to 14 and the text starts at 30. The brush is set after the frame and ring, which
    // therefore stay hollow.
    p.drawEllipse(QRect(QPoint(3, 3), QPoint(h - 4, h - 4)));
    if (m_checked) {
        p.setBrush(Qt::black);
        p.drawEllipse(QRect(QPoint(5, 5), QPoint(h - 6, h - 6)));
    }
    p.setPen(Q(m_text));
    p.drawText(QRect(h + 10, 1, std::max(0, w - h - 10), h), Qt::AlignLeft | Qt::AlignTop, text());
}

// ---- scroll bar -----------------------------------------------------------------------------------

CSIMENSScrollBar_802DM::CSIMENSScrollBar_802DM(QWidget* parent) : QWidget(parent), m_background(kt::ButtonFaceColor()) {
    sinumerik::MakeOwnerDriven(*this);
}

void CSIMENSScrollBar_802DM::SetWindowPosSize(int x, int y, int cx, int cy) { setGeometry(x, y, cx, cy); }

void CSIMENSScrollBar_802DM::SetBkColor(std::int64_t colour) {
    m_background = kt::ColorOrDefault(colour, QPalette::Button);
    update();
}

void CSIMENSScrollBar_802DM::SetRange(int minimum, int maximum) {
    m_min = minimum;
    m_max = maximum;
    update();
}

void CSIMENSScrollBar_802DM::SetPos(int position) {
    m_pos = std::clamp(position, std::min(m_min, m_max), std::max(m_min, m_max));
    update();
}

void CSIMENSScrollBar_802DM::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), Q(m_background));
    const int centre = sinumerik::ScrollThumbCentre(m_min, m_max, m_pos, w, h);
    // The thumb is twice the bar's width high. On a bar 16 by 200 its rows run from 1 to 32 at the
    // minimum and 167 to 198 at the maximum, leaving one row free at either end.
    const QRect thumb(0, centre - w, w - 1, 2 * w);
    p.fillRect(thumb, QColor(192, 192, 192));
    p.setPen(Qt::white);
    p.drawLine(thumb.topLeft(), thumb.bottomLeft());
    p.drawLine(thumb.topLeft(), thumb.topRight());
    p.setPen(QColor(68, 68, 68));
    p.drawLine(thumb.topRight(), thumb.bottomRight());
    p.drawLine(thumb.bottomLeft(), thumb.bottomRight());
    p.setPen(QColor(136, 136, 136));
    p.drawLine(thumb.topRight() + QPoint(-1, 1), thumb.bottomRight() + QPoint(-1, -1));
    p.drawLine(thumb.bottomLeft() + QPoint(1, -1), thumb.bottomRight() + QPoint(-1, -1));
}
