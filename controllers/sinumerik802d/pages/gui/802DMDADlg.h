#pragma once
// The 802D lower pages of JOG and MDA: the MDA page with the editor the MDA menu types into, and
// the JOG settings form (retraction plane, safety distance, JOG feed, increment, direction of
// rotation), whose values are kept as texts and formatted when the cursor leaves a field.
#include <QFont>
#include <QWidget>

#include <array>

class CColorStaticST;
class CSIEMENS802DMDARichEdit;
class CSIEMENS802SComboBox;
class CSIEMENS802SEdit_802DM;

class C802DMDADlg : public QWidget {
public:
    static constexpr int kWidth = 455, kHeight = 122;

    explicit C802DMDADlg(QWidget* parent = nullptr);

    void LayoutControls();
    void LoadTexts();
    // The cursor on MDA block n (0 or past the last: the first block).
    void SetBlockLine(int n);
    CSIEMENS802DMDARichEdit* Editor() const { return m_editor; }
    std::string TitleText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    CSIEMENS802DMDARichEdit* m_editor = nullptr;
};

class C802DJOGSettingDlg : public QWidget {
public:
    static constexpr int kWidth = 455, kHeight = 122;
    static constexpr int kRotation = 4;

    explicit C802DJOGSettingDlg(QWidget* parent = nullptr);

    void LayoutControls();
    void LoadTexts();
    void NextField();
    void PreviousField();
    void CursorRight();
    void CursorLeft();
    void SelectNextItem();
    void Backspace();
    void DeleteChar();
    void InsertChar(int ch);

    int CurrentField() const { return m_current; }
    CSIEMENS802SEdit_802DM* Field(int i) const { return m_fields[size_t(i)]; }
    CSIEMENS802SComboBox* Rotation() const { return m_rotation; }
    CColorStaticST* Label(int i) const { return m_labels[size_t(i)]; }
    CColorStaticST* TitleField() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The current value field's text as "%9.3lf" of its number, leading blanks removed; inactive.
    void FormatCurrent();
    void ActivateField(int i);
    CSIEMENS802SEdit_802DM* CurrentValueField() const;

    QFont m_font;
    CColorStaticST* m_title = nullptr;
    std::array<CColorStaticST*, 5> m_labels{};
    std::array<CColorStaticST*, 3> m_units{};
    std::array<CSIEMENS802SEdit_802DM*, 4> m_fields{};
    CSIEMENS802SComboBox* m_rotation = nullptr;
    int m_current = 0;
};
