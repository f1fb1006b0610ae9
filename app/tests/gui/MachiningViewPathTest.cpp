// The tool path of the machining view comes from a list compiled when the path changes: every
// change shows at once (the frame equals that of a view drawing the path for the first time),
// and frames without a change compile nothing. The blank it draws is the document's as it
// stands: a workpiece file opened over a cut blank shows the new blank whole, not the old cut.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "common/AppGlobals.h"
#include "models3d/workpiece/MillingWorkpiece.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>

namespace {

// A small view shown after the view commands `commands`.
std::unique_ptr<CLumoMillingView> ShownView(CLumoMillingDoc& doc, std::initializer_list<int> commands) {
    auto view = std::make_unique<CLumoMillingView>(&doc);
    view->resize(320, 240);
    view->show();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    for (int id : commands) view->OnViewCommand(id);
    view->grabFramebuffer();
    return view;
}

// Only the path: machine (bed mode 2), workpiece and tools hidden.
std::unique_ptr<CLumoMillingView> PathOnlyView(CLumoMillingDoc& doc) { return ShownView(doc, {30109, 30109, 30089, 30086}); }

// Only the blank: machine and tools hidden, the view fitted to the blank.
std::unique_ptr<CLumoMillingView> BlankOnlyView(CLumoMillingDoc& doc) {
    auto view = ShownView(doc, {30109, 30109, 30086});
    view->FitViewToWorkpiece();
    view->grabFramebuffer();
    return view;
}

// A spiral of short moves round the blank, rapids every 50 points, tools 1 and 2.
void FillPath(ToolPathPointStore& points, int count, double turn) {
    for (int k = 0; k < count; ++k) {
        ToolPathPoint p;
        p.m_nMotion = k % 50 < 5 ? 0 : 1;
        p.tool = k < count / 2 ? 1 : 2;
        const double a = turn + k * 0.05, r = 20 + k * 0.1;
        p.m_dX = -300 + r * std::cos(a);
        p.m_dY = -200 + r * std::sin(a);
        p.m_dZ = -300 + 0.05 * k;
        points.push_back(p);
    }
}

TEST(MachiningViewPathTest, EveryChangeOfThePathShowsAndAnUnchangedPathIsNotCompiledAgain) {
    const std::string savedFolder = GetAppDirectory();
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    float savedColour[4];
    std::copy(g_ToolColourTable[1][0], g_ToolColourTable[1][0] + 4, savedColour);
    CLumoMillingDoc doc;
    ToolPathPointStore& points = doc.m_translator.m_aPoints;
    FillPath(points, 400, 0);
    auto view = PathOnlyView(doc);
    view->FitToPath();
    QImage shown = view->grabFramebuffer();
    EXPECT_EQ(view->PathLists().PathBuilds(), 1);
    EXPECT_EQ(view->grabFramebuffer(), shown);
    EXPECT_EQ(view->PathLists().PathBuilds(), 1) << "nothing changed";

    const struct {
        const char* what;
        std::function<void()> change;
        int builds;  // lists compiled for it
    } cases[] = {
        {"new points", [&] { FillPath(points, 60, 2.0); }, 1},
        {"compiled again to the same count", [&] { points.clear(); FillPath(points, 460, 0.5); }, 1},
        {"another colour of tool 2", [&] { g_ToolColourTable[1][0][1] = 1.0f - g_ToolColourTable[1][0][1]; }, 1},
        {"the table moved", [&] { doc.m_vTableShift[0] += 15, doc.m_vTableShift[2] -= 10; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = view->PathLists().PathBuilds();
        c.change();
        const QImage now = view->grabFramebuffer();
        EXPECT_EQ(view->PathLists().PathBuilds() - before, c.builds);
        EXPECT_NE(now, shown);
        // A new view on the same document draws the path as it stands now.
        const CMachiningCamera camera = view->Camera();
        auto fresh = PathOnlyView(doc);
        fresh->Camera() = camera;
        EXPECT_EQ(fresh->grabFramebuffer(), now);
        fresh.reset();
        shown = now;
    }
    view.reset();
    std::copy(savedColour, savedColour + 4, g_ToolColourTable[1][0]);
    SetAppDirectory(savedFolder);
}

TEST(MachiningViewPathTest, AWorkpieceFileOverACutBlankShowsTheNewBlankWhole) {
    const std::string savedFolder = GetAppDirectory();
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    char pattern[] = "/tmp/kt-blank-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/fresh.wp";
    ASSERT_EQ(CMillingWorkpiece().SaveWp(path), 1);
    CLumoMillingDoc doc;
    auto view = BlankOnlyView(doc);
    const QImage uncut = view->grabFramebuffer();
    doc.m_workpiece.CutFlat({-10, 30, 50}, {110, 30, 50}, 20);
    view->WorkpieceNodesChanged({0, doc.m_workpiece.m_cellsX, 0, doc.m_workpiece.m_cellsY});
    ASSERT_NE(view->grabFramebuffer(), uncut);

    ASSERT_TRUE(doc.LoadWorkpiece(path));
    const QImage shown = view->grabFramebuffer();
    const CMachiningCamera camera = view->Camera();
    auto fresh = BlankOnlyView(doc);
    fresh->Camera() = camera;
    EXPECT_EQ(shown, fresh->grabFramebuffer());
    EXPECT_EQ(shown, uncut);
    fresh.reset();
    view.reset();
    std::filesystem::remove_all(pattern);
    SetAppDirectory(savedFolder);
}

}  // namespace
