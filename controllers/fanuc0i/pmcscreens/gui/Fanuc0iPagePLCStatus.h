#pragma once
// The PMC signal STATUS screen's list: ten columns, the address labels and bits of eight bytes,
// the cursor cell and the marked bits of force mode.
#include <QWidget>

class CSkinListCtrl;

namespace fanuc0i {
class PlcStatusScreen;
}

class CFanuc0iPagePLCStatus : public QWidget {
public:
    CFanuc0iPagePLCStatus(fanuc0i::PlcStatusScreen& screen, QWidget* parent);
    CSkinListCtrl& List() { return *m_list; }
    void SetPageFont(const QFont& font);
    // The screen's cells, cursor cell and marks into the list.
    void Show();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowLastByte();

    fanuc0i::PlcStatusScreen& m_screen;
    CSkinListCtrl* m_list;
};
