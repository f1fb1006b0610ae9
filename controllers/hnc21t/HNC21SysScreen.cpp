// The HNC-21T window's screen: the panels' placement and background, the pages and strips
// refreshed from the state, the positions the run reports, and what the menus ask of the screen
// (input line, messages, soft keys, submenus, the origins shown).
#include "controllers/hnc21t/HNC21Sys.h"

#include "controllers/hnc21t/HNC21SysManagers.h"
#include "common/GlobalIni.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "controllers/hnc21t/HncFrontLayout.h"
#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/menus/HNC21MngAuto.h"
#include "controllers/hnc21t/menus/HNC21MngMDI.h"
#include "controllers/hnc21t/menus/HNC21MngMain.h"
#include "controllers/hnc21t/menus/HNC21MngPLC.h"
#include "controllers/hnc21t/menus/HNC21MngParam.h"
#include "controllers/hnc21t/menus/HNC21MngPrgEdit.h"
#include "controllers/hnc21t/pages/gui/HNC21BlkCtrl.h"
#include "controllers/hnc21t/pages/gui/HNC21PageEdit.h"
#include "controllers/hnc21t/pages/HncCoordPage.h"
#include "controllers/hnc21t/pages/HncMdiRunPage.h"
#include "controllers/hnc21t/pages/gui/HNC21PageMdiWindows.h"
#include "controllers/hnc21t/pages/gui/HNC21PageMnt.h"
#include "controllers/hnc21t/pages/gui/HNC21PageToolTable.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgFilePage.h"
#include "controllers/hnc21t/params/gui/HncParamPagesGui.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/model/EDeviceLabModel.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/MachiningLink.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

using namespace hnc21t;

namespace {

// Shows or hides only when the visibility differs.
void ShowOrHide(QWidget* w, bool show) {
    // A null widget is accepted. RefreshScreen runs for each position reported, so unchanged
    // widgets are skipped.
    if (w && w->isVisible() != show) w->setVisible(show);
}

}  // namespace

// ---- placement -----------------------------------------------------------------------------------

void CHNC21Sys::LayoutPanels() {
    // The sizes of the state and menu panels fix all the others. QRect::right() and bottom() are
    // inclusive, hence the + 1. With a menu 640 wide and a state panel 200 by 400, w is 440 and
    // bottom 400: the pages fill x 15 to 454 and y 63 to 392, the state panel starts at x 455, the
    // information strip at y 393 and the menu at y 433, just where the strip ends.
    const QRect s = m_statePanel->rect();
    const QRect m = m_menuPanel->rect();
    const int w = (m.right() + 1) - (s.right() + 1);
    const int bottom = s.bottom() + 1;
    m_statePanel->move(w + 15, 25);
    m_statePanel->show();
    m_menuPanel->move(15, bottom + 33);
    m_menuPanel->show();
    // All pages start hidden; the RefreshScreen call at the end lets the active manager show the
    // ones it wants.
    for (QWidget* page : m_pages) {
        page->setGeometry(15, 63, w, bottom - 70);
        page->hide();
    }
    m_summaryPanel->setGeometry(15, 25, w, 40);
    m_summaryPanel->show();
    m_infoPanel->setGeometry(15, bottom - 7, w, 40);
    m_infoPanel->show();
    // Puts each page below the one before it, so where pages overlap the lower index lies on top.
    for (size_t i = 1; i < m_pages.size(); ++i) m_pages[i]->stackUnder(m_pages[i - 1]);
    m_registerPage->setGeometry(15, 63, w, bottom - 70);
    RefreshScreen();
}

void CHNC21Sys::SelectBackground() {
    // The lab's every pass comes through here: the picture is decoded only when it changes.
    const int background = g_pStateParams && g_pStateParams->IsPowerOn() ? kBackgroundOn : kBackgroundOff;
    // The null test makes a load that gave no picture be tried again, even though the number has
    // not changed.
    if (background == m_background && !m_backgroundPicture.isNull()) return;
    m_background = background;
    m_backgroundPicture = kt::LoadBitmapResource(m_background);
    ShowHandWheelPicture();
    update();
}

