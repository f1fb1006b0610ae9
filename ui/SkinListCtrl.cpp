/*
 * Draws the table cell by cell in its own colours and keeps the cursor that the page moves.
 * Painting also finds state: DrawItem decides bit mode from the cursor cell's text and stores the
 * watched and cursor texts, so CursorLeft, CursorRight and the getters work with what the last
 * paint saw. The cursor calls change members and then ask for a repaint.
 */
#include "ui/SkinListCtrl.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

bool IsBitString(const std::string& text) {
    return text.size() == 8 && text.find_first_not_of("01") == std::string::npos;
}

std::string TrimBlanks(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CSkinListCtrl::CSkinListCtrl(QWidget* parent) : CReportListCtrl(parent) {
    InstallHeader(new CSkinHeaderCtrl);
    ModifyStyle(LVS_SMALLICON | LVS_SHOWSELALWAYS, LVS_REPORT | LVS_OWNERDRAWFIXED);
    SetMouseInput(false);  // driven by the panel's keys
    m_font = kt::MappedFont("Lucida Console");
    m_font.setPixelSize(11);
    m_font.setWeight(QFont::Normal);
    RemeasureRows();
}

void CSkinListCtrl::SetColors(kt::COLORREF text, kt::COLORREF background, kt::COLORREF cursorText, kt::COLORREF cursor) {
    m_text = text;
    m_background = background;
    m_cursorTextColor = cursorText;
    m_cursor = cursor;
}

void CSkinListCtrl::SetRowHeight(int height) {
    m_rowHeight = height;
    RemeasureRows();
}

int CSkinListCtrl::MeasureItemHeight() const { return m_rowHeight; }

void CSkinListCtrl::RepaintRow(int row) { update(GetItemRect(row)); }

// Also brings the column counter level with the cursor. CursorLeft and CursorRight move the
// counter alone outside bit mode, so the cursor column itself changes only through this call.
void CSkinListCtrl::SetCursorCell(int row, int column) {
    m_cursorRow = row;
    m_cursorColumn = column;
    m_columnCounter = column;
    m_counterRow = row;
    RepaintRow(row);
    update();
}

void CSkinListCtrl::SetWatchedCell(int row, int column) {
    m_watchedRow = row;
    m_watchedColumn = column;
    RepaintRow(row);
    update();
}

void CSkinListCtrl::SetHighlightRange(int first, int last) {
    m_rangeFirst = first;
    m_rangeLast = last;
    update();
}

void CSkinListCtrl::ResetBitCursor() {
    m_bitMode = false;
    m_bitIndex = 1;
}

void CSkinListCtrl::CursorRight() {
    if (m_bitMode) {
        if (m_bitIndex < 9) {
            ++m_bitIndex;
            RepaintRow(m_counterRow);
        } else {
            // Past the last bit (index 9, character 7) the cursor goes one row down in the same
            // column. Index 0 tells DrawItem to show that cell whole at first.
            m_bitIndex = 0;
            SetCursorCell(m_cursorRow + 1, m_cursorColumn);
        }
        return;
    }
    m_bitIndex = 1;
    // The limit comes from SetColumnCount, not from ColumnCount(): with 5 the counter stops at 3.
    if (m_columnCounter != m_columnCount - 2) {
        ++m_columnCounter;
        RepaintRow(m_counterRow);
    }
}

void CSkinListCtrl::CursorLeft() {
    // Inside a bit cell the cursor steps only to the right; going back takes ResetBitCursor or
    // SetBitIndex.
    if (m_bitMode) return;
    m_bitIndex = 1;
    if (m_columnCounter != 0) {
        --m_columnCounter;
        RepaintRow(m_counterRow);
    }
}

void CSkinListCtrl::EraseBackground(QPainter& painter) { painter.fillRect(rect(), kt::ToQColor(m_background)); }

void CSkinListCtrl::DrawItem(QPainter& p, int row, QRect, unsigned) {
    p.setFont(m_font);
    QFontMetrics metrics(m_font);
    int format = LVCFMT_LEFT;
    // Column 1's alignment serves for the cells of the loop, save a bit string with one bit
    // selected; the label is drawn left.
    GetColumnFormat(1, &format);
    const int lineFlags = int(Qt::AlignVCenter) | Qt::TextSingleLine;
    const int rowFlags = int(AlignmentOfFormat(format)) | lineFlags;
    auto draw = [&](QRect r, int flags, const std::string& text) {
        p.drawText(r, flags, metrics.elidedText(kt::FromCp936(text), Qt::ElideRight, r.width()));
    };

    QRect label = GetLabelRect(row);
    p.fillRect(label, kt::ToQColor(m_background));
    p.setPen(kt::ToQColor(m_text));
    draw(label, lineFlags, GetItemText(row, 0));
    if (row == m_watchedRow && m_watchedColumn == -1) {
        m_watchedText = GetItemText(row, 0);
        m_watchedData = GetItemData(row);
    }

    for (int column = 0; column < ColumnCount(); ++column) {
        std::string text = GetItemText(row, column);
        QRect cell = GetSubItemRect(row, column);
        // The watched text is taken before trimming, the cursor text after it.
        if (row == m_watchedRow && column == m_watchedColumn) {
            m_watchedText = text;
            m_watchedData = GetItemData(row);
        }
        // A highlight range takes the place of the cursor cell, and so of the bit cursor. Blank
        // cells are never highlighted, and they leave m_cursorText and m_bitMode as they were.
        bool inRange = m_rangeFirst != -1 && row == m_cursorRow && column >= m_rangeFirst && column <= m_rangeLast;
        bool isCursor = m_rangeFirst == -1 && m_cursorRow != -1 && row == m_cursorRow && column == m_cursorColumn;
        if (!text.empty()) text = TrimBlanks(text);
        if (text.empty() || (!inRange && !isCursor)) {
            p.fillRect(cell, kt::ToQColor(m_background));
            p.setPen(kt::ToQColor(m_text));
            draw(cell, rowFlags, text);
            continue;
        }
        m_cursorText = text;
        QRect box = cell;
        bool bitSelected = false;
        if (isCursor) {
            m_bitMode = IsBitString(text);
            // Index 0 comes from CursorRight stepping down a row. This paint leaves bit mode off
            // and sets index 1; the next one turns bit mode on with the whole cell marked.
            if (m_bitMode && m_bitIndex == 0) {
                m_bitMode = false;
                m_bitIndex = 1;
            }
            if (m_bitMode && m_bitIndex >= 2 && m_bitIndex <= 9) {
                // Index 5 marks character 3, in a box 3 * w from the cell's left edge. This counts
                // on "0" and "1" being equally wide, as in a fixed-pitch font.
                int w = metrics.horizontalAdvance(QLatin1Char(text[size_t(m_bitIndex - 2)]));
                box = QRect(cell.left() + w * (m_bitIndex - 2), cell.top(), w, cell.height());
                bitSelected = true;
            }
        }
        p.fillRect(cell, kt::ToQColor(m_background));
        p.fillRect(box, kt::ToQColor(m_cursor));
        if (bitSelected) {
            // The box is measured from the cell's left edge, so the bit string is drawn from there.
            p.setPen(kt::ToQColor(m_text));
            draw(cell, Qt::AlignLeft | lineFlags, text);
            p.setPen(kt::ToQColor(m_cursorTextColor));
            p.drawText(box, Qt::AlignLeft | lineFlags, QString(QLatin1Char(text[size_t(m_bitIndex - 2)])));
        } else {
            p.setPen(kt::ToQColor(m_cursorTextColor));
            draw(cell, rowFlags, text);
        }
    }
}


void CSkinListCtrl::keyPressEvent(QKeyEvent* event) {
    // Swallowed so that the base class does not act on them.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        event->accept();
        return;
    }
    CReportListCtrl::keyPressEvent(event);
}
