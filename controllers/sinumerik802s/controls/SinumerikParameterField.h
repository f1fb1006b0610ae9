#pragma once
// What the SINUMERIK numeric parameter field knows without a window. Three states: 0 active (the
// field the user is on; the first key replaces the shown value), 1 typing (keys insert at the
// cursor, a caret shows), 2 inactive (plain text through the static base).
#include "controllers/sinumerik802s/controls/SinumerikTextField.h"

namespace sinumerik {

class SinumerikParameterField : public SinumerikTextField {
public:
    enum State : int { kActive = 0, kTyping = 1, kInactive = 2 };

    // Text and fill of the active and typing states; no redraw.
    void SetColors(Colour text, Colour background);
    void Activate();
    // Cursor 0, inactive.
    void Deactivate();

    void TypeChar(char c);
    void Backspace();
    // Forward delete.
    void DeleteChar();

    void Layout(int charWidth, int lineHeight) { SetMetrics(charWidth, lineHeight); }
    // The caret of the typing state, filled black.
    Rect CaretRect() { return Caret(1, 2, 3); }
    Colour TextColour() const { return m_crText; }
    Colour BackgroundColour() const { return m_crBackground; }

    int m_nState = kActive;

protected:
    Colour m_crText = Rgb(255, 255, 255);
    Colour m_crBackground = Rgb(255, 255, 255);

private:
    // Takes state 0 to typing with an empty text.
    void StartTyping();
};

}  // namespace sinumerik