// True means the caller may go on, false that it must stay. Without changes there is no question;
// No goes on without saving, Yes goes on only if the save succeeds, and a failed save shows a
// message and returns false. With canKeep false the Cancel button is not offered.
bool CHNC21Sys::OfferUnsavedEdits(bool canKeep) {
    if (!m_editPage || !m_editPage->HasUnsavedChanges()) return true;
    const std::string program = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->GetEditProgramName() : std::string();
    const std::string text = kt::FormatText(g_LangMain.GetValueNoMark("APPMSG", "HNCEDITSAVE"), {program});
    const int answer = kt::MessageBox(text, {}, (canKeep ? kt::MB_YESNOCANCEL : kt::MB_YESNO) | kt::MB_ICONQUESTION);
    if (answer == kt::IDCANCEL) return false;
    if (answer != kt::IDYES) return true;
    std::string name;
    if (m_editPage->SaveProgram(name)) return true;
    ShowMessage(ScreenText("出错,保存文件失败!"));
    return false;
}

void CHNC21Sys::ShowAt(int x, int y) {
    // The point is given in screen coordinates; with a parent it is first mapped into the
    // parent's.
    QPoint at(x, y);
    if (parentWidget()) at = parentWidget()->mapFromGlobal(at);
    move(at);
    // Takes the picture's size, since paintEvent draws it unscaled, or the fixed front size while
    // no picture is loaded.
    resize(m_backgroundPicture.isNull() ? QSize(kFrontWidth, kFrontHeight) : m_backgroundPicture.size());
    show();
    raise();
}

void CHNC21Sys::Hide() { hide(); }

int CHNC21Sys::SetOwnerDevice(CLibElem* device) {
    m_device = device;
    return 1;
}

// The work position is used twice: PushPosition makes it the command position, after keeping the
// old one as previous, and SetWorkPosition makes it the move end. Each of the three calls
// refreshes the screen, so the first two refreshes still show a mix of old and new values.
void CHNC21Sys::SetPositions(const double machine[3], const double work[3]) {
    SetMachinePosition({machine[0], machine[1], machine[2]});
    PushPosition({work[0], work[1], work[2]});
    SetWorkPosition({work[0], work[1], work[2]});
}

// Asks for the power of the NC, not the power flag that SelectBackground uses for the picture.
// Without a state object the answer is 0.
int CHNC21Sys::IsPowered() const { return g_pStateParamsHNC21T && g_pStateParamsHNC21T->IsNcPowerOn() ? 1 : 0; }

// ---- screen --------------------------------------------------------------------------------------

void CHNC21Sys::RefreshScreen() {
    // Must come before the power test: the manager may show its pages, and the branch below hides
    // them again when the power is off. In the other order pages would stay visible on a dark
    // screen.
    WithActiveManager([](auto& manager) { manager.ShowPages(); });
    const bool on = IsPowered() != 0;
    if (!on) {
        for (QWidget* page : m_pages) ShowOrHide(page, false);
        // Power off closes an open submenu, and power on does not bring it back.
        if (m_submenu->isVisible()) m_submenu->HideBox();
        ShowOrHide(m_menuPanel, false);
    } else {
        ShowOrHide(m_menuPanel, true);
    }
    ShowOrHide(m_infoPanel, on);
    ShowOrHide(m_summaryPanel, on);
    ShowOrHide(m_statePanel, on);
    if (on) ShowStatePanel();
    RepaintMdiPages();
}

// Gathers the read-outs' source values afresh on each call. Whatever has no document or state
// object behind it keeps the default of PositionInputs.
PositionInputs CHNC21Sys::PositionInputsNow() const {
    PositionInputs in;
    in.command = m_current;
    in.actual = m_machine;
    in.moveEnd = m_work;
    if (CMachiningDocument* doc = CMachiningDocument::Current()) {
        double zero[3] = {0, 0, 0};
        doc->GetMachineZero(zero);
        in.machineOrigin = {zero[0], zero[1], zero[2]};
        // The lathe's machine zero is its reference point, from which the work zero is read out
        // too: at the work zero the machine position reads what "工件坐标零点" says.
        if (doc->HasLatheGeometry()) in.machineOrigin = Frames().displayOrigin;
        // The document's tool offset vector serves as the origin of the relative read-out, here as
        // in Frames().
        in.relativeOrigin = doc->m_vToolOffset;
        in.workZero = doc->m_vWorkOrigin;
    }
    if (const CStateParams_HNC21T* s = g_pStateParamsHNC21T) {
        const int t = s->m_xOffsetNumber;
        in.offsetNumber = t;
        // Guards the index into the offset tables. With number 0 or 99 the number is still passed
        // on, but the offsets and wear keep their defaults.
        if (t >= 1 && t <= 98) {
            in.xOffset = s->m_xOffset[size_t(t)];
            in.xWear = s->m_xWear[size_t(t)];
            in.zOffset = s->m_zOffset[size_t(t)];
            in.zWear = s->m_zWear[size_t(t)];
        }
    }
    return in;
}

