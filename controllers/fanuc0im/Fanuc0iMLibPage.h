#pragma once
// The program directory of the milling unit's PROG page: programs and characters used and free,
// and the programs in a grid of 7 rows by 6 or, on the large screens (variants 4 and 5), a list
// of 6 a page below its header row, with comments (style 2) or size and date (style 3).
#include "controllers/fanuc0im/program/MillLibrary.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <functional>
#include <string>

class CCNCListCtrl;
class CColorStaticST;

class CFanuc0iMLibPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = 7, kColumns = 6;
    static constexpr int kGridStep = kRows * kColumns;

    CFanuc0iMLibPage(fanuc0im::CMillLibrary& library, const QFont& font, std::function<int()> variant, QWidget* parent);

    void Layout();
    // Colours by the screen variant, the statistics and the list.
    void RefreshPage();
    void RefreshList();
    void PageBack();
    void PageForward();
    int ListStyle() const { return m_listStyle; }
    void SetListStyle(int style) { m_listStyle = style == 3 ? 3 : 2; }
    int PageIndex() const { return m_page; }
    // What the page shows: the list in use, and statistic field n (0-7: the two titles, "USED",
    // programs and characters used, "FREE", programs and characters free).
    const CCNCListCtrl& ShownList() const { return *Shown(); }
    std::string FieldText(int n) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool WithComments() const;
    CCNCListCtrl* Shown() const;
    void WriteStatistics();

    fanuc0im::CMillLibrary& m_library;
    std::function<int()> m_variant;
    QFont m_font;
    CCNCListCtrl* m_comments;
    CCNCListCtrl* m_details;
    CCNCListCtrl* m_grid;
    std::array<CColorStaticST*, 8> m_fields{};
    int m_listStyle = 2;
    int m_page = 0;
};
