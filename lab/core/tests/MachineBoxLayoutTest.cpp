#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "lab/core/MachineBoxLayout.h"
#include "lab/core/tests/FakePicture.h"
#include "lab/view/LabRenderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two mounting areas side by side: blocks 10 x 10 at x 0, 100, 200 and y 0, 100.
//   4 ---3--- 5 ---4--- 6
//   |         |         |
//   5  area1  6  area2  7
//   |         |         |
//   1 ---1--- 2 ---2--- 3
const char* const kPlate =
    "[LAYOUT]\nPTNUM=6\nPT1=0 0 5 5\nPT2=100 0 5 5\nPT3=200 0 5 5\nPT4=0 100 5 5\nPT5=100 100 5 5\nPT6=200 100 5 5\n"
    "LNNUM=7\nLN1=1 2\nLN2=2 3\nLN3=4 5\nLN4=5 6\nLN5=1 4\nLN6=2 5\nLN7=3 6\n"
    "FENUM=2\nFE1=1 6 3 5\nFE2=2 7 4 6\n";

std::string TempPath(const char* name) { return "/tmp/kt_layout_" + std::to_string(::getpid()) + "_" + name; }

void LoadText(CMachineBoxLayout& layout, const std::string& text) {
    std::string path = TempPath("in.ini");
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    CIniFile file(path);
    ASSERT_TRUE(file.ReadFile());
    layout.LoadLayout(file);
    std::remove(path.c_str());
}

std::string Points(const std::vector<ThreeDPt1>& points) {
    std::string text;
    for (const ThreeDPt1& p : points) text += "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
    return text;
}

TEST(MachineBoxLayout, BuildsTheGraphTheOutlinesAndTheFrame) {
    CMachineBoxLayout layout;
    LoadText(layout, kPlate);
    ASSERT_EQ(layout.GetNodes().size(), 6u);
    ASSERT_EQ(layout.GetEdges().size(), 7u);
    ASSERT_EQ(layout.GetContainers().size(), 2u);
    const CEDeviceBoxLayoutNode& n2 = *layout.FindNode(2);
    EXPECT_EQ(n2.GetEdge(CEDeviceBoxLayoutNode::kLeft)->GetId(), 1);
    EXPECT_EQ(n2.GetEdge(CEDeviceBoxLayoutNode::kRight)->GetId(), 2);
    EXPECT_EQ(n2.GetEdge(CEDeviceBoxLayoutNode::kUp)->GetId(), 6);
    EXPECT_EQ(n2.GetEdge(CEDeviceBoxLayoutNode::kDown), nullptr);
    const CEDeviceBoxLayoutEdge& vertical = *layout.FindEdge(6);
    EXPECT_TRUE(vertical.IsVertical());
    EXPECT_EQ(vertical.GetFirst()->GetId(), 2);  // the lower block first
    LayoutRect r = vertical.GetRect();
    EXPECT_EQ(r.x0, 95); EXPECT_EQ(r.y0, 5); EXPECT_EQ(r.x1, 105); EXPECT_EQ(r.y1, 95);
    EXPECT_EQ(layout.FindEdgeBetween(5, 2), &vertical);
    EXPECT_EQ(layout.FindEdgeBetween(1, 5), nullptr);

    std::vector<CMachineBoxLayoutContainer::Point2> outline;
    layout.GetContainers()[0]->GetOutline(outline, -1);
    EXPECT_EQ(outline, (std::vector<CMachineBoxLayoutContainer::Point2>{{95, 5}, {95, 95}, {5, 95}, {5, 5}}));
    layout.GetContainers()[1]->GetOutline(outline, -1);
    EXPECT_EQ(outline, (std::vector<CMachineBoxLayoutContainer::Point2>{{195, 5}, {195, 95}, {105, 95}, {105, 5}}));
    layout.GetContainers()[0]->GetOutline(outline, 30);
    ASSERT_EQ(outline.size(), 4u * 4u);  // three pieces a side: start, two between, end
    EXPECT_EQ(outline.front(), (CMachineBoxLayoutContainer::Point2{95, 5}));
    EXPECT_EQ(outline[1][1], 35);
    EXPECT_EQ(outline.back(), (CMachineBoxLayoutContainer::Point2{95, 5}));

    double left, top, right, bottom;
    layout.GetBounds(left, top, right, bottom);
    EXPECT_EQ(left, -5); EXPECT_EQ(right, 205); EXPECT_EQ(bottom, -5); EXPECT_EQ(top, 105);
    EXPECT_EQ(layout.GetFrameEdgeIds(), (std::vector<int>{1, 2, 3, 4, 5, 7}));
}