MonitorInputs CHNC21Sys::MonitorInputsNow() const {
    MonitorInputs in;
    // The same inputs as the state panel's, so both show one position for the same kind and
    // system. Feed and speed differ: here they are GetFeedPerMinute and the programmed speed,
    // there the programmed feed and GetShownSpindleSpeed.
    in.position = PositionInputsNow();
    in.kind = m_positionKind;
    in.system = m_coordinateSystem;
    if (const CStateParams_HNC21T* s = g_pStateParamsHNC21T) {
        in.feedPerMinute = s->GetFeedPerMinute();
        in.spindleSpeed = s->m_programmedSpeed;
    }
    return in;
}

void CHNC21Sys::ShowOverrides() {
    // The spindle override is stored in hundredths, so 8000 is shown as 80.0; feed and rapid are
    // passed on as stored.
    if (const CStateParams_HNC21T* s = g_pStateParamsHNC21T)
        m_infoPanel->ShowOverride(s->m_feedOverride.load(), s->m_rapidOverride.load(), s->m_spindleOverride.load() / 100.0);
}

void CHNC21Sys::ShowStatePanel() {
    const PositionInputs in = PositionInputsNow();
    Vec3 zero;
    GetWorkOriginDisplay(zero);
    // The power is not tested here: RefreshScreen does that before calling, while SetCoordSystem
    // and SetDisplayValue fill the panel in either case.
    m_statePanel->ShowPositions(DisplayedPosition(in, m_positionKind, m_coordinateSystem), zero);
    // The block in force of the run: the played points leave their words in the state.
    if (const CStateParams_HNC21T* s = g_pStateParamsHNC21T) {
        AuxiliaryInputs aux;
        aux.mCode = s->m_mWord;
        aux.tool = s->m_currentTool.load();
        aux.offsetNumber = s->m_xOffsetNumber;
        aux.program = s->m_runProgramName;
        aux.feed = s->m_programmedFeed;
        aux.spindleSpeed = s->GetShownSpindleSpeed();
        m_statePanel->ShowAuxiliary(AuxiliaryFields(aux));
    }
}

void CHNC21Sys::ShowExecutingBlock(int line) {
    const int count = g_HncRunBuffer.GetLineCount();
    // A line outside the run buffer falls back to 0. With 120 lines, 119 is kept, while 120 and -1
    // become 0; with an empty buffer the result is always 0 and the block text stays empty.
    m_executingLine = line < 0 || line >= count ? 0 : line;
    std::string text;
    if (count > 0) g_HncRunBuffer.GetLine(text, m_executingLine);
    m_summaryPanel->CurrentBlock()->SetText(CutText(text, 60));
    m_statePanel->Field(20399)->SetText(kt::FormatText("L%05d", {m_executingLine}));
    m_monitor->SetCurrentLine(m_executingLine);
}

// ---- positions -----------------------------------------------------------------------------------

void CHNC21Sys::SetWorkPosition(const Vec3& v) {
    m_work = v;
    RefreshScreen();
}

void CHNC21Sys::SetMachinePosition(const Vec3& v) {
    m_machine = v;
    // The relative zero is set in the machine's frame: "X坐标置零" takes it from here.
    if (g_pStateParamsHNC21T) {
        // The whole record is read, changed and written back, so that its other positions survive.
        // The absolute values stored here come back from Frames() as savedRelative, which the
        // relative origin resets use.
        StatePositions p = g_pStateParamsHNC21T->GetPositions();
        for (int i = 0; i < 3; ++i) p.absolute[size_t(i)] = v[size_t(i)];
        g_pStateParamsHNC21T->SetPositions(p);
    }
    RefreshScreen();
}

void CHNC21Sys::PushPosition(const Vec3& v) {
    // The old command position has to be saved before it is overwritten.
    m_previous = m_current;
    m_current = v;
    RefreshScreen();
}

void CHNC21Sys::SetXReferenced(int value) {
    // Values other than 0 and 1 are ignored and leave the last one standing. No refresh follows
    // from here.
    if ((value == 0 || value == 1) && value != m_xReferenced) m_xReferenced = value;
}

void CHNC21Sys::SetZReferenced(int value) {
    if ((value == 0 || value == 1) && value != m_zReferenced) m_zReferenced = value;
}

