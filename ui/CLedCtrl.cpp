#include "ui/CLedCtrl.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"
#include "platform/gui/Resources.h"
#include "ui/SegmentBitmaps.h"

#include <QDir>
#include <QPainter>
#include <QStandardPaths>

#include <cctype>
#include <climits>
#include <cstdio>

namespace {

// Letters in glyph order from code 11 (the place of "r", 25, is taken by its own test: upper-case
// R has the glyph 30).
constexpr char kLetters[] = "ABCDEFGHIJLNOPrSTU";
constexpr char kCodeChars[] = "0123456789 AbcdEFgHiJLnoPrStU-R";

}  // namespace

CCLedCtrl::CCLedCtrl(QWidget* parent) : MessageWindow<QWidget>(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // every frame is composed off screen
}

CCLedCtrl::~CCLedCtrl() {
    // The window goes with the object here: what closing the window does comes first, so the
    // trace file is left empty as the keypad dialogs leave it.
    KillTimer(kBlinkTimer);
    m_trace.clear();
    std::string path = kt::JoinPath(GetAppDirectory(), "machineMsg.ini");
    if (!WriteTraceFile(path)) {
        QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (!data.isEmpty() && QDir().mkpath(data)) WriteTraceFile(kt::JoinPath(data.toStdString(), "machineMsg.ini"));
    }
}

int CCLedCtrl::CodeOf(char c) {
    if (c == '-') return 29;
    if (c >= '0' && c <= '9') return c - '0';
    if (c == 'R') return 30;
    if (c == 'r') return 25;
    char upper = char(std::toupper(static_cast<unsigned char>(c)));
    for (int i = 0; kLetters[i]; ++i)
        if (kLetters[i] == upper) return 11 + i;
    return kBlankCode;
}

char CCLedCtrl::CharOf(int code) {
    return code >= 0 && code <= 30 ? kCodeChars[code] : ' ';
}

int CCLedCtrl::CodeAt(int position) const {
    return position >= 0 && position < kMaxPositions ? m_codes[size_t(position)] : kBlankCode;
}

int CCLedCtrl::LoadDigitBitmaps(int backgroundId, int glyphId, int count) {
    m_count = std::clamp(count, 0, kMaxPositions);
    CSegmentBitmaps::RegisterDefaults();
    QPixmap glyphs = kt::LoadBitmapResource(glyphId);
    QPixmap normal = kt::LoadBitmapResource(backgroundId);
    QPixmap cursor = kt::LoadBitmapResource(backgroundId);
    if (glyphs.isNull() || normal.isNull() || cursor.isNull()) return 1;
    m_glyphs = glyphs;
    m_normalFrame = normal;
    m_cursorFrame = cursor;
    resize(m_normalFrame.size());
    return 0;
}

int CCLedCtrl::SetText(const std::string& text, bool blink, int cursor, int pair) {
    std::string shown = text.substr(0, 15);
    size_t dot = shown.find('.');
    if (dot != std::string::npos && int(dot) < m_count) shown.erase(dot, 1);
    const int n = int(shown.size());
    if (n > m_count) {
        for (int i = 0; i < m_count; ++i) m_codes[size_t(i)] = static_cast<unsigned char>(CodeOf(shown[size_t(i)]));
    } else {
        const int blanks = m_count - n;
        for (int i = 0; i < blanks; ++i) m_codes[size_t(i)] = kBlankCode;
        for (int i = 0; i < n; ++i) m_codes[size_t(blanks + i)] = static_cast<unsigned char>(CodeOf(shown[size_t(i)]));
    }
    m_pair = pair;
    SetBlink(blink);
    m_cursor = cursor;
    update();
    return 1;
}

std::string CCLedCtrl::GetText() const {
    std::string text;
    for (int i = 0; i < m_count; ++i) text += CharOf(m_codes[size_t(i)]);
    return text;
}

void CCLedCtrl::SetBlink(bool on) {
    KillTimer(kBlinkTimer);
    if (on) {
        SetTimer(kBlinkTimer, kBlinkPeriodMs);
        m_blinkEnabled = 1;
        m_blinkPhase = 1;
    } else {
        m_blinkPhase = 0;
    }
}

void CCLedCtrl::MoveCursor(bool left) {
    const int last = m_count - 1;
    if (left) {
        if (m_cursor < 0)
            m_cursor = CodeAt(m_count - 2) == kBlankCode ? last : m_count - 2;
        else if (m_cursor == 0)
            m_cursor = last;
        else
            m_cursor = CodeAt(m_cursor - 1) == kBlankCode ? last : m_cursor - 1;
    } else {
        if (m_cursor < 0) {
            m_cursor = last;
        } else if (m_cursor == last) {
            int first = 0;
            while (first < m_count && CodeAt(first) == kBlankCode) ++first;
            m_cursor = first;
        } else {
            ++m_cursor;
        }
    }
    SetBlink(true);
    update();
}

