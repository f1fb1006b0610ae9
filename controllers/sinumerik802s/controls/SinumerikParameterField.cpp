/*
 * Edits a value in two stages. In kActive the value is taken as a whole, so the first key replaces
 * or clears it; that key moves the field to kTyping, where edits act at the cursor.
 */
#include "controllers/sinumerik802s/controls/SinumerikParameterField.h"

namespace sinumerik {

void SinumerikParameterField::SetColors(Colour text, Colour background) {
    m_crText = text;
    m_crBackground = background;
}

void SinumerikParameterField::Activate() {
    m_nState = kActive;
    Redraw();
}

void SinumerikParameterField::Deactivate() {
    m_nCursor = 0;
    m_nState = kInactive;
    Redraw();
}

// Does not redraw; both callers do that themselves.
void SinumerikParameterField::StartTyping() {
    Clear();
    m_nState = kTyping;
}

void SinumerikParameterField::TypeChar(char c) {
    if (m_nState == kActive) {
        m_strText.assign(1, c);
        m_nCursor = 1;
        m_nState = kTyping;
    } else if (m_nCursor >= 0 && m_nCursor <= Length()) {
        m_strText.insert(size_t(m_nCursor), 1, c);
        ++m_nCursor;
    }
    Redraw();
}

void SinumerikParameterField::Backspace() {
    // Tested before the empty check, so even an empty active field goes over to typing, unlike in
    // DeleteChar.
    if (m_nState == kActive) {
        StartTyping();
        Redraw();
        return;
    }
    if (m_strText.empty() || m_nCursor == 0) return;
    if (m_nState == kTyping) {
        if (m_nCursor > Length()) {
            m_nCursor = Length();
        } else if (m_nCursor < 0) {
            m_nCursor = 0;
        } else {
            --m_nCursor;
            m_strText.erase(size_t(m_nCursor), 1);
        }
    }
    Redraw();
}

void SinumerikParameterField::DeleteChar() {
    if (m_strText.empty()) return;
    if (m_nState == kActive) {
        StartTyping();
    } else if (m_nState == kTyping) {
        // At the end there is no character to delete, so only the cursor is set.
        if (m_nCursor >= Length()) m_nCursor = Length();
        else if (m_nCursor < 0) m_nCursor = 0;
        else m_strText.erase(size_t(m_nCursor), 1);
    }
    Redraw();
}

}  // namespace sinumerik