TEST(MachineBoxLayout, SectionEdgeCases) {
    CMachineBoxLayout layout;
    LoadText(layout, "[LAYOUT]\nPTNUM=0\n");
    EXPECT_FALSE(layout.ContainsPoint({0, 0, 0}, true));
    EXPECT_EQ(layout.FindEdgeAt({0, 0, 0}), -1);

    LoadText(layout,
             "[LAYOUT]\nPTNUM=5\nPT1=100 50 10 10.9\nPT2=0 0 5 5\nPT3=100 0 5 5\nPT4=0 100 5 5\nPT5=100 100 5 5\n"
             "LNNUM=8\nLN1=2 3\nLN2=3 5\nLN3=2 9\nLN4=4 5\nLN5=2 4\nLN6=x\nLN7=3 5\n"
             "FENUM=4\nFE1=4 4 7\nFE2=1 2\nFE3=1 2 3 4 5 99\nFE4=5 1 2 4\n");
    LayoutRect b = layout.FindNode(1)->GetBounds();
    EXPECT_EQ(b.x0, 90); EXPECT_EQ(b.y0, 40); EXPECT_EQ(b.x1, 110); EXPECT_EQ(b.y1, 60);
    EXPECT_EQ(layout.FindEdge(3), nullptr);
    EXPECT_EQ(layout.FindEdge(6), nullptr);
    ASSERT_EQ(layout.GetContainers().size(), 3u);  // "1 2" makes none
    EXPECT_EQ(layout.GetContainers()[0]->GetEdges().size(), 2u);
    EXPECT_EQ(layout.GetContainers()[1]->GetEdges().size(), 4u);  // 3 and 99 name no duct
    EXPECT_TRUE(layout.GetContainers()[2]->GetOutlinePoints().empty());  // starts with a vertical duct
}

TEST(MachineBoxLayout, SaveThenLoadGivesTheSamePlateAlsoWithSkippedDucts) {
    // Duct 2 names a block that does not exist: the ducts after it keep their old numbers in
    // memory, the saved file numbers them 1.. and the areas must follow.
    const std::string text =
        "[LAYOUT]\nPTNUM=6\nPT1=0 0 5 5\nPT2=100 0 5 5\nPT3=200 0 5 5\nPT4=0 100 5 5\nPT5=100 100 5 5\nPT6=200 100 5 5\n"
        "LNNUM=8\nLN1=1 2\nLN2=2 42\nLN3=2 3\nLN4=4 5\nLN5=5 6\nLN6=1 4\nLN7=2 5\nLN8=3 6\n"
        "FENUM=2\nFE1=1 7 4 6\nFE2=3 8 5 7\n";
    CMachineBoxLayout first;
    LoadText(first, text);
    CIniFile saved(TempPath("saved.ini"));
    first.SaveLayout(saved);
    ASSERT_TRUE(saved.WriteFile());
    EXPECT_EQ(saved.GetValue("LAYOUT", "LNNUM"), "7");
    EXPECT_EQ(saved.GetValue("LAYOUT", "FE2"), "2 7 4 6");
    EXPECT_EQ(saved.GetValue("LAYOUT", "LN7"), "3 6");
    EXPECT_EQ(saved.GetValue("LAYOUT", "PT2"), "100.000000 0.000000 5.000000 5.000000");

    CMachineBoxLayout second;
    CIniFile reread(TempPath("saved.ini"));
    ASSERT_TRUE(reread.ReadFile());
    second.LoadLayout(reread);
    std::remove(TempPath("saved.ini").c_str());
    ASSERT_EQ(second.GetNodes().size(), first.GetNodes().size());
    ASSERT_EQ(second.GetEdges().size(), first.GetEdges().size());
    for (size_t i = 0; i < first.GetEdges().size(); ++i) {
        EXPECT_EQ(second.GetEdges()[i]->GetFirst()->GetId(), first.GetEdges()[i]->GetFirst()->GetId());
        EXPECT_EQ(second.GetEdges()[i]->GetSecond()->GetId(), first.GetEdges()[i]->GetSecond()->GetId());
    }
    ASSERT_EQ(second.GetContainers().size(), 2u);
    for (size_t c = 0; c < 2; ++c) {
        const auto& a = first.GetContainers()[c]->GetEdges();
        const auto& b = second.GetContainers()[c]->GetEdges();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i]->GetFirst()->GetId(), b[i]->GetFirst()->GetId());
        std::vector<CMachineBoxLayoutContainer::Point2> oa, ob;
        first.GetContainers()[c]->GetOutline(oa, -1);
        second.GetContainers()[c]->GetOutline(ob, -1);
        EXPECT_EQ(oa, ob);
        EXPECT_EQ(ob.size(), 4u);
    }
}

