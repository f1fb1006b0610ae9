/*
 * Declares two Qt widgets that share one style of entry. Each keeps a current field, numbered by
 * its own Field enum. The field, cursor and character calls are the entry interface, and Measure
 * ends an entry with a status number and a text for errors. Both hold a reference to the CRT
 * screen, which therefore has to outlive them. ResultText and the label getters give the displayed
 * strings back to callers.
 */
#pragma once
// The 802D measuring pages under the position display in JOG: the tool page (the length or the
// diameter of tool T, edge D from the machine position and a typed reference) and the workpiece
// page (the zero offset of one axis stored in the basic offset or G54..G59).
#include <QFont>
#include <QWidget>

#include <array>
#include <string>

class CColorStaticST;
class CSIEMENS802DCRTDlg;
class CSIEMENS802SComboBox;
class CSIEMENS802SEdit_802DM;
class QLabel;

class C802DMeasureToolDlg : public QWidget {
public:
    static constexpr int kWidth = 455, kHeight = 122;
    // These numbers are cursor positions, not array indexes. The second value is field 4 but entry
    // 1 of m_values, and the second choice is field 5 but entry 1 of m_choices.
    enum Field : int { kTool, kEdge, kValue1, kChoice1, kValue2, kChoice2 };

    C802DMeasureToolDlg(CSIEMENS802DCRTDlg& screen, QWidget* parent = nullptr);

    void Open(int tool, int edge);
    void Refresh();
    void ToggleMode();
    // 1 with the value stored, -1 with the error text and nothing stored.
    int Measure(std::string& error);
    void LoadTexts();
    void LayoutControls();

    void NextField();
    void PreviousField();
    void CursorRight();
    void CursorLeft();
    void SelectNextItem();
    void Backspace();
    void DeleteChar();
    void InsertChar(int ch);

    int Mode() const { return m_mode; }
    int CurrentField() const { return m_current; }
    int Tool() const { return m_tool; }
    int Edge() const { return m_edge; }
    CSIEMENS802SEdit_802DM* Edit(int field) const;
    // Takes the index 0 or 1, unlike Edit, which takes a Field number. The array access has no
    // bounds check, so passing kChoice1 (3) would read past the two entries.
    CSIEMENS802SComboBox* Choice(int n) const { return m_choices[size_t(n)]; }
    std::string ResultText() const;
    std::string RowLabel(int n) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Format(int field);
    void Go(int field);
    void Leave(int field);
    void ReadNumbers();

    CSIEMENS802DCRTDlg& m_screen;
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_toolLabel = nullptr;
    CColorStaticST* m_edgeLabel = nullptr;
    std::array<CColorStaticST*, 3> m_rowLabels{};
    std::array<CColorStaticST*, 3> m_units{};
    CColorStaticST* m_result = nullptr;
    CSIEMENS802SEdit_802DM* m_toolField = nullptr;
    CSIEMENS802SEdit_802DM* m_edgeField = nullptr;
    std::array<CSIEMENS802SEdit_802DM*, 2> m_values{};
    std::array<CSIEMENS802SComboBox*, 2> m_choices{};
    QLabel* m_picture = nullptr;
    int m_mode = 0;
    // A new dialog starts on the tool field with tool 1, edge 1 and mode 0.
    int m_current = kTool;
    int m_tool = 1;
    int m_edge = 1;
};

class C802DMeasureWPDlg : public QWidget {
public:
    static constexpr int kWidth = 455, kHeight = 122;
    // Two of the three fields are combo boxes; the position is the one edit field, so
    // FormatPosition needs no field argument where the tool page's Format does.
    enum Field : int { kStoredIn, kDirection, kPosition };

    C802DMeasureWPDlg(CSIEMENS802DCRTDlg& screen, QWidget* parent = nullptr);

    void SelectAxis(int axis);
    void Refresh();
    // Always 1: the offset is shown and stored.
    int Measure(std::string& error);
    void LoadTexts();
    void LayoutControls();

    void NextField();
    void PreviousField();
    void CursorRight();
    void CursorLeft();
    void SelectNextItem();
    void Backspace();
    void DeleteChar();
    void InsertChar(int ch);

    int Axis() const { return m_axis; }
    int CurrentField() const { return m_current; }
    CSIEMENS802SEdit_802DM* PositionField() const { return m_position; }
    CSIEMENS802SComboBox* StoredIn() const { return m_storedIn; }
    CSIEMENS802SComboBox* Direction() const { return m_direction; }
    std::string ResultText() const;
    std::string SetPositionLabel() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormatPosition();

    CSIEMENS802DCRTDlg& m_screen;
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    std::array<CColorStaticST*, 4> m_labels{};
    CColorStaticST* m_result = nullptr;
    CColorStaticST* m_abs = nullptr;
    CSIEMENS802SEdit_802DM* m_position = nullptr;
    CSIEMENS802SComboBox* m_storedIn = nullptr;
    CSIEMENS802SComboBox* m_direction = nullptr;
    QLabel* m_picture = nullptr;
    int m_current = kStoredIn;
    // Zero-based, so a new dialog starts on the first axis until SelectAxis is called.
    int m_axis = 0;
};
