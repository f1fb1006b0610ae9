#pragma once
// What the milling position page shows and which soft keys it offers, without its window: the
// display form, the operation level (origin and preset of the relative coordinates), the counter
// submenu (parts count and run time reset) and the key-in line of a preset.
#include <string>

namespace fanuc0im {

// The values the page's keys change.
struct PosValues {
    double tool[3] = {0, 0, 0};            // current tool position
    double relativeOrigin[3] = {0, 0, 0};  // origin of the relative coordinates
    int partsCount = 0;
    double runTime = 0.0;
    double lengthOffset = 0.0;  // the active tool length, taken off Z

    // The position the absolute and relative coordinates count: the tool, less the active tool
    // length on Z.
    double Programmed(int axis) const { return tool[axis] - (axis == 2 ? lengthOffset : 0.0); }
    double Relative(int axis) const { return Programmed(axis) - relativeOrigin[axis]; }
};

class CPosPageState {
public:
    enum Form { kAbsolute = 0, kRelative = 1, kAll = 2 };
    static constexpr int kNoAxis = 255;

    // Soft keys 1 to 5; 0 the leftmost (return) key.
    void OnSoftKey(int n, PosValues& values);
    void OnPageDown();
    void OnPageUp();
    // Address key X, Y or Z (axis 0 to 2).
    void OnAxisKey(int axis);
    void TypeChar(char c);
    // CAN: the last character of the key-in line goes.
    void Backspace() {
        if (!m_keyIn.empty()) m_keyIn.pop_back();
    }
    // A preset value is being typed: the key-in line shows instead of the counters.
    bool Typing() const { return m_level == 1 && m_selectionForm == 0 && !m_keyInDone; }
    void LeaveOperation();
    void Reset();
    void ResetToAbsolute() { m_form = kAbsolute; }

    // A soft-key caption: the text of the language key (none when empty) followed by `text`;
    // `keep` leaves the caption as it is.
    struct Caption {
        const char* key;
        const char* text;
        bool keep;
    };
    // Soft keys 1 to 5, then the leftmost and the rightmost key.
    const Caption* Captions() const;

    int Form() const { return m_form; }
    int Level() const { return m_level; }
    int Submenu() const { return m_submenu; }
    int SelectedAxis() const { return m_axis; }
    int SelectionForm() const { return m_selectionForm; }
    bool KeyInDone() const { return m_keyInDone; }
    const std::string& KeyIn() const { return m_keyIn; }

private:
    int m_form = kAbsolute;
    int m_level = 0;
    int m_submenu = 0;
    int m_axis = kNoAxis;
    int m_selectionForm = 0;
    bool m_keyInDone = false;
    std::string m_keyIn;
};

}  // namespace fanuc0im
