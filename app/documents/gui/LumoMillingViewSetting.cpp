// Setting up the exercise: the clamping of the workpiece, the reference stick with its feeler
// gauge and the edge finder in the spindle, checked at once and after every jog.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/frame/gui/FrameServices.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/ShellGlobals.h"
#include "common/AppGlobals.h"
#include "machining/document/SettingToolCommands.h"
#include "platform/MessageBox.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/SetupExports.h"
#include "state/OutputMessages.h"

#include <GL/gl.h>

namespace {

// The commands on the document's stick, gauge and finder, tested at the spindle nose.
class CViewSettingTools : public CSettingToolCommands {
public:
    // Takes its snapshot of the nose position here, once. Each test below uses that copy, so an
    // object kept across a jog would test the old place; the view's handlers build a fresh
    // temporary for each command. The document and view are held by reference and must outlive it.
    CViewSettingTools(CLumoMillingDoc& doc, CLumoMillingView& view)
        : CSettingToolCommands(doc.m_refStick, doc.m_feelerBlock, doc.m_edgeFinder), m_doc(doc), m_view(view) {
        const auto& p = doc.m_translator.m_ptCurrent;
        m_nose[0] = p[0], m_nose[1] = p[1], m_nose[2] = p[2];
    }

protected:
    int ChooseStick(int& stick, int& feeler) override { return SetMillingStick(&stick, &feeler); }
    int ChooseEdgeFinder(int& index) override { return GetEdgeFinder(&index); }
    bool CutterInSpindle() const override { return m_doc.m_pCutter != nullptr; }
    // The same point goes in for both positions, so the stick is tested where the spindle stands,
    // not along a travel.
    int TestStick() override { return m_doc.TestRefStickCollision(m_nose, m_nose); }
    // Deflection and angle are required by the call but dropped here; the caller gets just the
    // contact result.
    int TestFinder() override {
        double deflection = 0, angle = 0;
        return m_doc.TestEdgeFinderContact(m_nose, m_nose, deflection, angle);
    }
    int StickSide() override { return m_doc.GetRefStickContact(m_nose); }
    int FeelerFit(int side) override { return m_doc.TestRefStickGap(m_nose, side); }
    // Kind 0 is a plain message and ignores the level, kind 1 a warning, and any other value is
    // reported as an error.
    void Output(int kind, int level, const std::string& text) override {
        if (kind == 0) AddOutputMessage(text, 1);
        else if (kind == 1) AddOutputWarning(text, 1, level);
        else AddOutputError(text, 1, level);
    }
    void Box(const std::string& text) override { kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING); }
    void Status(const std::string& text) override { SetStatusText(text, 1); }
    // Calls the view's frame handler directly instead of queuing an update().
    void Redraw() override { m_view.OnWindowMessage(CLumoMillingView::kFrameMessage, 0, 0); }
    std::string Text(const char* section, const char* key) const override { return GetMainLangText(section, key); }

private:
    CLumoMillingDoc& m_doc;
    CLumoMillingView& m_view;
    double m_nose[3];
};

}  // namespace

// Edits a copy of the fixture's fields, so any dialog result other than 1 leaves the fixture
// untouched.
void CLumoMillingView::OnWorkpieceClamping() {
    if (!m_document) return;
    FixtureFields& f = m_document->GetWorktable().m_fixture;
    const CMillingWorkpiece& wp = m_document->GetWorkpiece();
    ClampSetup chosen{f.kind, f.layout, f.boardLength, f.boardWidth, f.boardThickness, f.viceAdjust1, f.viceAdjust2};
    if (SetMillingClamp(&chosen.kind, &chosen.arrangement, wp.m_xSize, wp.m_ySize, wp.m_height, &chosen.plateLength,
                        &chosen.plateWidth, &chosen.plateHeight, f.viceJawLength, f.viceWidth, f.viceHeight,
                        kViceBedHeight, &chosen.offsetVertical, &chosen.offsetHorizontal) != 1)
        return;
    // A second copy, still holding the fixture's present values, receives the choice through
    // TakeClampResult. The fixture is then written from this copy, not from the raw dialog values.
    // ClampSetup is filled by position, so its field order must match both lists.
    ClampSetup stored{f.kind, f.layout, f.boardLength, f.boardWidth, f.boardThickness, f.viceAdjust1, f.viceAdjust2};
    TakeClampResult(stored, chosen);
    f.kind = stored.kind, f.layout = stored.arrangement;
    f.boardLength = stored.plateLength, f.boardWidth = stored.plateWidth, f.boardThickness = stored.plateHeight;
    f.viceAdjust1 = stored.offsetVertical, f.viceAdjust2 = stored.offsetHorizontal;
    if (MachiningFileState* files = GetMachiningFileState()) files->projectToSave = files->fixtureToSave = 1;
    update();
}

