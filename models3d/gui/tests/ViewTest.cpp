// The model view on a hidden window: the mouse and tool rules, the wheel and window zoom, the
// background, the hover tip, the update rules and the picture dump.
#include "../../tests/ModelFixture.h"

#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewView.h"
#include "platform/CmdUI.h"
#include "ui/ToolTip2.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <Standard_Failure.hxx>
#include <V3d_View.hxx>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <filesystem>
#include <fstream>

namespace {

using VA = CMacViewView::ViewAction;
constexpr unsigned L = COccViewHost::MK_LBUTTON, R = COccViewHost::MK_RBUTTON, M = COccViewHost::MK_MBUTTON,
                   CTRL = COccViewHost::MK_CONTROL;

class ViewTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        g_LangLab.SetValue("STRUCT_MODEL_MILLING_SCREW_MODEL1", "NAME", "Box A");
        g_LangLab.SetValue("STRUCT_MODEL_MILLING_SCREW_MODEL1", "TIP", "first$box");
        std::string ini = "[GENERAL]\nNUMMODEL=2\n";
        const std::string folder = m_root + "/Model/Milling/SCREW";
        for (int i = 0; i < 2; ++i) {
            const std::string key(1, char('A' + i));
            ini += "[MODEL" + std::to_string(i + 1) + "]\nFILE=" + key + ".stp\nID=" + key + "\nNAME=" + key + "\nCOLOR=200 40 40\nTRANSFORM1=TRANS " +
                   std::to_string(40 * i) + " 0 0\n";
            WriteBoxStep(folder + "/" + key + ".stp", 20, 20, 20);
        }
        WriteText(folder + "/model.ini", ini);
        ASSERT_EQ(m_doc.LoadModel(folder), 1);
        m_view = std::make_unique<CMacViewView>(&m_doc);
        m_view->resize(400, 300);
    }
    void TearDown() override {
        m_view.reset();
        ModelFixture::TearDown();
    }
    // The view gets its window (and paints once).
    QImage Paint() { return m_view->Picture(); }
    void ShowBoth() {
        m_doc.ShowPart(1, "ALL");
        m_view->OnCommand(CMacViewView::ID_VIEW_ZPOS);
        m_view->FitAllView();
        Paint();
    }
    double Scale() const { return m_view->View()->Scale(); }
    // The window point of a model point.
    QPoint Project(double x, double y, double z) const {
        int u = 0, v = 0;
        m_view->View()->Convert(x, y, z, u, v);
        return {u, v};
    }
    void Drag(unsigned flags, QPoint from, QPoint to) {
        m_view->OnLButtonDown(flags, from);
        m_view->OnMouseMove(flags | L, to);
        m_view->OnLButtonUp(flags, to);
    }

    CMacViewDoc m_doc;
    std::unique_ptr<CMacViewView> m_view;
};

TEST_F(ViewTest, ControlDragZoomsWhateverTheTool) {
    ShowBoth();
    for (int tool : {CMacViewView::ID_TOOL_PAN, CMacViewView::ID_TOOL_ROTATE, CMacViewView::ID_TOOL_ZOOM_BOX}) {
        m_view->OnCommand(tool);
        const double before = Scale();
        const gp_Dir eye = m_view->View()->Camera()->Direction();
        // Upwards zooms in.
        Drag(CTRL, {200, 200}, {200, 150});
        EXPECT_GT(Scale(), before * 1.4) << tool;
        EXPECT_TRUE(m_view->View()->Camera()->Direction().IsEqual(eye, 1e-9)) << tool;
        EXPECT_EQ(m_view->CurrentAction(), VA::ActionNone) << tool;
        // The tool stays for the next press.
        EXPECT_NE(m_view->ToolMode(), VA::ActionNone) << tool;
        m_view->OnCommand(tool);  // off again
    }
}

