#pragma once
// The windows of the 802D PROGRAM MANAGER area: the program list and the cycles directory
// (sixteen rows with a cursor row), the new-program form, the copy-or-rename form and the delete
// form. They draw what the area's model (PrgManager802D) holds; the page fills them after each key.
#include "controllers/sinumerik802d/pages/PrgManager802D.h"

#include <QFont>
#include <QWidget>

#include <array>

class CColorStaticST;
class CSIEMENS802SEdit_802DM;
class CSiemens802DRadio;
class CSIMENSScrollBar_802DM;

// Three columns of sixteen rows under their titles and a memory line: the program list, or with
// a scroll bar the cycles directory.
class C802DRowsDlg : public QWidget {
public:
    static constexpr int kRowTop = 21, kRowHeight = 15;
    C802DRowsDlg(bool scrollBar, QWidget* parent);
    void Layout();
    void SetHeaders(const std::string& name, const std::string& type, const std::string& length,
                    const std::string& memory);
    void SetRow(int r, const std::string& name, const std::string& type, const std::string& length);
    // The cursor colour on row r; -1 on none.
    void SetCursorRow(int r);
    void SetScroll(int maximum, int position);
    const std::string& CellText(int r, int column) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont m_normal, m_bold;
    std::array<CColorStaticST*, 3> m_headers{};
    std::array<std::array<CColorStaticST*, 3>, 16> m_cells{};
    std::array<std::array<std::string, 3>, 16> m_texts;
    CColorStaticST* m_memory = nullptr;
    CSIMENSScrollBar_802DM* m_scroll = nullptr;
    int m_cursor = -1;
};

// A white form with a grey title bar and a grey frame, so that it stands clear of the white list
// it is drawn over: the new-program form (title, label, field), the copy-or-rename form (title,
// the as-line, the prompt, the field) or the delete form (title, two choices).
class C802DFileFormDlg : public QWidget {
public:
    enum Kind { kNew, kCopyRename, kDelete };
    C802DFileFormDlg(Kind kind, QWidget* parent);
    void Layout();
    CSIEMENS802SEdit_802DM* Field() const { return m_field; }
    void ShowNew(const std::string& title, const std::string& label);
    void ShowCopy(const sinumerik802d::CopyRenameForm& form);
    void ShowDelete(const std::string& title, const std::string& item1, const std::string& item2, int choice);
    std::string TitleText() const;
    std::string LineText(int n) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QFont m_font;
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_line1 = nullptr;
    CColorStaticST* m_line2 = nullptr;
    CSIEMENS802SEdit_802DM* m_field = nullptr;
    CSiemens802DRadio* m_item1 = nullptr;
    CSiemens802DRadio* m_item2 = nullptr;
};
