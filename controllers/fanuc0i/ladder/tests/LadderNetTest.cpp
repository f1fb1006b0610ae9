// The ladder's elements and nets: duplicates, placement rules, nodes, rows, labels and drawing.
#include "controllers/fanuc0i/ladder/LadderListModel.h"
#include "controllers/fanuc0i/ladder/PLCElements.h"
#include "controllers/fanuc0i/ladder/PLCNet.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds nets from single elements and reads back what the net kept, linked and drew. AddElement
// takes over the raw pointer, and CountedContact sets its caller's flag when destroyed, so a test
// can tell which of two contacts in a cell survived. Elements carry rows counted from the net's
// own start, while lookups and painting work in ladder rows. Nodes are derived from the elements,
// so the node test calls RebuildNodes after a change before it looks at them.
struct CountedContact : CPLCElementNomalOPen {
    CountedContact(int r, int c, bool& gone) : CPLCElementNomalOPen(r, c), m_gone(gone) {}
    ~CountedContact() override { m_gone = true; }
    bool& m_gone;
};

struct Placed {
    int kind, row, column;
};

TEST(LadderNet, ASecondElementOfTheSameKindInTheSameCellIsDestroyed) {
    CPLCNet net;
    bool firstGone = false, secondGone = false, otherGone = false;
    net.AddElement(new CountedContact(0, 2, firstGone));
    net.AddElement(new CountedContact(0, 2, secondGone));
    net.AddElement(new CountedContact(1, 2, otherGone));
    EXPECT_FALSE(firstGone);
    EXPECT_TRUE(secondGone);
    EXPECT_FALSE(otherGone);
    EXPECT_EQ(net.Elements().size(), 2u);
    // The count comes from the lowest occupied row: contacts in rows 0 and 1 give 2.
    EXPECT_EQ(net.GetRowCount(), 2);
    net.AddElement(new CPLCElementNomalClose(0, 2));  // another kind in that cell is kept
    EXPECT_EQ(net.Elements().size(), 3u);
}

TEST(LadderNet, CanPlaceByPlaceClassWithItsFillCount) {
    struct Case {
        const char* what;
        std::vector<Placed> there;
        Placed candidate;
        int accepted, fill;
    };
    // For the coils the fill is 7 minus the column: 4 from column 3, 5 from column 2. Lines
    // further right do not stop a coil, but a contact there does. A refusal and a plain acceptance
    // both give 0.
    const Case cases[] = {
        {"coil at 3 in an empty row", {}, {3, 0, 3}, 1, 4},
        {"END1 at 1 before a contact at 6", {{1, 0, 6}}, {9, 0, 1}, 1, 8},
        {"coil with a contact further right", {{1, 0, 5}}, {3, 0, 2}, 0, 0},
        {"coil with lines further right", {{5, 0, 5}, {5, 0, 6}}, {3, 0, 2}, 1, 5},
        {"coil over a coil", {{3, 0, 7}}, {3, 0, 7}, 0, 0},
        {"contact in column 7", {}, {1, 0, 7}, 0, 0},
        {"contact over an END1 cell", {{9, 0, 2}}, {1, 0, 3}, 0, 0},
        {"contact over a line", {{5, 0, 3}}, {1, 0, 3}, 1, 0},
        {"contact over the other contact", {{2, 0, 3}}, {1, 0, 3}, 1, 0},
        {"contact over the same contact", {{1, 0, 3}}, {1, 0, 3}, 0, 0},
        {"vertical line anywhere", {{1, 0, 3}}, {6, 0, 3}, 1, 0},
    };
    for (const Case& c : cases) {
        CPLCNet net;
        for (const Placed& p : c.there) net.AddElement(CLadderListModel::CreateElement(p.kind, p.row, p.column));
        // The candidate is tested but not added to the net, so the test keeps ownership of it.
        std::unique_ptr<CPLCElementBase> candidate(CLadderListModel::CreateElement(c.candidate.kind, c.candidate.row, c.candidate.column));
        // Starting at -1 shows that CanPlace writes the count even when it refuses or has nothing
        // to fill.
        int fill = -1;
        EXPECT_EQ(net.CanPlace(*candidate, fill), c.accepted) << c.what;
        EXPECT_EQ(fill, c.fill) << c.what;
    }
}