void CHNC21Sys::SetCoordSystem(int n) {
    // The field is set first because the title and the values below are both worked out from it.
    // The monitor page gets only its title renewed here.
    m_coordinateSystem = n;
    m_statePanel->SetPositionTitle(PositionTitle(m_positionKind, m_coordinateSystem));
    ShowStatePanel();
    m_monitor->ShowValueTitle();
}

void CHNC21Sys::SetDisplayValue(int n) {
    // Works like SetCoordSystem, with the kind of position as the part that changes.
    m_positionKind = n;
    m_statePanel->SetPositionTitle(PositionTitle(m_positionKind, m_coordinateSystem));
    ShowStatePanel();
    m_monitor->ShowValueTitle();
}

// ---- screen services -----------------------------------------------------------------------------

void CHNC21Sys::SetInputPrompt(const std::string& text) { m_infoPanel->SetMenuTitle(text); }

void CHNC21Sys::SetInputText(const std::string& text, int editable) { m_infoPanel->SetInputText(text, editable); }

// The strip's message has several writers. ShowAlarmState therefore compares the text with its own
// before emptying the field, and a message set here in the meantime stays when the alarms go.
void CHNC21Sys::ShowMessage(const std::string& text) { m_infoPanel->SetMessage(text); }

std::string CHNC21Sys::GetInputText() const { return m_infoPanel->GetInputText(); }

double CHNC21Sys::GetInputValue() const { return m_infoPanel->GetInputValue(); }

void CHNC21Sys::SetSoftKeyTexts(const std::array<std::string, 10>& texts) { m_menuPanel->SetLabels(texts); }

void CHNC21Sys::ShowSubmenu(int key, const std::array<std::string, 20>& texts) {
    m_submenu->SetItems(texts);
    // A key outside 0 to 9 is drawn at the nearest label, so 12 opens the box at the last one.
    const QRect k = m_menuPanel->LabelRect(std::clamp(key, 0, 9));
    const QRect p = m_statePanel->geometry();
    // Box edges are exclusive while QRect's right and bottom are inclusive, hence the + 1 on each;
    // the width below is then simply right minus left.
    const Box box = SubmenuBox({k.left(), k.top(), k.right() + 1, k.bottom() + 1}, {p.left(), p.top(), p.right() + 1, p.bottom() + 1},
                               m_submenu->BoxWidth(), m_submenu->BoxHeight());
    m_submenu->setGeometry(box.left, box.top, box.right - box.left, box.bottom - box.top);
    m_submenu->show();
    // A pop-up over the screen: above the pages and panels it overlaps.
    m_submenu->raise();
}

// Compares the text of the input line with the configured code. The result is stored on failure
// too, so a wrong entry takes back a permission given earlier.
int CHNC21Sys::CheckAccessCode() {
    if (!g_pStateParamsHNC21T) return 0;
    const int ok = AccessCodeMatches(GetInputText(), g_pStateParamsHNC21T->m_config.accessCode) ? 1 : 0;
    g_pStateParamsHNC21T->SetPasswordOk(ok);
    return ok;
}

int CHNC21Sys::IsMdiInputActive() const {
    if (m_activeManager != kMdiMenu) return 0;
    // Follows the order of WithActiveManager: the built MDI manager answers if there is one,
    // otherwise the one in the slot.
    if (m_mngMdi) return m_mngMdi->State() == CHNC21MngMDI::kMdiRun ? 1 : 0;
    const CHNC21MenuManager* mdi = Manager(kMdiMenu);
    return mdi && mdi->m_state == CHNC21MngMDI::kMdiRun ? 1 : 0;
}