void CCLedCtrl::MoveCursorInField(bool left) {
    if (DigitValue(CodeAt(m_cursor)) < 0) return;
    if (left) {
        if (m_cursor < 2) return;
        m_cursor = m_cursor == 2 ? m_count - 1 : m_cursor - 1;
    } else {
        if (m_cursor >= m_count) return;
        m_cursor = m_cursor == m_count - 1 ? 2 : m_cursor + 1;
    }
}

void CCLedCtrl::IncrementDigit(int limit, int position, int pair) {
    m_pair = pair;
    if (position < 0) position = m_cursor;
    if (position < 0) return;
    const int digit = DigitValue(CodeAt(position));
    if (digit < 0) return;
    if (digit < 9) {
        SetCharAt(char('0' + digit + 1), position);
    } else if (position > 0) {
        const int before = DigitValue(CodeAt(position - 1));
        if (before == 9) {
            SetCharAt('9', position - 1);
            SetCharAt('9', position);
        } else if (before >= 0) {
            SetCharAt(char('0' + before + 1), position - 1);
            SetCharAt('0', position);
        }
    }
    if (limit > 0 && TrailingNumber() >= limit) {
        std::string prefix;
        const int p = LeadingText(prefix);
        const int width = std::max(m_count - p, 0);
        SetText(prefix + std::string(size_t(std::max(width, 1)), '0'), true, 4, 0);
    }
}

void CCLedCtrl::DecrementDigit(int, int position, int pair) {
    m_pair = pair;
    if (position < 0) position = m_cursor;
    if (position < 0) return;
    const int digit = DigitValue(CodeAt(position));
    if (digit < 0) return;
    if (digit > 0) {
        SetCharAt(char('0' + digit - 1), position);
        return;
    }
    if (position == 0) return;
    const int before = DigitValue(CodeAt(position - 1));
    if (before <= 0) return;
    SetCharAt(char('0' + before - 1), position - 1);
    SetCharAt('9', position);
}

int CCLedCtrl::CursorValue() const {
    if (!m_blinkEnabled || m_cursor < 0) return -1;
    const int digit = DigitValue(CodeAt(m_cursor));
    if (m_pair && m_cursor > 0 && digit >= 0) {
        const int before = DigitValue(CodeAt(m_cursor - 1));
        if (before >= 0) return before * 10 + digit;
    }
    return digit;
}

int CCLedCtrl::TrailingNumber() const {
    long long value = 0, scale = 1;
    for (int i = m_count - 1; i >= 0; --i) {
        const int digit = DigitValue(CodeAt(i));
        if (digit < 0) break;
        value += digit * scale;
        scale *= 10;
    }
    return int(std::min<long long>(value, INT_MAX));
}

int CCLedCtrl::LeadingText(std::string& out) const {
    out.clear();
    for (int i = 0; i < m_count && DigitValue(CodeAt(i)) < 0; ++i) out += CharOf(CodeAt(i));
    return int(out.size());
}

char CCLedCtrl::CharAt(int position) const {
    if (position >= kMaxPositions) return ' ';
    if (position < 0) position = m_cursor;
    if (position < 0) return ' ';
    return CharOf(CodeAt(position));
}

int CCLedCtrl::SetCharAt(char c, int position) {
    if (position < 0 || position >= kMaxPositions) return 0;
    m_cursor = position;
    m_codes[size_t(position)] = static_cast<unsigned char>(CodeOf(c));
    update();
    return 1;
}

void CCLedCtrl::AddTrace(const char* entry) {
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
    return std::fclose(file) == 0 && written;
}

void CCLedCtrl::ComposeFrame(QPixmap& frame, bool blankCursor) {
    QPainter p(&frame);
    for (int i = 0; i < m_count; ++i) {
        const bool blank = blankCursor && (m_cursor < 0 || i == m_cursor || (m_pair && i == m_cursor - 1));
        const int code = blank ? kBlankCode : m_codes[size_t(i)];
        p.drawPixmap(5 + 14 * i, 8, m_glyphs, code * CSegmentBitmaps::kGlyphWidth, 0, CSegmentBitmaps::kGlyphWidth,
                     CSegmentBitmaps::kGlyphHeight);
    }
}

void CCLedCtrl::paintEvent(QPaintEvent*) {
    if (m_normalFrame.isNull() || m_glyphs.isNull()) return;
    QPainter p(this);
    if (m_blinkPhase == 0) {
        ComposeFrame(m_normalFrame, false);
        AddTrace("Back");
        p.drawPixmap(0, 0, m_normalFrame);
    } else if (m_blinkEnabled) {
        ComposeFrame(m_cursorFrame, true);
        p.drawPixmap(0, 0, m_cursorFrame);
        AddTrace("Front");
    }
}

void CCLedCtrl::OnTimer(int id) {
    if (id != kBlinkTimer || !Timers().IsRunning(kBlinkTimer)) return;
    m_blinkPhase = m_blinkPhase ? 0 : 1;
    update();
}
