// The ladder list screen without its window: reading "PLC.ini", the cursor, the soft-key levels,
// the editor's operations and the rows of the nets.
#include "controllers/fanuc0i/ladder/LadderListModel.h"

#include "platform/MessageBox.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Drives the model directly and catches its message boxes in a recorder, so no window opens.
// Several soft keys report their action only through a box, which makes the recorded texts the
// evidence that the right key ran.
class LadderListTest : public ::testing::Test {
protected:
    LadderListTest() : m_sink(&m_boxes) {}

    // Binary mode keeps the line ends exactly as the test wrote them, so both CRLF and LF files
    // are exercised. The stream is a temporary that closes at the end of its statement, so the
    // file is complete before the path is returned.
    std::string Write(const std::string& text) {
        const std::string path = m_dir.filePath("PLC.ini").toStdString();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // A ladder of the closing 8-row net only, in edit mode.
    void EmptyEditor() {
        m_model.LoadLadder(Write("[GENERAL]\nNETNUM=0\n"));
        m_model.displayMode = 0;
    }
    // Empties the recorder after copying the texts, so each check sees just the boxes shown since
    // the previous call.
    std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& box : m_boxes.Shown()) texts.push_back(box.text);
        m_boxes.Clear();
        return texts;
    }
    // Takes a row of the whole ladder and finds the net that holds it. A non-zero vertical asks
    // for vertical lines, which the default lookup skips.
    const CPLCElementBase* At(int row, int column, int vertical = 0) const {
        for (const auto& net : m_model.Nets()) {
            if (net->ContainsRow(row)) return net->ElementAt(row, column, vertical);
        }
        return nullptr;
    }
    // Gives -1 for a cell without an element. A vertical line is not seen here, so a cell holding
    // nothing else also gives -1.
    int Kind(int row, int column) const {
        const CPLCElementBase* e = At(row, column);
        return e ? e->kind : -1;
    }
    // The nets follow each other from row 0 without gap or overlap, every element lies inside
    // its net's rows, a closing empty net is there and the cursor is in the current net.
    ::testing::AssertionResult Tiled() const {
        const auto& nets = m_model.Nets();
        if (nets.empty()) return ::testing::AssertionFailure() << "no net";
        // Carries the end row of the net before. After a net of 3 rows from row 0, the next one
        // must start at 3: a smaller start is an overlap, a larger one a gap.
        int next = 0;
        for (size_t i = 0; i < nets.size(); ++i) {
            if (nets[i]->GetStartRow() != next || nets[i]->GetRowCount() < 1)
                return ::testing::AssertionFailure() << "net " << i << " starts at " << nets[i]->GetStartRow() << " with "
                                                     << nets[i]->GetRowCount() << " rows, expected start " << next;
            for (const auto& e : nets[i]->Elements()) {
                // Element rows are local to the net, so they are compared with its row count and
                // not with its end row.
                if (e->row < 0 || e->row + e->rowSpan > nets[i]->GetRowCount())
                    return ::testing::AssertionFailure() << "net " << i << " holds an element at row " << e->row;
            }
            next = nets[i]->GetEndRow();
        }
        if (!nets.back()->IsEmpty()) return ::testing::AssertionFailure() << "no closing empty net";
        if (!m_model.CurrentNet() || !m_model.CurrentNet()->ContainsRow(m_model.cursorRow))
            return ::testing::AssertionFailure() << "cursor row " << m_model.cursorRow << " outside the current net";
        if (m_model.TopRow() < 0) return ::testing::AssertionFailure() << "top row " << m_model.TopRow();
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir m_dir;
    // Must stay declared before m_sink, which receives its address: members are built in this
    // order and destroyed in reverse, so the recorder outlives the sink that points to it.
    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_sink;
    CLadderListModel m_model;
};

