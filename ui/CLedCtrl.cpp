/*
 * Paints a row of digit cells and makes the edit cursor blink. The cell contents and the stepping
 * rules live in m_cells; the methods here pass edits on to it, then ask for a repaint or restart
 * the blinking. The timer flips m_blinkPhase, and paintEvent composes the full frame in phase 0 or
 * the frame with a dark cursor in phase 1. LoadDigitBitmaps has to succeed before anything is
 * drawn. Paints also log to a bounded trace list.
 */
#include "ui/CLedCtrl.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"
#include "platform/gui/Resources.h"
#include "ui/SegmentBitmaps.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>

#include <cstdio>

CCLedCtrl::CCLedCtrl(QWidget* parent) : MessageWindow<QWidget>(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every frame is composed off screen
}

CCLedCtrl::~CCLedCtrl() {
    // The window goes with the object here: what closing the window does comes first, so the
    // trace file is left empty as the keypad dialogs leave it.
    KillTimer(kBlinkTimer);
    m_trace.clear();
    std::string path = kt::JoinPath(GetAppDirectory(), "machineMsg.ini");
    // When the program's own folder cannot be written, the user's application data folder is
    // tried, and created if needed.
    if (!WriteTraceFile(path)) {
        QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!data.isEmpty() && QDir().mkpath(data)) WriteTraceFile(kt::JoinPath(data.toStdString(), "machineMsg.ini"));
    }
}

int CCLedCtrl::LoadDigitBitmaps(int backgroundId, int glyphId, int count) {
    m_cells.SetCount(count);
    CSegmentBitmaps::RegisterDefaults();
    QPixmap glyphs = kt::LoadBitmapResource(glyphId);
    QPixmap normal = kt::LoadBitmapResource(backgroundId);
    QPixmap cursor = kt::LoadBitmapResource(backgroundId);
    // All three pictures are checked before any is stored, so a failed load keeps the earlier
    // ones. The new cell count is already in force by then.
    if (glyphs.isNull() || normal.isNull() || cursor.isNull()) return 1;
    m_glyphs = glyphs;
    m_background = normal.copy();
    m_normalFrame = normal;
    m_cursorFrame = cursor;
    resize(m_normalFrame.size());
    return 0;
}

int CCLedCtrl::SetText(const std::string& text, bool blink, int cursor, int pair) {
    m_cells.SetText(text, blink, cursor, pair);
    SetBlink(blink);
    update();
    return 1;
}

void CCLedCtrl::ShowCells(const CLedCells& cells) {
    m_cells = cells;
    SetBlink(cells.Blinking());
    update();
}

// Stopping the timer first gives each call a full new period. Phase 1 makes the first frame the
// one with the cursor dark, and phase 0 leaves all digits lit when blinking ends.
void CCLedCtrl::SetBlink(bool on) {
    KillTimer(kBlinkTimer);
    m_cells.SetBlinking(on);
    if (on) {
        SetTimer(kBlinkTimer, kBlinkPeriodMs);
        m_blinkPhase = 1;
    } else {
        m_blinkPhase = 0;
    }
}

void CCLedCtrl::MoveCursor(bool left) {
    m_cells.MoveCursor(left);
    SetBlink(true);
    update();
}

void CCLedCtrl::MoveCursorInField(bool left) {
    m_cells.MoveCursorInField(left);
}

void CCLedCtrl::IncrementDigit(int limit, int position, int pair) {
    // A restart at the limit shows the code again with its cursor blinking.
    if (m_cells.IncrementDigit(limit, position, pair)) SetBlink(true);
    update();
}

void CCLedCtrl::DecrementDigit(int, int position, int pair) {
    m_cells.DecrementDigit(position, pair);
    update();
}

int CCLedCtrl::SetCharAt(char c, int position) {
    const int done = m_cells.SetCharAt(c, position);
    // A refused character changes nothing on screen, so no repaint is asked for.
    if (done) update();
    return done;
}

void CCLedCtrl::AddTrace(const char* entry) {
    // At the limit the oldest entry goes before the new one is added, so the list never grows past
    // it.
    if (m_trace.size() >= kMaxTraceEntries) m_trace.pop_front();
    m_trace.emplace_back(entry);
}

bool CCLedCtrl::WriteTraceFile(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    int index = 0;
    for (const std::string& entry : m_trace) std::fprintf(file, "%d \t%s", index++, entry.c_str());
    // A full disk shows only when the buffer goes out: then the other folder is tried.
    const bool written = !std::ferror(file);
    // fclose stands first so that the file is closed even when an earlier write failed.
    return std::fclose(file) == 0 && written;
}

namespace {
// The point sits in the gap after its cell, on the bottom bar's line.
constexpr int kPointX = 5 + CSegmentBitmaps::kGlyphWidth;
// With glyphs 17 high this is 8 + 17 - 3 = 22, so the point fills rows 22 and 23. Cells are 14
// apart and glyphs 12 wide, which leaves a gap of two columns for it.
constexpr int kPointY = 8 + CSegmentBitmaps::kGlyphHeight - 3;
constexpr int kPointSize = 2;
}  // namespace

void CCLedCtrl::ComposeFrame(QPixmap& frame, bool blankCursor) {
    QPainter p(&frame);
    p.drawPixmap(0, 0, m_background);
    const int cursor = m_cells.Cursor();
    for (int i = 0; i < m_cells.Count(); ++i) {
        // Without a cursor the whole display blinks. With a pair the cell to the left goes dark
        // too: cursor 5 blanks cells 4 and 5.
        const bool blank = blankCursor && (cursor < 0 || i == cursor || (m_cells.Pair() && i == cursor - 1));
        const int code = blank ? kBlankCode : m_cells.CodeAt(i);
        // The code picks the column in the glyph strip: code 3 is read from x = 36, and cell 2 is
        // drawn at 5 + 28 = 33.
        p.drawPixmap(5 + 14 * i, 8, m_glyphs, code * CSegmentBitmaps::kGlyphWidth, 0, CSegmentBitmaps::kGlyphWidth,
                     CSegmentBitmaps::kGlyphHeight);
        // The point goes dark together with its blinking cell.
        if (i == m_cells.PointPosition() && !blank)
            p.fillRect(kPointX + 14 * i, kPointY, kPointSize, kPointSize, CSegmentBitmaps::LitColour());
    }
}

void CCLedCtrl::paintEvent(QPaintEvent*) {
    if (m_normalFrame.isNull() || m_glyphs.isNull()) return;
    QPainter p(this);
    if (m_blinkPhase == 0) {
        ComposeFrame(m_normalFrame, false);
        AddTrace("Back");
        p.drawPixmap(0, 0, m_normalFrame);
    } else if (m_cells.BlinkEnabled()) {
        ComposeFrame(m_cursorFrame, true);
        p.drawPixmap(0, 0, m_cursorFrame);
        AddTrace("Front");
    }
}

void CCLedCtrl::OnTimer(int id) {
    // A tick that arrives after the timer was stopped must not set phase 1: with blinking off,
    // paintEvent draws nothing in that phase.
    if (id != kBlinkTimer || !Timers().IsRunning(kBlinkTimer)) return;
    m_blinkPhase = m_blinkPhase ? 0 : 1;
    update();
}
