#pragma once
// The ladder list screen of the FANUC 0i PMC without its window: the nets of the machine's ladder
// read from "PLC.ini", the cell cursor over eight rows, the soft-key levels of the display and the
// editor, and the editor's operations on contacts, coils, lines and nets. Nothing is scanned or
// saved. The nets always tile the ladder: each starts where the one before ends, and a closing
// empty net is always there.
#include "controllers/fanuc0i/ladder/LadderCaptions.h"
#include "controllers/fanuc0i/ladder/PLCElements.h"
#include "controllers/fanuc0i/ladder/PLCNet.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPainter;

class CLadderListModel {
public:
    // Bounds of what the ladder file may ask for.
    static constexpr int kMaxNets = 1000;
    static constexpr int kMaxEntries = 1000;
    static constexpr int kMaxLineCount = 64;
    static constexpr int kMaxNetRow = 1000;

    CLadderListModel();
    ~CLadderListModel();

    // The ladder file; a file that cannot be read is told by its path and "不存在!" and leaves an
    // empty ladder of one 8-row net.
    void LoadLadder(const std::string& path);
    int TotalRows() const;
    // A new net behind `after` (appended without one, or when it is the last); null and nothing
    // added when `after` is not a net of the ladder.
    CPLCNet* AddNet(int start, int rows, CPLCNet* after);
    void FindCurrentNet();
    void PlaceCursor(int row, int column);
    static CPLCElementBase* CreateElement(int kind, int row, int column);
    static std::pair<int, int> ElementSize(int kind);

    // Cursor keys.
    void OnPageUp();
    void OnPageDown();
    void OnCursorLeft();
    void OnCursorRight();
    void OnKeyUp();
    void OnKeyDown();
    // Soft keys 1-5, "+" and the return key.
    void OnSoftKey(int n);
    void OnSoftKeyNext();
    void OnSoftKeyReturn();
    // INPUT: the key-in line's text; true when the line is to be cleared.
    bool OnKeyInput(const std::string& keyIn);

    // The editor's operations.
    int InsertElement(int kind);
    void ShiftNetsAfterGrowth();
    int DeleteElementAtCursor(int kind);
    int ConnectUp(int atCursorColumn);
    void InsertNet();
    int SelectNetForDeletion();
    int DeleteNet();
    int SetAddress(const std::string& text);

    // One soft-key label: a ladder symbol picture (0-9) or the text.
    struct Caption {
        std::string text;
        int picture = -1;
        int keyId = 0;
        int mode = 0;
        bool keep = false;  // the label keeps its text and loses its picture
    };
    // The five labels; millHost: the milling unit hosts the screen, else the lathe unit.
    std::array<Caption, 5> Captions(bool millHost) const;
    // The soft key shown pressed, 0 none.
    int HighlightedKey(bool millHost) const;
    // The eight rows under the cursor; the cursor cell first. highlightSelected: see CLadderDC.
    void Paint(QPainter& painter, bool highlightSelected) const;

    const std::vector<std::unique_ptr<CPLCNet>>& Nets() const { return m_nets; }
    CPLCNet* CurrentNet() const { return currentNet; }
    int IndexOf(const CPLCNet* net) const;
    const CPLCElementBlank* CursorCell() const { return m_cursorCell.get(); }
    int TopRow() const { return cursorRow - viewRow; }

    int cursorRow = 0;
    int cursorColumn = 0;
    int viewRow = 0;
    CPLCNet* currentNet = nullptr;
    int displayMode = 1;
    int keyLevel = 0;
    int listMode = 0;
    int displayKey = 0;
    int editKey = 0;
    int moreKeys = 0;
    int netSelectable = 1;

private:
    void GrowToCursor();
    void RemoveNet(int index);
    // Rows a net gave up go to a new empty net behind it; the nets behind it follow on.
    void SettleNet(CPLCNet* net, int oldEnd);
    void RetileFrom(int index);
    void DisplaySoftKey(int n);
    void EditSoftKey(int n);

    std::vector<std::unique_ptr<CPLCNet>> m_nets;
    std::unique_ptr<CPLCElementBlank> m_cursorCell;
};
