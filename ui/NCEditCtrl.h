#pragma once
// A one-line value editor for controller screens: draws its text in the fixed OEM face with a
// blinking block caret over the character at the insertion point, and keeps the value last
// accepted so that an edit can be abandoned. Its owner drives it (insert, delete, move the caret,
// accept, end the edit) and reads the text back. Texts are single-byte (CP936).
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QRect>

#include <string>

class CNCEditCtrl : public CColorStaticST {
    Q_OBJECT
public:
    enum Mode { kLoaded = 0, kEditing = 1, kIdle = 2 };
    static constexpr int kCaretTimer = 1;
    static constexpr int kCaretPeriodMs = 500;

    explicit CNCEditCtrl(QWidget* parent = nullptr);
    ~CNCEditCtrl() override;

    // The fixed-pitch face of the system's OEM font.
    static QFont OemFixedFont();

    void SetValueText(const std::string& text);
    void Accept();
    void InsertChar(char c);
    void DeleteChar();
    void DeleteAtCaret();
    bool CaretLeft();
    bool CaretRight();
    void EndEdit();
    void ShowIdle();
    void FormatDouble();
    void FormatInt();
    void EnableCaret(bool on);
    void SetKeepEdit(bool keep) { m_keepEdit = keep; }
    void SetEditTextColors(kt::COLORREF text, kt::COLORREF background);
    void SetEditColors(kt::COLORREF background, kt::COLORREF text, kt::COLORREF caret);
    std::string GetEditText() const { return m_text; }
    double GetDouble() const;
    bool IsLoaded() const { return m_mode == kLoaded; }
    bool IsInputMode() const { return m_mode == kLoaded || m_mode == kEditing; }
    void ClearText();
    void ResetText() { ClearText(); }
    void EmptyText() { m_text.clear(); }
    void Redraw() { update(); }

    int EditMode() const { return m_mode; }
    int CaretPosition() const { return m_caret; }
    void SetCaretPosition(int position) { m_caret = position; }
    const std::string& SavedText() const { return m_savedText; }
    int BlinkPhase() const { return m_blinkPhase; }
    // As the last paint worked them out.
    int VisibleColumns() const { return m_visibleColumns; }
    const std::string& DisplayText() const { return m_displayText; }
    QRect CaretBox() const { return m_caretBox; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void OnTimer(int id) override;
    void hideEvent(QHideEvent* event) override;

private:
    void DrawCaret(QPainter& p);

    std::string m_caption;
    int m_mode = kLoaded;
    QRect m_caretBox;
    int m_lineHeight = 0;
    int m_charWidth = 1;
    std::string m_text;
    std::string m_savedText;
    int m_caret = 0;
    int m_visibleColumns = 0;
    kt::COLORREF m_textColor = 0xFFFFFF;
    kt::COLORREF m_bkColor = 0;
    kt::COLORREF m_caretColor = 0xFFFFFF;
    int m_blinkPhase = 0;
    bool m_caretOn = true;
    bool m_keepEdit = false;
    std::string m_displayText;
};