TEST_F(LadderListTest, ReadsNetsEntriesAndTheClosingNet) {
    // POS is row and column counted from 1, so "1 8" is local row 0, column 7. The second net
    // mixes good entries with two that must be dropped: a TMR type, and a contact in column 9. The
    // lower-case type checks that case does not matter.
    m_model.LoadLadder(Write("[GENERAL]\r\nNETNUM=3\r\n"
                             "[NET1]\r\nROWNUM=3\r\nELENUM=1\r\n[NET1ELE1]\r\nTYPE=RD\r\nPOS=1 1\r\n"
                             "[NET2]\r\nELENUM=5\r\n"
                             "[NET2ELE1]\r\nTYPE=rd.not\r\nPOS=1 1\r\nADD=X8.4\r\nSYMBOL=ESP\r\n"
                             "[NET2ELE2]\r\nTYPE=VL\r\nPOS=2 4\r\nSIZE=3\r\n"
                             "[NET2ELE3]\r\nTYPE=WRT\r\nPOS=1 8\r\nADD=G8.4\r\n"
                             "[NET2ELE4]\r\nTYPE=TMR\r\nPOS=2 2\r\n"
                             "[NET2ELE5]\r\nTYPE=RD\r\nPOS=2 9\r\n"
                             "[NET3]\r\nELENUM=2\r\n[NET3ELE1]\r\nTYPE=HL\r\nPOS=1 3\r\nSIZE=20\r\n"
                             "[NET3ELE2]\r\nTYPE=END1\r\nPOS=2 7\r\n"));
    EXPECT_TRUE(Boxes().empty());
    const auto& nets = m_model.Nets();
    ASSERT_EQ(nets.size(), 4u);
    EXPECT_TRUE(nets[0]->IsEmpty());  // ROWNUM wins over the entries
    EXPECT_EQ(nets[0]->GetRowCount(), 3);
    EXPECT_EQ(nets[1]->GetStartRow(), 3);
    // The vertical line starts at local row 1 and has size 3, so it reaches local row 3 and the
    // net needs 4 rows. From start row 3 that puts its pieces in ladder rows 4 to 6.
    EXPECT_EQ(nets[1]->GetRowCount(), 4);
    EXPECT_EQ(nets[1]->Elements().size(), 5u);  // the contact, three lines, the coil
    for (int r = 4; r <= 6; ++r) EXPECT_NE(nets[1]->ElementAt(r, 3, 1), nullptr) << r;
    EXPECT_EQ(nets[1]->ElementAt(7, 3, 1), nullptr);
    ASSERT_NE(nets[1]->ElementAt(3, 0, 0), nullptr);
    EXPECT_EQ(nets[1]->ElementAt(3, 0, 0)->kind, CPLCElementBase::kNormalClose);
    EXPECT_EQ(nets[1]->ElementAt(3, 0, 0)->symbol, "ESP");
    EXPECT_EQ(nets[1]->ElementAt(3, 7, 0)->address, "G8.4");
    EXPECT_EQ(nets[2]->Elements().size(), 6u);  // lines in columns 2-7 only; END1 at 6 does not fit
    // The END1 entry that was dropped stood in the second row, and it must not leave a row behind.
    EXPECT_EQ(nets[2]->GetRowCount(), 1);
    EXPECT_TRUE(nets[3]->IsEmpty());
    EXPECT_EQ(nets[3]->GetRowCount(), 8);
    EXPECT_EQ(m_model.TotalRows(), 3 + 4 + 1 + 8);
    EXPECT_TRUE(Tiled());
}

TEST_F(LadderListTest, AMissingFileIsToldOnceAndTheClosingNetIsThere) {
    const std::string path = m_dir.filePath("none.ini").toStdString();
    m_model.LoadLadder(path);
    // The message is compared byte for byte after the path, so its encoding in the model matters
    // as well as its wording.
    EXPECT_EQ(Boxes(), std::vector<std::string>{path + "\xB2\xBB\xB4\xE6\xD4\xDA!"});
    ASSERT_EQ(m_model.Nets().size(), 1u);
    EXPECT_EQ(m_model.TotalRows(), 8);
    // Moving about after the failed load must not raise the message again, nor leave the ladder
    // that the closing net provides.
    m_model.OnKeyDown();
    m_model.OnCursorRight();
    m_model.OnPageUp();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Tiled());
}

