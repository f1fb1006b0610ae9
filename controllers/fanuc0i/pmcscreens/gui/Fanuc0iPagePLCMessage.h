#pragma once
// The PMC message data: the headings of a message table and no rows, since no message data exists.
#include <QWidget>

class CCNCListCtrl;

class CFanuc0iPagePLCMessage : public QWidget {
public:
    explicit CFanuc0iPagePLCMessage(QWidget* parent);
    void SetPageFont(const QFont& font);
    void Layout();

private:
    CCNCListCtrl* m_list;
};
