#pragma once
// The parameter form of the 802S program editor for LCYC83, LCYC84, LCYC60 and LCYC75: six rows of
// R parameters scrolled over the cycle's table, a title, a help line per row and a sketch. It keeps
// the cycle code and the R values (by R number); the program editor reads both on OK and writes the
// call. Every form, LCYC84 too, takes its first row like the others. Its window is
// C802SCycleEditorWindow (template 3317).
#include "controllers/sinumerik802s/controls/SinumerikParameterField.h"

#include <array>
#include <span>
#include <string>

class C802SCycleEditor {
public:
    static constexpr int kTemplateId = 3317;
    static constexpr int kVisibleRows = 6;
    static constexpr int kRValues = 200;

    struct Row {
        int r;
        const char* help;
    };
    struct Cycle {
        int code;
        const char* title;
        const char* initialHelp;
        int picture;
        std::span<const Row> rows;
    };
    // The table of a cycle code, null for any other code.
    static const Cycle* Find(int code);

    // Opens the form of the cycle with all values 0; other codes change nothing.
    void SetupCycle(int code);
    // The title and help line again in the current language; what the student typed, the current
    // row and the field states stay.
    void ReloadTexts();
    void MoveUp();
    void MoveDown();
    void CursorLeft();
    void CursorRight();
    void DeleteChar();
    void InputChar(int ch);

    // "%9.3lf" of the text's leading number without the leading blanks; locale-free.
    static std::string Normalized(const std::string& text);
    int RowCount() const;

    int m_nCycle = 83;
    std::array<double, kRValues> m_dR{};
    int m_nCurRow = 0;
    int m_nTopRow = 0;

    // What the window shows.
    std::string m_strTitle;
    std::string m_strHelp;
    std::array<std::string, kVisibleRows> m_labels;
    std::array<sinumerik::SinumerikParameterField, kVisibleRows> m_fields;
    int m_nScrollMax = 0;
    int m_nPicture = 6670;

private:
    const Cycle* Current() const { return Find(m_nCycle); }
    sinumerik::SinumerikParameterField& CurrentField() { return m_fields[size_t(m_nCurRow - m_nTopRow)]; }
    void StoreCurrent();
    void ShowHelp();
    // Key of the text in the help line, looked up again on a language change.
    const char* m_helpKey = nullptr;
    static std::string Label(int r) { return "R" + std::to_string(r); }
};