TEST_F(LadderListTest, CursorKeysScrollTheViewAndTheTopRowStaysOnTheLadder) {
    EmptyEditor();
    // Seven steps take the cursor from view row 0 to 7 without scrolling. The eighth scrolls
    // instead: the cursor is on row 8, the view row stays 7, and the top row becomes 8 - 7 = 1.
    for (int i = 0; i < 7; ++i) m_model.OnKeyDown();
    EXPECT_EQ(m_model.viewRow, 7);
    EXPECT_EQ(m_model.TopRow(), 0);
    m_model.OnKeyDown();
    EXPECT_EQ(m_model.viewRow, 7);
    EXPECT_EQ(m_model.cursorRow, 8);
    EXPECT_EQ(m_model.TopRow(), 1);
    EXPECT_GE(m_model.TotalRows(), m_model.cursorRow + 8);  // empty nets grow ahead of the cursor
    for (int i = 0; i < 4; ++i) m_model.OnKeyDown();  // row 12, view row 7
    // A page is 8 rows, so row 12 becomes row 4. Keeping view row 7 would give 4 - 7 = -3, hence
    // the check that the top row stops at 0.
    m_model.OnPageUp();                              // row 4: the top would be row -3
    EXPECT_EQ(m_model.cursorRow, 4);
    EXPECT_EQ(m_model.TopRow(), 0);
    // Left and right wrap between rows: column 0 leads to column 7 of the row above, and column 7
    // leads back to column 0 of the row below.
    m_model.OnCursorLeft();  // from column 0 to 7 of the row above
    EXPECT_EQ(m_model.cursorRow, 3);
    EXPECT_EQ(m_model.cursorColumn, 7);
    m_model.OnCursorRight();
    EXPECT_EQ(m_model.cursorRow, 4);
    EXPECT_EQ(m_model.cursorColumn, 0);
    EXPECT_TRUE(Tiled());
}

TEST_F(LadderListTest, DisplayAndEditSoftKeys) {
    EmptyEditor();
    m_model.displayMode = 1;
    m_model.OnSoftKey(1);  // level 0: the level only
    EXPECT_EQ(m_model.keyLevel, 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(m_model.HighlightedKey(true), 1);
    // The same key now acts, because the first press had only opened level 1.
    m_model.OnSoftKey(1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"TOP"});
    m_model.OnSoftKey(5);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"HSRCH"});
    EXPECT_EQ(m_model.HighlightedKey(true), 5);
    m_model.OnSoftKeyReturn();
    EXPECT_EQ(m_model.keyLevel, 0);
    EXPECT_EQ(m_model.displayKey, 0);
    // Writes a picture key as "#" and its number and a text key as its caption, so one list can
    // compare both sorts. A negative picture means the key has text.
    auto texts = [this](bool mill) {
        std::vector<std::string> t;
        for (const auto& key : m_model.Captions(mill)) t.push_back(key.picture >= 0 ? "#" + std::to_string(key.picture) : key.text);
        return t;
    };
    EXPECT_EQ(texts(true), (std::vector<std::string>{"SEARCH", "ADRESS", "TRIGER", "WINDOW", ""}));
    m_model.displayMode = 0;
    // The same level shows other keys once the mode is edit, and the last caption depends on the
    // mill argument.
    EXPECT_EQ(texts(true), (std::vector<std::string>{"#1", "#2", "#3", "#4", "COMAND"}));
    EXPECT_EQ(texts(false), (std::vector<std::string>{"#1", "#2", "#3", "#4", "FUNCTN"}));
    // The fifth key does different things by row: here it opens the instruction list, and after
    // "+" it opens the net operations.
    m_model.OnSoftKey(5);  // COMAND: the instruction list
    EXPECT_EQ(m_model.listMode, 1);
    m_model.OnSoftKeyNext();  // "+": the ladder again, second row
    EXPECT_EQ(m_model.listMode, 0);
    EXPECT_EQ(m_model.moreKeys, 1);
    EXPECT_EQ(texts(true), (std::vector<std::string>{"#0", "#5", "#8", "#9", "FUNCTN"}));
    m_model.OnSoftKey(5);
    EXPECT_EQ(texts(true), (std::vector<std::string>{"INSNET", "DELNET", "INSERT", "ADRESS", "SEARCH"}));
    // The fifth key goes one level deeper into the search keys. The box text is the sign that this
    // branch ran.
    m_model.OnSoftKey(5);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"SEARCH2"});
    EXPECT_EQ(texts(true), (std::vector<std::string>{"TOP", "BOTTOM", "SRCH", "W-SRCH", "N-SRCH"}));
    m_model.OnSoftKey(3);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Search2-SRCH"});
    // Return goes straight from the search keys to level 0 and also resets the second key row, so
    // the next test of the captions would start from the first row.
    m_model.OnSoftKeyReturn();
    EXPECT_EQ(m_model.keyLevel, 0);
    EXPECT_EQ(m_model.moreKeys, 0);
}