// Starts the typed block and returns 0 when it cannot: no run page, document or run, a run already
// active, or a block that RunBlock does not accept. Otherwise the result is that of StartMdiRun.
int CHNC21Sys::RunMdiBlock() {
    CMachiningDocument* doc = CMachiningDocument::Current();
    CProgramRun* run = GetProgramRun();
    if (!m_mdiRun || !doc || !run || run->IsActive()) return 0;
    const std::string text = m_mdiRun->ComposeBlock();
    // Points already computed are used again while the text is unchanged, for instance after a run
    // that ended before the block was played. Once it has been played, SpendMdiWords empties
    // m_mdiPoints, so the same text is computed anew from the new position.
    if (doc->m_nMdiPoint <= 0 || text != m_mdiText || m_mdiPoints.size() == 0) {
        CHNC21PageMDIRun::Start start;
        start.x = doc->m_translator.m_ptCurrent[0];
        start.z = doc->m_translator.m_ptCurrent[2];
        for (int a = 0; a < 3; ++a) start.origin[a] = doc->m_vWorkOrigin[size_t(a)];
        start.edge = g_pStateParams ? int(g_pStateParams->m_currentEdge.load()) : 0;
        ToolPathPointStore points;
        // The old result is cleared before the attempt, so a failed RunBlock leaves no points that
        // could be taken for this block's. Text and points are stored together, and only after
        // success.
        m_mdiText.clear();
        m_mdiPoints.clear();
        doc->m_nMdiPoint = 0;
        if (!m_mdiRun->RunBlock(start, points)) return 0;
        m_mdiPoints = std::move(points);
        m_mdiText = text;
    }
    // The callback may come after the window is gone. The QPointer then reads null, where a
    // captured this would dangle.
    QPointer<CHNC21Sys> window(this);
    return run->StartMdiRun(m_mdiPoints, [window] {
        if (!window) return;
        CProgramRun* ended = GetProgramRun();
        // Only a block that was played to its end uses up its words; after a run that was broken
        // off they stay for another start. The screen is refreshed in both cases.
        if (ended && ended->MdiBlockPlayed()) window->SpendMdiWords();
        window->RefreshScreen();
    });
}

ScreenFrames CHNC21Sys::Frames() const {
    ScreenFrames f;
    if (const CMachiningDocument* doc = CMachiningDocument::Current()) {
        // The lathe's display origin has two values, X and Z, which are spread over three axes
        // with Y at 0: {50, 120} becomes {50, 0, 120}.
        if (doc->HasLatheGeometry()) f.displayOrigin = {doc->Lathe().displayOrigin[0], 0.0, doc->Lathe().displayOrigin[1]};
        f.workOrigin = doc->m_vWorkOrigin;
        f.relativeOrigin = doc->m_vToolOffset;
    }
    if (g_pStateParamsHNC21T) {
        const StatePositions p = g_pStateParamsHNC21T->GetPositions();
        // These are the machine coordinates last stored by SetMachinePosition, not a copy made
        // when a zero was set.
        f.savedRelative = {p.absolute[0], p.absolute[1], p.absolute[2]};
    }
    return f;
}

void CHNC21Sys::GetWorkOriginDisplay(Vec3& out) const { out = WorkOriginDisplay(Frames()); }

void CHNC21Sys::GetRelativeOriginDisplay(Vec3& out) const { out = RelativeOriginDisplay(Frames()); }

// The request is counted even when there is no document to pass it to.
void CHNC21Sys::RequestFrame() {
    ++m_frameRequests;
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->RequestViewFrame();
}

// The complete origin is computed from the current frames and written back as a whole. Unlike the
// setters of the relative origin below, this one also asks for a new frame of the view.
void CHNC21Sys::SetWorkOriginAxis(double value, int axis) {
    const Vec3 w = WorkOriginWithAxis(Frames(), value, axis);
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetWorkOrigin(w[0], w[1], w[2]);
    RequestFrame();
}

void CHNC21Sys::SetRelativeOriginAxis(double value, int axis) {
    const Vec3 r = RelativeOriginWithAxis(Frames(), value, axis);
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetToolOffsetVector(r[0], r[1], r[2]);
}

void CHNC21Sys::SetRelativeValue(double value, int axis) {
    // The value typed is what the relative read-out shows, the command position's too.
    const Vec3 r = RelativeOriginShowing(PositionInputsNow(), m_positionKind, value, axis);
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetToolOffsetVector(r[0], r[1], r[2]);
}

void CHNC21Sys::ResetRelativeOriginAxis(int axis) {
    // The axis is used as an index below, so anything but 0, 1 or 2 has to leave here.
    if (axis < 0 || axis > 2) return;
    const ScreenFrames f = Frames();
    Vec3 r = f.relativeOrigin;
    // Replaces one component and keeps the others. With a relative origin of {10, 0, 5}, saved
    // values of {42, 0, -30} and axis 0, the new origin is {42, 0, 5}.
    r[size_t(axis)] = f.savedRelative[size_t(axis)];
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetToolOffsetVector(r[0], r[1], r[2]);
}

void CHNC21Sys::ResetRelativeOrigin() {
    // Moves all three axes to the stored machine position at once; without a state object these
    // are the defaults of ScreenFrames.
    const Vec3 s = Frames().savedRelative;
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetToolOffsetVector(s[0], s[1], s[2]);
}
