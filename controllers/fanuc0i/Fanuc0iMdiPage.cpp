/*
 * Draws the MDI program with its word cursor, and below it a grid of modal fields. The program
 * control keeps no text of its own: each paint reads lines, scroll position and cursor from the
 * shared CFanuc0iMdiProgram and hands back the number of rows that fit. The page owns the control
 * and the fields as child widgets and fills the fields from g_FanucLatheSettings when
 * RefreshModalInfo is called. Both widgets hold the program by reference, so it must outlive them.
 */
#include "controllers/fanuc0i/Fanuc0iMdiPage.h"

#include "controllers/fanuc0i/Fanuc0iBlockRows.h"
#include "controllers/fanuc0i/Fanuc0iPrgCtrl.h"
#include "controllers/fanuc0i/core/Fanuc0iMdiModal.h"
#include "nc/FanucLatheConversion.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kLetter(255, 255, 255), kOther(255, 255, 0), kEnd(0, 255, 0), kCursorText(102, 105, 103);
constexpr kt::COLORREF kBackground = kt::RGB(192, 195, 203);

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

// Mouse events pass through to the widget below. The colours set here are what paintEvent reads
// back through CurrentBkColor.
CFanuc0iMdiPrgCtrl::CFanuc0iMdiPrgCtrl(CFanuc0iMdiProgram& program, QWidget* parent)
    : CColorStaticST(parent), m_program(program) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetColors(kBackground, 0);
}

void CFanuc0iMdiPrgCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(CurrentBkColor()));
    int lineHeight = 1, charWidth = 1;
    UseConsoleFont(p, lineHeight, charWidth);
    // The row count depends on the font and the height, so it is reported to the program before
    // the top line is read for this paint.
    m_program.SetVisibleLines(height() / lineHeight);
    const int rows = m_program.VisibleLines();
    // One column is held back, so a line of exactly perRow characters still has room for its ";".
    // With a width of 300 and 8-pixel characters, 300 / 8 - 1 gives 36.
    const int perRow = width() / charWidth - 1;
    const std::string& text = m_program.Text();
    if (text.empty() || perRow <= 0) return;
    const int lines = m_program.LineCount();
    const bool endsPercent = text.back() == '%';
    const int top = m_program.TopLine();
    for (int i = 0; i < rows && top + i <= lines - 1; ++i) {
        std::string line;
        m_program.GetLine(top + i, line);
        const int n = top + i;
        const bool marked = n < lines - 2 || (n == lines - 2 && !endsPercent);
        // A line too long for the row is cut and shows no ";", even if it would be marked.
        if (int(line.size()) > perRow) line.resize(size_t(perRow));
        else if (marked) line += ';';
        const int y = i * lineHeight;
        for (size_t j = 0; j < line.size(); ++j) {
            const int x = 2 + int(j) * charWidth;
            // From the first ";" on, the rest of the line is drawn green in one piece, which ends
            // the character loop.
            if (line[j] == ';') {
                p.setPen(kEnd);
                p.drawText(QRect(x, y, width() - x, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                           QString::fromStdString(line.substr(j)));
                break;
            }
            p.setPen(IsLetter(line[j]) ? kLetter : kOther);
            p.drawText(QRect(x, y, charWidth + 2, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, QString(QChar(line[j])));
        }
    }
    // The word cursor.
    const int cursor = m_program.CursorLine();
    // A cursor line scrolled out of the window draws no highlight.
    if (cursor < top || cursor >= top + rows) return;
    std::string line;
    if (!m_program.GetLine(cursor, line)) return;
    int first = 0, last = 0;
    // An empty line is asked for word 0 whatever the cursor word is. A result of 0 means there is
    // nothing to highlight.
    if (CFanuc0iMdiProgram::WordRange(line, line.empty() ? 0 : m_program.CursorWord(), first, last) == 0) return;
    const int y = (cursor - top) * lineHeight;
    // A range starting past the last character stands for the ";" that is drawn but not stored in
    // the line, so the highlight is one cell wide and paints its own ";".
    const bool atEnd = first >= int(line.size());
    const int length = atEnd ? 1 : last - first + 1;
    // A word running past the row is shifted left to end at its edge. With perRow 36, first 34 and
    // last 38, the 5-cell word starts at cell 36 + 34 - 38 - 1 = 31. A word longer than the row
    // starts at cell 0. The 2 pixels match the text's left margin.
    const int left = 2 + (last + 1 > perRow ? std::max(0, perRow + first - last - 1) : first) * charWidth;
    // The last line has no ";" to stand on, so no highlight is drawn there.
    if (atEnd && cursor == lines - 1) return;
    p.fillRect(QRect(left, y, length * charWidth, lineHeight), Qt::white);
    p.setPen(kCursorText);
    const std::string word = atEnd ? std::string(";") : line.substr(size_t(first), size_t(length));
    p.drawText(QRect(left, y, length * charWidth + 2, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(word));
}

CFanuc0iMdiPage::CFanuc0iMdiPage(CFanuc0iMdiProgram& program, QWidget* parent)
    : QWidget(parent), m_program(program), m_control(new CFanuc0iMdiPrgCtrl(program, this)) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kt::ToQColor(kBackground));
    setPalette(palette);
    // The template's dialog units, scaled so that the page fits the screen above the key-in line.
    auto field = [this](int x, int y, int w, const char* text, Qt::Alignment align = Qt::AlignLeft) {
        // Scaled values are cut to whole pixels: x 25, y 75 becomes 37, 90.
        return NewPageCell(this, int(x * 1.5), int(y * 1.2), int(w * 1.5), text, align);
    };
    // Fields 0 to 7 form the upper row and 8 to 15 the lower one, the same index order
    // RefreshModalInfo uses for the G texts.
    for (int i = 0; i < 8; ++i) {
        m_g[size_t(i)] = field(5 + 20 * i, 65, 20, "");
        m_g[size_t(8 + i)] = field(5 + 20 * i, 75, 20, "");
    }
    // The order F, S, M, H, D, T must match the values array in RefreshModalInfo and the numbering
    // in Field.
    const struct {
        const char* label;
        int lx, ly, vx, vy, vw;
    } places[6] = {{"F", 5, 110, 25, 110, 25}, {"S", 55, 110, 75, 110, 25}, {"M", 151, 90, 160, 90, 15},
                   {"H", 121, 90, 130, 90, 15}, {"D", 121, 100, 130, 100, 15}, {"T", 5, 100, 25, 100, 25}};
    for (size_t i = 0; i < 6; ++i) {
        m_labels[i] = field(places[i].lx, places[i].ly, 10, places[i].label, Qt::AlignHCenter);
        m_values[i] = field(places[i].vx, places[i].vy, places[i].vw, "", Qt::AlignRight);
    }
    // Both calls go through every field pointer, so they come after all fields are made.
    ShowModalInfo(true);
    RefreshModalInfo();
}