TEST_F(LadderListTest, InsertingContactsCoilsAndLines) {
    EmptyEditor();
    m_model.cursorColumn = 2;
    // The coil goes to column 7 whatever the cursor column is. CanPlace reports 8 - 1 - 2 = 5
    // lines, which fill columns 2 to 6, and the cursor follows the coil.
    EXPECT_EQ(m_model.InsertElement(CPLCElementBase::kCoil), 1);
    EXPECT_EQ(Kind(0, 7), CPLCElementBase::kCoil);
    for (int c = 2; c <= 6; ++c) EXPECT_EQ(Kind(0, c), CPLCElementBase::kLineH) << c;
    EXPECT_EQ(Kind(0, 1), -1);
    EXPECT_EQ(m_model.cursorColumn, 7);
    // CanPlace refuses column 7 to a contact before it looks at what the cell holds.
    EXPECT_EQ(m_model.InsertElement(CPLCElementBase::kNormalOpen), 0);  // column 7
    EXPECT_EQ(m_model.InsertElement(CPLCElementBase::kCoilNot), 0);     // over the coil
    m_model.cursorColumn = 3;
    EXPECT_EQ(m_model.InsertElement(CPLCElementBase::kNormalOpen), 1);  // over a line: replaces it
    EXPECT_EQ(Kind(0, 3), CPLCElementBase::kNormalOpen);
    EXPECT_EQ(m_model.cursorColumn, 3);  // a contact keeps the cursor on its column
    EXPECT_EQ(m_model.InsertElement(CPLCElementBase::kCoil), 0);        // a contact further right
    m_model.cursorColumn = 0;
    EXPECT_EQ(m_model.InsertElement(CPLCElementBase::kLineH), 1);
    EXPECT_EQ(m_model.cursorColumn, 1);  // a line moves it on
    // The row given up by the closing net stays in the ladder as an empty net.
    EXPECT_EQ(m_model.Nets()[0]->GetRowCount(), 1);
    // The closing net had 8 rows and the coil's net kept 1, so 7 rows remain in an empty net
    // behind it.
    EXPECT_TRUE(m_model.Nets()[1]->IsEmpty());
    EXPECT_EQ(m_model.Nets()[1]->GetRowCount(), 7);
    EXPECT_TRUE(Tiled());
    // An address typed on the contact, upper-cased, and the cursor one right.
    m_model.cursorColumn = 3;
    // Blanks around the text are cut and the letter is raised. The element stores the short form,
    // and AddressLabel pads the number to four digits for display only.
    EXPECT_TRUE(m_model.OnKeyInput("  x1.2 "));
    EXPECT_EQ(At(0, 3)->address, "X1.2");
    EXPECT_EQ(ladder::AddressLabel(At(0, 3)->address), "X0001.2");
    EXPECT_EQ(m_model.cursorColumn, 4);
    // Input of blanks alone is not taken as an address.
    EXPECT_FALSE(m_model.OnKeyInput("   "));
}

TEST_F(LadderListTest, ACoilBelowTheFirstRowKeepsTheNetsAboveAndBelowInPlace) {
    EmptyEditor();
    // The cursor is on row 3 of the empty 8-row net. The net then ends just below the coil, 3 + 1
    // = 4 rows, and the other 8 - 4 = 4 rows start at row 4. Rows 0 to 2 stay inside the coil's
    // net.
    for (int i = 0; i < 3; ++i) m_model.OnKeyDown();
    m_model.cursorColumn = 1;
    ASSERT_EQ(m_model.InsertElement(CPLCElementBase::kCoil), 1);
    EXPECT_EQ(Kind(3, 7), CPLCElementBase::kCoil);
    EXPECT_EQ(m_model.Nets()[0]->GetRowCount(), 4);
    EXPECT_EQ(m_model.Nets()[1]->GetStartRow(), 4);  // the rest of the old net behind it
    EXPECT_EQ(m_model.Nets()[1]->GetRowCount(), 4);
    EXPECT_TRUE(Tiled());
}

TEST_F(LadderListTest, ConnectUpDrawsVerticalLinesToTheRungAbove) {
    EmptyEditor();
    m_model.cursorColumn = 1;
    ASSERT_EQ(m_model.InsertElement(CPLCElementBase::kNormalOpen), 1);  // row 0, column 1
    // The cursor goes to row 2, below the contact's one-row net. A connection from here has to
    // cross the empty row 1.
    m_model.OnKeyDown();
    m_model.OnKeyDown();
    m_model.cursorColumn = 0;
    EXPECT_EQ(m_model.ConnectUp(1), 0);  // left-side key in column 0
    // The right-side key takes the column after the cursor, 0 + 1 = 1, where the contact is. The
    // lines fill rows 0 and 1 and end at the top edge of row 2, so row 2 holds no piece and the
    // net has 2 rows.
    EXPECT_EQ(m_model.ConnectUp(0), 1);  // right-side key: column 1
    EXPECT_NE(At(0, 1, 1), nullptr);
    EXPECT_NE(At(1, 1, 1), nullptr);
    EXPECT_EQ(At(2, 1, 1), nullptr);
    EXPECT_EQ(m_model.Nets()[0]->GetRowCount(), 2);
    EXPECT_TRUE(Tiled());
}