TEST_F(ViewTest, ToolButtonsCompareWithTheCurrentAction) {
    struct Step {
        int command;
        VA tool;
        int check;  // of the rotate button afterwards
    };
    // Pressed, pressed again (off), pressed (on), a drag clears the current action, pressed again
    // sets it (the current action was none), pressed again clears it.
    m_view->OnCommand(CMacViewView::ID_TOOL_ROTATE);
    EXPECT_EQ(m_view->ToolMode(), VA::ActionRotate);
    m_view->OnCommand(CMacViewView::ID_TOOL_ROTATE);
    EXPECT_EQ(m_view->ToolMode(), VA::ActionNone);
    m_view->OnCommand(CMacViewView::ID_TOOL_ROTATE);
    Drag(0, {10, 10}, {20, 20});
    EXPECT_EQ(m_view->CurrentAction(), VA::ActionNone);
    EXPECT_EQ(m_view->ToolMode(), VA::ActionRotate);
    m_view->OnCommand(CMacViewView::ID_TOOL_ROTATE);
    EXPECT_EQ(m_view->ToolMode(), VA::ActionRotate);
    CCmdUI ui(CMacViewView::ID_TOOL_ROTATE);
    ASSERT_TRUE(m_view->OnUpdateCommand(ui));
    EXPECT_TRUE(ui.IsEnabled());
    EXPECT_EQ(ui.GetCheck(), 1);
    m_view->OnCommand(CMacViewView::ID_TOOL_ROTATE);
    EXPECT_EQ(m_view->ToolMode(), VA::ActionNone);
    // The other tools follow the same rule and each left press starts the tool.
    m_view->OnCommand(CMacViewView::ID_TOOL_PAN);
    m_view->OnLButtonDown(0, {5, 5});
    EXPECT_EQ(m_view->CurrentAction(), VA::ActionPan);
    m_view->OnLButtonUp(0, {5, 5});
    EXPECT_EQ(m_view->CurrentAction(), VA::ActionNone);
}

TEST_F(ViewTest, UpdateRulesOfTheActionAndFastCommands) {
    struct Row {
        int command;  // pressed first (0: none)
        int probe;
        bool enabled;
        int check;
    };
    const Row rows[] = {
        {0, CMacViewView::ID_ZOOM_WINDOW, true, 0},
        {CMacViewView::ID_ZOOM_WINDOW, CMacViewView::ID_ZOOM_WINDOW, false, 1},
        {CMacViewView::ID_ZOOM_DYNAMIC, CMacViewView::ID_ZOOM_DYNAMIC, false, 1},
        {CMacViewView::ID_ZOOM_DYNAMIC, CMacViewView::ID_ZOOM_DYNAMIC, true, 0},  // toggled off
        {CMacViewView::ID_PLACE, CMacViewView::ID_PLACE, false, 1},
        {CMacViewView::ID_ROTATE, CMacViewView::ID_PLACE, true, 0},
        // The fast drawing is on from the start: 673 checked and disabled.
        {0, CMacViewView::ID_FAST_ON, false, 1},
        {0, CMacViewView::ID_FAST_OFF, true, 0},
        {CMacViewView::ID_FAST_OFF, CMacViewView::ID_FAST_ON, true, 0},
        {0, CMacViewView::ID_FAST_OFF, false, 1},
        {0, 30000, true, 0},  // not the view's: left alone
    };
    for (const Row& row : rows) {
        if (row.command) {
            EXPECT_TRUE(m_view->OnCommand(row.command));
        }
        CCmdUI ui(row.probe);
        const bool handled = m_view->OnUpdateCommand(ui);
        EXPECT_EQ(handled, row.probe != 30000) << row.probe;
        EXPECT_EQ(ui.IsEnabled(), row.enabled) << row.command << " " << row.probe;
        EXPECT_EQ(ui.GetCheck(), row.check) << row.command << " " << row.probe;
    }
}

