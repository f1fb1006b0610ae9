/*
 * Edits one line of text through three modes. Accept trims the text, stores it as the saved value
 * and enters kLoaded; the next InsertChar, or DeleteAtCaret on a text that is not empty, turns
 * that into kEditing; EndEdit goes to kIdle and, unless m_keepEdit is set, restores the saved
 * value. The visible columns and the caret box are worked out afresh in paintEvent. The blink
 * advances by painting: the timer merely invalidates the caret box.
 */
#include "ui/NCEditCtrl.h"

#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/gui/FontMap.h"

#include <QFontMetrics>
#include <QHideEvent>
#include <QPainter>

namespace {

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && kt::IsSpace(s[b])) ++b;
    while (e > b && kt::IsSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string WithoutLeadingBlanks(const std::string& s) {
    size_t b = 0;
    while (b < s.size() && kt::IsSpace(s[b])) ++b;
    return s.substr(b);
}

}  // namespace

CNCEditCtrl::CNCEditCtrl(QWidget* parent) : CColorStaticST(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);  // the whole client area is filled on each paint
}

CNCEditCtrl::~CNCEditCtrl() = default;

QFont CNCEditCtrl::OemFixedFont() {
    QFont font = kt::MappedFont("Terminal");
    font.setPixelSize(14);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Leaves the saved value, the mode and the caret alone: without a following Accept, EndEdit brings
// the older saved value back when m_keepEdit is unset.
void CNCEditCtrl::SetValueText(const std::string& text) {
    m_caption = text;
    m_text = text;
}

void CNCEditCtrl::Accept() {
    m_mode = kLoaded;
    m_text = Trimmed(m_text);
    m_caret = int(m_text.size());
    m_savedText = m_text;
    update();
}

void CNCEditCtrl::InsertChar(char c) {
    const int length = int(m_text.size());
    if (m_mode == kLoaded) {
        // After Accept the caret equals the length: with "12" it goes from 2 to 3, the clamp puts
        // the character at index 2, and 3 is then the end of "125".
        ++m_caret;
        m_text.insert(size_t(std::clamp(m_caret, 0, length)), 1, c);
        m_mode = kEditing;
    } else if (m_caret <= length) {
        m_text.insert(size_t(std::max(m_caret, 0)), 1, c);
        ++m_caret;
    }
    update();
}

// Works as a backspace at the end of the text and as a delete under the caret elsewhere: "123"
// loses the 3 with the caret at 3, but the 2 with the caret at 1. A caret out of range is just
// brought back into it.
void CNCEditCtrl::DeleteChar() {
    const int length = int(m_text.size());
    if (length == 0) return;
    if (m_caret > length) {
        m_caret = length;
    } else if (m_caret == length) {
        m_text.erase(size_t(m_caret - 1), 1);
        --m_caret;
    } else if (m_caret >= 0) {
        m_text.erase(size_t(m_caret), 1);
    } else {
        m_caret = 0;
    }
    update();
}

void CNCEditCtrl::DeleteAtCaret() {
    const int length = int(m_text.size());
    if (length == 0) return;
    // A freshly accepted value goes as a whole; in kEditing single characters are erased.
    if (m_mode == kLoaded) {
        m_text.clear();
        m_caret = 0;
        m_mode = kEditing;
    } else if (m_mode == kEditing) {
        if (m_caret >= length)
            m_caret = length;
        else if (m_caret < 0)
            m_caret = 0;
        else
            m_text.erase(size_t(m_caret), 1);
    }
    update();
}

bool CNCEditCtrl::CaretLeft() {
    if (m_text.empty() || m_caret <= 0) return false;
    --m_caret;
    update();
    return true;
}

bool CNCEditCtrl::CaretRight() {
    const int length = int(m_text.size());
    if (length == 0 || m_caret == length) return false;
    if (m_caret > length) {
        m_caret = length;
        update();
        return false;
    }
    ++m_caret;
    update();
    return true;
}

void CNCEditCtrl::EndEdit() {
    m_caret = 0;
    m_mode = kIdle;
    if (!m_keepEdit) m_text = m_savedText;
    update();
}

void CNCEditCtrl::ShowIdle() {
    m_caret = 0;
    m_mode = kIdle;
    update();
}

// The three-decimal text lasts only with m_keepEdit set, since EndEdit otherwise restores
// m_savedText; the same holds for FormatInt.
void CNCEditCtrl::FormatDouble() {
    m_text = WithoutLeadingBlanks(kt::FormatFixed(kt::AtoF(m_text), 3));
    EndEdit();
}

void CNCEditCtrl::FormatInt() {
    m_text = WithoutLeadingBlanks(kt::FormatInt(kt::AtoI(m_text)));
    EndEdit();
}

void CNCEditCtrl::EnableCaret(bool on) {
    if (on) {
        m_caretOn = true;
        SetTimer(kCaretTimer, kCaretPeriodMs);
        update();
        return;
    }
    // Switching the caret off also ends the edit, so text not accepted is dropped unless
    // m_keepEdit is set.
    m_caretOn = false;
    m_blinkPhase = 0;
    KillTimer(kCaretTimer);
    EndEdit();
}

void CNCEditCtrl::SetEditTextColors(kt::COLORREF text, kt::COLORREF background) {
    m_textColor = text;
    m_bkColor = background;
}

void CNCEditCtrl::SetEditColors(kt::COLORREF background, kt::COLORREF text, kt::COLORREF caret) {
    m_bkColor = background;
    m_textColor = text;
    m_caretColor = caret;
}

double CNCEditCtrl::GetDouble() const { return kt::AtoF(m_text); }

void CNCEditCtrl::ClearText() {
    m_text.clear();
    m_caret = 0;
}

void CNCEditCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(OemFixedFont());
    const QFontMetrics metrics(p.font());
    m_lineHeight = metrics.height() + metrics.leading();
    // At least 1, because the width is divided by it below.
    m_charWidth = std::max(1, metrics.averageCharWidth());
    const QRect client = rect();
    m_visibleColumns = client.width() / m_charWidth;

    const QString caption = kt::FromCp936(m_caption);
    if (text() != caption) QLabel::setText(caption);

    p.fillRect(client, kt::ToQColor(m_bkColor));
    p.setPen(kt::ToQColor(m_textColor));

    std::string shown = m_mode == kEditing ? m_text : Trimmed(m_text);
    // With the caret beyond the visible columns the text scrolls: for 10 columns and the caret at
    // 12, the first 12 characters are cut to their last 10, so indices 2 to 11 show and the caret
    // box follows at column 10.
    if (m_caret > m_visibleColumns) {
        shown = shown.substr(0, size_t(m_caret));
        if (int(shown.size()) > m_visibleColumns) shown = shown.substr(shown.size() - size_t(m_visibleColumns));
    } else if (int(shown.size()) > m_visibleColumns) {
        shown.resize(size_t(m_visibleColumns));
    }
    m_displayText = shown;
    p.drawText(client.left() + 1, client.top() - 1 + metrics.ascent(), kt::FromCp936(shown));
    DrawCaret(p);
}