TEST_F(LadderListTest, InsnetOnAnEmptyAndOnAFullNet) {
    // Loads three nets and the closing net: a contact in row 0, a coil in row 1 and an empty net
    // in rows 2 and 3. The insertion below therefore has no empty net next to the cursor and must
    // make one.
    m_model.LoadLadder(Write("[GENERAL]\nNETNUM=3\n[NET1]\nELENUM=1\n[NET1ELE1]\nTYPE=RD\nPOS=1 1\n"
                             "[NET2]\nELENUM=1\n[NET2ELE1]\nTYPE=WRT\nPOS=1 8\n[NET3]\nROWNUM=2\n"));
    m_model.displayMode = 0;
    // "+" shows the second key row, whose fifth key opens level 1 with INSNET first and DELNET
    // second.
    m_model.OnSoftKeyNext();
    m_model.OnSoftKey(5);  // level 1
    m_model.OnSoftKey(1);  // INSNET on net 1, its next net is full
    // The four nets become five. The new one takes row 1, which moves the coil's net from row 1 to
    // row 2.
    ASSERT_EQ(m_model.Nets().size(), 5u);
    EXPECT_TRUE(m_model.Nets()[1]->IsEmpty());
    EXPECT_EQ(m_model.Nets()[1]->GetRowCount(), 1);
    EXPECT_EQ(m_model.cursorRow, 1);
    EXPECT_EQ(m_model.Nets()[2]->GetStartRow(), 2);
    EXPECT_TRUE(Tiled());
    // No further net is made this time: the empty one goes from 1 row to 2, the cursor moves to
    // its last row, and the coil is pushed on to row 3.
    m_model.OnSoftKey(1);  // now on the empty net: it grows
    EXPECT_EQ(m_model.Nets()[1]->GetRowCount(), 2);
    EXPECT_EQ(m_model.cursorRow, 2);
    EXPECT_EQ(Kind(3, 7), CPLCElementBase::kCoil);
    EXPECT_TRUE(Tiled());
}

TEST_F(LadderListTest, DelnetThenExecEmptiesTheSelectedNet) {
    m_model.LoadLadder(Write("[GENERAL]\nNETNUM=2\n[NET1]\nELENUM=1\n[NET1ELE1]\nTYPE=RD\nPOS=1 1\n"
                             "[NET2]\nELENUM=1\n[NET2ELE1]\nTYPE=WRT\nPOS=1 8\n"));
    m_model.displayMode = 0;
    m_model.OnSoftKeyNext();
    m_model.OnSoftKey(5);
    // Deletion takes two presses. This one chooses the net under the cursor and opens the
    // confirming level; netSelectable is 0 until EXEC has run, so another net cannot be chosen
    // meanwhile.
    m_model.OnSoftKey(2);  // DELNET: net 1 chosen, the cursor on the next net
    EXPECT_EQ(Boxes(), std::vector<std::string>{"DELNET"});
    EXPECT_EQ(m_model.keyLevel, 2);
    EXPECT_EQ(m_model.netSelectable, 0);
    EXPECT_EQ(m_model.cursorRow, 1);
    // EXEC deletes the net chosen earlier, although the cursor has already moved to the next one.
    // The net becomes empty but keeps its row, which is why the coil is still found in row 1.
    m_model.OnSoftKey(1);  // EXEC
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Exec--delnet"});
    EXPECT_TRUE(m_model.Nets()[0]->IsEmpty());
    EXPECT_EQ(Kind(1, 7), CPLCElementBase::kCoil);
    EXPECT_EQ(m_model.keyLevel, 0);
    EXPECT_EQ(m_model.netSelectable, 1);
    EXPECT_TRUE(Tiled());
}