// Does nothing while a program runs or a measurement is on, since the blank must not change under
// either.
void CLumoMillingView::OnWorkpieceSetting() {
    const int kind = GetCurrentMachineKind();
    // The lathes' blanks are turned bars of their own.
    if (!m_document || g_RunFlag.load() || m_measuring || kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD ||
        kind == MACHINE_HNC21T)
        return;
    const bool fanuc = kind == MACHINE_FANUC_MC || kind == MACHINE_FANUC_MD;
    // The values as opened stay unchanged beside the edited copy; the document is handed both and
    // can tell what the user altered.
    const MillingSettingValues opened = m_document->WorkpieceSetting(fanuc);
    MillingSettingValues v = opened;
    WorkpieceFileRecord record;
    // Gives the dialogs a pointer into v's own register storage, so their edits land in v without
    // copying back. FANUC uses slots 0 to 5, the other dialog slots 0 to 3 and 6.
    auto r = [&v](int slot) { return v.registers[size_t(slot)].data(); };
    const int ok =
        fanuc ? MillingSettingForFANUC(&v.shape, &v.length, &v.width, &v.height, &v.material, &v.registerIndex,
                                       v.machine[0], v.machine[1], v.machine[2], &v.activate, &v.replace, &record, r(0),
                                       r(1), r(2), r(3), r(4), r(5), v.clampXY, v.angle, v.clampType, v.viceBase,
                                       v.viceSeat, v.viceOffset, v.plateThickness)
              : MillingSettingForSIEMENS(&v.shape, &v.length, &v.width, &v.height, &v.material, &v.registerIndex,
                                         v.machine[0], v.machine[1], v.machine[2], &v.activate, &v.replace, &record,
                                         r(0), r(1), r(2), r(3), r(6), v.clampXY, v.angle, v.clampType, v.viceBase,
                                         v.viceSeat, v.viceOffset, v.plateThickness);
    if (ok != 1) return;
    // A cut blank not saved yet is the student's work: it goes only when the student says so.
    if (const MachiningFileState* files = GetMachiningFileState(); v.replace && files && files->workpieceToSave &&
        kt::MessageBox(GetMainLangText("FILE", "REPLACEWORKPIECE"), {}, kt::MB_YESNO | kt::MB_ICONQUESTION) != kt::IDYES)
        v.replace = 0;
    if (m_glReady) makeCurrent();  // the blank's lists belong to this context
    // Reached after a No to replacing the blank as well: that answer clears just the replace flag,
    // and the other settings still go to the document.
    m_document->TakeWorkpieceSetting(opened, v, fanuc);
    if (m_glReady) doneCurrent();
    update();
}

void CLumoMillingView::OnRefStickSelect() {
    if (!m_document) return;
    CViewSettingTools(*m_document, *this).OnRefStickSelect();
    // The flag is read after the command because the selection may have mounted or removed the
    // stick.
    if (g_RefStickMounted) m_document->UpdateRefStickContact();
    update();
}

void CLumoMillingView::OnEdgeFinderSelect() {
    if (!m_document) return;
    if (m_glReady) makeCurrent();  // the finder's lists belong to this context
    CViewSettingTools(*m_document, *this).OnEdgeFinderSelect();
    if (m_glReady) doneCurrent();
    update();
}

// Refreshes the contact and the feeler message for the stick at the current nose position. With no
// stick mounted, or no side from 1 to 4 in contact, the status text stays as it was.
void CLumoMillingView::SettingToolMoved() {
    if (!m_document || !g_RefStickMounted) return;
    const auto& p = m_document->m_translator.m_ptCurrent;
    const double nose[3] = {p[0], p[1], p[2]};
    const int side = m_document->GetRefStickContact(nose);
    if (side < 1 || side > 4) return;
    m_document->UpdateRefStickContact();
    const char* key = FeelerFitKey(m_document->TestRefStickGap(nose, side));
    // A fit without a key gives an empty text, which clears the message left by an earlier
    // position.
    SetStatusText(key ? GetMainLangText("TOOL", key) : std::string(), 1);
}

// Draws the mounted tool in the machine's frame, then the gauge in the blank's. Each part has its
// own matrix push and pop, so neither transform leaks into the other or the rest of the scene.
void CLumoMillingView::DrawSettingTools() {
    if (!m_document || (!g_RefStickMounted && !g_EdgeFinderMounted)) return;
    const CLathe& m = m_document->GetMachine();
    glPushMatrix();
    glTranslated(0, m.m_scene.machineZ + m.m_size[2] - m.m_scene.workpieceHeight / 2.0, 0);
    // The stick takes precedence if both flags are set.
    if (g_RefStickMounted) m_document->m_refStick.Draw();
    else m_document->m_edgeFinder.Draw();
    glPopMatrix();
    if (!g_RefStickMounted) return;
    // The gauge lies at the face the stick stands at, in the blank's centred frame.
    const auto& p = m_document->m_translator.m_ptCurrent;
    const double nose[3] = {p[0], p[1], p[2]};
    const int side = m_document->GetRefStickContact(nose);
    if (side < 1 || side > 5) return;
    CMillingWorkpiece& wp = m_document->GetWorkpiece();
    double at[3];
    m_document->ToWorkpieceFrame(nose, at);
    // Moves the origin to the blank's centre and goes down from the nose by the stick's length.
    // For a blank 100 by 80 and 50 high with a stick of 100, a nose at (0, 150, 0) becomes (-50,
    // 25, -40).
    at[0] -= wp.m_xSize / 2, at[1] -= m_document->m_refStick.m_length + wp.m_height / 2, at[2] -= wp.m_ySize / 2;
    glPushMatrix();
    // Lifts the gauge's frame to the blank's mid-height: a scene height of 200 and a blank of 50
    // give -100 + 25 = -75.
    glTranslated(m_document->m_vTableShift[0] + m_document->m_dPlaceX, -m.m_scene.workpieceHeight / 2.0 + wp.m_height / 2,
                 m_document->m_vTableShift[2] - m_document->m_dPlaceY);
    // Issued after the translation, so the gauge turns about the blank's centre before being
    // shifted; the reverse order would swing it around the scene's origin.
    glRotated(m_document->m_dPlaceAngle, 0, 1, 0);
    m_document->m_feelerBlock.Draw(wp.m_xSize, wp.m_ySize, wp.m_height, at, side);
    glPopMatrix();
}
