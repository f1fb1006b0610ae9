/*
 * Paints a window of run buffer lines and marks the current one with a blue band. SetCurrentLine
 * and ResetLines change the line numbers and ask for a repaint; paintEvent then reads the lines
 * into m_rows, splits each into coloured runs and draws them. While the current document is
 * compiling, it draws the rows kept from an earlier paint instead of reading the buffer.
 */
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "machining/document/MachiningDocument.h"
#include "platform/Codepage.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

using namespace hnc21t;

namespace {

// At least 1, because VisibleRows divides by it; a negative leading counts as 0. A font 16 high
// without leading gives a pitch of 15, and so 12 rows in a height of 180.
int LineHeight(const QFontMetrics& fm) { return std::max(1, fm.height() + std::max(0, fm.leading()) - 1); }

QColor InkColour(BlockInk ink) {
    switch (ink) {
    case BlockInk::Letter: return {255, 255, 255};
    case BlockInk::Comment: return {0, 255, 0};
    case BlockInk::Other: break;
    }
    return {255, 255, 0};
}

}  // namespace

CHNC21BlkCtrl::CHNC21BlkCtrl(QWidget* parent) : CColorStaticST(parent) {
    setObjectName(QStringLiteral("hnc20441"));
    resize(200, 180);
}

QFont CHNC21BlkCtrl::OemFont() {
    QFont font = kt::MappedFont("Terminal", 16);
    font.setFixedPitch(true);
    return font;
}

int CHNC21BlkCtrl::VisibleRows() const { return height() / LineHeight(QFontMetrics(OemFont())); }

int CHNC21BlkCtrl::VisibleColumns() const { return width() / std::max(1, QFontMetrics(OemFont()).averageCharWidth()); }

void CHNC21BlkCtrl::SetCurrentLine(int n) {
    const BlockListView view = SetBlockLine({m_current, m_first}, n, g_HncRunBuffer.GetLineCount(), VisibleRows());
    m_current = view.current;
    m_first = view.first;
    update();
}

void CHNC21BlkCtrl::ResetLines() {
    m_current = m_first = 0;
    update();
}

void CHNC21BlkCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(CurrentBkColor()));
    const int rows = VisibleRows(), columns = VisibleColumns();
    const CMachiningDocument* doc = CMachiningDocument::Current();
    if (!doc || !doc->Compiling()) {
        m_rows.clear();
        const int count = g_HncRunBuffer.GetLineCount();
        std::string text;
        for (int r = 0; r < rows && m_first + r <= count - 1 && g_HncRunBuffer.GetLine(text, m_first + r); ++r)
            m_rows.push_back(text);
    }
    if (m_rows.empty()) return;
    const QFont font = OemFont();
    p.setFont(font);
    const QFontMetrics fm(font);
    const int lineHeight = LineHeight(fm);
    const int charWidth = std::max(1, fm.averageCharWidth());
    // The run's column serves both as byte offset into the text and as cell number on the screen,
    // which fits because a CP936 double-byte character takes two bytes and is drawn two cells
    // wide. Qt takes the point as the baseline, hence the added ascent.
    auto drawLine = [&](const std::string& text, int row) {
        for (const BlockRun& run : BlockLineRuns(text, columns)) {
            p.setPen(InkColour(run.ink));
            p.drawText(QPoint(run.column * charWidth, row * lineHeight + fm.ascent()),
                       kt::FromCp936(std::string_view(text).substr(size_t(run.column), size_t(run.length))));
        }
    };
    for (size_t r = 0; r < m_rows.size(); ++r) drawLine(m_rows[r], int(r));
    const int band = m_current - m_first;
    if (band >= 0 && band < int(m_rows.size())) {
        // The band covers the text already drawn there, so that line is drawn once more on top.
        p.fillRect(QRect(0, band * lineHeight + 2, width(), lineHeight), QColor(0, 0, 255));
        drawLine(m_rows[size_t(band)], band);
    }
}
