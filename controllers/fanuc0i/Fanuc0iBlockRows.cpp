/*
 * Draws a few lines of a text owned elsewhere, with one line picked out by a highlight.
 * SetCurrentLine chooses that line, moves the top row if needed and asks for a repaint; paintEvent
 * works out how many rows and characters fit and draws them through GetLine. The row count found
 * by a paint is what the next SetCurrentLine scrolls by, so the two are linked through
 * m_visibleLines.
 */
#include "controllers/fanuc0i/Fanuc0iBlockRows.h"

#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace {

const QColor kBackground(192, 195, 203), kText(255, 255, 255), kCurrentText(102, 105, 103);

}  // namespace

CColorStaticST* NewPageCell(QWidget* parent, int x, int y, int w, const char* text, Qt::Alignment align) {
    auto* f = new CColorStaticST(parent);
    f->SetColors(kt::RGB(192, 195, 203), 0);
    f->setAlignment(align | Qt::AlignVCenter);
    f->setGeometry(x, y, w, 13);
    f->SetText(text);
    return f;
}

CFanuc0iBlockRows::CFanuc0iBlockRows(QWidget* parent) : CColorStaticST(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Separators plus one, so null and empty text both give 1, and a trailing newline adds an empty
// last line: "A\nB\n" gives 3.
int CFanuc0iBlockRows::CountLines() const {
    const char* text = Text();
    if (!text) return 1;
    return 1 + int(std::count(text, text + std::strlen(text), '\n'));
}

void CFanuc0iBlockRows::SetCurrentLine(int n) {
    m_currentLine = n;
    m_lineCount = CountLines();
    if (n < 0 || n >= m_lineCount) m_currentLine = m_topLine = 0;
    if (m_currentLine < m_topLine || m_currentLine >= m_topLine + m_visibleLines) m_topLine = m_currentLine;
    update();
}

// When false is returned, out is left untouched.
bool CFanuc0iBlockRows::GetLine(std::string& out, int n) const {
    const char* p = Text();
    if (!p || n < 0) return false;
    for (int i = 0; i < n; ++i) {
        p = std::strchr(p, '\n');
        if (!p) return false;
        ++p;
    }
    const char* end = std::strchr(p, '\n');
    out.assign(p, end ? size_t(end - p) : std::strlen(p));
    return true;
}

// One character is held back at the right edge: 200 by 180 with cells 8 wide and 20 high gives 5
// rows (9 would fit) and 24 characters. A width below one character gives -1, which paintEvent
// raises to 0.
CFanuc0iBlockRows::Fit CFanuc0iBlockRows::FitArea(int width, int height, int lineHeight, int charWidth) {
    return {std::min(kMaxLines, height / std::max(1, lineHeight)), width / std::max(1, charWidth) - 1};
}

void CFanuc0iBlockRows::SetWindowPos(int x, int y, int width, int height) {
    setGeometry(x, y, width, height);
    m_client[2] = width;
    m_client[3] = height;
}

void CFanuc0iBlockRows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(QRect(m_client[0], m_client[1], m_client[2], m_client[3]), kBackground);
    UseConsoleFont(p, m_lineHeight, m_charWidth);
    const int ascent = QFontMetrics(p.font()).ascent();
    const Fit fit = FitArea(m_client[2], m_client[3], m_lineHeight, m_charWidth);
    m_visibleLines = fit.rows;
    m_charsPerLine = fit.chars;
    std::string current;
    const char* text = Text();
    if (!text || !*text || !GetLine(current, m_currentLine)) return;
    m_lineCount = CountLines();
    const size_t perLine = size_t(std::max(0, m_charsPerLine));
    p.setPen(kText);
    for (int i = 0; i < m_visibleLines && m_topLine + i <= m_lineCount - 1; ++i) {
        std::string line;
        if (!GetLine(line, m_topLine + i)) break;
        if (line.size() > perLine) line.resize(perLine);
        p.drawText(QPoint(m_client[0], m_client[1] + i * m_lineHeight + ascent), kt::FromCp936(line));
    }
    if (m_currentLine < m_topLine || m_currentLine >= m_topLine + m_visibleLines) return;
    if (current.size() > perLine) current.resize(perLine);
    m_highlight[0] = 0;
    m_highlight[1] = (m_currentLine - m_topLine) * m_lineHeight;
    m_highlight[3] = m_highlight[1] + m_lineHeight;
    m_highlight[2] = m_charWidth * int(current.size());
    // m_highlight keeps exclusive right and bottom edges, while a QRect made from two points
    // includes both, hence the minus one: row 2 at 20 pixels covers 40 to 59.
    p.fillRect(QRect(QPoint(m_highlight[0], m_highlight[1]), QPoint(m_highlight[2] - 1, m_highlight[3] - 1)), Qt::white);
    p.setPen(kCurrentText);
    p.drawText(QPoint(0, m_highlight[1] + ascent), kt::FromCp936(current));
}

CFanuc0iMdiBlkCtrl::CFanuc0iMdiBlkCtrl(QWidget* parent) : CFanuc0iBlockRows(parent) {}

CFanuc0iBlkCtrl::CFanuc0iBlkCtrl(QWidget* parent) : CFanuc0iBlockRows(parent) {}

const char* CFanuc0iBlkCtrl::Text() const { return g_ProgramBuffer.Text(); }