TEST_F(LadderListTest, DeletingANetGivesItsRowsToTheEmptyNetBefore) {
    // Nets: a contact, an empty 2-row net, the contact to delete, a coil, the closing net.
    m_model.LoadLadder(Write("[GENERAL]\nNETNUM=4\n[NET1]\nELENUM=1\n[NET1ELE1]\nTYPE=RD\nPOS=1 1\n[NET2]\nROWNUM=2\n"
                             "[NET3]\nELENUM=1\n[NET3ELE1]\nTYPE=RD\nPOS=1 2\n[NET4]\nELENUM=1\n[NET4ELE1]\nTYPE=WRT\nPOS=1 8\n"));
    m_model.displayMode = 0;
    for (int i = 0; i < 3; ++i) m_model.OnKeyDown();  // row 3: net 3
    // Makes sure the cursor really chose the third net; otherwise the row counts below would
    // describe the wrong deletion.
    ASSERT_EQ(m_model.CurrentNet(), m_model.Nets()[2].get());
    ASSERT_EQ(m_model.SelectNetForDeletion(), 1);
    ASSERT_EQ(m_model.DeleteNet(), 1);
    // The five nets become four because the freed row joins the empty net before it, 2 + 1 = 3
    // rows. Since no row is lost, the coil does not move.
    ASSERT_EQ(m_model.Nets().size(), 4u);
    EXPECT_EQ(m_model.Nets()[1]->GetRowCount(), 3);
    EXPECT_EQ(Kind(4, 7), CPLCElementBase::kCoil);  // the coil stays where it was
    EXPECT_TRUE(Tiled());
}

// Any sequence of editor keys leaves nets that tile the ladder.
TEST_F(LadderListTest, NetsTileTheLadderAfterEveryOperation) {
    // The seeds are fixed and std::mt19937 yields the same numbers on every platform, so a failing
    // run can be repeated exactly.
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        m_model.LoadLadder(Write("[GENERAL]\nNETNUM=3\n[NET1]\nROWNUM=2\n[NET2]\nELENUM=2\n[NET2ELE1]\nTYPE=RD\nPOS=1 1\n"
                                 "[NET2ELE2]\nTYPE=WRT\nPOS=2 8\n[NET3]\nELENUM=1\n[NET3ELE1]\nTYPE=END1\nPOS=1 2\n"));
        m_model.displayMode = 0;
        // The model is shared by all four runs, so the cursor, key levels and selection left by
        // the previous seed are put back by hand.
        m_model.cursorRow = m_model.cursorColumn = m_model.viewRow = 0;
        m_model.keyLevel = m_model.moreKeys = m_model.editKey = m_model.listMode = 0;
        m_model.netSelectable = 1;
        // Has to come after the cursor is reset, because the current net is looked up from it and
        // Tiled checks that the two agree.
        m_model.FindCurrentNet();
        std::mt19937 random(seed);
        for (int step = 0; step < 1500; ++step) {
            // Of the 20 values, 0 to 13 have their own case and 14 to 19 fall to the default, so 6
            // in 20 steps insert an element. Down has two values against one for up, which makes
            // the cursor drift into later nets.
            const int op = int(random() % 20);
            std::string what;
            switch (op) {
            case 0: m_model.OnKeyUp(); what = "UP"; break;
            case 1: case 2: m_model.OnKeyDown(); what = "DOWN"; break;
            case 3: m_model.OnCursorLeft(); what = "LEFT"; break;
            case 4: m_model.OnCursorRight(); what = "RIGHT"; break;
            case 5: m_model.OnPageUp(); what = "PAGE UP"; break;
            case 6: m_model.OnPageDown(); what = "PAGE DOWN"; break;
            case 7: m_model.OnSoftKeyNext(); what = "+"; break;
            case 8: m_model.OnSoftKeyReturn(); what = "return"; break;
            case 9: m_model.OnKeyInput("r10.1"); what = "INPUT"; break;
            case 10: m_model.InsertNet(); what = "INSNET"; break;
            case 11:
                // DeleteNet runs only after a successful selection, the same order as DELNET
                // followed by EXEC on the keys.
                if (m_model.SelectNetForDeletion()) m_model.DeleteNet();
                what = "DELNET EXEC";
                break;
            case 12: m_model.ConnectUp(int(random() % 2)); what = "connect"; break;
            case 13: m_model.DeleteElementAtCursor(-1); what = "delete"; break;
            default: {
                // The remainder 0 to 4 is raised by 1, so the kinds tried are 1 to 5. Many of
                // these insertions are refused, and a refusal must leave the nets tiled too.
                const int kind = int(random() % 5) + 1;
                m_model.InsertElement(kind);
                what = "insert " + std::to_string(kind);
                break;
            }
            }
            // Checked after each step and not just at the end, so the message names the first
            // operation that broke the tiling, with the seed and step needed to reach it again.
            ASSERT_TRUE(Tiled()) << "seed " << seed << " step " << step << " " << what;
        }
    }
}

}  // namespace
