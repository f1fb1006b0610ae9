// The lab's windows, hidden, on the graphic driver and the shipped ball-screw unit: the frame's
// open command, the view's picture, the mode button, the play modes and the status line.
#include "LabWindowFixture.h"
#include "assembly/AssemblyStep.h"
#include "assembly/Component.h"
#include "assembly/ModelPart.h"
#include "assembly/ToolObject.h"
#include "assembly/gui/AssemblyConfigDlg.h"
#include "assembly/gui/GLMenuBar.h"
#include "assembly/gui/KTAssemblyFrame.h"
#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LibEleDetailDlg.h"
#include "assembly/gui/LibEleListMainDlg.h"
#include "assembly/gui/LibEleSelectBar.h"
#include "assembly/gui/LibMessageFormView.h"
#include "assembly/gui/LibOperateMsg3DViewDlgBar.h"
#include "assembly/gui/LibOperateStepDlg.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"

#include <AIS_Shape.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <V3d_View.hxx>
#include <map>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QCheckBox>
#include <QImage>
#include <QSlider>

#include <filesystem>
#include <memory>

namespace {

class LabWindow : public LabWindowFixture {
protected:
    void SetUp() override {
        LabWindowFixture::SetUp();
        m_frame->resize(800, 600);
    }
};

// Whether the command loads depends on the document's own state and not on the model name in the
// settings. ResetToAssembled puts every part in place, which makes a repeated load noticeable:
// AreAllPartsShown must still give 1 after the second command.
TEST_F(LabWindow, TheOpenCommandLoadsTheUnitOnceWhateverTheSharedModelName) {
    // The model view may have left the shared name at the same model: the lab still loads.
    m_infor->SetModelName("screw");
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    ASSERT_EQ(Model().GetParts().size(), 34u);
    EXPECT_TRUE(m_doc->HasLoadedModel());
    EXPECT_EQ(m_infor->GetModelName(), "screw");
    // The second time nothing is cleared or loaded: what was placed stays.
    Model().ResetToAssembled();
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    EXPECT_EQ(Model().AreAllPartsShown(), 1);
    // A cleared document loads again.
    m_doc->ClearModel();
    EXPECT_FALSE(m_doc->HasLoadedModel());
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    EXPECT_EQ(Model().GetParts().size(), 34u);
}

TEST_F(LabWindow, ThePictureShowsTheGradientLogoAndMarker) {
    // Red sits in the lowest byte of these colours, so 0x00FF0000 is blue and 0x000000FF is red.
    // Two pure colours also make a swapped byte order or a gradient turned upside down show at
    // once.
    m_infor->SetViewColors(0x00FF0000, 0x000000FF, CGlobalInfor::PAIR_BACKGROUND);  // blue over red
    m_view->ApplyBackgroundColours();
    m_view->resize(640, 480);
    ASSERT_TRUE(m_view->HasLogo());
    const QImage picture = m_view->Picture();
    ASSERT_EQ(picture.size(), QSize(640, 480));
    picture.save(QString::fromStdString(m_bin + "/view.png"));
    // Both samples lie five rows in from an edge, in the middle column, clear of the logo at the
    // lower right and the marker at the lower left. The limits of 200 and 60 leave room for the
    // little mixing the gradient has done by then.
    const QColor top = picture.pixelColor(320, 5), bottom = picture.pixelColor(320, 474);
    EXPECT_GT(top.blue(), 200);
    EXPECT_LT(top.red(), 60);
    EXPECT_GT(bottom.red(), 200);
    EXPECT_LT(bottom.blue(), 60);
    // The logo's see-through corner shows the gradient; its drawing covers the middle of its square.
    int logoInk = 0, markerInk = 0;
    // The logo's square is 128 by 128 in the lower right corner, x 512 to 639 and y 352 to 479.
    // The gradient runs between blue and red and has no green, so a green value above 120 must
    // come from something drawn over it. Each comparison adds 0 or 1 to the count.
    for (int y = 352; y < 480; ++y)
        for (int x = 512; x < 640; ++x) logoInk += picture.pixelColor(x, y).green() > 120;
    // The marker is sought in the lower left 110 by 80 pixels. Red has to be low as well, because
    // a white or light grey pixel would pass on its green alone.
    for (int y = 400; y < 480; ++y)
        for (int x = 0; x < 110; ++x) {
            const QColor c = picture.pixelColor(x, y);
            markerInk += c.green() > 150 && c.red() < 80;  // the green Y axis
        }
    EXPECT_GT(logoInk, 200);
    EXPECT_GT(markerInk, 10);
}

// Follows the whole round: a press that is abandoned, the switch to the demonstration, a full
// play, and the way back. The button always offers the other mode, so its id, image and tip are
// checked after each switch along with the demo flag.
TEST_F(LabWindow, TheModeButtonSwitchesToTheDemonstrationAndBack) {
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    m_view->resize(640, 480);
    CGLMenuBar& menu = m_view->Menu();
    menu.SetFixedPosition(-10, 480 - 52);
    menu.Layout(640, 480);
    // Pressing and moving off sends nothing.
    EXPECT_EQ(menu.Press(0, 25, 40), 1);
    std::string tip;
    // (300, 300) lies off the button, so the click there returns 0 and the press before it leads
    // to nothing.
    EXPECT_EQ(menu.HoverTip(0, 300, 300, tip), 1);
    EXPECT_EQ(menu.Click(0, 300, 300), 0);
    EXPECT_EQ(m_infor->IsDemoMode(), 0);
    // A press and a click on the button: the demonstration.
    ASSERT_EQ(menu.Press(0, 25, 40), 1);
    ASSERT_EQ(menu.Click(0, 25, 40), 1);
    EXPECT_EQ(m_infor->IsDemoMode(), 1);
    EXPECT_EQ(m_view->GetPlayMode(), CAssemblyView::kDemoRequested);
    // The item's id is the request its next click will send: once the demonstration runs, the
    // button asks for training.
    EXPECT_EQ(menu.ItemId(0), CAssemblyView::kTrainingRequested);
    EXPECT_EQ(menu.ItemImage(0), 1);
    EXPECT_EQ(menu.ItemTip(0), g_LangMain.GetValueNoMark("CKTAssemblyView", "MYGLMENUMODE01"));
    EXPECT_TRUE(m_frame->IsCommandEnabled(CKTAssemblyFrame::ID_PLAY));
    // The step animation plays to its end tick by tick.
    m_frame->OnCommand(CKTAssemblyFrame::ID_PLAY);
    ASSERT_TRUE(m_view->IsPlaying());
    m_frame->OnCommand(CKTAssemblyFrame::ID_PLAY);  // while running: nothing changes
    EXPECT_EQ(m_view->GetPlayMode(), CAssemblyView::kPlay);
    int ticks = 0, expected = 0;
    // A step takes one tick more than it has frames: steps of 3 and 5 frames would need 4 + 6 = 10
    // ticks.
    for (const auto& s : Model().GetSteps()) expected += s->GetFrameCount() + 1;
    // The limit of 10000 ends the loop even when the play never stops by itself; the tick count
    // below then gives the failure.
    while (m_view->IsPlaying() && ticks < 10000) {
        m_view->OnPlayTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, expected);
    EXPECT_EQ(m_frame->ProgressValue(), 100);
    // When the play has ended, the status line still holds the last step's text. The model keeps
    // its texts in code page 936, so they are converted before the comparison.
    EXPECT_EQ(m_frame->StatusText(), kt::FromCp936(Model().GetSteps().back()->GetText()).toStdString());
    // Back to the exercise: the button again asks for the demonstration, and no step is told.
    ASSERT_EQ(menu.Click(0, 25, 40), 1);
    EXPECT_EQ(m_infor->IsDemoMode(), 0);
    EXPECT_EQ(m_frame->StatusText(), "");
    EXPECT_EQ(menu.ItemId(0), CAssemblyView::kDemoRequested);
    EXPECT_EQ(menu.ItemImage(0), 0);
    EXPECT_FALSE(m_frame->IsCommandEnabled(CKTAssemblyFrame::ID_PLAY));
}

// Stop during a play only records the request: IsPlaying stays true and the mode reads kStop until
// the next tick. That tick ends the play and takes the parts away, so code that calls Stop can't
// count on the model being cleared on return.
TEST_F(LabWindow, StopWhileRunningActsAfterOneMoreTick) {
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    // The mode is set straight in the settings, without the mode button.
    m_infor->SetDemoMode(1);
    m_view->Play();
    m_view->OnPlayTick();
    m_view->Stop();
    EXPECT_TRUE(m_view->IsPlaying());
    EXPECT_EQ(m_view->GetPlayMode(), CAssemblyView::kStop);
    m_view->OnPlayTick();
    EXPECT_FALSE(m_view->IsPlaying());
    EXPECT_EQ(Model().IsNoPartShown(), 1);
    // StepForward starts the timer only on a move; at the start StepBack has none.
    m_view->StepBack();
    EXPECT_FALSE(m_view->IsPlaying());
    m_view->StepForward();
    EXPECT_TRUE(m_view->IsPlaying());
}

// Each row gives the mode set, the keys held and the mode the drag then runs in. Control turns
// mode 3 into 1 for that drag, and 9 runs as 0, yet GetMouseMode still returns the number that was
// set. Letting the button go brings the current mode back to 0 and leaves the set mode alone.
TEST_F(LabWindow, MouseModesAndSwitches) {
    struct Case {
        int mode;
        unsigned flags;
        int current;
    } cases[] = {{0, 0, 0}, {2, 0, 2}, {5, 0, 5}, {3, COccViewHost::MK_CONTROL, 1}, {9, 0, 0}};
    for (const Case& c : cases) {
        m_view->SetMouseMode(c.mode);
        m_view->OnLButtonDown(c.flags | COccViewHost::MK_LBUTTON, QPoint(200, 200));
        EXPECT_EQ(m_view->CurrentMouseMode(), c.current) << c.mode;
        EXPECT_EQ(m_view->GetMouseMode(), c.mode);
        m_view->OnLButtonUp(c.flags, QPoint(200, 200));
        EXPECT_EQ(m_view->CurrentMouseMode(), 0);
    }
    // The period doubles between arguments 5 and 6, so both sides of that step are checked.
    EXPECT_EQ(CAssemblyView::MovePeriod(5), 100);
    EXPECT_EQ(CAssemblyView::MovePeriod(6), 200);
    // At most one switch is on; the row shows exactly while one is.
    m_frame->OnToolsSwitch();
    EXPECT_TRUE(m_frame->MessageRowShown());
    EXPECT_EQ(m_frame->MessageRowMode(), 1);
    // Switching messages on turns tools off and changes the row's mode from 1 to 0 without hiding
    // the row. The second call finds its own switch on and turns it off, which hides the row.
    m_frame->OnMessagesSwitch();
    EXPECT_FALSE(m_frame->ToolsSwitchOn());
    EXPECT_TRUE(m_frame->MessageRowShown());
    EXPECT_EQ(m_frame->MessageRowMode(), 0);
    m_frame->OnMessagesSwitch();
    EXPECT_FALSE(m_frame->MessageRowShown());
    // An empty tip changes nothing; a message without a tool shows "\" for it.
    m_frame->ShowTip("");
    EXPECT_EQ(m_frame->MessageCount(), 0);
    m_frame->AddErrorMessage("oops");
    EXPECT_EQ(m_frame->StatusText(), "oops");
    // Each pair of backslashes in the literal is one character, so the row must hold the message,
    // two spaces, a backslash, two spaces and another backslash.
    EXPECT_NE(m_frame->MessageAt(0).find("oops  \\  \\"), std::string::npos);
}

TEST_F(LabWindow, ALanguageSwitchRetitlesTheBarsDocksAndSwitches) {
    kt::ResourceRegistry::Instance().SetFolder(KT_DIST_DIR "/bin/res");
    const int saved = g_LanguageIndex;
    // The two switches are found as the status bar labels that carry a picture; plain text labels
    // have a null pixmap and are passed over.
    auto switches = [this] {
        std::vector<QImage> images;
        for (QLabel* label : m_frame->findChild<QStatusBar*>()->findChildren<QLabel*>())
            if (!label->pixmap().isNull()) images.push_back(label->pixmap().toImage());
        return images;
    };
    // Every button of the lab's bar says what it does, and the preview's title is in the language shown.
    auto expectNamed = [this](const char* language) {
        for (QAction* action : m_frame->findChild<QToolBar*>()->actions())
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->text().isEmpty()) << language << " button " << action->property("textKey").toString().toStdString();
            }
        EXPECT_EQ(m_frame->OperationBar()->Title(),
                  kt::FromCp936(g_LangMain.GetValueNoMark("CLibOperateMsg3DViewDlgBar", "3DVIEWTIPTEXT1"))) << language;
        EXPECT_EQ(m_frame->OperationBar()->StepList()->Tree()->headerItem()->text(0),
                  kt::FromCp936(g_LangMain.GetValueNoMark("CLibOperateStepDlg", "LISTCTRLCOL1"))) << language;
        // The message list's tool column and its last filter button.
        const CLibMessageFormView* messages = m_frame->findChild<CLibMessageFormView*>();
        ASSERT_NE(messages, nullptr);
        EXPECT_EQ(messages->findChild<QTreeWidget*>()->headerItem()->text(2),
                  kt::FromCp936(g_LangMain.GetValueNoMark("CMessageBar", "LIST_COL3"))) << language;
        // Only direct children are searched, so that buttons nested deeper can't become the last
        // one found.
        EXPECT_EQ(messages->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly).back()->text(),
                  kt::FromCp936(g_LangMain.GetValueNoMark("CMessageBar", "BUTTON_CLEAR"))) << language;
    };
    // The language index and the text tables are separate globals, and a switch has to set both
    // before the event goes out. The fixture has loaded the English table already, so here the
    // index alone is enough.
    g_LanguageIndex = 1;
    QEvent change(QEvent::LanguageChange);
    // sendEvent returns only after the frame has handled the event, so the results can be checked
    // right away.
    QCoreApplication::sendEvent(m_frame.get(), &change);
    expectNamed("English");
    const std::vector<QImage> english = switches();
    ASSERT_EQ(english.size(), 2u);
    // The Chinese texts and pictures after a switch to Chinese.
    g_LangMain.Reset();
    g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_cn_main.ini");
    ASSERT_TRUE(g_LangMain.ReadFile());
    g_LanguageIndex = 0;
    QCoreApplication::sendEvent(m_frame.get(), &change);
    expectNamed("Chinese");
    const QString open = kt::FromCp936(g_LangMain.GetValueNoMark("AssemblyLabBar", "OPEN"));
    ASSERT_FALSE(open.isEmpty());
    EXPECT_EQ(m_frame->findChild<QToolBar*>()->actions().front()->text(), open);
    EXPECT_EQ(m_frame->findChild<QDockWidget*>("selectBar")->windowTitle(),
              kt::FromCp936(g_LangMain.GetValueNoMark("CMainFrm", "LIBELESELBA_TITLE")));
    const std::vector<QImage> chinese = switches();
    ASSERT_EQ(chinese.size(), 2u);
    // The switches carry their words as pictures, so a picture that stayed the same would mean the
    // old language is still shown.
    for (size_t i = 0; i < 2; ++i) EXPECT_NE(chinese[i], english[i]) << i;  // "工具" and "信息", not "Tools" and "Msgs"
    g_LanguageIndex = saved;
    // The resource folder and the language index belong to the whole process; later tests would
    // otherwise start with this test's values.
    kt::ResourceRegistry::Instance().SetFolder("");
}

