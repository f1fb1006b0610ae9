// The tool path of the machining view comes from a list compiled when the path changes: every
// change shows at once (the frame equals that of a view drawing the path for the first time),
// and frames without a change compile nothing. The blank it draws is the document's as it
// stands: a workpiece file opened over a cut blank shows the new blank whole, not the old cut.
// Rapid moves are drawn dashed or solid as the G00 switch of the colour settings has them.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "common/AppGlobals.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "state/StateParams.h"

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

// Long straight moves of tool 1 zigzagging up the table, every second one a rapid when asked.
void FillZigzag(ToolPathPointStore& points, bool withRapids) {
    for (int k = 0; k < 12; ++k) {
        ToolPathPoint p;
        p.m_nMotion = withRapids && k % 2 ? 0 : 1;
        p.tool = 1;
        p.m_dX = -300 + (k % 2 ? 80 : 0);
        p.m_dY = -200 + 10 * k;
        p.m_dZ = -300;
        points.push_back(p);
    }
}

int WhitePixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() >= 250 && c.green() >= 250 && c.blue() >= 250;
        }
    return n;
}

TEST(MachiningViewPathTest, RapidMovesAreDashedOrSolidAsTheG00SwitchSays) {
    char pattern[] = "/tmp/kt-g00-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string savedFolder = GetAppDirectory();
    CStateParams* savedState = g_pStateParams;
    SetAppDirectory(pattern);  // where the state reads and leaves its files
    auto state = std::make_unique<CStateParams>();
    g_pStateParams = state.get();
    SetAppDirectory(std::string(KT_DIST_DIR) + "/bin");
    for (bool withRapids : {true, false}) {
        SCOPED_TRACE(withRapids ? "rapids and feeds" : "feeds only");
        state->m_g00Dashed = 1;
        CLumoMillingDoc doc;
        FillZigzag(doc.m_translator.m_aPoints, withRapids);
        auto view = PathOnlyView(doc);
        view->FitToPath();
        const QImage dashed = view->grabFramebuffer();
        state->m_g00Dashed = 0;
        const QImage solid = view->grabFramebuffer();
        if (withRapids) {
            // The white rapids close their gaps.
            EXPECT_GT(WhitePixels(solid), WhitePixels(dashed));
            const CMachiningCamera camera = view->Camera();
            auto fresh = PathOnlyView(doc);
            fresh->Camera() = camera;
            EXPECT_EQ(fresh->grabFramebuffer(), solid);
        } else {
            EXPECT_EQ(solid, dashed) << "the feeds keep their stipple";
        }
        state->m_g00Dashed = 1;
        EXPECT_EQ(view->grabFramebuffer(), dashed);
        EXPECT_EQ(view->PathLists().PathBuilds(), 3);
    }
    SetAppDirectory(pattern);
    g_pStateParams = savedState;
    state.reset();
    SetAppDirectory(savedFolder);
    std::filesystem::remove_all(pattern);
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
