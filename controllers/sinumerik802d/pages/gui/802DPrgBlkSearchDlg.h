#pragma once
// The block-search view of the 802D AUTOMATIC mode: the program read-only in the 802S program
// window, whose cursor picks the block the next run starts from.
#include <QWidget>

class C802DMPostion;
class CSIEMENS802SPrgRichEdit;

class C802DPrgBlkSearchDlg : public QWidget {
public:
    explicit C802DPrgBlkSearchDlg(C802DMPostion* owner, QWidget* parent = nullptr);

    void Layout();
    void PageUp();
    void PageDown();
    void LineUp();
    void LineDown();
    void CursorLeft();
    void CursorRight();
    void ResetCursor();
    // The request of a block search at the cursor's line, with the first point of that line as
    // the run's start.
    void StartBlockSearch();
    // The cursor back on the requested line.
    void RestoreCursor();
    CSIEMENS802SPrgRichEdit* View() const { return m_view; }

private:
    C802DMPostion* m_owner;
    CSIEMENS802SPrgRichEdit* m_view = nullptr;
};
