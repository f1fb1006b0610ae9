#include "controllers/hnc21t/pages/gui/HNC21PrgRichEdit.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "platform/Codepage.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

using namespace hnc21t;

namespace {

int LineHeight(const QFontMetrics& fm) { return std::max(1, fm.height() + std::max(0, fm.leading()) - 1); }

QColor Ink(BlockInk ink, bool marked) {
    switch (ink) {
    case BlockInk::Letter: return marked ? QColor(0, 0, 0) : QColor(255, 255, 255);
    case BlockInk::Comment: return marked ? QColor(255, 0, 255) : QColor(0, 255, 0);
    case BlockInk::Other: break;
    }
    return marked ? QColor(0, 0, 255) : QColor(255, 255, 0);
}

}  // namespace

CHNC21PrgRichEdit::CHNC21PrgRichEdit(QWidget* parent) : CColorStaticST(parent), m_editor(g_HncEditBuffer) {
    setObjectName(QStringLiteral("hnc20529"));
    resize(300, 244);
    UpdateView();
}

void CHNC21PrgRichEdit::UpdateView() {
    const QFontMetrics fm(CHNC21BlkCtrl::OemFont());
    m_editor.SetView(height() / LineHeight(fm), width() / std::max(1, fm.averageCharWidth()));
}

void CHNC21PrgRichEdit::DrawCursorLineBar() {
    m_cursorBar = true;
    update();
}

void CHNC21PrgRichEdit::resizeEvent(QResizeEvent* event) {
    CColorStaticST::resizeEvent(event);
    UpdateView();
}

void CHNC21PrgRichEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    UpdateView();
    const QFont font = CHNC21BlkCtrl::OemFont();
    p.setFont(font);
    const QFontMetrics fm(font);
    const int lh = LineHeight(fm), cw = std::max(1, fm.averageCharWidth());
    const ProgramEditor& e = m_editor;
    const int rows = e.VisibleLines(), columns = e.VisibleColumns();
    EditorBlock block;
    const bool marked = (e.HeadSet() || e.TailSet()) && e.GetBlock(block);
    // Characters [from, to) of the shown part of a line, in the block's colours or not.
    auto draw = [&](const std::string& line, int row, int from, int to, bool inBlock) {
        const int first = e.FirstShownColumn(line);
        const std::string shown = line.substr(size_t(std::min<int>(first, int(line.size()))));
        for (const BlockRun& run : BlockLineRuns(shown, columns)) {
            const int a = std::max(run.column, from - first), b = std::min(run.column + run.length, to - first);
            if (a >= b) continue;
            const QRect cell(2 + a * cw, row * lh, (b - a) * cw, lh);
            if (inBlock) p.fillRect(cell, QColor(224, 224, 224));
            p.setPen(Ink(run.ink, inBlock));
            p.drawText(QPoint(cell.left(), row * lh + fm.ascent()), kt::FromCp936(std::string_view(shown).substr(size_t(a), size_t(b - a))));
        }
    };
    std::string line;
    const int count = g_HncEditBuffer.GetLineCount();
    for (int r = 0; r < rows && e.TopLine() + r <= count - 1; ++r) {
        if (!g_HncEditBuffer.GetLine(line, e.TopLine() + r)) break;
        draw(line, r, 0, int(line.size()), false);
        const int n = e.TopLine() + r;
        if (marked && n >= block.startLine && n <= block.endLine) {
            const int from = n == block.startLine ? block.startColumn : 0;
            const int to = n == block.endLine ? block.endColumn : int(line.size());
            draw(line, r, from, to, true);
        }
    }
    const int row = e.CursorLine() - e.TopLine();
    if (m_cursorBar) {
        m_cursorBar = false;
        if (row >= 0 && row < rows && g_HncEditBuffer.GetTextLength() > 0 && g_HncEditBuffer.GetLine(line, e.CursorLine())) {
            p.fillRect(QRect(0, row * lh, 296, lh), QColor(192, 192, 102));
            const int first = e.FirstShownColumn(line);
            p.setPen(QColor(48, 48, 48));
            p.drawText(QPoint(2, row * lh + fm.ascent()),
                       kt::FromCp936(kt::Cp936Cut(std::string_view(line).substr(size_t(std::min<int>(first, int(line.size())))), size_t(columns))));
        }
    }
    bool caretInBlock = false;
    if (marked) {
        const int l = e.CursorLine(), c = e.CursorColumn();
        const bool afterStart = l > block.startLine || (l == block.startLine && c >= block.startColumn);
        const bool beforeEnd = l < block.endLine || (l == block.endLine && c <= block.endColumn);
        caretInBlock = afterStart && beforeEnd;
    }
    const int x = std::min(e.CursorColumn(), columns) * cw + 1;
    p.fillRect(QRect(x, row * lh + 2, 2, lh), caretInBlock ? QColor(0, 0, 255) : QColor(255, 255, 0));
}