TEST(MachineBoxLayout, SaveThenLoadKeepsAreasOfFewerThanThreeDucts) {
    // Areas whose lists count three numbers but name fewer distinct ducts are kept at load; the
    // saved file must bring them back the same.
    struct Case {
        const char* list;
        size_t ducts;
    };
    const Case cases[] = {{"4 4 7", 2}, {"3 99 3", 1}, {"99 98 97", 0}, {"1 6 3 5", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        CMachineBoxLayout first;
        LoadText(first, std::string(kPlate).substr(0, std::string(kPlate).find("FENUM")) + "FENUM=2\nFE1=" + c.list +
                            "\nFE2=2 7 4 6\n");
        ASSERT_EQ(first.GetContainers().size(), 2u);
        ASSERT_EQ(first.GetContainers()[0]->GetEdges().size(), c.ducts);
        CIniFile saved(TempPath("few.ini"));
        first.SaveLayout(saved);
        ASSERT_TRUE(saved.WriteFile());
        CIniFile reread(TempPath("few.ini"));
        ASSERT_TRUE(reread.ReadFile());
        CMachineBoxLayout second;
        second.LoadLayout(reread);
        std::remove(TempPath("few.ini").c_str());
        ASSERT_EQ(second.GetContainers().size(), 2u);
        for (size_t a = 0; a < 2; ++a) {
            const auto& before = first.GetContainers()[a]->GetEdges();
            const auto& after = second.GetContainers()[a]->GetEdges();
            ASSERT_EQ(after.size(), before.size()) << a;
            for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i]->GetId(), before[i]->GetId());
        }
    }
}

TEST(MachineBoxLayout, HitTestsAndZones) {
    CMachineBoxLayout layout;
    LoadText(layout, kPlate);
    struct Case { double x, y; bool plate, duct, outside; int edge, zone; };
    const Case cases[] = {
        {-5, 105, true, false, false, -1, CMachineBoxLayout::kUpperLeft},  // the border counts as on the plate
        {50, 0, true, true, false, 1, CMachineBoxLayout::kBottomSide},
        {50, 5, true, true, false, -1, CMachineBoxLayout::kNoZone},  // on the duct's side: only with the margin
        {50, 50, true, false, false, -1, CMachineBoxLayout::kNoZone},
        {150, 50, true, false, false, -1, CMachineBoxLayout::kNoZone},
        {100, 50, true, true, false, 6, CMachineBoxLayout::kNoZone},
        {300, 50, false, false, true, -1, CMachineBoxLayout::kRightSide},
        {-50, -50, false, false, true, -1, CMachineBoxLayout::kLowerLeft},
        {210, 110, false, false, true, -1, CMachineBoxLayout::kUpperRight},
    };
    for (const Case& c : cases) {
        ThreeDPt1 p{c.x, c.y, 0};
        EXPECT_EQ(layout.ContainsPoint(p, false), c.plate) << c.x << "," << c.y;
        EXPECT_EQ(layout.IsOnDuct(p), c.duct) << c.x << "," << c.y;
        EXPECT_EQ(layout.IsOutside(p), c.outside) << c.x << "," << c.y;
        EXPECT_EQ(layout.FindEdgeAt(p), c.edge) << c.x << "," << c.y;
        EXPECT_EQ(layout.ClassifyZone(p), c.zone) << c.x << "," << c.y;
    }
    EXPECT_TRUE(layout.ContainsPoint({-5.05, 0, 0}, true));
    CEDeviceBoxLayoutNode flat({0, 0, 0}, 10, 2, 1);
    EXPECT_FALSE(flat.ContainsPoint({0, 5, 0}, true));
    EXPECT_TRUE(flat.ContainsPoint({0, 2.4, 0}, true));

    int node = 77, edge = 0;
    ThreeDPt1 corner{-50, 150, 0};
    layout.ClampToFrame(layout.ClassifyZone(corner), corner, node, edge);
    EXPECT_EQ(corner.x, -5);
    EXPECT_EQ(corner.y, 105);
    EXPECT_EQ(edge, -1);
    EXPECT_EQ(node, 4);  // the upper-left block holds the clamped point
    int ids[2] = {0, 0}, count = 9;
    layout.EdgeAt({150, 100, 0}, edge, ids, count);
    EXPECT_EQ(edge, 4); EXPECT_EQ(ids[0], 5); EXPECT_EQ(ids[1], 6); EXPECT_EQ(count, 2);
    layout.EdgeAt({50, 50, 0}, edge, ids, count);
    EXPECT_EQ(edge, -1); EXPECT_EQ(count, 0);
}