// Loads the model in English, leaves marks, a taken unit, an element and a tool in hand, and then
// switches to Chinese. The names must all change while the state stays. What is expected comes
// from a second model and from lists filled after the switch, so no Chinese text is written into
// the test.
TEST_F(LabWindow, ALanguageSwitchDuringTheExerciseRenamesTheModelAndItsMarks) {
    const int saved = g_LanguageIndex;
    g_LanguageIndex = 1;
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    CLibOperateStepDlg* steps = m_frame->OperationBar()->StepList();
    ASSERT_GT(steps->Tree()->topLevelItemCount(), 1);
    // The key doesn't change with the language, so it still finds this entry after the switch,
    // when its name no longer would.
    const std::string done = steps->Tree()->topLevelItem(0)->data(0, CLibOperateStepDlg::kKeyRole).toString().toStdString();
    ASSERT_EQ(steps->SetItemDone(done, 1), 1);
    const QString english = steps->Tree()->topLevelItem(0)->text(0);
    // The tiles keep their units; a unit taken stays taken.
    CLibEleListMainDlg* parts = m_frame->SelectBar()->List(0);
    ASSERT_FALSE(parts->Tiles().empty());
    const std::string taken = parts->Tiles().front()->Info().m_key;
    ASSERT_EQ(parts->TakeUnit(taken), 1);
    // The counts are noted after the take, so the comparison at the end also shows that the unit
    // taken has not come back.
    std::vector<int> units;
    for (const CLibEleDetailDlg* tile : parts->Tiles()) units.push_back(tile->Info().m_count);
    // An element and a tool in hand, with their names on the view's labels.
    const LibEleInfo held = parts->Tiles().front()->Info();
    m_view->ChooseElement(held.m_kind, held.m_key, held.m_name, held.m_icon);
    ASSERT_FALSE(m_frame->ToolDialog()->List(3)->Tiles().empty());
    const LibEleInfo tool = m_frame->ToolDialog()->List(3)->Tiles().front()->Info();
    m_view->ChooseTool(tool.m_key, tool.m_name, tool.m_icon, tool.m_icon);
    ASSERT_EQ(m_view->LabelValue(1), tool.m_name);
    // With the tool previewed, the tip is the tool's own text and must be renewed by the switch as
    // well.
    m_frame->PreviewElement(tool.m_key);
    ASSERT_TRUE(m_frame->OperationBar()->ToolView());
    ASSERT_FALSE(m_frame->OperationBar()->TipText().empty());
    // In Chinese, what the lab shows is what a model opened in Chinese says.
    for (auto [ini, name] : {std::pair{&g_LangMain, "lang_cn_main.ini"}, std::pair{&g_LangLab, "lang_cn_lab.ini"}}) {
        ini->Reset();
        ini->SetPath(std::string(KT_DIST_DIR) + "/common/lang/" + name);
        ASSERT_TRUE(ini->ReadFile()) << name;
    }
    g_LanguageIndex = 0;
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_frame.get(), &change);
    // This model is loaded only now, with the Chinese tables in place, while the lab's model was
    // loaded in English and renamed. The two are compared by index, which is why their sizes are
    // asserted first.
    KAM::AssemblyModel fresh;
    fresh.LoadTools("screw");
    fresh.LoadLibrary("screw");
    fresh.LoadModelParts("screw");
    fresh.LoadComponents("screw");
    fresh.LoadSteps("screw");
    ASSERT_EQ(fresh.GetParts().size(), Model().GetParts().size());
    ASSERT_EQ(fresh.GetComponents().size(), Model().GetComponents().size());
    ASSERT_EQ(fresh.GetSteps().size(), Model().GetSteps().size());
    for (size_t i = 0; i < fresh.GetParts().size(); ++i) {
        EXPECT_EQ(Model().GetParts()[i]->GetName(), fresh.GetParts()[i]->GetName()) << i;
        EXPECT_EQ(Model().GetParts()[i]->GetTip(), fresh.GetParts()[i]->GetTip()) << i;
    }
    for (size_t i = 0; i < fresh.GetComponents().size(); ++i)
        EXPECT_EQ(Model().GetComponents()[i]->GetName(), fresh.GetComponents()[i]->GetName()) << i;
    for (size_t i = 0; i < fresh.GetSteps().size(); ++i)
        EXPECT_EQ(Model().GetSteps()[i]->GetText(), fresh.GetSteps()[i]->GetText()) << i;
    ASSERT_EQ(fresh.GetTools().size(), Model().GetTools().size());
    for (size_t i = 0; i < fresh.GetTools().size(); ++i) {
        EXPECT_EQ(Model().GetTools()[i]->GetName(), fresh.GetTools()[i]->GetName()) << i;
        EXPECT_EQ(Model().GetTools()[i]->GetTip(), fresh.GetTools()[i]->GetTip()) << i;
    }
    // A refusal that lists the tools to take, the message list's tool column and the view's
    // labels name them in the new language.
    int refusals = 0;
    for (size_t i = 0; i < fresh.GetParts().size(); ++i) {
        // Parts that need no tool can't produce a refusal. The counter makes sure that at least
        // one part does, as the loop would otherwise pass without having checked anything.
        if (fresh.GetParts()[i]->GetUseTools().empty()) continue;
        std::string now, fromFresh;
        // An empty tool key means no tool in hand: the check gives 0 and fills in the refusal,
        // whose wording must match that of the fresh model.
        EXPECT_EQ(Model().CheckTool(Model().GetParts()[i].get(), "", now), 0) << i;
        EXPECT_EQ(fresh.CheckTool(fresh.GetParts()[i].get(), "", fromFresh), 0) << i;
        EXPECT_EQ(now, fromFresh) << i;
        ++refusals;
    }
    EXPECT_GT(refusals, 0);
    const KAM::ToolObject* freshTool = fresh.FindTool(tool.m_key);
    ASSERT_NE(freshTool, nullptr);
    // If the tool had the same name in both languages, the checks that follow would pass without a
    // renewal.
    ASSERT_NE(freshTool->GetName(), tool.m_name);
    m_frame->AddTipMessage("x");
    const std::string row = m_frame->MessageAt(0);
    const std::string toolColumn = kt::FromCp936(freshTool->GetName()).toStdString();
    // The tool is the last column, so the end of the row is compared. With a row of 30 bytes and a
    // name of 6, substr starts at 24; taking the smaller size keeps the start from going below 0
    // when the row is shorter than the name.
    EXPECT_EQ(row.substr(row.size() - std::min(row.size(), toolColumn.size())), toolColumn) << row;
    EXPECT_EQ(m_view->LabelValue(1), freshTool->GetName());
    EXPECT_EQ(m_frame->OperationBar()->TipText(), freshTool->GetTip());
    CLibEleListMainDlg chineseParts;
    chineseParts.FillList(2, "screw", parts->Kind(), 1);
    ASSERT_FALSE(chineseParts.Tiles().empty());
    EXPECT_EQ(m_view->LabelValue(0), chineseParts.Tiles().front()->Info().m_name);
    EXPECT_EQ(m_view->GetElementName(), chineseParts.Tiles().front()->Info().m_name);
    // Every entry of the step list by its new name, and its mark as it was, in the new words.
    const QString yes = kt::FromCp936(g_LangMain.GetValueNoMark("CLibOperateStepDlg", "CHKYES"));
    const QString no = kt::FromCp936(g_LangMain.GetValueNoMark("CLibOperateStepDlg", "CHKNO"));
    ASSERT_NE(yes, no);
    // The iterator visits the children as well as the top entries. A child is looked up as a part,
    // and so is a top entry whose key names no component, which is how the free parts are found.
    // Only the entry marked before the switch may say yes, so the mark has not spread to the
    // entries beneath it.
    for (QTreeWidgetItemIterator it(steps->Tree()); *it; ++it) {
        const std::string key = (*it)->data(0, CLibOperateStepDlg::kKeyRole).toString().toStdString();
        const KAM::AssemblyObject* object = (*it)->parent() || !fresh.FindComponent(key)
                                                ? static_cast<const KAM::AssemblyObject*>(fresh.FindPart(key))
                                                : fresh.FindComponent(key);
        ASSERT_NE(object, nullptr) << key;
        EXPECT_EQ((*it)->text(0), kt::FromCp936(object->GetName())) << key;
        EXPECT_EQ((*it)->text(1), key == done ? yes : no) << key;
    }
    EXPECT_NE(steps->Tree()->topLevelItem(0)->text(0), english);
    // Every tile, parts and tools, by the name a list filled in Chinese gives it.
    for (CLibEleListMainDlg* list : {parts, m_frame->ToolDialog()->List(3)}) {
        CLibEleListMainDlg chinese;
        // The parts list is filled for the model, the tools list with an empty model name; the
        // kind is taken from the list under test.
        chinese.FillList(2, list == parts ? "screw" : "", list->Kind(), 1);
        ASSERT_EQ(chinese.Tiles().size(), list->Tiles().size());
        for (size_t i = 0; i < list->Tiles().size(); ++i) {
            EXPECT_EQ(list->Tiles()[i]->Info().m_name, chinese.Tiles()[i]->Info().m_name) << i;
            // Only the first four bytes of the name are looked for at the start of the caption,
            // which is two characters when they are Chinese in code page 936. The whole name is
            // compared in the line before.
            EXPECT_EQ(list->Tiles()[i]->CaptionText().find(chinese.Tiles()[i]->Info().m_name.substr(0, 4)), 0u) << i;
        }
    }
    for (size_t i = 0; i < parts->Tiles().size(); ++i) EXPECT_EQ(parts->Tiles()[i]->Info().m_count, units[i]) << i;
    g_LanguageIndex = saved;
}