TEST_F(ViewTest, RotationsDrawFastAndGiveTheUserChoiceBack) {
    ShowBoth();
    m_view->OnCommand(CMacViewView::ID_FAST_OFF);
    EXPECT_FALSE(m_view->FastDrawing());
    struct Row {
        const char* how;
        std::function<void()> press, release;
    };
    const Row rows[] = {
        {"left", [&] { m_view->OnCommand(CMacViewView::ID_TOOL_ROTATE); m_view->OnLButtonDown(0, {100, 100}); },
         [&] { m_view->OnLButtonUp(0, {120, 100}); m_view->OnCommand(CMacViewView::ID_TOOL_ROTATE); }},
        {"right", [&] { m_view->OnRButtonDown(CTRL, {100, 100}); }, [&] { m_view->OnRButtonUp(0, {120, 100}); }},
        {"middle", [&] { m_view->OnMButtonDown(0, {100, 100}); }, [&] { m_view->OnMButtonUp(0, {120, 100}); }},
    };
    for (const Row& row : rows) {
        const gp_Dir before = m_view->View()->Camera()->Direction();
        row.press();
        EXPECT_TRUE(m_view->FastDrawing()) << row.how;
        m_view->OnMouseMove(row.how[0] == 'l' ? L : row.how[0] == 'r' ? R | CTRL : M, {160, 130});
        EXPECT_FALSE(m_view->View()->Camera()->Direction().IsEqual(before, 1e-6)) << row.how;
        row.release();
        EXPECT_FALSE(m_view->FastDrawing()) << row.how;
    }
}

TEST_F(ViewTest, WheelZoomsByItsFactorAboutThePointer) {
    ShowBoth();
    const QPoint origin = m_view->mapToGlobal(QPoint(0, 0));
    // The corner of box B at (40, 0, 20) seen from above.
    const QPoint pointer = Project(40, 0, 20);
    for (int delta : {120, -120}) {
        const double before = Scale();
        m_view->OnMouseWheel(0, delta, origin + pointer);
        EXPECT_NEAR(Scale() / before, delta > 0 ? 1.2 : 1 / 1.2, 1e-9) << delta;
        const QPoint after = Project(40, 0, 20);
        EXPECT_LE(std::abs(after.x() - pointer.x()), 1) << delta;
        EXPECT_LE(std::abs(after.y() - pointer.y()), 1) << delta;
    }
}

TEST_F(ViewTest, WindowZoomNeedsMoreThanOnePixel) {
    ShowBoth();
    m_view->OnCommand(CMacViewView::ID_TOOL_ZOOM_BOX);
    struct Row {
        QPoint from, to;
        bool zooms;
    };
    for (const Row& row : {Row{{100, 100}, {101, 101}, false}, Row{{100, 100}, {100, 100}, false}, Row{{100, 100}, {160, 140}, true}}) {
        const double before = Scale();
        m_view->OnLButtonDown(0, row.from);
        m_view->OnMouseMove(L, row.to);
        EXPECT_EQ(m_view->RubberBandRect(), QRect(row.from, row.to).normalized());
        m_view->OnLButtonUp(0, row.to);
        EXPECT_TRUE(m_view->RubberBandRect().isNull());
        if (row.zooms) {
            EXPECT_GT(Scale(), before * 2);
        } else {
            EXPECT_DOUBLE_EQ(Scale(), before);
        }
    }
}

TEST_F(ViewTest, GradientOnlyAfterAPositiveSize) {
    CMacViewView view(&m_doc);
    view.OnViewSize(0, 50);
    view.OnViewSize(300, 0);
    EXPECT_FALSE(view.HasBackgroundLayer());
    view.resize(300, 200);
    m_view.reset();  // one view draws at a time
    // The view is told its size before it first paints.
    const QImage picture = view.Picture();
    EXPECT_TRUE(view.HasBackgroundLayer());
    // Dark blue at the top, pale cyan at the bottom.
    const QColor top = picture.pixelColor(150, 1), bottom = picture.pixelColor(150, 198);
    EXPECT_LT(top.red(), 60);
    EXPECT_GT(top.blue(), 100);
    EXPECT_GT(bottom.green(), 230);
    EXPECT_GT(bottom.red(), 160);
}

TEST_F(ViewTest, PartsAreDrawnLit) {
    ShowBoth();
    m_view->OnCommand(CMacViewView::ID_VIEW_AXO);
    m_view->FitAllView();
    const QImage picture = Paint();
    // The red boxes show several shades of red: their faces are lit differently.
    std::set<int> reds;
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 2 * c.blue() + 20 && c.red() > 2 * c.green() + 20) reds.insert(c.red() / 8);
        }
    EXPECT_GE(reds.size(), 3u);
}

