// The library lists of the lab on hidden windows and the shipped ball-screw unit: which tiles each
// kind gets and with how many units, the scroll numbers and the packing, the captions, the clicks
// on tiles, the select bar's bookkeeping, and a part taken from its tile and placed by the mouse.
#include "LabWindowFixture.h"
#include "assembly/Component.h"
#include "assembly/LibraryPart.h"
#include "assembly/ModelPart.h"
#include "assembly/gui/LibEleDetailDlg.h"
#include "assembly/gui/LibEleListMainDlg.h"
#include "assembly/gui/LibEleSelectBar.h"
#include "assembly/gui/LibMessageFormView.h"
#include "assembly/gui/LibOperateMsg3DViewDlgBar.h"
#include "assembly/gui/LibOperateStepDlg.h"
#include "models3d/gui/3DWnd.h"
#include "platform/Codepage.h"
#include "platform/TextFormat.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <V3d_View.hxx>
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <map>

namespace {

class LibraryList : public LabWindowFixture {
protected:
    void SetUp() override {
        LabWindowFixture::SetUp();
        m_frame->resize(1200, 800);
        // Hidden windows get no resize events: the bar is laid out by hand.
        Bar().resize(410, 600);
        Bar().Layout();
    }
    void Open() {
        m_frame->OnCommand(CKTAssemblyFrame::ID_OPEN_MODEL);
        ASSERT_EQ(Model().GetParts().size(), 34u);
    }
    CLibEleSelectBar& Bar() { return *m_frame->SelectBar(); }
    CLibEleListMainDlg& List(int kind) { return kind < 3 ? *Bar().List(kind) : *m_frame->ToolDialog()->List(kind); }
    CLibEleDetailDlg* Tile(int kind, const std::string& key) {
        for (CLibEleDetailDlg* t : List(kind).Tiles())
            if (t->GetKey() == key) return t;
        return nullptr;
    }
    std::map<std::string, int> Counts(int kind) {
        std::map<std::string, int> out;
        for (CLibEleDetailDlg* t : List(kind).Tiles()) out[t->GetKey()] = t->Info().m_count;
        return out;
    }
    // The pixel over the target of the held element's first part still to be placed, or the
    // middle of the view when none is offered.
    QPoint TargetPixel(const std::string& libId) {
        for (const auto& p : Model().GetParts()) {
            if (!p->IsTargetShown() || p->GetLibPart()->GetId() != libId || p->GetRefShape().IsNull()) continue;
            Bnd_Box box;
            BRepBndLib::Add(p->GetRefShape()->Shape(), box);
            box = box.Transformed(p->GetRefShape()->Transformation());
            double x0, y0, z0, x1, y1, z1;
            box.Get(x0, y0, z0, x1, y1, z1);
            int xp = 0, yp = 0;
            m_view->View()->Convert((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2, xp, yp);
            return {xp, yp};
        }
        return m_view->rect().center();
    }
    // A click on a tile's picture, then a left click on the view over the element's target.
    void PlaceByHand(int kind, const std::string& key) {
        CLibEleDetailDlg* tile = Tile(kind, key);
        ASSERT_NE(tile, nullptr) << key;
        tile->OnLButtonDown(QPoint(50, 50));
        ASSERT_EQ(m_view->GetChosenElement(), key);
        const QPoint at = kind == 2 ? QPoint(320, 240) : TargetPixel(key);
        m_view->OnLButtonDown(0, at);
        m_view->OnLButtonUp(0, at);
    }
    void ClickTool(const std::string& key) {
        for (int kind = 3; kind < 6; ++kind)
            if (CLibEleDetailDlg* tile = Tile(kind, key)) return tile->OnLButtonDown(QPoint(50, 50));
        ADD_FAILURE() << "no tool " << key;
    }
};

TEST_F(LibraryList, EachKindGetsTheTilesOfItsElementsWithTheirUnits) {
    Open();
    using Counts_ = std::map<std::string, int>;
    EXPECT_EQ(Counts(0), (Counts_{{"BASEPLATE", 1}, {"BALLSCREW", 1}, {"MOTORBRACKET", 1}, {"BK12HOUSING", 1}, {"BK12SPACER", 1},
                                  {"BK12COVER", 1}, {"BF12HOUSING", 1}, {"SFU1605NUT", 1}, {"NUTHOUSING", 1}, {"SERVO400W", 1},
                                  {"BRG7001", 2}, {"BRG6001", 1}, {"LOCKNUT_M12X1", 1}, {"CIRCLIP_DIN471_12", 1}, {"COUPLING_JAW_D25", 1}}));
    EXPECT_EQ(Counts(1), (Counts_{{"ISO4762_M5X16", 10}, {"ISO4762_M6X20", 2}, {"ISO7089_5", 4}, {"ISO7089_6", 2}}));
    // A unit is offered only once it is built.
    EXPECT_EQ(Counts(2), (Counts_{{"BK12UNIT", 0}, {"BF12UNIT", 0}, {"NUTUNIT", 0}, {"MOTORUNIT", 0}}));
    // Each tool type once, every tool with one unit.
    EXPECT_EQ(Counts(3), (Counts_{{"WRENCH10", 1}, {"HOOKSPANNER", 1}}));
    EXPECT_EQ(Counts(4), (Counts_{{"HEXKEY4", 1}, {"HEXKEY5", 1}}));
    EXPECT_EQ(Counts(5), (Counts_{{"COPPERHAMMER", 1}}));
    // Names and pictures: components in the student's language, common parts from their folder.
    const CLibEleDetailDlg* unit = Tile(2, "BK12UNIT");
    EXPECT_EQ(unit->Info().m_name, g_LangLab.GetValue("SCREW_MODEL_COMP1", "NAME"));
    const CLibEleDetailDlg* bearing = Tile(0, "BRG7001");
    EXPECT_EQ(bearing->Info().m_name, g_LangLab.GetValue("COMMON_BEARING1", "NAME"));
    EXPECT_NE(bearing->Info().m_picture.find("pictures/comm/bearing/BRG7001.bmp"), std::string::npos);
    for (int kind = 0; kind < 6; ++kind)
        for (const CLibEleDetailDlg* t : List(kind).Tiles()) {
            EXPECT_FALSE(t->Info().m_name.empty()) << t->GetKey();
            EXPECT_TRUE(std::filesystem::exists(t->Info().m_picture)) << t->Info().m_picture;
            EXPECT_TRUE(std::filesystem::exists(t->Info().m_icon)) << t->Info().m_icon;
            EXPECT_EQ(t->ShownPicture(), kind == 2 ? CLibEleDetailDlg::Shown::Empty : CLibEleDetailDlg::Shown::Picture);
        }
    // Filled in the disassembly mode, the element tiles start empty; the tools keep their unit.
    m_infor->SetDisassemblyMode(1);
    List(0).FillList(2, "screw", 0, 1);
    List(3).FillList(0, {}, 3, 1);
    EXPECT_EQ(Tile(0, "BRG7001")->Info().m_count, 0);
    EXPECT_EQ(Tile(0, "BRG7001")->CaptionText().back(), ')');
    EXPECT_EQ(Tile(0, "BRG7001")->ShownPicture(), CLibEleDetailDlg::Shown::Empty);
    EXPECT_EQ(Tile(3, "WRENCH10")->Info().m_count, 1);
}

TEST_F(LibraryList, ASourceSpeltInSmallLettersReadsTheCommonIndexButTakesTheStandardFolder) {
    Open();
    CIniFile& library = m_infor->ModelLibrary();
    for (int c = 1; c <= library.GetValueI("GENERAL", "NUM"); ++c)
        if (library.GetValue("CLASS" + std::to_string(c), "TYPE") == "COMM") library.SetValue("CLASS" + std::to_string(c), "TYPE", "comm");
    List(0).FillList(2, "screw", 0, 1);
    const CLibEleDetailDlg* bearing = Tile(0, "BRG7001");
    ASSERT_NE(bearing, nullptr);
    EXPECT_EQ(bearing->Info().m_count, 2);
    EXPECT_NE(bearing->Info().m_picture.find("pictures/stdandard/bearing/BRG7001.bmp"), std::string::npos);
    EXPECT_EQ(bearing->Info().m_name, g_LangLab.GetValue("STANDARD_BEARING1", "NAME"));
}

TEST_F(LibraryList, ScrollNumbersAndPacking) {
    Open();
    CLibEleListMainDlg& parts = List(0);
    ASSERT_EQ(parts.Tiles().size(), 15u);
    // Three columns of 125 pixels and 300 pixels of height: five rows.
    parts.resize(3 * 125 + (parts.width() - parts.ClientWidth()), 300);
    parts.ArrangeTiles(parts.ClientWidth());
    ASSERT_EQ(parts.Rows(), 5);
    EXPECT_EQ(parts.VRange(), 40);
    EXPECT_EQ(parts.LineStep(), 15);
    EXPECT_EQ(parts.BarMaximum(), 78);
    EXPECT_EQ(parts.BarPage(), 37);
    struct Step {
        int code, thumb, pos;
    } steps[] = {{CLibEleListMainDlg::SB_LINEDOWN, 0, 15}, {CLibEleListMainDlg::SB_PAGEDOWN, 0, 40}, {CLibEleListMainDlg::SB_LINEDOWN, 0, 40},
                 {CLibEleListMainDlg::SB_PAGEUP, 0, 3},   {CLibEleListMainDlg::SB_THUMBTRACK, 20, 20}, {CLibEleListMainDlg::SB_TOP, 0, 0},
                 {CLibEleListMainDlg::SB_BOTTOM, 0, 40},  {CLibEleListMainDlg::SB_ENDSCROLL, 0, 40}};
    for (const Step& s : steps) {
        parts.OnVScroll(s.code, s.thumb);
        EXPECT_EQ(parts.VPos(), s.pos) << s.code;
    }
    EXPECT_EQ(parts.Tiles()[0]->y(), -8 * 40);

    // An element without instances gets no tile but keeps its place until the tiles are packed.
    CIniFile& model = m_infor->ModelDescription();
    for (int i = 1; i <= model.GetValueI("GENERAL", "NUMMODEL"); ++i)
        if (model.GetValue("MODEL" + std::to_string(i), "ID") == "BALLSCREW") model.SetValue("MODEL" + std::to_string(i), "ID", "NOTHING");
    parts.FillList(2, "screw", 0, 1);
    ASSERT_EQ(parts.Tiles().size(), 14u);
    EXPECT_EQ(parts.Tiles()[1]->Position(), QPoint(125, 0));  // the third entry, after the gap
    EXPECT_EQ(parts.Tiles()[2]->Position(), QPoint(0, 125));  // the fourth starts the second row
    parts.ArrangeTiles(parts.ClientWidth());
    EXPECT_EQ(parts.Tiles()[2]->Position(), QPoint(250, 0));
    EXPECT_EQ(parts.Rows(), 5);
    // Narrower than a tile: the fill still places one column.
    parts.resize(60, 300);
    parts.FillList(2, "screw", 0, 1);
    EXPECT_EQ(parts.Columns(), 1);
    EXPECT_EQ(parts.Tiles()[1]->Position(), QPoint(0, 250));
}

TEST_F(LibraryList, CaptionsAreCutOnCharacterBoundaries) {
    const std::string chinese = "\xB9\xF6\xD6\xE9\xCB\xBF\xB8\xDC\xBD\xF8\xB8\xF8\xB5\xA5\xD4\xAA\xB5\xD7\xB0\xE5";  // ten characters
    struct Case {
        std::string name;
        size_t limit;
        std::string cut;
    } cases[] = {
        {"Angular bearing 7001", 14, "Angular bearin..."},
        {chinese, 14, chinese.substr(0, 14) + "..."},
        {"A" + chinese, 14, "A" + chinese.substr(0, 12) + "..."},  // the seventh character would end past 14 bytes
        {"Hook spanner M12x", 17, "Hook spanner M12x"},
        {"Hook spanner M12x1", 17, "Hook spanner M12x..."},
    };
    for (const Case& c : cases) EXPECT_EQ(CLibEleDetailDlg::CutName(c.name, c.limit), c.cut) << c.name;

    CLibEleDetailDlg tile(nullptr);
    LibEleInfo info;
    info.m_name = "Angular bearing 7001";
    info.m_initialCount = 3;
    tile.SetElement(info);
    tile.ResetCount(1);
    EXPECT_EQ(tile.CaptionText(), "Angular bearin...(3)");
    EXPECT_EQ(tile.TipText(), "Angular bearing 7001(3)");
    info.m_kind = 4;
    info.m_name = "Hex key 4";
    tile.SetElement(info);
    EXPECT_EQ(tile.CaptionText(), "Hex key 4");
    EXPECT_EQ(tile.TipText(), "");
    // Disabled with units: nothing; disabled without: the empty picture; never a caption.
    info.m_kind = 0;
    info.m_enabled = 0;
    tile.SetElement(info);
    tile.ResetCount(1);
    EXPECT_EQ(tile.ShownPicture(), CLibEleDetailDlg::Shown::Nothing);
    EXPECT_FALSE(tile.CaptionShown());
    tile.ResetCount(0);
    EXPECT_EQ(tile.ShownPicture(), CLibEleDetailDlg::Shown::Empty);
}

TEST_F(LibraryList, TileClicksByKindAndState) {
    Open();
    // A tool goes to the hand, whatever its state.
    CLibEleDetailDlg* hammer = Tile(5, "COPPERHAMMER");
    hammer->SetEnabledState(0);
    hammer->OnLButtonDown(QPoint(50, 50));
    EXPECT_EQ(m_doc->GetCurToolId(), "COPPERHAMMER");
    EXPECT_EQ(m_view->ToolId(), "COPPERHAMMER");
    EXPECT_TRUE(m_view->HasElementCursor());
    // An element with units is held; outside the picture, without units or disabled: nothing.
    CLibEleDetailDlg* housing = Tile(0, "BK12HOUSING");
    housing->OnLButtonDown(QPoint(5, 110));
    EXPECT_EQ(m_view->GetChosenElement(), "");
    housing->OnLButtonDown(QPoint(50, 50));
    EXPECT_EQ(m_view->GetChosenElement(), "BK12HOUSING");
    EXPECT_EQ(m_view->GetElementName(), housing->Info().m_name);
    // The label lines name what is held.
    EXPECT_EQ(m_view->LabelValue(0), housing->Info().m_name);
    EXPECT_EQ(m_view->LabelValue(1), hammer->Info().m_name);
    // Element and tool: the tool's picture lies 24 pixels below the element's top.
    const QImage& cursor = m_view->CursorPicture();
    ASSERT_FALSE(cursor.isNull());
    EXPECT_GE(cursor.height(), 48 + 24);
    CLibEleDetailDlg* plate = Tile(0, "BASEPLATE");
    plate->SetEnabledState(0);
    plate->OnLButtonDown(QPoint(50, 50));
    EXPECT_EQ(m_view->GetChosenElement(), "BK12HOUSING");
    // A right click on any tile empties both hands.
    plate->OnRButtonDown();
    EXPECT_EQ(m_view->GetChosenElement(), "");
    EXPECT_EQ(m_view->ToolId(), "");
    EXPECT_EQ(m_doc->GetCurToolId(), "");
    EXPECT_FALSE(m_view->HasElementCursor());
    EXPECT_EQ(m_view->LabelValue(0), "");
    EXPECT_EQ(m_view->LabelValue(1), "");
}

TEST_F(LibraryList, TheSelectBarTakesReturnsAndDisables) {
    Open();
    struct Case {
        const char* op;
        const char* key;
        int result;
        int count;  // GetElementCount afterwards
    } cases[] = {
        {"take", "BRG7001", 1, 1},    {"take", "BRG7001", 1, 0},    {"take", "BRG7001", 0, 0},  {"return", "BRG7001", 1, 1},
        {"take", "ISO7089_6", 1, 1},  {"take", "NOSUCH", 0, 0},
        // A unit is taken only once built; taken, its tile is disabled, and one taken off again
        // comes back to it.
        {"take", "BK12UNIT", 0, 0},   {"bykind", "BK12UNIT", 1, 1}, {"take", "BK12UNIT", 1, 0}, {"return", "BK12UNIT", 1, 1},
        {"bykind", "NUTUNIT", 1, 1},  {"take", "NUTUNIT", 1, 0},    {"bykind", "NUTUNIT", 1, 0},
    };
    for (const Case& c : cases) {
        const std::string op = c.op;
        const int result = op == "take" ? Bar().TakeElement(c.key) : op == "return" ? Bar().ReturnElement(c.key) : Bar().ReturnByKind(c.key, 2);
        EXPECT_EQ(result, c.result) << op << " " << c.key;
        EXPECT_EQ(Bar().GetElementCount(c.key), c.count) << op << " " << c.key;
    }
    // The component taken is disabled; a unit added by kind does not enable it.
    EXPECT_EQ(Tile(2, "NUTUNIT")->Info().m_enabled, 0);
    EXPECT_EQ(Tile(2, "NUTUNIT")->Info().m_count, 1);
    EXPECT_EQ(Tile(2, "NUTUNIT")->ShownPicture(), CLibEleDetailDlg::Shown::Nothing);
    EXPECT_EQ(List(2).GetCount("NUTUNIT"), -1);
    EXPECT_EQ(Tile(2, "BK12UNIT")->ShownPicture(), CLibEleDetailDlg::Shown::Picture);
    // Kinds by key (cut at the last "*") and by display name.
    EXPECT_EQ(Bar().GetElementKind("ISO4762_M5X16*3"), 1);
    EXPECT_EQ(Bar().GetElementKind("BRG7001*2"), 0);
    EXPECT_EQ(Bar().GetElementKind("NUTUNIT"), 2);
    EXPECT_EQ(Bar().GetElementKind("NOSUCH"), -1);
    EXPECT_EQ(Bar().GetElementKindByName(Tile(1, "ISO7089_5")->Info().m_name), 1);
    // Both resets: every tile enabled, empty for disassembly, full for assembly.
    Bar().ResetLists();
    EXPECT_EQ(Bar().GetElementCount("BRG7001"), 0);
    EXPECT_EQ(Tile(2, "BK12UNIT")->Info().m_enabled, 1);
    Bar().ResetListsForAssembly();
    EXPECT_EQ(Bar().GetElementCount("BRG7001"), 2);
    EXPECT_EQ(Bar().GetElementCount("ISO7089_6"), 2);
}

TEST_F(LibraryList, APartTakenFromItsTileIsPlacedByTheMouseInTheAllowedOrderWithItsTool) {
    Open();
    m_view->resize(800, 600);
    m_view->SetShowTransparent(0);
    ASSERT_FALSE(m_view->Picture().isNull());
    // Out of order: the bearing before its housing is refused and told; nothing is used up.
    const int before = m_frame->MessageCount();
    PlaceByHand(0, "BRG7001");
    EXPECT_EQ(m_frame->MessageCount(), before + 1);
    EXPECT_EQ(Bar().GetElementCount("BRG7001"), 2);
    EXPECT_EQ(Model().IsNoPartAssembled(), 1);
    // The housing first: placed, its tile used up, the hand empty again, the progress up.
    PlaceByHand(0, "BK12HOUSING");
    EXPECT_EQ(Model().FindPart("BK12HOUSING")->IsAssembled(), 1);
    EXPECT_EQ(Bar().GetElementCount("BK12HOUSING"), 0);
    EXPECT_EQ(m_view->GetChosenElement(), "");
    EXPECT_GT(m_frame->ProgressValue(), 0);
    // The bearing goes into the bore: the student looks into it from the motor side. Without
    // its hammer it is refused; with it, placed, and one of two units is left.
    m_view->View()->SetProj(V3d_Xpos);
    m_view->FitAllZ();
    const int beforeTool = m_frame->MessageCount();
    PlaceByHand(0, "BRG7001");
    ASSERT_EQ(m_frame->MessageCount(), beforeTool + 1);
    EXPECT_NE(m_frame->MessageAt(beforeTool).find("hammer"), std::string::npos) << m_frame->MessageAt(beforeTool);
    EXPECT_EQ(Model().FindPart("BRG7001*1")->IsAssembled(), 0);
    EXPECT_EQ(Bar().GetElementCount("BRG7001"), 2);
    ClickTool("COPPERHAMMER");
    PlaceByHand(0, "BRG7001");
    EXPECT_EQ(Model().FindPart("BRG7001*1")->IsAssembled(), 1);
    EXPECT_EQ(Bar().GetElementCount("BRG7001"), 1);
    EXPECT_EQ(m_view->GetChosenElement(), "BRG7001");  // a unit is left: still held
    // A unit not yet built cannot be taken; a built one before every component is finished is
    // refused.
    Tile(2, "BK12UNIT")->OnLButtonDown(QPoint(50, 50));
    EXPECT_EQ(m_view->GetChosenElement(), "BRG7001");
    Bar().ReturnByKind("BK12UNIT", 2);
    const int refused = m_frame->MessageCount();
    PlaceByHand(2, "BK12UNIT");
    EXPECT_EQ(m_frame->MessageCount(), refused + 1);
    EXPECT_EQ(Bar().GetElementCount("BK12UNIT"), 1);
}

TEST_F(LibraryList, TakingAnotherTileLeavesOnlyItsOwnTargetsInTheView) {
    Open();
    const opencascade::handle<AIS_InteractiveContext>& context = m_doc->GetContext();
    const auto shown = [&](const char* id) {
        const auto& ref = Model().FindPart(id)->GetRefShape();
        return !ref.IsNull() && context->IsDisplayed(ref);
    };
    Tile(0, "BASEPLATE")->OnLButtonDown(QPoint(50, 50));
    ASSERT_TRUE(shown("BASEPLATE"));
    // Another tile: the plate's place goes, the housing's comes.
    Tile(0, "BK12HOUSING")->OnLButtonDown(QPoint(50, 50));
    EXPECT_FALSE(shown("BASEPLATE"));
    EXPECT_TRUE(shown("BK12HOUSING"));
    // The hand emptied by the right button leaves no place behind.
    Tile(0, "BK12HOUSING")->OnRButtonDown();
    EXPECT_FALSE(shown("BK12HOUSING"));
    EXPECT_FALSE(shown("BASEPLATE"));
}

TEST_F(LibraryList, WithoutAnimationThePlacingThatFinishesAComponentSaysSo) {
    Open();
    m_view->resize(800, 600);
    ASSERT_FALSE(m_view->Picture().isNull());
    // The BK12 unit but its lock nut, placed by the model; the nut by hand with its spanner.
    const std::pair<const char*, const char*> before[] = {{"BK12HOUSING", ""}, {"BRG7001*1", "COPPERHAMMER"}, {"BRG7001*2", "COPPERHAMMER"},
                                                          {"BK12SPACER", ""}, {"BK12COVER", ""}};
    for (const auto& [id, tool] : before) {
        KAM::ModelPart* part = Model().FindPart(id);
        ASSERT_NE(part, nullptr) << id;
        std::string message;
        Model().OfferTargets(part->GetLibPart()->GetId());
        ASSERT_NE(Model().PlacePart(part->GetLibPart()->GetId(), part->GetRefShape(), tool, message), nullptr) << id << " " << message;
    }
    m_view->View()->SetProj(V3d_Xpos);
    m_view->FitAllZ();
    ClickTool("HOOKSPANNER");
    const int messages = m_frame->MessageCount();
    PlaceByHand(0, "LOCKNUT_M12X1");
    ASSERT_EQ(Model().FindPart("LOCKNUT_M12X1")->IsAssembled(), 1);
    const std::string finished = kt::FormatText(g_LangMain.GetValueNoMark("AssemblyDoc", "TIP30"), {Model().FindComponent("BK12UNIT")->GetName()});
    bool told = false;
    for (int row = 0; row < m_frame->MessageCount() - messages; ++row)
        told = told || m_frame->MessageAt(row).find(kt::FromCp936(finished).toStdString()) != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(Bar().GetElementCount("BK12UNIT"), 1);
}

TEST_F(LibraryList, WithTheAnimationOptionThePlacingMovesTickByTick) {
    Open();
    m_infor->SetAnimInAssembly(1);
    m_infor->SetAssemblySpeeds(6, 1, 1, 1);
    m_view->resize(800, 600);
    ASSERT_FALSE(m_view->Picture().isNull());
    PlaceByHand(0, "BK12HOUSING");
    ASSERT_TRUE(m_view->IsPlacing());
    EXPECT_EQ(m_view->PlacePeriod(), 200);
    // A click on the mode button during the movement is not taken by the button.
    m_view->OnLButtonDown(0, QPoint(25, 40));
    EXPECT_EQ(m_infor->IsDemoMode(), 0);
    int ticks = 0;
    while (m_view->IsPlacing() && ticks < 1000) {
        m_view->OnPlaceTick();
        ++ticks;
    }
    EXPECT_GT(ticks, 1);
    EXPECT_EQ(Model().FindPart("BK12HOUSING")->IsAssembled(), 1);
    EXPECT_EQ(Model().GetMovingObject(), nullptr);
    EXPECT_EQ(Bar().GetElementCount("BK12HOUSING"), 0);
    // The first part placed is in sight where it stays.
    ASSERT_FALSE(m_view->Picture().isNull());
    const QPoint middle = m_view->rect().center();
    m_doc->MoveTo(middle.x(), middle.y(), m_view->View());
    ASSERT_TRUE(m_doc->GetContext()->HasDetected());
    EXPECT_EQ(m_doc->GetContext()->DetectedInteractive(), Model().FindPart("BK12HOUSING")->GetModelShape());
    // The first of the pair of bearings moves in; once it is there, the second unit still held
    // is offered the place that waited for it, and goes there.
    m_view->View()->SetProj(V3d_Xpos);
    m_view->FitAllZ();
    ClickTool("COPPERHAMMER");
    PlaceByHand(0, "BRG7001");
    ASSERT_TRUE(m_view->IsPlacing());
    while (m_view->IsPlacing()) m_view->OnPlaceTick();
    EXPECT_EQ(Model().FindPart("BRG7001*1")->IsAssembled(), 1);
    EXPECT_EQ(Model().FindPart("BRG7001*1")->IsTargetShown(), 0);
    EXPECT_EQ(Model().FindPart("BRG7001*2")->IsTargetShown(), 1);
    const int messages = m_frame->MessageCount();
    PlaceByHand(0, "BRG7001");
    EXPECT_TRUE(m_view->IsPlacing()) << (m_frame->MessageCount() > messages ? m_frame->MessageAt(messages) : "");
    while (m_view->IsPlacing()) m_view->OnPlaceTick();
    EXPECT_EQ(Model().FindPart("BRG7001*2")->IsAssembled(), 1);
    EXPECT_EQ(Bar().GetElementCount("BRG7001"), 0);
}

TEST_F(LibraryList, MessagesAreFilteredByKindAndColouredByTheirOwnKind) {
    CLibMessageFormView& view = *m_frame->MessageView();
    unsigned normal = 0, warning = 0, error = 0;
    m_infor->GetMessageColors(normal, warning, error, 0);
    ASSERT_NE(normal, warning);
    m_frame->AddTipMessage("first tip");
    m_frame->AddErrorMessage("a warning");
    view.OnCommand(CLibMessageFormView::ID_WARNING);
    ASSERT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.RowText(0, 3), "a warning");
    // Stored but not listed under the filter; listed again, newest first, each in its colours.
    m_frame->AddTipMessage("second tip");
    EXPECT_EQ(view.RowCount(), 1);
    EXPECT_EQ(view.Messages().size(), 3u);
    view.OnCommand(CLibMessageFormView::ID_ALL);
    ASSERT_EQ(view.RowCount(), 3);
    const char* texts[] = {"second tip", "a warning", "first tip"};
    const unsigned colours[] = {normal, warning, normal};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(view.RowText(row, 3), texts[row]);
        EXPECT_EQ(view.RowTextColour(row), colours[row]) << row;
        EXPECT_EQ(view.RowText(row, 2), "\\");  // no tool in hand
    }
    view.OnCommand(CLibMessageFormView::ID_CLEAR);
    EXPECT_EQ(view.RowCount(), 0);
    EXPECT_TRUE(view.Messages().empty());
    // The tools switch shows the tool dialog in the row, the messages switch the list.
    m_frame->OnToolsSwitch();
    EXPECT_EQ(view.Mode(), 1);
    m_frame->OnMessagesSwitch();
    EXPECT_EQ(view.Mode(), 0);
}

