#include "common/IniFile.h"
#include "lab/core/LabShell.h"
#include "lab/core/LibElem.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <gtest/gtest.h>

namespace {

TEST(LibElem, EidCounter) {
    CLibElem::SetEIDCounter(40);
    CLibElem a, b, c;
    a.SetEID(0);
    b.SetEID(-1);
    c.SetEID(7);
    EXPECT_EQ(a.GetEID(), 41);
    EXPECT_EQ(b.GetEID(), 42);
    EXPECT_EQ(c.GetEID(), 7);
    EXPECT_EQ(CLibElem::GetEIDCounter(), 42);
}

TEST(LibElem, MoveToCarriesWireEnds) {
    CFakePicture picture("KM", 2, -20, -20, 20, 20);
    CLibElem elem;
    elem.SetPicture(&picture);
    ASSERT_TRUE(elem.LoadLinkSocketsFromText("ROUND A1 PD I $ 24 A1 10 5 0 10\n"));
    CEDevicePLine wire;
    CEDeviceLinkSocket* s = elem.GetSocket(0);
    s->AddWire(&wire);
    wire.GetPoints() = {{10, 5, 5, 0, 0}, {100, 5, 5, 0, 1}};
    const double to[3] = {50, 60, 0};
    elem.MoveTo(to);
    EXPECT_DOUBLE_EQ(wire.GetPoints()[0].x, 60);
    EXPECT_DOUBLE_EQ(wire.GetPoints()[0].y, 65);
    EXPECT_DOUBLE_EQ(wire.GetPoints()[1].x, 100);
}

}  // namespace
