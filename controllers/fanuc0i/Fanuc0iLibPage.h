#pragma once
// The program directory of the FANUC 0i T PROG page: the programs and characters used and free
// over the library's numbers in a grid of 7 rows by 6, or (in the framed looks 5-8) a comment
// list or a size list of 6 entries a page below their header row.
#include "controllers/fanuc0i/core/Fanuc0iLibrary.h"

#include <QWidget>

class CCNCListCtrl;

class CFanuc0iLibPage : public QWidget {
    Q_OBJECT
public:
    CFanuc0iLibPage(CFanuc0iLibrary& library, QWidget* parent);

    // 2 comment list, 3 size list.
    int ListMode() const { return m_listMode; }
    void SetListMode(int mode) { m_listMode = mode == 3 ? 3 : 2; }
    void SetListLayout(bool list) { m_listLayout = list; }
    void RefreshDirectory();
    void PageUp();
    void PageDown();
    int PageIndex() const { return m_page; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CFanuc0iLibrary& m_library;
    CCNCListCtrl* m_grid;
    CCNCListCtrl* m_comments;
    CCNCListCtrl* m_sizes;
    int m_listMode = 2;
    int m_page = 0;
    bool m_listLayout = false;
};