TEST_F(LabWindow, EverySpeedTrackbarHasItsScaleOfOneToTenAboveIt) {
    CAssemblyConfigDlg dialog;
    dialog.resize(600, 500);
    dialog.SelectEntry(2);
    dialog.show();
    // Visibility and geometry are only settled once the show and layout events have been handled.
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        CSpeedScale* scale = dialog.SpeedScale(i);
        const QSlider* slider = dialog.Speed(i);
        ASSERT_NE(scale, nullptr);
        ASSERT_TRUE(scale->isVisible());
        EXPECT_EQ(scale->parentWidget(), slider->parentWidget());
        EXPECT_LE(scale->geometry().bottom(), slider->geometry().top());
        EXPECT_LT(slider->geometry().top() - scale->geometry().bottom(), 12);
        // Each number over its tick: where the handle stands at that value.
        for (int value = 1; value <= 10; ++value) {
            // The bound of -1 lets the first number stand at 0; from 2 on, each number must stand
            // strictly to the right of the one before.
            EXPECT_GT(scale->NumberX(value), value == 1 ? -1 : scale->NumberX(value - 1)) << value;
            EXPECT_LT(scale->NumberX(value), slider->width()) << value;
        }
        // Something is drawn over the first and the last tick.
        const QImage picture = scale->grab().toImage();
        auto inked = [&](int value) {
            // NumberX counts from the slider's left edge, the picture from the scale's. With the
            // slider at 50, the scale at 40 and a number at 12, the column in the picture is 22,
            // and columns 18 to 26 are searched for a dark pixel.
            const int x0 = scale->NumberX(value) + slider->x() - scale->x();
            for (int x = std::max(0, x0 - 4); x < std::min(picture.width(), x0 + 5); ++x)
                for (int y = 0; y < picture.height(); ++y)
                    if (qGray(picture.pixel(x, y)) < 128) return true;
            return false;
        };
        EXPECT_TRUE(inked(1));
        EXPECT_TRUE(inked(10));
    }
}

