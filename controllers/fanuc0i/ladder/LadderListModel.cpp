/*
 * Keeps the ladder as a vector of nets laid end to end over rows counted from 0, and moves a
 * cursor through it, edits it and paints it. Cursor keys change cursorRow, cursorColumn and
 * viewRow, then call FindCurrentNet to turn the row into currentNet, and last PlaceCursor, which
 * needs that net. Edits change a net's elements or rows and then retile the nets behind it. The
 * vector owns the nets and currentNet merely points into it. Soft keys run through the state in
 * keyLevel, moreKeys and editKey, which Captions and HighlightedKey read back.
 */
#include "controllers/fanuc0i/ladder/LadderListModel.h"

#include "common/IniFile.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"

#include <QPainter>

#include <algorithm>

namespace {

// Changes ASCII letters only, so the bytes of other characters pass through untouched.
std::string Upper(std::string text) {
    for (char& ch : text) {
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    }
    return text;
}

std::string Trimmed(const std::string& text) {
    size_t first = 0, last = text.size();
    while (first < last && kt::IsSpace(text[first])) ++first;
    while (last > first && kt::IsSpace(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// "row column", both from 1; false unless both are there and inside the bounds.
bool ParsePosition(const std::string& text, int& row, int& column) {
    // "3 5" gives row 3 and column 5, and text after the second number is ignored. The outputs are
    // written only after both values pass, so a failure leaves them unchanged.
    std::string_view rest(text);
    long long values[2] = {0, 0};
    for (long long& v : values) {
        while (!rest.empty() && kt::IsSpace(rest.front())) rest.remove_prefix(1);
        const size_t used = kt::ParseIntPrefix(rest, v);
        if (used == 0) return false;
        rest.remove_prefix(used);
    }
    if (values[0] < 1 || values[0] > CLadderListModel::kMaxNetRow || values[1] < 1 || values[1] > ladder::kColumns) return false;
    row = int(values[0]);
    column = int(values[1]);
    return true;
}

int Bounded(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

// One element of the file, or nothing when it does not fit the net's columns.
void AddEntry(CPLCNet& net, CIniFile& file, const std::string& section) {
    const std::string type = Upper(file.GetValue(section, "TYPE"));
    int row = 0, column = 0;
    if (!ParsePosition(file.GetValue(section, "POS"), row, column)) return;
    // The file counts from 1 and the net from 0: POS "1 8" becomes row 0, column 7.
    --row;
    --column;
    auto add = [&net](CPLCElementBase* e) {
        if (!e) return;
        // A wide element can start inside the columns and still end past them. It is deleted here
        // because the net never takes it over.
        if (e->column < 0 || e->GetColumnEnd() > ladder::kColumns) {
            delete e;
            return;
        }
        net.AddElement(e);
    };
    int kind = 0;
    if (type == "RD") kind = CPLCElementBase::kNormalOpen;
    else if (type == "RD.NOT") kind = CPLCElementBase::kNormalClose;
    else if (type == "WRT") kind = CPLCElementBase::kCoil;
    else if (type == "WRT.NOT") kind = CPLCElementBase::kCoilNot;
    else if (type == "END1") kind = CPLCElementBase::kEnd1;
    if (kind != 0) {
        // The result is used without a null test, so CreateElement must know each kind chosen
        // above.
        CPLCElementBase* e = CLadderListModel::CreateElement(kind, row, column);
        e->SetTexts(file.GetValue(section, "ADD"), file.GetValue(section, "SYMBOL"));
        add(e);
        return;
    }
    if (type != "VL" && type != "HL") return;
    // A negative SIZE becomes 0 and adds nothing; the upper bound limits how many elements one
    // entry can create.
    const int size = Bounded(file.GetValueI(section, "SIZE"), 0, CLadderListModel::kMaxLineCount);
    for (int i = 0; i < size; ++i) {
        if (type == "VL") {
            add(new CPLCElementLineV(row + i, column));
        } else {
            // A horizontal line is cut off at the last column. A vertical one grows downwards
            // instead: from row 2 with SIZE 3 it fills rows 2, 3 and 4.
            if (column + i >= ladder::kColumns) break;
            add(new CPLCElementLineH(row, column + i));
        }
    }
}

}  // namespace

CLadderListModel::CLadderListModel() = default;
CLadderListModel::~CLadderListModel() = default;

// The caller owns the new element; an unlisted kind gives null. EditSoftKey passes keys 1 to 4
// straight in as kinds, so those four cases must keep their numbers. The seven kinds that share
// the END1 class are the same ones ElementSize lists, and the two switches have to agree.
CPLCElementBase* CLadderListModel::CreateElement(int kind, int row, int column) {
    switch (kind) {
    case 1: return new CPLCElementNomalOPen(row, column);
    case 2: return new CPLCElementNomalClose(row, column);
    case 3: return new CPLCElementCoilOPen(row, column);
    case 4: return new CPLCElementCoilClose(row, column);
    case 5: return new CPLCElementLineH(row, column);
    case 6: return new CPLCElementLineV(row, column);
    case 9: case 23: case 28: case 31: case 40: case 45: case 47: return new CPLCElementFuncEND1(row, column);
    default: return nullptr;
    }
}

std::pair<int, int> CLadderListModel::ElementSize(int kind) {
    switch (kind) {
    case 9: case 23: case 28: case 31: case 40: case 45: case 47: return {2, 3};
    default: return {1, 1};
    }
}

// Replaces the ladder with the file's nets and sends the cursor home. If the file cannot be read,
// the nets already held and the cursor are kept, and an empty ladder gets one blank net so that
// the cursor has somewhere to stand.
void CLadderListModel::LoadLadder(const std::string& path) {
    CIniFile file(path);
    if (!file.ReadFile()) {
        kt::MessageBox(path + "\xB2\xBB\xB4\xE6\xD4\xDA!");  // "不存在!"
        if (m_nets.empty()) AddNet(0, ladder::kViewRows, nullptr);
        FindCurrentNet();
        PlaceCursor(cursorRow, cursorColumn);
        return;
    }
    // Reset before the nets are destroyed, or the pointer would dangle.
    currentNet = nullptr;
    m_nets.clear();
    int startRow = 0;
    const int netCount = Bounded(file.GetValueI("GENERAL", "NETNUM"), 0, kMaxNets);
    for (int n = 1; n <= netCount; ++n) {
        const std::string section = "NET" + std::to_string(n);
        auto net = std::make_unique<CPLCNet>();
        net->SetStartRow(startRow);
        const int rows = file.GetValueI(section, "ROWNUM");
        // A ROWNUM of 1 or more makes a net of that many rows and its elements are not read;
        // otherwise the height follows from the elements. Two nets of 3 and 2 rows start at 0 and
        // 3, and the closing net at 5.
        if (rows >= 1) {
            net->SetRowCount(std::min(rows, kMaxNetRow));
            net->RebuildNodes();
            startRow += net->GetRowCount();
        } else {
            const int entries = Bounded(file.GetValueI(section, "ELENUM"), 0, kMaxEntries);
            for (int e = 1; e <= entries; ++e) AddEntry(*net, file, section + "ELE" + std::to_string(e));
            net->RebuildNodes();
            startRow += net->RecomputeRowCount();
        }
        m_nets.push_back(std::move(net));
    }
    // A blank net of one screen's height closes the ladder, leaving room to move and insert below
    // the last net.
    AddNet(startRow, ladder::kViewRows, nullptr);
    cursorRow = cursorColumn = viewRow = 0;
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

int CLadderListModel::TotalRows() const {
    int rows = 0;
    for (const auto& net : m_nets) rows += net->GetRowCount();
    return rows;
}

int CLadderListModel::IndexOf(const CPLCNet* net) const {
    for (size_t i = 0; i < m_nets.size(); ++i) {
        if (m_nets[i].get() == net) return int(i);
    }
    return -1;
}

// Adds a net behind the given one, or at the end for null. A net that is not in the ladder adds
// nothing and returns null, except that an empty ladder takes the new net anyway. Pointers to
// other nets stay valid because the vector holds them by unique_ptr. Start rows of later nets are
// not moved, so callers that insert in the middle retile afterwards.
CPLCNet* CLadderListModel::AddNet(int start, int rows, CPLCNet* after) {
    auto net = std::make_unique<CPLCNet>();
    net->SetStartRow(start);
    if (rows > 0) net->SetRowCount(rows);
    CPLCNet* added = net.get();
    const int at = after ? IndexOf(after) : -1;
    if (!after || at == int(m_nets.size()) - 1) {
        m_nets.push_back(std::move(net));
    } else if (at >= 0) {
        m_nets.insert(m_nets.begin() + at + 1, std::move(net));
    } else {
        return nullptr;
    }
    return added;
}

void CLadderListModel::RemoveNet(int index) {
    if (index < 0 || index >= int(m_nets.size())) return;
    // Whoever removes the current net must choose another before using it, usually through
    // FindCurrentNet.
    if (currentNet == m_nets[size_t(index)].get()) currentNet = nullptr;
    m_nets.erase(m_nets.begin() + index);
}

// Net 0 is pinned to row 0, and the nets after index are each moved to the end row of the one
// before; the net at index keeps its start. An index of -1, which arises when net 0 is removed,
// works like 0.
void CLadderListModel::RetileFrom(int index) {
    if (m_nets.empty()) return;
    m_nets[0]->SetStartRow(0);
    for (size_t i = size_t(std::max(index, 0)) + 1; i < m_nets.size(); ++i) m_nets[i]->SetStartRow(m_nets[i - 1]->GetEndRow());
}

// Repairs the rows after a net changed height. A net that ended at 8 and now ends at 1 gets a
// blank net of 7 rows behind it, so the nets further down keep their rows; a net that grew pushes
// them down instead.
void CLadderListModel::SettleNet(CPLCNet* net, int oldEnd) {
    const int index = IndexOf(net);
    if (index < 0) return;
    if (net->GetEndRow() < oldEnd) AddNet(net->GetEndRow(), oldEnd - net->GetEndRow(), net);
    RetileFrom(index);
}

// Picks the net that holds cursorRow. If none does, the previous currentNet stays and no message
// appears, so a removed net must already have been reset to null.
void CLadderListModel::FindCurrentNet() {
    for (const auto& net : m_nets) {
        if (net->ContainsRow(cursorRow)) {
            currentNet = net.get();
            return;
        }
    }
    if (!currentNet) kt::MessageBox("Error in PLC Net ");
}

// The row argument is unused; the row comes from cursorRow. Without a current net the cursor cell
// is not moved.
void CLadderListModel::PlaceCursor(int, int column) {
    if (!currentNet) {
        kt::MessageBox("PLC Error");
        return;
    }
    // The top row shown is never above the ladder's first row.
    viewRow = std::clamp(viewRow, 0, std::min(ladder::kViewRows - 1, std::max(cursorRow, 0)));
    if (!m_cursorCell) m_cursorCell = std::make_unique<CPLCElementBlank>();
    m_cursorCell->SetCell(viewRow, column, 1, 1);
}

// Adds a blank screen of rows once the cursor enters the last screen. With 20 rows and a view of
// 8, cursor row 12 extends the ladder to 28. It has to run before FindCurrentNet, so that the row
// moved to belongs to a net.
void CLadderListModel::GrowToCursor() {
    if (cursorRow >= TotalRows() - ladder::kViewRows) AddNet(TotalRows(), ladder::kViewRows, nullptr);
}

// ---- cursor keys ---------------------------------------------------------------------------------

void CLadderListModel::OnPageUp() {
    // viewRow stays, so the cursor keeps its place on the screen while the ladder moves; from row
    // 5 the move passes the top and both go to 0.
    cursorRow -= ladder::kViewRows;
    if (cursorRow < 0) cursorRow = viewRow = 0;
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

void CLadderListModel::OnPageDown() {
    cursorRow += ladder::kViewRows;
    GrowToCursor();
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

void CLadderListModel::OnCursorLeft() {
    // Left of column 0 comes column 7 of the row above; at the very first cell the cursor stays
    // put.
    if (--cursorColumn < 0) {
        cursorColumn = 7;
        --cursorRow;
        viewRow = std::max(viewRow - 1, 0);
        if (cursorRow < 0) cursorRow = cursorColumn = 0;
    }
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

void CLadderListModel::OnCursorRight() {
    // Right of column 7 comes column 0 of the next row. The view row stops at 7, after which the
    // ladder scrolls.
    if (++cursorColumn > 7) {
        cursorColumn = 0;
        ++cursorRow;
        viewRow = std::min(viewRow + 1, 7);
    }
    GrowToCursor();
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

void CLadderListModel::OnKeyUp() {
    cursorRow = std::max(cursorRow - 1, 0);
    viewRow = std::max(viewRow - 1, 0);
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

void CLadderListModel::OnKeyDown() {
    ++cursorRow;
    viewRow = std::min(viewRow + 1, 7);
    GrowToCursor();
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

// ---- soft keys -----------------------------------------------------------------------------------

void CLadderListModel::OnSoftKey(int n) {
    if (n < 1 || n > 5) return;
    if (displayMode) {
        DisplaySoftKey(n);
    } else {
        EditSoftKey(n);
    }
}

void CLadderListModel::DisplaySoftKey(int n) {
    static const char* const kLevel0[] = {nullptr, "ADDRESS", "TRIGER", "WINDOW"};
    static const char* const kLevel1[] = {"TOP", "BOTTOM", "SRCH", "WSRCH"};
    // For key 5, level 2 counts as level 0: displayKey is then left alone and the message appears
    // only if it is already 10.
    const bool level0 = keyLevel == 0 || (n == 5 && keyLevel == 2);
    if (n == 5) {
        if (!level0) displayKey = 10;
        if (displayKey == 10) kt::MessageBox("HSRCH");
        return;
    }
    if (level0) {
        displayKey = n;
        // Key 1 opens the second row of keys without a message, so the null first entry of kLevel0
        // is not used.
        if (n == 1) {
            keyLevel = 1;
        } else {
            kt::MessageBox(kLevel0[n - 1]);
        }
        return;
    }
    // Stored as 6 to 9 to tell this row from the first: key 3 gives 8, which HighlightedKey turns
    // back into 3.
    displayKey = n + 5;
    kt::MessageBox(kLevel1[n - 1]);
}

// The meaning of a key depends on keyLevel, then on moreKeys at level 0 and on editKey at level 2.
// Captions follows the same branches for the milling unit, so a key moved here must move there
// too.
void CLadderListModel::EditSoftKey(int n) {
    if (keyLevel == 0 && !moreKeys) {
        editKey = n + 5;
        if (n <= 4) {
            // The key number is also the element kind: 1 and 2 are the contacts, 3 and 4 the
            // coils.
            InsertElement(n);
        } else {
            editKey = 5;
            listMode = listMode ? 0 : 1;
        }
    } else if (keyLevel == 0) {
        switch (n) {
        case 1: editKey = 11; InsertElement(CPLCElementBase::kLineH); break;
        case 2: editKey = 12; DeleteElementAtCursor(-1); break;
        case 3: editKey = 13; ConnectUp(1); break;
        case 4: editKey = 14; ConnectUp(0); break;
        default:
            keyLevel = 1;
            editKey = 15;
            break;
        }
    } else if (keyLevel == 1) {
        switch (n) {
        case 1:
            editKey = 1;
            InsertNet();
            break;
        case 2:
            editKey = 2;
            // A result of 1 means a net awaits confirmation at level 2. With 0, a blank net has
            // already been shortened or removed, or nothing could be deleted, and the keys stay at
            // level 1.
            if (SelectNetForDeletion()) {
                keyLevel = 2;
                netSelectable = 0;
                kt::MessageBox("DELNET");
            }
            break;
        case 3:
            editKey = 3;
            keyLevel = 2;
            kt::MessageBox("INSERT");
            break;
        case 4:
            editKey = 4;
            kt::MessageBox("ADDRESS");
            break;
        default:
            keyLevel = 2;
            editKey = 16;
            kt::MessageBox("SEARCH2");
            break;
        }
    } else {
        static const char* const kSearch[] = {"Search2-TOP", "Search2-BOTTOM", "Search2-SRCH", "Search2-W-SRCH", "Search2-N-SRCH"};
        static const char* const kInsert[] = {nullptr, "INSLIN", "INSELM", "", ""};
        // At level 2 editKey remembers which key opened the row: 16 the search, 3 the insertion, 2
        // the deletion waiting for EXEC or CANCEL.
        if (editKey == 16) {
            kt::MessageBox(kSearch[n - 1]);
        } else if (editKey == 3) {
            if (kInsert[n - 1]) kt::MessageBox(kInsert[n - 1]);
        } else if (editKey == 2) {
            switch (n) {
            case 1:
                kt::MessageBox("Exec--delnet");
                DeleteNet();
                netSelectable = 1;
                // After EXEC the keys start over at the first row, whereas CANCEL goes back one
                // level.
                keyLevel = moreKeys = editKey = 0;
                break;
            case 2:
                kt::MessageBox("CANCEL");
                editKey = 15;
                keyLevel = 1;
                netSelectable = 1;
                break;
            case 3:
                kt::MessageBox("SEARCH3");
                editKey = 16;
                break;
            case 4: kt::MessageBox("C-DOWN"); break;
            default: kt::MessageBox("C-UP"); break;
            }
        }
    }
}

void CLadderListModel::OnSoftKeyNext() {
    // The second row of keys exists only at the top level of the editor; going there closes the
    // function list.
    if (displayMode || keyLevel != 0 || moreKeys) return;
    moreKeys = 1;
    listMode = 0;
}

void CLadderListModel::OnSoftKeyReturn() {
    if (displayMode) {
        // Display mode climbs one level per press.
        keyLevel = std::max(keyLevel - 1, 0);
        editKey = 0;
        if (keyLevel == 0) displayKey = 0;
        listMode = 0;
        return;
    }
    displayKey = 0;
    // At the editor's top level, the first press closes the second row and a further one clears
    // the pressed key. From deeper levels one press goes straight back to the first row, and an
    // open deletion is dropped by setting netSelectable again.
    if (keyLevel == 0) {
        if (moreKeys) {
            moreKeys = 0;
        } else {
            editKey = 0;
        }
    } else if (keyLevel == 1 || editKey == 2 || editKey == 3 || editKey == 16) {
        if (keyLevel == 2) netSelectable = 1;
        editKey = keyLevel = moreKeys = 0;
    }
    listMode = 0;
}

bool CLadderListModel::OnKeyInput(const std::string& keyIn) {
    const std::string text = Trimmed(keyIn);
    if (text.empty()) return false;
    // The result is not passed on: text that is not blank counts as taken even if no element at
    // the cursor accepts the address.
    SetAddress(Upper(text));
    return true;
}

// ---- editing -------------------------------------------------------------------------------------

int CLadderListModel::InsertElement(int kind) {
    CPLCNet* net = currentNet;
    if (!net || IndexOf(net) < 0) return 0;
    const bool wasEmpty = net->IsEmpty() != 0;
    CPLCElementBase* under = wasEmpty ? nullptr : net->ElementAt(cursorRow, cursorColumn, 0);
    // Element rows count from the start of their net, hence the subtraction. The unique_ptr frees
    // the element on the early returns below, before the net takes it.
    std::unique_ptr<CPLCElementBase> element(CreateElement(kind, cursorRow - net->GetStartRow(), cursorColumn));
    if (!element) return 0;
    // Taken before anything changes, because SettleNet compares it with the new end.
    const int oldEnd = net->GetEndRow();
    int fill = 0;
    // Nothing in the net has been altered up to here, so a refusal leaves the ladder as it was.
    // CanPlace also sets fill, the number of line cells to add.
    if (element->GetColumnEnd() > ladder::kColumns || (under && under->alignClass == 2 && element->alignClass == 0) ||
        !net->CanPlace(*element, fill)) {
        return 0;
    }
    if (under && under->replaceable) net->RemoveElement(under);
    // These elements sit in the last column wherever the cursor is; the horizontal fill below
    // starts from the cursor's column.
    if (element->alignClass == 2) element->column = 7;
    // Copied out first, as the net owns the element after release().
    const int placeClass = element->placeClass, cursorMode = element->cursorMode, column = element->column;
    const int local = element->row;
    net->AddElement(element.release());
    // With local 4 and fill 2, vertical lines go to rows 3 and 2. With the cursor in column 4 and
    // fill 3, horizontal lines go to columns 4, 5 and 6.
    for (int i = 0; i < fill; ++i) {
        if (placeClass == 2) {
            net->AddElement(new CPLCElementLineV(local - i - 1, cursorColumn));
        } else if (placeClass == 1) {
            net->AddElement(new CPLCElementLineH(local, cursorColumn + i));
        }
    }
    // Nodes and row count must reflect the new elements before SettleNet reads the net's end row.
    net->RebuildNodes();
    net->RecomputeRowCount();
    // Rows an emptied ladder part gave up stay in the ladder as an empty net behind.
    SettleNet(net, oldEnd);
    ShiftNetsAfterGrowth();
    // Either the cursor steps on, ready for the next element, or it goes to the column where the
    // element was placed.
    if (cursorMode == 0) {
        OnCursorRight();
    } else {
        cursorColumn = column;
        FindCurrentNet();
        PlaceCursor(cursorRow, cursorColumn);
    }
    return 1;
}

void CLadderListModel::ShiftNetsAfterGrowth() {
    const int index = IndexOf(currentNet);
    if (index >= 0) RetileFrom(index);
}

// Finds the net by the cursor's row rather than through currentNet. A negative kind accepts
// whatever ElementAt finds; otherwise the kind must match. Returns 0 when there is nothing to
// delete.
int CLadderListModel::DeleteElementAtCursor(int kind) {
    int index = -1;
    for (size_t i = 0; i < m_nets.size(); ++i) {
        if (m_nets[i]->ContainsRow(cursorRow)) {
            index = int(i);
            break;
        }
    }
    if (index < 0) return 0;
    CPLCNet* net = m_nets[size_t(index)].get();
    CPLCElementBase* e = net->ElementAt(cursorRow, cursorColumn, kind == CPLCElementBase::kLineV ? 1 : 0);
    if (!e || (kind >= 0 && e->kind != kind)) return 0;
    net->RemoveElement(e);
    net->RebuildNodes();
    if (index + 1 < int(m_nets.size()) && m_nets[size_t(index) + 1]->IsEmpty()) net->AppendNet(*m_nets[size_t(index) + 1]);
    if (index > 0 && m_nets[size_t(index) - 1]->IsEmpty()) {
        // The empty net before takes this one over, rows and all.
        CPLCNet& previous = *m_nets[size_t(index) - 1];
        previous.AppendNet(*net);
        previous.SetRowCount(net->GetEndRow() - previous.GetStartRow());
        RemoveNet(index);
    }
    // The current net may have been removed above, which resets the pointer, so it is looked up
    // again by row.
    FindCurrentNet();
    return 1;
}

// Draws vertical lines from the cursor up to the nearest row that can be joined, on the left edge
// of the cursor cell for 1 and on the right edge for 0. The left edge of column 0 is refused. The
// search goes on into earlier nets, and those it passes are merged into one, since a joined piece
// of ladder has to be a single net.
int CLadderListModel::ConnectUp(int atCursorColumn) {
    const int c = atCursorColumn ? cursorColumn : cursorColumn + 1;
    if (atCursorColumn && cursorColumn == 0) return 0;
    const int current = IndexOf(currentNet);
    if (current < 0) return 0;
    int found = currentNet->FindRowAbove(c, cursorRow);
    int target = current;
    for (int i = current - 1; found < 0 && i >= 0; --i) {
        found = m_nets[size_t(i)]->FindRowAbove(c, -1);
        target = i;
    }
    if (found < 0) return 0;
    CPLCNet* into = m_nets[size_t(target)].get();
    // Read before the loop, which removes the current net whenever the target is an earlier one.
    const int oldEnd = currentNet->GetEndRow();
    // Going from the highest index down keeps the remaining indices valid while nets are removed.
    for (int i = current; i > target; --i) {
        into->AppendNet(*m_nets[size_t(i)]);
        RemoveNet(i);
    }
    currentNet = into;
    // With cursorRow 5 and found 3, lines are added in rows 4 and 3, converted to rows of the
    // merged net.
    for (int i = 0; i < cursorRow - found; ++i) {
        into->AddElement(new CPLCElementLineV(cursorRow - i - 1 - into->GetStartRow(), c));
        into->RebuildNodes();
    }
    SettleNet(into, oldEnd);
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
    return 1;
}

// Opens a blank row: a blank current net grows by one and the cursor moves down with it, otherwise
// the row goes directly behind the current net. Nothing is added behind a last net that has
// elements.
void CLadderListModel::InsertNet() {
    const int index = IndexOf(currentNet);
    if (!currentNet || index < 0) {
        kt::MessageBox("PLC Empty");
        return;
    }
    if (currentNet->IsEmpty()) {
        currentNet->SetRowCount(currentNet->GetRowCount() + 1);
        ++cursorRow;
        RetileFrom(index);
    } else if (index + 1 < int(m_nets.size())) {
        CPLCNet* next = m_nets[size_t(index) + 1].get();
        cursorRow = next->GetStartRow();
        viewRow += currentNet->GetRowCount();
        if (viewRow > 8) viewRow /= 8;
        if (next->IsEmpty()) {
            next->SetRowCount(next->GetRowCount() + 1);
        } else {
            // The new net takes the old start row of the next one, which RetileFrom then moves
            // down: a next net at row 5 goes to 6.
            AddNet(cursorRow, 1, currentNet);
        }
        RetileFrom(index);
    }
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
}

// A blank net is handled at once, losing one row or disappearing if it had just one, and 0 is
// returned. For a net with elements the cursor moves to the net behind it and 1 is returned;
// DeleteNet relies on this and deletes the net before the current one. The last net is refused, so
// a net behind always exists.
int CLadderListModel::SelectNetForDeletion() {
    const int index = IndexOf(currentNet);
    if (index < 0 || index == int(m_nets.size()) - 1) return 0;
    if (currentNet->IsEmpty()) {
        if (currentNet->GetRowCount() > 1) {
            currentNet->SetRowCount(currentNet->GetRowCount() - 1);
            RetileFrom(index);
        } else {
            RemoveNet(index);
            RetileFrom(index - 1);
            // After the removal this index holds the net that followed.
            currentNet = m_nets[size_t(index)].get();
            // Keeps at least a screen of rows from the cursor to the end of the ladder.
            if (TotalRows() - cursorRow < ladder::kViewRows) AddNet(TotalRows(), ladder::kViewRows, nullptr);
        }
        FindCurrentNet();
        PlaceCursor(cursorRow, cursorColumn);
        return 0;
    }
    cursorRow = m_nets[size_t(index) + 1]->GetStartRow();
    viewRow += currentNet->GetRowCount();
    if (viewRow > 8) viewRow = 7;
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
    return 1;
}

// Deletes the net before the current one, as SelectNetForDeletion left the cursor. Its rows go to
// a blank neighbour if there is one; otherwise the net stays in its place, cleared.
int CLadderListModel::DeleteNet() {
    const int index = IndexOf(currentNet);
    if (!currentNet || index <= 0) return 0;
    CPLCNet& selected = *m_nets[size_t(index) - 1];
    CPLCNet* before = index - 2 >= 1 ? m_nets[size_t(index) - 2].get() : nullptr;
    if (currentNet->IsEmpty()) {
        // A blank current net of 8 rows at row 7, behind a selected net of 3 rows, becomes 11 rows
        // starting at 4.
        currentNet->ShiftStartRow(-selected.GetRowCount());
        currentNet->SetRowCount(currentNet->GetRowCount() + selected.GetRowCount());
        if (before && before->IsEmpty()) {
            currentNet->ShiftStartRow(-before->GetRowCount());
            currentNet->SetRowCount(currentNet->GetRowCount() + before->GetRowCount());
            // The higher index goes first, so the lower one still points at the right net.
            RemoveNet(index - 1);
            RemoveNet(index - 2);
        } else {
            RemoveNet(index - 1);
        }
    } else if (before && before->IsEmpty()) {
        before->SetRowCount(before->GetRowCount() + selected.GetRowCount());
        RemoveNet(index - 1);
    } else {
        selected.Clear();
    }
    RetileFrom(0);
    FindCurrentNet();
    PlaceCursor(cursorRow, cursorColumn);
    return 1;
}

int CLadderListModel::SetAddress(const std::string& text) {
    if (!currentNet) {
        kt::MessageBox("PLC error");
        return 0;
    }
    if (!currentNet->SetAddressAt(cursorRow, cursorColumn, text)) return 0;
    // Moving on lets the next address be typed without a cursor key.
    OnCursorRight();
    return 1;
}

// ---- what the screen shows -----------------------------------------------------------------------

std::array<CLadderListModel::Caption, 5> CLadderListModel::Captions(bool millHost) const {
    std::array<Caption, 5> keys;
    const auto& list = displayMode ? ladder::DisplayCaptionList() : ladder::EditCaptionList();
    // Here the first five list entries are used whatever the key level; the milling unit's editor
    // builds its captions from the key state instead.
    if (displayMode || !millHost) {
        for (size_t i = 0; i < keys.size() && i < list.size(); ++i) {
            keys[i].text = list[i].caption;
            keys[i].keyId = list[i].keyId;
            keys[i].mode = displayMode ? 0 : 1;
            if (!displayMode && list[i].keyId >= 0 && list[i].keyId <= 9) keys[i].picture = list[i].keyId;
        }
        return keys;
    }
    auto texts = [&keys](std::array<const char*, 5> t) {
        for (size_t i = 0; i < keys.size(); ++i) keys[i].text = t[i];
    };
    if (keyLevel == 0) {
        static const int kFirst[] = {1, 2, 3, 4}, kSecond[] = {0, 5, 8, 9};
        for (size_t i = 0; i < 4; ++i) keys[i].picture = moreKeys ? kSecond[i] : kFirst[i];
        keys[4].text = moreKeys ? "FUNCTN" : "COMAND";
    } else if (keyLevel == 1) {
        texts({"INSNET", "DELNET", "INSERT", "ADRESS", "SEARCH"});
    } else if (editKey == 2) {
        texts({"EXEC", "CANCEL", "SEARCH", "C-DOWN", "C-UP"});
    } else if (editKey == 3) {
        texts({"INSNET", "INSLIN", "INSELM", "", ""});
    } else if (editKey == 16) {
        texts({"TOP", "BOTTOM", "SRCH", "W-SRCH", "N-SRCH"});
    } else {
        // No row is defined for this state, so the labels are marked to stay as they are.
        for (Caption& key : keys) key.keep = true;
    }
    return keys;
}

// Undoes the offsets the soft-key methods store: displayKey 8 and editKey 13 both give key 3, and
// editKey 16 gives key 5. In edit mode the milling unit shows no key pressed.
int CLadderListModel::HighlightedKey(bool millHost) const {
    if (displayMode) {
        if (displayKey >= 1 && displayKey <= 4) return displayKey;
        if (displayKey >= 6 && displayKey <= 9) return displayKey - 5;
        return displayKey == 10 ? 5 : 0;
    }
    if (millHost) return 0;
    if (editKey >= 1 && editKey <= 5) return editKey;
    if (editKey >= 6 && editKey <= 9) return editKey - 5;
    if (editKey >= 11 && editKey <= 15) return editKey - 10;
    return editKey == 16 ? 5 : 0;
}

void CLadderListModel::Paint(QPainter& painter, bool highlightSelected) const {
    if (listMode) return;
    CLadderDC dc(painter);
    dc.highlightSelected = highlightSelected;
    // Drawn before the nets, so the ladder's lines and texts appear on top of the cursor cell.
    if (m_cursorCell) m_cursorCell->Draw(dc, 0, viewRow, cursorColumn);
    const int top = TopRow();
    bool started = false;
    for (const auto& net : m_nets) {
        // Nets above the view are skipped until one holds the top row; the nets after it need no
        // test, as they follow on directly.
        if (!started && !net->ContainsRow(top)) continue;
        started = true;
        net->Paint(dc, top, cursorRow, cursorColumn);
        // With the top at row 10 and eight rows shown, painting stops after the net that ends at
        // 18 or beyond.
        if (net->GetEndRow() - top >= ladder::kViewRows) break;
    }
}