TEST_F(LibraryList, TheStepListMarksTheWorkAndTurnsElementsSeeThrough) {
    Open();
    CLibOperateStepDlg& steps = *m_frame->OperationBar()->StepList();
    QTreeWidget& tree = *steps.Tree();
    // Components with their parts, then the free parts.
    ASSERT_EQ(tree.topLevelItemCount(), 4 + 34 - 15);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 6);
    struct Image {
        const char* key;
        int image;
    } images[] = {{"BK12UNIT", 2}, {"BK12HOUSING", 0}, {"BASEPLATE", 0}, {"ISO4762_M5X16*3", 1}, {"ISO4762_M5X16*1", 1}};
    for (const Image& i : images) EXPECT_EQ(steps.ImageOf(i.key), i.image) << i.key;
    const std::string no = g_LangMain.GetValueNoMark("CLibOperateStepDlg", "CHKNO");
    const std::string yes = g_LangMain.GetValueNoMark("CLibOperateStepDlg", "CHKYES");
    EXPECT_EQ(steps.DoneText("bk12housing"), no);
    m_view->resize(800, 600);
    ASSERT_FALSE(m_view->Picture().isNull());
    PlaceByHand(0, "BK12HOUSING");
    EXPECT_EQ(steps.DoneText("BK12HOUSING"), yes);
    EXPECT_EQ(steps.SetItemDone("NOSUCH", 1), 0);
    // The mark of a component turns it and its parts see-through, and back.
    QTreeWidgetItem* unit = steps.FindEntry("BK12UNIT");
    steps.OnClickEntry(unit, 2);
    EXPECT_TRUE(steps.IsMarkedTransparent("BK12UNIT"));
    EXPECT_TRUE(steps.IsMarkedTransparent("BRG7001*2"));
    EXPECT_EQ(Model().FindPart("BK12HOUSING")->IsTransparent(), 1);
    steps.OnClickEntry(unit, 2);
    EXPECT_FALSE(steps.IsMarkedTransparent("BRG7001*2"));
    EXPECT_EQ(Model().FindPart("BK12HOUSING")->IsTransparent(), 0);
    // An entry of one of several parts of a library element: that part alone, previewed.
    const int messages = m_frame->MessageCount();
    for (const char* key : {"BRG7001*2", "ISO4762_M5X16*3"}) {
        steps.OnClickEntry(steps.FindEntry(key), 2);
        EXPECT_TRUE(steps.IsMarkedTransparent(key));
        EXPECT_EQ(Model().FindPart(key)->IsTransparent(), 1) << key;
        EXPECT_EQ(m_frame->OperationBar()->PreviewedPart(), Model().FindPart(key)) << key;
    }
    EXPECT_EQ(Model().FindPart("BRG7001*1")->IsTransparent(), 0);
    EXPECT_EQ(m_frame->MessageCount(), messages);
    steps.OnClickEntry(steps.FindEntry("BRG7001*2"), 2);
    EXPECT_EQ(Model().FindPart("BRG7001*2")->IsTransparent(), 0);
    // The transparency command marks every entry the same way.
    m_frame->OnCommand(CKTAssemblyFrame::ID_TRANSPARENT);
    EXPECT_TRUE(steps.IsMarkedTransparent("BASEPLATE"));
    EXPECT_EQ(Model().FindPart("BASEPLATE")->IsTransparent(), 1);
    m_frame->MarkAllSteps(1);
    EXPECT_EQ(steps.DoneText("ISO4762_M5X16*10"), yes);
}

