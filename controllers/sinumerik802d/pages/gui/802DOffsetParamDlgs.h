/*
 * Declares nine independent QWidget windows that follow one pattern: build the children in the
 * constructor, place them with Layout, label them with LoadTexts, and bring them up to date from a
 * page object. The new-tool strip differs in that Setup does the placing and labelling in one
 * call. The Fields and Cells methods hand out base pointers to a window's own input fields, so a
 * page that keeps them must not outlive the window. The single-item accessors return the same
 * widgets by index and check no range.
 */
#pragma once
// The windows of the 802D OFFSET/PARAM pages kept in plain fields: R parameters, setting data,
// times and counters, working area, the strip for a new tool's number and the one that asks before a
// tool is deleted. Their fields are the
// ones the headless pages drive; each window shows what its page holds.
#include "controllers/sinumerik802d/pages/ParamPages802D.h"
#include "controllers/sinumerik802d/pages/ToolEdge802D.h"
#include "controllers/sinumerik802d/pages/ToolList802D.h"
#include "controllers/sinumerik802d/pages/ZeroOffsets802D.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

// Forward declarations are enough here because the header uses these types only through pointers;
// code that calls into the widgets has to include their own headers.
class CColorStaticST;
class CSIEMENS802SCheckBox;
class CSIEMENS802SEdit_802DM;
class QLabel;
class CStateParams;
namespace kt {
class WindowTimers;
}