// The first dialog is changed and rejected, the second changed on several pages and confirmed. The
// settings start with values that differ from the defaults, so that a reset, a cancel and a store
// can be told apart.
TEST_F(LabWindow, TheOptionsStoreEveryPageOnOkAndResetOnlyTheVisiblePage) {
    m_infor->SetAssemblySpeeds(4, 5, 6, 7);
    m_infor->SetViewColors(0x000000FF, 0x00FF0000, CGlobalInfor::PAIR_BACKGROUND);
    {
        // The entries' data are page numbers out of display order; defaults only on the page shown.
        CAssemblyConfigDlg dialog;
        EXPECT_TRUE(dialog.PageShown(CAssemblyConfigDlg::kPageCom));
        dialog.SelectEntry(1);
        EXPECT_EQ(dialog.CurrentPage(), CAssemblyConfigDlg::kPage3DV);
        EXPECT_TRUE(dialog.PageShown(CAssemblyConfigDlg::kPage3DV));
        dialog.SelectEntry(2);
        EXPECT_EQ(dialog.CurrentPage(), CAssemblyConfigDlg::kPageAnm);
        EXPECT_EQ(dialog.Speed(3)->value(), 7);
        // The animation page is in front, so its speed falls from 7 to 1 while the gradient on the
        // other page keeps its colour.
        dialog.OnDefault();
        EXPECT_EQ(dialog.Speed(3)->value(), 1);
        EXPECT_EQ(dialog.Gradient()->Top(), 0x000000FFu);  // another page: unchanged
        dialog.reject();
    }
    int a = 0, b = 0, c = 0, d = 0;
    m_infor->GetAssemblySpeeds(a, b, c, d, 0);
    EXPECT_EQ(d, 7);  // cancelled: nothing stored
    // The middle line of the swatch belongs to the lower half.
    CGradientSwatch::Chooser() = [](unsigned& colour) {
        colour = 0x00123456;
        return true;
    };
    CAssemblyConfigDlg dialog;
    dialog.Gradient()->resize(100, 80);
    // In a swatch 80 high, y 40 is the first line of the lower half, so the bottom colour changes
    // and the top one stays.
    dialog.Gradient()->OnClick(QPoint(50, 40));
    EXPECT_EQ(dialog.Gradient()->Bottom(), 0x00123456u);
    EXPECT_EQ(dialog.Gradient()->Top(), 0x000000FFu);
    dialog.Speed(0)->setValue(6);
    dialog.Switch(2)->setChecked(true);
    dialog.SetMessageColour(1, 0x00ABCDEF);
    dialog.OnOK();
    CGradientSwatch::Chooser() = nullptr;
    unsigned top = 0, bottom = 0, normal = 0, warning = 0, error = 0;
    m_infor->GetViewColors(top, bottom, 0, CGlobalInfor::PAIR_BACKGROUND);
    EXPECT_EQ(bottom, 0x00123456u);
    m_infor->GetAssemblySpeeds(a, b, c, d, 0);
    EXPECT_EQ(a, 6);
    EXPECT_EQ(m_infor->GetAnimInAssembly(0), 1);
    m_infor->GetMessageColors(normal, warning, error, 0);
    EXPECT_EQ(warning, 0x00ABCDEFu);
    // The view takes the new background at once.
    m_view->ApplyBackgroundColours();
    m_view->resize(320, 240);
    const QImage picture = m_view->Picture();
    const QColor low = picture.pixelColor(picture.width() / 2, picture.height() - 3);
    // In 0x00123456 the lowest byte, 0x56, is red and 0x12 is blue. The sample is taken three rows
    // from the bottom, where the gradient has not quite reached its end, hence the tolerance of 8.
    EXPECT_NEAR(low.red(), 0x56, 8);
    EXPECT_NEAR(low.blue(), 0x12, 8);
}

