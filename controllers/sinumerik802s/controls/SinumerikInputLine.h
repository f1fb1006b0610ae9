#pragma once
// What the SINUMERIK single-line input field knows without a window: its text, cursor and active
// flag, the edits its owner forwards from the key pad, and what its active state shows (the part
// of the text around the cursor and the one-pixel caret). The field converts and checks nothing;
// the owner reads the text back. As in the cycle forms, the first character typed into a line
// that has just been reached, or given its text, replaces the value shown; an editing key (a
// cursor move or a deletion) first moves into the value, and the keys after it insert.
#include "controllers/sinumerik802s/controls/SinumerikTextField.h"

#include <string_view>

namespace sinumerik {

class SinumerikInputLine : public SinumerikTextField {
public:
    void Activate();
    // Also puts the cursor back to 0.
    void Deactivate();
    // Clear, then the text (cursor 0); no redraw of its own.
    void SetText(std::string_view text);

    // Inserts at the cursor (the first key replaces the shown value); refused while the cursor
    // stands beyond the text.
    void InsertChar(char c);
    // Backspace: deletes before the cursor. A cursor beyond the text is only pulled back to its end.
    void DeleteChar();
    void CursorRight();
    void CursorLeft();

    // Takes the font metrics of a paint; an unplaced field takes the window's size.
    void Layout(int charWidth, int lineHeight, int windowWidth, int windowHeight);
    // Filled black while the line is active.
    Rect CaretRect() { return Caret(2, 2, 2); }

    int m_nActive = 1;
    // The next character replaces the text: set by Deactivate and SetText, cleared by any edit.
    bool m_bReplaceOnType = true;
};

}  // namespace sinumerik