TEST(MachineBoxLayout, RoutesWiresAlongTheDucts) {
    CMachineBoxLayout layout;
    LoadText(layout, kPlate);
    std::vector<ThreeDPt1> route;
    // From the bottom duct onto block 2's left side, up the middle duct on its centre line, into
    // the upper duct at its near end, then the corner onto the end's line (the end's x, the
    // duct's centre y) and the end itself. With the end on the duct's centre line the corner is
    // the end point.
    struct Case {
        ThreeDPt1 end;
        const char* route;
    };
    const Case cases[] = {
        {{150, 98, 3}, "(95,0)(100,5)(100,95)(105,100)(150,100)(150,98)"},
        {{150, 100, 3}, "(95,0)(100,5)(100,95)(105,100)(150,100)(150,100)"},
        // Block 2, the start duct's end nearer to the end point, leads up the middle duct; block 1
        // would lead up the left one.
        {{60, 98, 3}, "(95,0)(100,5)(100,95)(95,100)(60,100)(60,98)"},
    };
    for (const Case& c : cases) {
        layout.RouteWire(c.end, {50, 0, 7}, route);
        EXPECT_EQ(Points(route), c.route);
        for (size_t i = 0; i + 1 < route.size(); ++i) EXPECT_EQ(route[i].z, 7);
        EXPECT_EQ(route.back().z, 3);
    }

    layout.RouteWire({80, 2, 0}, {20, -1, 0}, route);  // both in one horizontal duct
    EXPECT_EQ(Points(route), "(80,-1)(80,2)");
    layout.RouteWire({101, 80, 0}, {99, 20, 0}, route);  // both in one vertical duct
    EXPECT_EQ(Points(route), "(99,80)(101,80)");

    layout.RouteWire({150, 100, 0}, {50, 50, 0}, route);  // the start is in no duct
    EXPECT_TRUE(route.empty());
}

TEST(MachineBoxLayout, WalkNeverRevisitsAndPrefersTheEarlierSlotOnTies) {
    // Block 3 is nearest to the target but a dead end; the target block 6 is reached only the long
    // way round through 4 and 5, which needs a step back the walk never takes.
    CMachineBoxLayout layout;
    LoadText(layout,
             "[LAYOUT]\nPTNUM=7\nPT1=0 0 5 5\nPT2=100 0 5 5\nPT3=300 0 5 5\nPT4=100 -400 5 5\nPT5=300 -400 5 5\n"
             "PT6=300 100 5 5\nPT7=400 100 5 5\n"
             "LNNUM=6\nLN1=1 2\nLN2=2 3\nLN3=2 4\nLN4=4 5\nLN5=5 6\nLN6=6 7\n");
    std::vector<ThreeDPt1> route;
    layout.RouteWire({300, 100, 0}, {50, 0, 0}, route);
    EXPECT_TRUE(route.empty());
    layout.RouteWire({300, -400, 0}, {50, 0, 0}, route);  // block 5 is reached without a step back
    EXPECT_FALSE(route.empty());

    // The wire starts in the duct left of block 1 and walks from block 1, whose up (block 3) and
    // right (block 2) neighbours are equally far from block 4 at the target: up comes first.
    LoadText(layout,
             "[LAYOUT]\nPTNUM=5\nPT1=0 0 5 5\nPT2=100 0 5 5\nPT3=0 100 5 5\nPT4=100 100 5 5\nPT5=-100 0 5 5\n"
             "LNNUM=5\nLN1=1 2\nLN2=1 3\nLN3=2 4\nLN4=3 4\nLN5=5 1\n");
    layout.RouteWire({100, 100, 0}, {-50, 0, 0}, route);
    // Onto block 1's left side, up the left duct, along the top duct to the target.
    EXPECT_EQ(Points(route), "(-5,0)(0,5)(0,95)(5,100)(95,100)(100,100)");
}

struct PlacedElement {
    PlacedElement(double x, double y) : picture("KM", 1, -10, -10, 10, 10) {
        elem.SetPicture(&picture);
        const double to[3] = {x, y, 0};
        elem.MoveTo(to);
    }
    CFakePicture picture;
    CLibElem elem;
};