TEST_F(LabWindow, TheDemonstrationKeepsTheWholeUnitInSight) {
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    m_view->resize(640, 480);
    ASSERT_FALSE(m_view->Picture().isNull());
    m_view->OnDemoMode();
    m_frame->OnCommand(CKTAssemblyFrame::ID_PLAY);
    // Thirty ticks are enough to be in the middle of the play; the second condition covers a play
    // that ends sooner.
    for (int tick = 0; tick < 30 && m_view->IsPlaying(); ++tick) m_view->OnPlayTick();
    Bnd_Box unit;
    // The box takes in every part that has a shape, whether or not the play has brought it in yet,
    // so the view must leave room for the finished unit.
    for (const auto& p : Model().GetParts())
        if (!p->GetModelShape().IsNull()) BRepBndLib::Add(p->GetModelShape()->Shape(), unit);
    ASSERT_FALSE(unit.IsVoid());
    double x0, y0, z0, x1, y1, z1;
    unit.Get(x0, y0, z0, x1, y1, z1);
    // The window is convex, so when all eight corners of the box fall inside it, everything within
    // the box does too.
    for (double x : {x0, x1})
        for (double y : {y0, y1})
            for (double z : {z0, z1}) {
                int xp = 0, yp = 0;
                m_view->View()->Convert(x, y, z, xp, yp);
                EXPECT_TRUE(QRect(0, 0, 640, 480).contains(xp, yp)) << x << " " << y << " " << z << " at " << xp << "," << yp;
            }
}

}  // namespace