TEST(LadderNet, RebuildNodesDropsALonelyNodeAndKeepsTheOtherLinkOfASharedOne) {
    CPLCNet net;
    net.AddElement(new CPLCElementNomalOPen(0, 0));
    net.AddElement(new CPLCElementLineH(0, 1));
    net.AddElement(new CPLCElementLineV(0, 1));
    net.RebuildNodes();
    // Searches the net's current nodes on each call, so it can be used again after a rebuild; null
    // means there is no node at that point.
    auto node = [&net](int r, int c) -> const CPLCLineNode* {
        for (const auto& n : net.Nodes()) {
            if (n->row == r && n->column == c) return n.get();
        }
        return nullptr;
    };
    // Three elements have six ends. The contact's right end, the line's left end and the
    // vertical's top end meet at (0,1), which leaves four nodes.
    ASSERT_EQ(net.Nodes().size(), 4u);  // (0,0), (0,1), (0,2), (1,1)
    const CPLCElementBase* contact = net.Elements()[0].get();
    const CPLCElementBase* line = net.Elements()[1].get();
    ASSERT_TRUE(node(0, 1));
    EXPECT_EQ(node(0, 1)->Slot(CPLCLineNode::kLeft), contact);
    EXPECT_EQ(node(0, 1)->Slot(CPLCLineNode::kRight), line);
    EXPECT_EQ(node(0, 1)->Slot(CPLCLineNode::kBelow), net.Elements()[2].get());
    EXPECT_EQ(node(1, 1)->Slot(CPLCLineNode::kAbove), net.Elements()[2].get());
    // Node (0,0) was held by the contact alone and goes with it. Node (0,1) still joins the line
    // and the vertical, so it stays with an empty left slot.
    net.RemoveElement(net.Elements()[0].get());
    net.RebuildNodes();
    EXPECT_EQ(node(0, 0), nullptr);
    ASSERT_TRUE(node(0, 1));
    EXPECT_EQ(node(0, 1)->Slot(CPLCLineNode::kLeft), nullptr);
    EXPECT_EQ(node(0, 1)->Slot(CPLCLineNode::kRight), line);
    EXPECT_EQ(net.Nodes().size(), 3u);
}

TEST(LadderNet, ElementAtAnswersOnlyInsideTheNetsRows) {
    CPLCNet net;
    net.SetStartRow(4);
    net.AddElement(new CPLCElementFuncEND1(0, 2));  // rows 0 and 1
    net.AddElement(new CPLCElementLineV(0, 6));
    // END1 reaches into a second row, but the net is cut to one, so ladder row 5 must find nothing
    // although the element covers it.
    net.SetRowCount(1);
    // Ladder row 4 is net row 0, and column 3 lies inside the END1 box that begins at column 2.
    EXPECT_NE(net.ElementAt(4, 3, 0), nullptr);
    EXPECT_EQ(net.ElementAt(4, 6, 0), nullptr);  // vertical lines only when asked for
    EXPECT_NE(net.ElementAt(4, 6, 1), nullptr);
    EXPECT_EQ(net.ElementAt(5, 3, 0), nullptr);  // one past the net
    EXPECT_EQ(net.ElementAt(3, 3, 0), nullptr);
    EXPECT_EQ(net.FindRowAbove(6, -1), 4);
    EXPECT_EQ(net.FindRowAbove(6, 4), -1);
}

TEST(LadderNet, LabelsOfAddresses) {
    // The byte is padded to four digits and one bit digit is kept, so G8.45 becomes G0008.4. A
    // letter alone gets zeros, but an empty address stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"X1.2", "X0001.2"}, {"X", "X0000.0"}, {"", ""}, {"R100.5", "R0100.5"}, {"G8.45", "G0008.4"}, {"Y1234.5", "Y1234.5"},
    };
    for (auto [address, label] : cases) EXPECT_EQ(ladder::AddressLabel(address), label) << address;
}

// A net drawn from a top row inside it: rails only on its rows in the view, the element of the
// top row at view row 0.
TEST(LadderNet, ANetStartingAboveTheViewDrawsFromViewRowZero) {
    CPLCNet net;
    net.SetStartRow(0);
    net.AddElement(new CPLCElementLineH(2, 1));
    // From top row 2, twelve rows would reach view row 9, so the rails' end at view row 7 comes
    // from the view and not from the net.
    net.SetRowCount(12);
    QImage image(300, 230, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter p(&image);
        CLadderDC dc(p);
        net.Paint(dc, 2, 5, 4);
    }
    auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // Columns are 36 pixels wide and rows 22: x 56 is 20 into column 1, and y 13 is in view row 0.
    EXPECT_TRUE(dark(56, 13));  // the line of net row 2 on the lower half of view row 0
    EXPECT_TRUE(dark(ladder::kLeftRail, 5));
    EXPECT_TRUE(dark(ladder::kRightRail, 7 * 22 + 15));
    EXPECT_FALSE(dark(ladder::kLeftRail, 8 * 22 + 5));  // no rail past view row 7
    EXPECT_FALSE(dark(ladder::kRightRail, 9 * 22 + 5));
}

}  // namespace