// Shows 36 parameters at a time; which ones they are is decided by the page, which supplies the
// name and visibility for each place.
class C802DRParamDlg : public QWidget {
public:
    explicit C802DRParamDlg(QWidget* parent = nullptr);
    void Layout();
    void LoadTexts();
    // Names, values and hidden fields of the page on view.
    void Show(const sinumerik802d::RParamPage802D& page);
    std::array<sinumerik802d::Field802D*, 36> Fields() const;
    // Expects k from 0 to 35, where 18 is the top of the right-hand column.
    CSIEMENS802SEdit_802DM* Field(int k) const { return m_fields[size_t(k)]; }
    CColorStaticST* Name(int k) const { return m_names[size_t(k)]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    // Runs parallel to m_fields: the name at k describes the field at k.
    std::array<CColorStaticST*, 36> m_names{};
    std::array<CSIEMENS802SEdit_802DM*, 36> m_fields{};
};

// Seven labelled values under four headings. It has no Show because nothing but the field values
// changes, and Repaint redraws those.
class C802DSetDataDlg : public QWidget {
public:
    explicit C802DSetDataDlg(QWidget* parent = nullptr);
    void Layout();
    void LoadTexts();
    // Returns a fresh vector of seven pointers in row order; the fields themselves still belong to
    // the window.
    std::vector<sinumerik802d::Field802D*> Fields() const;
    void Repaint();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    // Entry 2 has a fixed text from the constructor, while the others are filled by LoadTexts.
    std::array<CColorStaticST*, 4> m_groups{};
    std::array<CColorStaticST*, 7> m_labels{};
    std::array<CColorStaticST*, 7> m_units{};
    std::array<CSIEMENS802SEdit_802DM*, 7> m_fields{};
};

// Three editable counters with five read-only times below them. The window runs its own timer and
// reports each minute through the callback given at construction; it does not compute the times
// itself.
class C802DTimerDlg : public QWidget {
public:
    // minutePassed: the page's one-minute timer.
    C802DTimerDlg(std::function<void()> minutePassed, QWidget* parent = nullptr);
    // Declared here and defined in the source file, where WindowTimers is a complete type. A
    // destructor generated from this header would not compile.
    ~C802DTimerDlg() override;
    void Layout();
    void LoadTexts();
    std::vector<sinumerik802d::Field802D*> Fields() const;
    // Expects the five texts in row order, starting with the row directly below the three fields.
    void ShowTimes(const std::array<std::string, 5>& times);
    void Repaint();
    CColorStaticST* TimeCell(int k) const { return m_times[size_t(k)]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    // Labels 0 to 2 belong to m_fields and 3 to 7 to m_times, so time k has label k + 3.
    std::array<CColorStaticST*, 8> m_labels{};
    std::array<CSIEMENS802SEdit_802DM*, 3> m_fields{};
    std::array<CColorStaticST*, 5> m_times{};
    // Held by the window, so the timer object goes when the window does and its callback is not
    // called after that.
    std::unique_ptr<kt::WindowTimers> m_timer;
};

// One row per axis with a lower limit, an upper limit and an active mark. There is no combined
// Fields method, so the limits are fetched row by row through Minimum and Maximum.
class C802DWorkSectDlg : public QWidget {
public:
    explicit C802DWorkSectDlg(QWidget* parent = nullptr);
    void Layout();
    void LoadTexts();
    CSIEMENS802SEdit_802DM* Minimum(int row) const { return m_minimum[size_t(row)]; }
    CSIEMENS802SEdit_802DM* Maximum(int row) const { return m_maximum[size_t(row)]; }
    // Takes the marks from the page and redraws the limits; the limits' texts are not touched.
    void Show(const sinumerik802d::WorkAreaPage802D& page);
    CSIEMENS802SCheckBox* Mark(int row) const { return m_marks[size_t(row)]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    std::array<CColorStaticST*, 5> m_headers{};
    std::array<CColorStaticST*, 4> m_axes{};
    std::array<CColorStaticST*, 4> m_units{};
    std::array<CSIEMENS802SEdit_802DM*, 4> m_minimum{}, m_maximum{};
    // One mark per row, with the same row index as m_axes, m_minimum and m_maximum.
    std::array<CSIEMENS802SCheckBox*, 4> m_marks{};
};

// Twelve tool rows with four values each, two for geometry and two for wear. Rows without a tool
// are hidden, not shown empty.
class C802DToolTableDlg : public QWidget {
public:
    explicit C802DToolTableDlg(QWidget* parent = nullptr);
    void Layout();
    void LoadTexts();
    // Rows, symbols and the cursor row's titles as the list holds them.
    void Show(const sinumerik802d::ToolList802D& list);
    std::array<std::array<sinumerik802d::Field802D*, 12>, 4> Fields() const;
    // The column comes first, from 0 to 3, then the row, from 0 to 11. Swapped arguments compile
    // without a warning, since both are int.
    CSIEMENS802SEdit_802DM* Field(int column, int row) const { return m_fields[size_t(column)][size_t(row)]; }
    CColorStaticST* Number(int row) const { return m_numbers[size_t(row)]; }
    CColorStaticST* Edges(int row) const { return m_edges[size_t(row)]; }
    QLabel* Symbol(int row) const { return m_symbols[size_t(row)]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font, m_titleFont, m_smallFont;
    CColorStaticST* m_title = nullptr;
    // Belongs to the list's current tool and is cleared, together with m_toolTitle, when the list
    // has no first row.
    CColorStaticST* m_edgeTitle = nullptr;
    CColorStaticST* m_toolTitle = nullptr;
    std::array<CColorStaticST*, 4> m_groups{};
    std::array<CColorStaticST*, 4> m_headers{};
    std::array<CColorStaticST*, 12> m_numbers{}, m_edges{};
    std::array<QLabel*, 12> m_symbols{};
    // Outer index column, inner index row, matching the result of Fields.
    std::array<std::array<CSIEMENS802SEdit_802DM*, 12>, 4> m_fields{};
};

// All 23 values of one edge of one tool.
class C802DTTableExtDlg : public QWidget {
public:
    explicit C802DTTableExtDlg(QWidget* parent = nullptr);
    void Layout();
    void LoadTexts();
    // Titles, labels, symbol and fields as the page holds them.
    void Show(const sinumerik802d::ToolEdge802D& page);
    // Index n has the meaning used for the labels: 0 to 3 geometry lengths and radius, 9 to 11
    // adapter lengths, 12 to 15 the wear values.
    std::array<sinumerik802d::Field802D*, sinumerik802d::ToolEdge802D::kFields> Fields() const;
    CSIEMENS802SEdit_802DM* Field(int n) const { return m_fields[size_t(n)]; }
    CColorStaticST* EdgeTitle() const { return m_edgeTitle; }
    CColorStaticST* ToolLabel() const { return m_toolLabel; }
    CColorStaticST* EdgeCountLabel() const { return m_edgeCount; }
    QLabel* Symbol() const { return m_symbol; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_edgeTitle = nullptr;
    CColorStaticST* m_toolLabel = nullptr;
    CColorStaticST* m_edgeCount = nullptr;
    QLabel* m_symbol = nullptr;
    std::array<CColorStaticST*, 4> m_groups{};
    // Sized by kFields like m_fields, so label and field counts cannot drift apart. The table of
    // fixed label names in the source file has its own size and must be extended along with it.
    std::array<CColorStaticST*, sinumerik802d::ToolEdge802D::kFields> m_labels{};
    std::array<CSIEMENS802SEdit_802DM*, sinumerik802d::ToolEdge802D::kFields> m_fields{};
};

// Current positions in WCS and MCS on top, and below them a table of eleven offset rows by six
// columns: X, Y, Z in mm and then three more for the same axes in another unit.
class C802DOrgOfsDlg : public QWidget {
public:
    explicit C802DOrgOfsDlg(QWidget* parent = nullptr);
    void Layout();
    void LoadTexts();
    std::array<std::array<sinumerik::InputField802D*, 6>, 11> Cells() const;
    // The row comes first here, unlike in the tool list. Row 0 is the base offset, 1 to 6 are G54
    // to G59 and 7 to 10 the remaining rows.
    CSIEMENS802SEdit_802DM* Cell(int row, int column) const { return m_cells[size_t(row)][size_t(column)]; }
    void Show(const sinumerik802d::ZeroOffsets802D& page);
    CColorStaticST* Position(int k) const { return m_values[size_t(k)]; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font, m_large, m_small;
    // Plain background areas without text, over which the other cells are stacked.
    CColorStaticST* m_upper = nullptr;
    CColorStaticST* m_lower = nullptr;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_wcs = nullptr;
    CColorStaticST* m_mcs = nullptr;
    // Six entries each: 0 to 2 for WCS and 3 to 5 for MCS, both in the order X, Y, Z.
    std::array<CColorStaticST*, 6> m_letters{}, m_values{}, m_units{};
    std::array<CColorStaticST*, 6> m_headers{};
    std::array<CColorStaticST*, 11> m_names{};
    std::array<std::array<CSIEMENS802SEdit_802DM*, 6>, 11> m_cells{};
};

// A small strip with a picture, the tool kind and one input field for the number. It is reused for
// both kinds of tool by calling Setup again.
class C802DNewToolDlg : public QWidget {
public:
    explicit C802DNewToolDlg(QWidget* parent = nullptr);
    // Type 1 milling, else drilling: size, picture and texts.
    void Setup(int type, int width, int height);
    // Can be called alone after a change of language, as it takes the tool kind from the last
    // Setup.
    void LoadTexts();
    CSIEMENS802SEdit_802DM* Field() const { return m_field; }
    CColorStaticST* Title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    // Becomes 1 or 2 in Setup. The 0 before that is handled by LoadTexts in the same way as 2.
    int m_type = 0;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_typeLabel = nullptr;
    CColorStaticST* m_numberLabel = nullptr;
    CSIEMENS802SEdit_802DM* m_field = nullptr;
    QLabel* m_picture = nullptr;
};

// The question asked in front of the tool list before a tool is deleted; the soft keys answer it.
class C802DDeleteToolDlg : public QWidget {
public:
    explicit C802DDeleteToolDlg(QWidget* parent = nullptr);
    void Layout();
    void LoadTexts();
    // Sets the question alone; the title and the line of answers come from LoadTexts, so both
    // calls are needed before the strip is complete.
    void ShowQuestion(const std::string& question);
    CColorStaticST* Title() const { return m_title; }
    CColorStaticST* Question() const { return m_question; }
    CColorStaticST* Answers() const { return m_answers; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_question = nullptr;
    CColorStaticST* m_answers = nullptr;
};