TEST_F(LibraryList, ThePreviewShowsTheClickedElementOrTheToolAndForgetsAClearedModel) {
    Open();
    CLibOperateMsg3DViewDlgBar& bar = *m_frame->OperationBar();
    EXPECT_EQ(bar.PartSwitchBitmap(), 723);
    EXPECT_EQ(bar.ToolSwitchBitmap(), 720);
    Tile(0, "BK12HOUSING")->OnLButtonDown(QPoint(50, 50));
    EXPECT_TRUE(bar.PartView());
    EXPECT_EQ(bar.PartSwitchBitmap(), 722);
    EXPECT_EQ(bar.ShownShapes(), 1);
    EXPECT_EQ(bar.TipText(), Model().FindPart("BK12HOUSING")->GetTip());
    // Emptying the hands drops the element from the preview.
    Tile(0, "BK12HOUSING")->OnRButtonDown();
    EXPECT_EQ(bar.PartSwitchBitmap(), 723);
    EXPECT_EQ(bar.ShownShapes(), 0);
    Tile(0, "BK12HOUSING")->OnLButtonDown(QPoint(50, 50));
    EXPECT_EQ(bar.ShownShapes(), 1);
    ClickTool("HEXKEY4");
    EXPECT_TRUE(bar.ToolView());
    EXPECT_EQ(bar.ToolSwitchBitmap(), 719);
    EXPECT_EQ(bar.PartSwitchBitmap(), 721);
    bar.OnCommand(CLibOperateMsg3DViewDlgBar::ID_PART_SWITCH);
    EXPECT_EQ(bar.ToolSwitchBitmap(), 718);
    // Putting the tool down drops it from the preview.
    m_view->ClearTool();
    EXPECT_EQ(bar.ToolSwitchBitmap(), 720);
    // A component whose parts differ in transparency: each part as it is.
    Model().SetTransparentById("NUTHOUSING", 1);
    m_frame->PreviewElement("NUTUNIT");
    ASSERT_EQ(bar.ShownShapes(), 4);
    AIS_ListOfInteractive shown;
    bar.PreviewWindow()->Context()->DisplayedObjects(shown);
    int seeThrough = 0;
    for (const auto& object : shown) seeThrough += object->Transparency() > 0.1;
    EXPECT_EQ(seeThrough, 1);
    // Unknown names are told; a model opened anew leaves nothing previewed.
    const int before = m_frame->MessageCount();
    m_frame->PreviewElement("NOSUCH");
    EXPECT_EQ(m_frame->MessageCount(), before + 1);
    m_doc->ClearModel();
    Open();
    EXPECT_FALSE(bar.PartView());
    EXPECT_EQ(bar.PartSwitchBitmap(), 723);
    EXPECT_EQ(bar.ShownShapes(), 0);
}

}  // namespace