void CNCEditCtrl::DrawCaret(QPainter& p) {
    if (m_mode == kIdle) return;
    if (m_text.empty()) m_caret = 0;
    const int column = m_caret < m_visibleColumns ? m_caret : m_visibleColumns;
    const int left = column * m_charWidth;
    m_caretBox = QRect(left, 2, m_charWidth, m_lineHeight - 5);
    const char under = m_caret >= 0 && m_caret < int(m_text.size()) ? m_text[size_t(m_caret)] : '\0';
    QColor box = kt::ToQColor(m_bkColor), character = kt::ToQColor(m_caretColor);
    // While the caret is on, each paint flips the phase, whoever asked for it: 0 draws the box lit
    // and leaves 1, 1 draws it in the background colour and leaves 0.
    if (m_caretOn && m_blinkPhase == 0) {
        m_blinkPhase = 1;
        box = kt::ToQColor(m_caretColor);
        character = kt::ToQColor(m_bkColor);
    } else if (m_caretOn) {
        m_blinkPhase = 0;
    }
    p.fillRect(m_caretBox, box);
    if (under == '\0') return;
    p.setPen(character);
    p.drawText(m_caretBox.left() + 1, m_caretBox.top() - 3 + QFontMetrics(p.font()).ascent(),
               kt::FromCp936(std::string(1, under)));
}

void CNCEditCtrl::OnTimer(int id) {
    // The caret has timer 1 to itself: the base's blinking never runs here.
    if (id == kCaretTimer && m_mode != kIdle) update(m_caretBox);
}

void CNCEditCtrl::hideEvent(QHideEvent* event) {
    CColorStaticST::hideEvent(event);
    // True for a control that was hidden itself, not for one that vanishes with its parent; in the
    // latter case the edit lives on.
    if (isHidden()) EnableCaret(false);
}