TEST_F(ViewTest, HoveringAPartShowsItsTipAbove) {
    ShowBoth();
    const QPoint onA = Project(10, 10, 20);
    m_view->OnMouseMove(0, onA);
    EXPECT_TRUE(m_view->ToolTip().IsShown());
    EXPECT_EQ(m_view->ToolTip().Lines(), (std::vector<std::string>{"Box A", "", "first", "box"}));
    EXPECT_EQ(m_view->ToolTip().LastPoint(), onA - QPoint(0, 10));
    m_view->OnMouseMove(0, {2, 2});
    EXPECT_FALSE(m_view->ToolTip().IsShown());
    // The pointer leaving the view over a part takes the tip away: it stood on, over an emptied
    // view and over the next model, when the student came back.
    m_view->OnMouseMove(0, onA);
    ASSERT_TRUE(m_view->ToolTip().IsShown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(m_view.get(), &leave);
    EXPECT_FALSE(m_view->ToolTip().IsShown());
}

TEST_F(ViewTest, PanFollowsTheDrag) {
    ShowBoth();
    m_view->OnCommand(CMacViewView::ID_TOOL_PAN);
    const QPoint before = Project(0, 0, 20);
    Drag(0, {100, 100}, {130, 90});
    const QPoint after = Project(0, 0, 20);
    EXPECT_LE(std::abs(after.x() - before.x() - 30), 1);
    EXPECT_LE(std::abs(after.y() - before.y() + 10), 1);
}

// A handler that raises what the library raises on an impossible mode.
class RaisingHost : public COccViewHost {
public:
    using COccViewHost::COccViewHost;
    int calls = 0;

protected:
    void OnMouseMove(unsigned, QPoint) override {
        ++calls;
        throw Standard_Failure(" incompatible Current Mode ");
    }
};

TEST_F(ViewTest, NothingEscapesAMouseHandler) {
    RaisingHost host(m_doc.GetViewer());
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&host, &move));
    EXPECT_EQ(host.calls, 1);
}

TEST_F(ViewTest, DumpWritesBmpAndGifAndSaysWhenItCannot) {
    ShowBoth();
    struct Row {
        std::string name;
        const char* magic;  // of the written file; null: nothing written, a message shown
        int format;
    };
    const Row rows[] = {
        {"view.bmp", "BM", 0},
        {"view.gif", "GIF8", 2},
        {"view.BMP", "GIF8", 2},  // not one of the lower-case names: the last format stays
        {"missing/folder/view.bmp", nullptr, 0},
    };
    for (const Row& row : rows) {
        const std::string path = m_root + "/" + row.name;
        m_shell.paths.push_back(path);
        const size_t boxes = m_boxes.Shown().size();
        m_view->OnCommand(CMacViewView::ID_DUMP_VIEW);
        EXPECT_EQ(m_view->DumpFormat(), row.format) << row.name;
        if (!row.magic) {
            EXPECT_EQ(m_boxes.Shown().size(), boxes + 1) << row.name;
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        EXPECT_EQ(head.substr(0, std::strlen(row.magic)), row.magic) << row.name;
    }
    // The filter offers no XWD.
    EXPECT_EQ(m_shell.filters.back().find("XWD"), std::string::npos);
}

TEST_F(ViewTest, RemovingThePartUnderThePointerAsksFirst) {
    ShowBoth();
    // Nothing under the pointer.
    m_view->OnMouseMove(0, {2, 2});
    m_view->OnCommand(CMacViewView::ID_DISASSEMBLE_PICKED);
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].text, "Null selected");
    // A part: the question; No keeps it.
    m_view->OnMouseMove(0, Project(10, 10, 20));
    m_boxes.QueueAnswer(kt::IDNO);
    m_view->OnCommand(CMacViewView::ID_DISASSEMBLE_PICKED);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[1].type & kt::MB_TYPEMASK, kt::MB_YESNO);
    EXPECT_TRUE(m_doc.GetInteractiveContext()->IsDisplayed(m_doc.FindPart("A")->GetShape()));
}

}  // namespace
