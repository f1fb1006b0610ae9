/*
 * Paints the program text of the NC buffer on a fixed character grid, with colours by kind of
 * character and the cursor on top. Each paint first tells the editor how many rows fit, then reads
 * back its top line, cursor line and cursor word. In EDIT mode the cursor word is marked and long
 * lines scroll sideways to it; in other modes the whole cursor line is marked. Painting also
 * reports the G number under the cursor to the tip sink.
 */
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"

#include "nc/LumoCFLBuffer.h"
#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"
#include "state/ControllerGlobals.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// In order: letters, all other characters, the end of a block, and the dark text drawn on the
// white cursor bar.
const QColor kLetter(255, 255, 255), kOther(255, 255, 0), kEnd(0, 255, 0), kMark(64, 64, 64);

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

CFanuc0iPrgCtrl::CFanuc0iPrgCtrl(CLumoCFLBuffer& buffer, IFanuc0iPrgEditorHost& host, QWidget* parent)
    : CColorStaticST(parent), m_buffer(buffer), m_editor(buffer, host) {
    // Mouse events pass through to the parent widget.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetColors(kt::RGB(192, 195, 203), 0);
}

void UseConsoleFont(QPainter& painter, int& lineHeight, int& charWidth) {
    // The console's fixed font, a bitmap font: drawn without smoothing.
    QFont font = kt::MappedFont("Terminal", 12);
    font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // Both sizes are kept at 1 or more because paintEvent divides by them.
    lineHeight = std::max(1, metrics.height() + metrics.leading());
    charWidth = std::max(1, metrics.averageCharWidth());
}

void CFanuc0iPrgCtrl::SetWindowPos(int x, int y, int width, int height) { setGeometry(x, y, width, height); }

void CFanuc0iPrgCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background comes before any early return, so a hidden or empty program leaves a plain
    // field and no old text.
    p.fillRect(rect(), kt::ToQColor(CurrentBkColor()));
    if (m_shown && !m_shown()) return;
    int lineHeight = 1, charWidth = 1;
    UseConsoleFont(p, lineHeight, charWidth);
    const QFontMetrics metrics(p.font());
    // Must precede the reads of VisibleRows and TopLine, which depend on it. A height of 200 with
    // 16-pixel lines gives 12 rows, unless kMaxRows is smaller.
    m_editor.SetVisibleRows(std::min(CFanuc0iPrgEditor::kMaxRows, height() / lineHeight));
    const int rows = m_editor.VisibleRows();
    // One column stays free at the right: a width of 400 with 8-pixel characters gives 49 columns.
    const int perRow = width() / charWidth - 1;
    const std::string text = m_buffer.GetText();
    std::string cursorLine;
    if (text.empty() || perRow <= 0 || !m_buffer.GetLine(cursorLine, m_editor.CursorLine())) return;
    const bool edit = g_OperatingMode.load() == kEditMode;
    int s = -1, e = -1;
    // A cursor word of -1 means none: s and e stay -1, the rows start at column 0 and EDIT draws
    // no mark. A word that cannot be found in the line ends the paint with only the background
    // drawn.
    if (m_editor.CursorWord() != -1 && !CFanuc0iPrgEditor::WordRange(cursorLine, m_editor.CursorWord(), s, e)) return;
    const int lines = m_buffer.CountLines();
    const bool endsPercent = text.back() == '%';
    // In EDIT the rows share the horizontal window that keeps the cursor word's end in view.
    auto visible = [&](const std::string& line) {
        // With perRow 10 and the word ending at e = 14, every row shows columns 5 to 14. A line of
        // 20 characters is cut to those ten, one of 12 gives its last 7 (columns 5 to 11), and one
        // of 5 gives an empty row.
        if (!edit || e + 1 <= perRow) return line.substr(0, size_t(perRow));
        const int k = e + 1;
        if (int(line.size()) > k) return line.substr(0, size_t(k)).substr(size_t(k - perRow));
        const int n = perRow + int(line.size()) - 1 - e;
        return n <= 0 ? std::string() : line.substr(line.size() - std::min<size_t>(line.size(), size_t(n)));
    };
    const int top = m_editor.TopLine();
    for (int r = 0; r < rows && top + r <= lines - 1; ++r) {
        const int index = top + r;
        std::string line;
        if (!m_buffer.GetLine(line, index)) break;
        std::string part = visible(line);
        const bool last = index == lines - 1;
        // The end mark is added only where a column is left for it, and not after a closing '%' on
        // the last line.
        if ((!last || !endsPercent) && int(part.size()) < perRow) part += ';';
        const int y = r * lineHeight;
        for (size_t i = 0; i < part.size(); ++i) {
            if (part[i] == ';') {
                p.setPen(kEnd);
                // From the first ';' on, the rest of the row is drawn as one piece in the end
                // colour.
                p.drawText(QPoint(int(i) * charWidth, y + metrics.ascent()), kt::FromCp936(part.substr(i)));
                break;
            }
            p.setPen(IsLetter(part[i]) ? kLetter : kOther);
            p.drawText(QPoint(int(i) * charWidth + 2, y + metrics.ascent()), kt::FromCp936(std::string(1, part[i])));
        }
    }
    const int cursor = m_editor.CursorLine();
    if (cursor < top || cursor >= top + rows) return;
    const int y = (cursor - top) * lineHeight;
    if (!edit) {
        const std::string shown = cursorLine.substr(0, size_t(perRow));
        p.fillRect(QRect(0, y, int(shown.size()) * charWidth, lineHeight), Qt::white);
        p.setPen(kMark);
        p.drawText(QPoint(0, y + metrics.ascent()), kt::FromCp936(shown));
        return;
    }
    if (s < 0) return;
    // For a word at columns 12 to 14 with perRow 10 this gives 10 - 14 + 12 - 1 = 7, so the mark
    // covers columns 7 to 9 and ends at the row's edge, matching the shifted text.
    const int x = (e + 1 > perRow ? perRow - e + s - 1 : s) * charWidth;
    p.fillRect(QRect(x, y, (e - s + 1) * charWidth, lineHeight), Qt::white);
    p.setPen(kMark);
    // The cursor stands on the end mark behind the text, so there is no word to cut out and the
    // tip is cleared with -1.
    if (s >= int(cursorLine.size())) {
        if (cursor != lines - 1) p.drawText(QPoint(x, y + metrics.ascent()), QStringLiteral(";"));
        if (m_tipSink) m_tipSink(-1);
        return;
    }
    const std::string word = cursorLine.substr(size_t(s), size_t(e - s + 1));
    p.drawText(QPoint(x, y + metrics.ascent()), kt::FromCp936(word));
    int number = -1;
    // Runs on each paint that reaches this point, so the sink gets the same number repeatedly; -1
    // stands for a word that is not a G word.
    if (m_tipSink) m_tipSink(CFanuc0iPrgEditor::ParseGWord(word, number) ? number : -1);
}