// The sink keeps the latest state reported for each command. Reading with at() throws for a
// command that was never reported, so a missing report fails the test and can't pass as disabled.
TEST_F(LabWindow, TheMainWindowBarsFollowTheLabsCommandStates) {
    struct State { bool enabled, checkable, checked; };
    std::map<int, State> states;
    CKTAssemblyFrame::SetCommandStateSink(
        [&](int id, bool enabled, bool checkable, bool checked) { states[id] = {enabled, checkable, checked}; });
    m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
    m_frame->OnCommand(CKTAssemblyFrame::ID_PAN);
    EXPECT_TRUE(states.at(4010).enabled);
    // The rest of the disassembly bar has no command in the lab.
    for (int id = 4011; id <= 4017; ++id) EXPECT_FALSE(states.at(id).enabled) << id;
    EXPECT_TRUE(states.at(CKTAssemblyFrame::ID_PAN).checked);
    EXPECT_FALSE(states.at(CKTAssemblyFrame::ID_ROTATE).checked);
    EXPECT_TRUE(states.at(CKTAssemblyFrame::ID_ROTATE).checkable);
    EXPECT_FALSE(states.at(CKTAssemblyFrame::ID_FIT_ALL).checkable);
    // The play buttons only in the demonstration.
    EXPECT_FALSE(states.at(CKTAssemblyFrame::ID_PLAY).enabled);
    m_infor->SetDemoMode(1);
    // Changing the flag in the settings reports nothing by itself here; the call to UpdateProgress
    // brings the new states to the sink.
    m_frame->UpdateProgress();
    EXPECT_TRUE(states.at(CKTAssemblyFrame::ID_PLAY).enabled);
    EXPECT_TRUE(states.at(CKTAssemblyFrame::ID_STEP_FORWARD).enabled);
    m_infor->SetDemoMode(0);
    // The sink refers to the local map, so it has to be removed before the map goes out of scope;
    // TearDown still has a live frame to take down after that.
    CKTAssemblyFrame::SetCommandStateSink({});
}