void CFanuc0iMdiPage::ApplyFont(const QFont& font) {
    for (CColorStaticST* f : m_g) f->setFont(font);
    for (size_t i = 0; i < 6; ++i) m_labels[i]->setFont(font), m_values[i]->setFont(font);
}

void CFanuc0iMdiPage::RefreshModalInfo() {
    const FanucLatheSettings& s = g_FanucLatheSettings;
    // Before anything has been played a null pointer is passed instead of the state.
    const MdiModalTexts t = MdiModalTextsOf(s.hasPlayed ? &s.played : nullptr, s.xOffset);
    for (size_t i = 0; i < 16; ++i) m_g[i]->SetText(t.g[i]);
    const std::string* values[6] = {&t.f, &t.s, &t.m, &t.h, &t.d, &t.t};
    for (size_t i = 0; i < 6; ++i) m_values[i]->SetText(*values[i]);
    m_control->update();
}

void CFanuc0iMdiPage::ShowModalInfo(bool show) {
    m_modalShown = show;
    // With the modal fields shown the program gets 65 pixels of height, ending above the first G
    // row at y 78; without them it gets 120.
    m_control->SetWindowPos(0, 0, 300, show ? 65 : 120);
    m_control->show();
    for (CColorStaticST* f : m_g) f->setVisible(show);
    for (size_t i = 0; i < 6; ++i) m_labels[i]->setVisible(show), m_values[i]->setVisible(show);
}

const CColorStaticST* CFanuc0iMdiPage::Field(int index) const {
    if (index < 0 || index >= 22) return nullptr;
    // Indices 16 to 21 map to the values, so 18 is m_values[2], the M value. The labels cannot be
    // reached here.
    return index < 16 ? m_g[size_t(index)] : m_values[size_t(index - 16)];
}

std::string CFanuc0iMdiPage::FieldText(int index) const {
    const CColorStaticST* f = Field(index);
    return f ? f->GetText() : std::string();
}