TEST(MachineBoxLayout, StraddleTest) {
    CMachineBoxLayout layout;
    LoadText(layout, kPlate);
    struct Case { double x, y; bool overlaps; };
    const Case cases[] = {
        {50, 50, false},   // wholly in area 1
        {150, 50, false},  // wholly in area 2
        {90, 50, true},    // crosses the inner side of the middle duct
        {100, 50, true},   // lies on the middle duct
        {-5, 50, true},    // across the plate's left border
        {500, 500, false}, // far from the plate
        {50, 0, true},     // on the bottom duct
    };
    for (const Case& c : cases) {
        PlacedElement e(c.x, c.y);
        EXPECT_EQ(layout.OverlapsElement(e.elem), c.overlaps) << c.x << "," << c.y;
    }
    CMachineBoxLayout empty;
    PlacedElement e(90, 50);
    EXPECT_FALSE(empty.OverlapsElement(e.elem));
}

struct RecordingRenderer : CLabRenderer {
    void SetMaterial(const float rgba[4]) override { log += rgba[0] < 0.5f ? "H" : "D"; }
    void PushTranslate(double, double, double) override {}
    void PopFrame() override {}
    void FillPolygon(const std::vector<Point2>& points) override { log += points.size() == 4 ? "q" : "?"; }
    void LineLoop(const std::vector<Point2>&, float) override {}
    std::string log;
};

TEST(MachineBoxLayout, SelectionLegsAndDrawing) {
    CMachineBoxLayout layout;
    LoadText(layout, kPlate);
    double out[4] = {-1, -1, -1, -1};
    EXPECT_FALSE(layout.LegToDuct({100, 50, 0}, out, true));  // nothing selected
    layout.SetActiveContainer(layout.GetContainers()[0].get());
    ASSERT_TRUE(layout.LegToDuct({100, 50, 0}, out, true));
    EXPECT_EQ(out[0], 95); EXPECT_EQ(out[1], 50); EXPECT_EQ(out[2], 100); EXPECT_EQ(out[3], 50);
    EXPECT_FALSE(layout.LegToDuct({50, 50, 0}, out, true));  // not in a duct of the area

    RecordingRenderer active;
    layout.Draw(active);
    EXPECT_EQ(active.log, "D" + std::string(7, 'q') + "H" + std::string(4, 'q') + "D" + std::string(6, 'q'));

    layout.SelectFrame(1);
    EXPECT_EQ(layout.GetActiveContainer(), nullptr);
    ASSERT_TRUE(layout.LegToDuct({0, 50, 0}, out, false));
    EXPECT_EQ(out[0], -5); EXPECT_EQ(out[1], 50); EXPECT_EQ(out[2], 0);
    ASSERT_TRUE(layout.LegToDuct({50, 100, 0}, out, false));
    EXPECT_EQ(out[1], 105);
    EXPECT_FALSE(layout.LegToDuct({100, 50, 0}, out, false));  // the middle duct is not on the frame
    RecordingRenderer frame;
    layout.Draw(frame);
    EXPECT_EQ(frame.log, "D" + std::string(7, 'q') + "H" + std::string(6, 'q') + "D" + std::string(6, 'q'));
}

}  // namespace

namespace {

TEST(ShippedCabinetLayouts, EveryAreaHasItsOutlineAndDevicesFitInside) {
    for (const char* name : {"XK713_cabinet.lot", "CK6140_cabinet.lot"}) {
        CIniFile file(std::string(KT_DIST_DIR) + "/bin/lab/layout/" + name);
        ASSERT_TRUE(file.ReadFile()) << name;
        CMachineBoxLayout layout;
        layout.LoadLayout(file);
        ASSERT_GE(layout.GetContainers().size(), 6u) << name;
        for (const auto& area : layout.GetContainers()) {
            ASSERT_EQ(area->GetOutlinePoints().size(), 4u) << name;
            const auto& outline = area->GetOutlinePoints();
            ThreeDPt1 middle{(outline[0].x + outline[2].x) / 2, (outline[0].y + outline[2].y) / 2, 0};
            EXPECT_TRUE(area->ContainsPoint(middle)) << name;
            EXPECT_FALSE(layout.IsOnDuct(middle)) << name;
            PlacedElement device(middle.x, middle.y);
            EXPECT_FALSE(layout.OverlapsElement(device.elem)) << name;
        }
    }
}

}  // namespace
