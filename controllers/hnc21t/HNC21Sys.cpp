/*
 * Builds the front of the HNC-21T controller as one Qt window and connects it to the rest of the
 * simulator. Small adapter classes nested in the window give the operator panel, the I/O table,
 * the menus and the program run a narrow interface each, and nearly all of them only forward to
 * the window, its pages or the current machining document. Key clicks go to the operator panel or
 * the menus, which answer through these adapters; positions, executing lines and travel alarms
 * come back from the run through two objects registered under WINDOW_HNC. The constructor makes
 * each adapter before the object that holds a reference to it, and the pages after the menus, so
 * the order of its steps matters. The destructor takes back the registrations, and SetNcPower
 * brings outputs, menus and screen to a known state.
 */
#include "controllers/hnc21t/HNC21Sys.h"
#include "controllers/hnc21t/HNC21SysManagers.h"

#include "common/AppGlobals.h"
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
#include "controllers/hnc21t/pages/gui/HNC21PrgRichEdit.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgFilePage.h"
#include "controllers/hnc21t/params/gui/HncParamPagesGui.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabIOBoardSignals.h"
#include "machining/document/MachiningDocument.h"
#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/FontMap.h"
#include "platform/gui/Resources.h"
#include "state/ClassroomLink.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/BitmapButton.h"
#include "ui/ColorStaticST.h"
#include "ui/EkcncJogButton.h"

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

// The one window, entered by the constructor and taken out by the destructor. GetOrCreate builds a
// new window only while this is null.
CHNC21Sys* g_window = nullptr;
// A QPointer turns null by itself when the area is destroyed. A window created after that gets no
// parent and opens as a frameless top-level window instead of using a dead widget.
QPointer<QWidget> g_documentArea;
// May be empty: the panel host tests it before each use, so the status text can be cleared with no
// pane connected.
std::function<void(const std::string&)> g_statusPane;

// The run's position reports reach the window on the GUI thread, with copied values.
class WindowPositions : public IMachiningController {
public:
    explicit WindowPositions(CHNC21Sys& window) : m_window(window) {}
    void SetMachinePosition(double x, double y, double z) override { m_window.SetMachinePosition({x, y, z}); }
    void SetCurrentPosition(double x, double y, double z) override { m_window.PushPosition({x, y, z}); }
    void SetWorkPosition(double x, double y, double z) override { m_window.SetWorkPosition({x, y, z}); }
    // Block numbers are not used here; the executing line arrives through SetProgramLine.
    void SetExecutingBlock(int) override {}
    void SetProgramLine(int line) override { m_window.ShowExecutingBlock(line); }
    void RefreshPage() override { m_window.RefreshScreen(); }

private:
    CHNC21Sys& m_window;
};

// Shows or hides only when the visibility differs.
void ShowOrHide(QWidget* w, bool show) {
    if (w && w->isVisible() != show) w->setVisible(show);
}

// Asked before unsaved edits would be lost.
std::string ChangedProgramText() {
    return ScreenText("当前程序已修改，保存吗(Y/N)?Y");
}

// The position in this list is the page's HncPage number: BuildPanels fills m_pages in this order
// and ShowPage indexes m_pages with the enum value. Template 20810, for example, is page 3. Moving
// an entry without changing the enum would make the menus show another page.
constexpr int kPageTemplates[11] = {20804, 20805, 20807, 20810, 466, 30065, 467, 20811, 20812, 20813, 20814};

}  // namespace

// The I/O table's way into the lab: the unit switches its output pins, the active lab evaluates
// and sets its sensors; the PLC page repaints once per turn of the event loop.
class CHNC21Sys::IoLab : public IHncIoLab {
public:
    explicit IoLab(CHNC21Sys& window) : m_window(window) {}
    // The cast gives null both when no device is attached and when the attached device is of
    // another type, so HasDevice and SetPin treat the two cases alike.
    CEDeviceSystemHNC21T* Unit() const { return dynamic_cast<CEDeviceSystemHNC21T*>(m_window.m_device); }
    bool HasDevice() const override { return Unit() != nullptr; }
    int SetPin(const std::string& connector, const std::string& pin, int on) override {
        CEDeviceSystemHNC21T* unit = Unit();
        return unit ? unit->IsConnectorLinked(connector, pin, on) : 0;
    }
    void Update() override {
        if (CEDeviceLabModel* lab = CEDeviceLabModel::GetActive()) lab->Update(1);
    }
    void SetSensorState(const std::string& label, int actuated) override {
        if (CEDeviceLabModel* lab = CEDeviceLabModel::GetActive()) lab->SetSensorState(label, actuated);
    }
    void ImagesChanged() override {
        // One turn of the event loop can change many pins. The first change queues a repaint and
        // sets the flag, the following ones return here: eight changed bits give one
        // kMsgIoChanged, not eight.
        if (m_window.m_ioRepaintPending) return;
        m_window.m_ioRepaintPending = true;
        QPointer<CHNC21Sys> window(&m_window);
        QTimer::singleShot(0, &m_window, [window] {
            if (!window) return;
            // Cleared before the message is handled, so that a change made during the handling
            // queues a repaint of its own and is not lost.
            window->m_ioRepaintPending = false;
            window->OnWindowMessage(kMsgIoChanged, 0, 0);
        });
    }
    void Say(const std::string& text) override { AddOutputMessage(text, 1); }

private:
    CHNC21Sys& m_window;
};

// What the operator panel does outside the HNC-21T state: the window's screen and lamps, the
// machining view and its run, the output list.
class CHNC21Sys::PanelHost : public IHncPanelHost {
public:
    explicit PanelHost(CHNC21Sys& window) : m_window(window) {}
    void Warn(const std::string& text) override {
        AddOutputWarning(text, 1, 2);
        kt::MessageBox(text, {}, kt::MB_OK);
    }
    void WarnDoorOpen(const std::string& text) override {
        AddDoorOpenRefusal(text, 2);
        kt::MessageBox(text, {}, kt::MB_OK);
    }
    void Say(const std::string& text, bool box) override {
        AddOutputMessage(text, 1);
        if (box) kt::MessageBox(text, {}, kt::MB_OK);
    }
    void SendToTeacher(const std::string& text) override { SendClassroomText(text, 1); }
    // This clears only the status pane; the run report of the document is cleared separately by
    // ClearRunReport.
    void ClearStatusText() override {
        if (g_statusPane) g_statusPane({});
    }
    void ClearRunReport() override {
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->ClearRunReport();
    }
    void SetModeLabel(const std::string& text) override {
        if (CColorStaticST* mode = m_window.m_summaryPanel->Mode()) mode->SetText(text);
    }
    void RefreshOverrides() override { m_window.ShowOverrides(); }
    void LampChanged(int key, bool on) override { m_window.ShowPanelLamp(key, on); }
    void ShowEmergencyStop(bool pressed) override {
        m_window.m_emergencyStop->setPixmap(kt::LoadBitmapResource(pressed ? kEmergencyPressed : kEmergencyReleased));
        m_window.ShowAlarmState();
    }
    void PostJog(int wParam, long lParam) override {
        if (CProgramRun* run = GetProgramRun()) run->Jog(wParam, lParam);
    }
    void ReturnReference(int axis, std::function<void(int)> done) override {
        // Without a run, or when the run does not accept the request, done(0) is called at once,
        // so the panel gets its answer in these cases too. Otherwise the answer comes from the
        // run's callback, and the window is marked referenced before done is told. Axis 0 is X
        // here and every other number counts as Z.
        CProgramRun* run = GetProgramRun();
        if (!run || !run->ReturnReference(axis, [this, axis, done](int arrived) {
                if (arrived) axis == 0 ? m_window.SetXReferenced(1) : m_window.SetZReferenced(1);
                done(arrived);
            }))
            done(0);
    }
    int Referenced(int axis) const override {
        const CMachiningDocument* doc = CMachiningDocument::Current();
        // The axis is used directly as an index into m_referenced, so the caller must pass a valid
        // axis number. Without a document no axis counts as referenced.
        return doc ? doc->m_referenced[size_t(axis)] : 0;
    }
    int Compile() override {
        CMachiningDocument* doc = CMachiningDocument::Current();
        return doc ? doc->CompileProgram() : 0;
    }
    int RunPointIndex() const override {
        const CMachiningDocument* doc = CMachiningDocument::Current();
        return doc ? doc->m_nCurPoint : 0;
    }
    void ShowExecutingBlock(int line) override { m_window.ShowExecutingBlock(line); }
    void RequestFrame() override { m_window.RequestFrame(); }
    int StartRun() override { return ::StartProgramRun(); }
    void StopSpindleAndReset() override {
        if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
    }
    void ResetParticles() override {
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->RestartChips();
    }
    void UpdateCuttingSound() override {}
    int AlternateDisplay() const override { return g_StaticDisplay.load(); }
    int DoorOpen() const override {
        const CMachiningDocument* doc = CMachiningDocument::Current();
        // The door counts as open only while the document's door check is switched on. With
        // doorCheck 0 the result is 0 even if m_doorClosed is 0, and the same holds when there is
        // no document.
        return doc && doc->Settings().doorCheck != 0 && doc->m_machine.m_doorClosed == 0 ? 1 : 0;
    }
    int MdiInputActive() const override { return m_window.IsMdiInputActive(); }
    int RunMdiBlock() override { return m_window.RunMdiBlock(); }
    // Switches the output in the table only. The panel can write several outputs and then call
    // UpdateLab once, whereas CHNC21Sys::SwitchOutput evaluates the lab itself after a change.
    int WriteOutput(int signal, bool on) override { return m_window.m_io->SwitchOutput(signal, on); }
    void UpdateLab() override { m_window.m_ioLab->Update(); }
    void StartTurretTimer() override { StartLabTurretTimer(); }
    void SetLabSensor(const std::string& label, int value) override { m_window.m_ioLab->SetSensorState(label, value); }
    bool HasLabDevice() const override { return m_window.m_ioLab->HasDevice(); }

private:
    CHNC21Sys& m_window;
};


// What a run of machine kind 8 reports to the window (posted to the GUI thread): the executing
// line, and its end puts the cycle lamp out; the spindle's angle is kept here.
class CHNC21Sys::RunHub : public CIdleRunHub {
public:
    explicit RunHub(CHNC21Sys& window) : m_window(window) {}
    void SetProgramLine(int line) override { m_window.ShowExecutingBlock(line); }
    // The run's end puts the cycle lamp out; the state panel's S falls to 0 with the run.
    void RunStopped() override {
        // The panel is told first, because RefreshScreen then draws from the state that RunEnded
        // leaves behind; in the other order the screen would still show the running state.
        m_window.m_panel->RunEnded();
        m_window.RefreshScreen();
    }
    void OverTravel(int axis, int side) override { m_window.OnTravelAlarm(axis, side); }
    // The lathe's spindle, which the machining view draws turned by it.
    double GetSpindleAngle() const override { return m_spindleAngle; }
    void SetSpindleAngle(double degrees) override { m_spindleAngle = degrees; }

private:
    CHNC21Sys& m_window;
    double m_spindleAngle = 0.0;
};

// The menus' way to the window, its panels and pages.
class CHNC21Sys::MenuScreenImpl : public IHncMenuScreen {
public:
    // Only the reference is stored. This object is built before BuildPanels creates the panels and
    // pages, so the methods that reach them must not be called until the constructor has got past
    // that step.
    explicit MenuScreenImpl(CHNC21Sys& window) : m_w(window) {}
    void SetFKeyLabels(const std::array<std::string, 10>& labels) override { m_w.SetSoftKeyTexts(labels); }
    void ShowSubmenu(int key, const std::array<std::string, 20>& rows) override { m_w.ShowSubmenu(key, rows); }
    void HideSubmenu() override { m_w.m_submenu->HideBox(); }
    int GetSubmenuHighlight() const override { return m_w.m_submenu->GetHighlight(); }
    void SetSubmenuHighlight(int row) override { m_w.m_submenu->SetHighlight(row); }
    void SetMenuTitle(const std::string& text) override { m_w.SetInputPrompt(text); }
    void SetMessage(const std::string& text) override { m_w.ShowMessage(text); }
    void SetInputText(const std::string& text, int enable) override { m_w.SetInputText(text, enable); }
    std::string GetInputText() const override { return m_w.GetInputText(); }
    void ShowInput(int show) override { m_w.m_infoPanel->ShowInput(show); }
    void InsertChar(char c) override { EditInput([c](InputLine& line) { line.InsertChar(c); }); }
    void Backspace() override { EditInput([](InputLine& line) { line.Backspace(); }); }
    void DeleteChar() override { EditInput([](InputLine& line) { line.DeleteChar(); }); }
    void CursorLeft() override { EditInput([](InputLine& line) { line.CursorLeft(); }); }
    void CursorRight() override { EditInput([](InputLine& line) { line.CursorRight(); }); }
    void SetDisplayValue(int kind) override { m_w.SetDisplayValue(kind); }
    void SetCoordSystem(int system) override { m_w.SetCoordSystem(system); }
    void ZeroRelativeAxis(int axis) override { m_w.ResetRelativeOriginAxis(axis); }
    void SetRelativeValue(double value, int axis) override { m_w.SetRelativeValue(value, axis); }
    void SetActiveManager(int selector) override { m_w.SetActiveManager(selector); }
    int IsPowered() const override { return m_w.IsPowered(); }
    void ShowPage(HncPage page, bool show) override {
        // A page number outside the list is ignored. The test for negative values comes first
        // because the cast to size_t would turn -1 into a huge index.
        if (page >= 0 && size_t(page) < m_w.m_pages.size()) ShowOrHide(m_w.m_pages[size_t(page)], show);
    }
    void ShowMonitorMode(int mode) override {
        // Modes 0, 1 and 3 each have a layout; another value leaves the monitor page as it stands.
        if (mode == 0) m_w.m_monitor->ShowTextMode();
        else if (mode == 1) m_w.m_monitor->ShowLargeMode();
        else if (mode == 3) m_w.m_monitor->ShowCombinedMode();
    }
    void RefreshMonitor() override { m_w.m_monitor->Refresh(); }
    void SetMonitorFileName(const std::string& text) override { m_w.m_monitor->SetFileName(text); }
    void ResetBlockLines() override { m_w.m_monitor->BlockList()->ResetLines(); }
    void MoveFileSelectionUp() override { m_w.m_filePage->MoveSelectionUp(); }
    void MoveFileSelectionDown() override { m_w.m_filePage->MoveSelectionDown(); }
    int GetFileSelectedIndex() const override { return m_w.m_filePage->GetSelectedIndex(); }
    int SelectProgram(int index) override {
        // The choice goes through ShowChosen and not straight to the state, so that the monitor
        // page and the summary strip follow the new program.
        return ShowChosen([index](CStateParams_HNC21T& s) { return s.SelectProgram(index); });
    }
    int SelectEditedProgram() override {
        return ShowChosen([](CStateParams_HNC21T& s) { return s.SelectEditedProgram(); });
    }
    int CompileProgram() override {
        CMachiningDocument* doc = CMachiningDocument::Current();
        return doc ? doc->CompileProgram() : 0;
    }
    int EditedProgramChanged() const override { return m_w.m_editPage->HasUnsavedChanges(); }
    int SaveEditedProgram() override {
        std::string name;
        return m_w.m_editPage->SaveProgram(name);
    }
    void DiscardEditedChanges() override { m_w.m_editPage->DiscardChanges(); }
    std::string ChangedProgramQuestion() const override { return ChangedProgramText(); }

private:
    template <class F>
    void EditInput(F&& edit) {
        // The edit changes the InputLine behind the widget, which is not a widget call, so the
        // repaint has to be asked for here. The five character and cursor methods above all go
        // this way.
        CHNC21Edit* input = m_w.m_infoPanel->Input();
        edit(input->Line());
        input->update();
    }
    // A program made current: the monitor page names it and lists it from its first block, which
    // the summary strip shows as the current one. A program whose check refused it is the run
    // program all the same: no line of the one before stays on the screen.
    template <class Select>
    int ShowChosen(Select select) {
        CStateParams_HNC21T* s = g_pStateParamsHNC21T;
        if (!s) return 0;
        // Copied before select runs, as select may overwrite both members; a reference would
        // always compare equal afterwards.
        const std::string name = s->m_runProgramName;
        const int index = s->m_runProgramIndex;
        const int chosen = select(*s);
        // A return of 0 does not mean that nothing changed. If program 2 was current and program 3
        // is chosen but refused by its check, chosen is 0 while the index went from 2 to 3, and
        // the display is renewed. If the choice left name and index alone and returned 0, the
        // screen stays. The name is compared too, because the same index can come to stand for
        // another program.
        if (chosen || s->m_runProgramName != name || s->m_runProgramIndex != index) {
            m_w.m_monitor->BlockList()->ResetLines();
            m_w.m_monitor->ShowRunProgram();
            m_w.ShowExecutingBlock(0);
        }
        return chosen;
    }
    CHNC21Sys& m_w;
};

// The program edit menu's way to the edit page, the program list and the file page.
class CHNC21Sys::EditScreenImpl : public IHncEditScreen {
public:
    // Built before the edit page exists. Page() therefore looks the page up at each call instead
    // of keeping a reference taken here.
    explicit EditScreenImpl(CHNC21Sys& window) : m_w(window) {}
    void EditInsertChar(char c) override { Page().InsertChar(c); }
    void EditInsertNewLine() override { Page().InsertNewLine(); }
    void EditDeleteChar() override { Page().DeleteChar(); }
    void EditBackspace() override { Page().Backspace(); }
    void EditDeleteLine() override { Page().DeleteLine(); }
    void EditCursorLeft() override { Page().CursorLeft(); }
    void EditCursorRight() override { Page().CursorRight(); }
    void EditCursorUp(bool page) override { Page().CursorUp(page); }
    void EditCursorDown(bool page) override { Page().CursorDown(page); }
    void EditUpdateCursorInfo() override { Page().UpdateCursorInfo(); }
    void EditReset() override { Page().ResetEditor(); }
    int EditCutBlock() override { return Page().CutBlock(); }
    int EditCopyBlock() override { return Page().CopyBlock(); }
    int EditPasteBlock() override { return Page().PasteBlock(); }
    void EditBlockHead() override { Page().DefineBlockHead(); }
    void EditBlockTail() override { Page().DefineBlockTail(); }
    // The const methods use m_editPage directly because Page() is not const.
    int EditIsModified() const override { return m_w.m_editPage->IsModified(); }
    int EditHasUnsavedChanges() const override { return m_w.m_editPage->HasUnsavedChanges(); }
    int EditSave(std::string& name) override { return Page().SaveProgram(name); }
    int EditOpenRunning() override { return Page().OpenRunningProgram(); }
    void EditDiscard() override { Page().DiscardChanges(); }
    std::string ChangedProgramQuestion() const override { return ChangedProgramText(); }
    int OpenProgramForEdit(int index) override {
        const int ok = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->OpenProgramForEdit(index) : 0;
        // The editor is repainted whether or not the program could be opened, so it shows the
        // state's edit program as it is after the call.
        Page().Editor()->update();
        return ok;
    }
    int CreateProgram(const std::string& name, int& index, std::string& msg) override {
        // Without the HNC-21T state this and the following program operations return 0 and leave
        // index and msg as the caller set them, so a caller must not count on a message being
        // filled in.
        return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->CreateProgram(name, index, msg) : 0;
    }
    int RenameProgram(int index, const std::string& name, std::string& msg) override {
        return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->RenameProgram(index, name, msg) : 0;
    }
    int CopyProgram(int source, const std::string& name, int& index, std::string& msg) override {
        return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->CopyProgram(source, name, index, msg) : 0;
    }
    int DeleteProgram(int index, std::string& msg) override {
        return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->DeleteProgram(index, msg) : 0;
    }
    int SaveProgramAs(const std::string& name, int& index, std::string& msg) override {
        return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->SaveProgramAs(name, index, msg) : 0;
    }
    std::string ProgramName(int index) const override {
        return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->GetProgramName(index) : std::string();
    }
    int ProgramCount() const override { return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->m_programCount : 0; }
    std::string EditProgramName() const override {
        return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->GetEditProgramName() : std::string();
    }
    int EditedRunProgramIndex() const override {
        const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
        // Gives the index only when the program being edited is also the run program, otherwise
        // -1. Edit index 4 with run index 4 gives 4; edit index 4 with run index 2 gives -1. The
        // empty name is tested as well, since without a chosen run program equal indexes mean
        // nothing.
        if (!s || s->m_runProgramName.empty() || s->m_editProgramIndex != s->m_runProgramIndex) return -1;
        return s->m_editProgramIndex;
    }
    void FilePreviousPage() override { m_w.m_filePage->PreviousPage(); }
    void FileNextPage() override { m_w.m_filePage->NextPage(); }
    void FileMoveUpOneRow() override { m_w.m_filePage->MoveSelectionUp(); }
    void UpdateFilePageCount() override { m_w.m_filePage->UpdatePageCount(); }
    void RefillFilePage() override { m_w.m_filePage->Fill(); }
    void ShowError(const std::string& text) override { kt::MessageBox(text, {}, kt::MB_OK); }

private:
    CHNC21PageEdit& Page() { return *m_w.m_editPage; }
    CHNC21Sys& m_w;
};

// What the PLC and parameter menus reach: the access password, the parameter pages, the PLC
// pages and single-shot timers for their waits.
class CHNC21Sys::ParamScreenImpl : public IHncParamScreen {
public:
    explicit ParamScreenImpl(CHNC21Sys& window) : m_w(window) {}
    int CheckPassword() override { return m_w.CheckAccessCode(); }
    int PasswordFlag() const override { return g_pStateParamsHNC21T ? g_pStateParamsHNC21T->IsPasswordOk() : 0; }
    void ClearPasswordFlag() override {
        if (g_pStateParamsHNC21T) g_pStateParamsHNC21T->SetPasswordOk(0);
    }
    void SetParamGroup(int group) override {
        // The section must be set before the page is filled: the page reads m_paramSection through
        // the callback it got in BuildPanels, and would otherwise list the previous group.
        m_w.SetParamSection(group);
        m_w.m_machParamPage->Fill();
    }
    int AddBackupFromInput() override {
        const int added = m_w.AddBackupFromInput();
        // The list is filled again after every attempt, successful or not, and the caller still
        // gets the result of the attempt itself.
        m_w.m_paramLoadPage->Fill();
        return added;
    }
    void ParamLoadKey(HncLoadKey key) override {
        CHNC21PageParamLoad& page = *m_w.m_paramLoadPage;
        switch (key) {
        case HncLoadKey::PreviousMemory: page.PreviousMemory(); break;
        case HncLoadKey::NextMemory: page.NextMemory(); break;
        case HncLoadKey::Up: page.MoveSelectionUp(); break;
        case HncLoadKey::Down: page.MoveSelectionDown(); break;
        case HncLoadKey::PageUp: page.PreviousPage(); break;
        case HncLoadKey::PageDown: page.NextPage(); break;
        }
    }
    void PlcNextPage() override { m_w.m_plcPage->NextPage(); }
    void PlcPreviousPage() override { m_w.m_plcPage->PreviousPage(); }
    void ShowPlcStatusPage(bool show) override {
        ShowOrHide(m_w.m_plcPage, show);
        // Raised so that it lies above the sibling pages, which are children of the same window
        // and may cover the same area.
        if (show) m_w.m_plcPage->raise();
    }
    void ShowRegisterView(int kind) override {
        CHNC21PageParamView& page = *m_w.m_registerPage;
        // A negative kind hides the view. The table goes back to address 0 and the first page only
        // when the kind changes or the view was hidden; asking again for the kind already on the
        // screen keeps the place the user has paged to.
        if (kind >= 0 && (kind != page.Table().Kind() || !page.isVisible())) {
            page.SetRegister(kind, 0);
            page.SetPage(0);
            page.Fill();
        }
        ShowOrHide(&page, kind >= 0);
        if (kind >= 0) page.raise();
    }
    void After(int ms, std::function<void()> done) override {
        // The wait may outlast the window. The window is the timer's context object, so Qt drops
        // the call when the window is destroyed, and the guarded pointer is tested once more
        // before done runs.
        QPointer<CHNC21Sys> window(&m_w);
        QTimer::singleShot(ms, &m_w, [window, done = std::move(done)] {
            if (!window) return;
            done();
            // The callback runs outside any key press, so nothing else would redraw the menu and
            // the screen after it. Both are brought up to date here, and the menus need not do it
            // in their callbacks.
            window->UpdateMenu();
            window->RefreshScreen();
        });
    }

private:
    CHNC21Sys& m_w;
};

// The coordinate page's way to the work and relative zero of the machining document.
class CHNC21Sys::ZeroPointsImpl : public IHncZeroPoints {
public:
    explicit ZeroPointsImpl(CHNC21Sys& window) : m_w(window) {}
    Vec3 GetWorkZero() const override {
        Vec3 v;
        m_w.GetWorkOriginDisplay(v);
        return v;
    }
    Vec3 GetRelativeZero() const override {
        Vec3 v;
        m_w.GetRelativeOriginDisplay(v);
        return v;
    }
    void SetWorkZeroValue(double value, int axis) override { m_w.SetWorkOriginAxis(value, axis); }
    void SetRelativeZeroValue(double value, int axis) override { m_w.SetRelativeOriginAxis(value, axis); }
    void SetCoordSystem(int system) override { m_w.SetCoordSystem(system); }

private:
    CHNC21Sys& m_w;
};

// ---- construction --------------------------------------------------------------------------------

CHNC21Sys::CHNC21Sys(QWidget* parent) : MessageWindow<QDialog>(parent) {
    // Set before anything is built, so that Instance() already answers for code called during
    // construction. GetOrCreate relies on this line too, as it does not store the new window
    // itself.
    g_window = this;
    setObjectName(QStringLiteral("hnc21tWindow"));
    // A QDialog is a window of its own even when it has a parent. The plain Widget flag embeds it
    // in the document area; without a parent it becomes a frameless window, since the front has
    // its own close key.
    if (parent) setWindowFlags(Qt::Widget);
    else setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window itself takes the keyboard. The keys and pages are all set to NoFocus, so a click
    // on one of them does not take the focus away.
    setFocusPolicy(Qt::StrongFocus);
    resize(kFrontWidth, kFrontHeight);

    // The heights are cell heights; the Chinese glyphs of the screen fill about 11/14 of them.
    auto cell = [](const char* name, int height) { return kt::MappedFont(name, std::max(1, height * 11 / 14)); };
    // With whole-number division a cell of 40 gives a font height of 31, one of 14 gives 11 and
    // one of 12 gives 9. The lower bound of 1 keeps a very small cell from asking for height 0.
    m_verdana40 = cell("Verdana", 40);
    m_verdana28 = cell("Verdana", 28);
    m_verdana15 = cell("Verdana", 15);
    m_times14 = cell("Times New Roman", 14);
    m_times12 = cell("Times New Roman", 12);
    m_times12.setWeight(QFont::Thin);
    m_courier20 = cell("Courier New", 20);
    m_courier15 = cell("Courier New", 15);
    m_courier14 = cell("Courier New", 14);
    m_courier14.setWeight(QFont::Thin);
    // Holds addresses of the font members, not copies. The fonts must be complete before
    // BuildPanels hands m_fonts on, and they have to live as long as the panels use them.
    m_fonts = {&m_times14, &m_verdana15, &m_verdana28, &m_courier20, &m_courier14};

    // The menus not built here come in through SetManager; until then each of their selectors
    // has a slot that does nothing.
    for (int s = 0; s < int(m_managers.size()); ++s)
        if (IsManagerSelector(s) && s != kMainMenu && s != kAutoMenu && s != kEditMenu && s != kPlcMenu && s != kParamMenu)
            m_managers[size_t(s)] = std::make_unique<CHNC21MenuManager>();
    // Comes before the menus, which keep a reference to it.
    m_menuScreen = std::make_unique<MenuScreenImpl>(*this);
    m_mngMain = std::make_unique<CHNC21MngMain>(*m_menuScreen);
    m_mngAuto = std::make_unique<CHNC21MngAuto>(*m_menuScreen);
    m_editScreen = std::make_unique<EditScreenImpl>(*this);
    m_mngEdit = std::make_unique<CHNC21MngPrgEdit>(*m_menuScreen, *m_editScreen);
    // The tool pages, the coordinate page and the MDI menu all work on the HNC-21T state. Without
    // it they stay null, and BuildPanels puts blank pages in their places so that the page numbers
    // still fit.
    if (CStateParams_HNC21T* state = g_pStateParamsHNC21T) {
        m_toolLib = std::make_unique<CHNC21PageToolLib>(*state);
        // The trial cut measures the tool's position, which the run reports from the document's
        // work origin already, from the state's coordinate-setting zero.
        m_toolOffsets = std::make_unique<CHNC21PageToolOffset>(*state, [this, state] {
            // Evaluated when a trial cut is taken, not now, so it sees the position and the G92
            // zero of that moment. Indexes 0 and 2 are X and Z.
            return CHNC21PageToolOffset::TrialReference{m_current[0], m_current[2], state->m_g92[0], state->m_g92[2]};
        });
        m_toolCompensation = std::make_unique<CHNC21PageToolCompensate>(*state);
        m_zeroPoints = std::make_unique<ZeroPointsImpl>(*this);
        m_coordPage = std::make_unique<CHNC21PageCoord>(*state, *m_zeroPoints);
        m_mdiRun = std::make_unique<CHNC21PageMDIRun>(*state);
        m_mngMdi = std::make_unique<CHNC21MngMDI>(*m_menuScreen, *m_toolLib, *m_toolOffsets, *m_toolCompensation, *m_coordPage,
                                                  *m_mdiRun);
    }
    m_paramScreen = std::make_unique<ParamScreenImpl>(*this);
    m_mngPlc = std::make_unique<CHNC21MngPLC>(*m_menuScreen, *m_paramScreen);
    m_mngParam = std::make_unique<CHNC21MngParam>(*m_menuScreen, *m_paramScreen);

    g_OperatingMode = 11;
    g_PreviousOperatingMode = 11;
    if (g_pStateParamsHNC21T) g_pStateParamsHNC21T->m_handWheelAxis = 0;

    // The order matters: the I/O table holds a reference to this lab adapter, and the operator
    // panel reaches both of them through its host.
    m_ioLab = std::make_unique<IoLab>(*this);
    m_io = std::make_unique<HncIoTable>(*m_ioLab);
    m_io->LoadIoDefinition(HncIoTable::DefinitionPath());
    // With false only the table's images are reset; the pins in the lab are not switched while the
    // window is still being built.
    m_io->ResetImages(false);
    m_panelHost = std::make_unique<PanelHost>(*this);
    m_panel = std::make_unique<HncOperatorPanel>(*m_panelHost);
    // BuildKeys makes the emergency stop label that BuildPanelKeys then gives its event filter, so
    // these two calls cannot change places. The panel object has to exist before them because its
    // keys call it.
    BuildKeys();
    BuildPanelKeys();
    BuildHandWheel();
    BuildPanels();
    ShowOverrides();
    // Only possible now, since showing the menu writes into the soft key, submenu and info panels
    // that BuildPanels has just created.
    m_mngMain->ShowMenu();
    SelectBackground();
    LayoutPanels();
    // The machining document plays this controller's programs on the lathe's frame.
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetUpHnc21tLathe();
    m_positionDisplay = std::make_unique<WindowPositions>(*this);
    // The run reaches the window through this pointer and the run hub below. Both objects belong
    // to the window, so the destructor has to take the two registrations back.
    SetMachiningController(WINDOW_HNC, m_positionDisplay.get());
    m_runHub = std::make_unique<RunHub>(*this);
    CMachiningDocument::SetRunHub(WINDOW_HNC, m_runHub.get());
    CLabControllerWindow::Set(kHnc21T, this);
    // Every lamp off; a controller that has its power already comes up as after switching on.
    m_panel->ResetPanel();
    if (IsPowered()) m_panel->PowerOnInit();
}

CHNC21Sys::~CHNC21Sys() {
    // Each registration is removed only if it is still this window's own. Another object may have
    // been entered in the meantime, and clearing that one would cut it off. The registrations go
    // before the members they point to are destroyed.
    if (CMachiningDocument::GetWindowRunHub(WINDOW_HNC) == m_runHub.get()) CMachiningDocument::SetRunHub(WINDOW_HNC, nullptr);
    if (GetMachiningController(WINDOW_HNC) == m_positionDisplay.get()) SetMachiningController(WINDOW_HNC, nullptr);
    if (CLabControllerWindow::Get(kHnc21T) == this) CLabControllerWindow::Set(kHnc21T, nullptr);
    if (g_window == this) g_window = nullptr;
}

CHNC21Sys* CHNC21Sys::Instance() { return g_window; }

// Takes effect for a window created later; an existing window keeps the parent it was built with.
void CHNC21Sys::SetDocumentArea(QWidget* area) { g_documentArea = area; }

void CHNC21Sys::SetStatusPaneSink(std::function<void(const std::string&)> sink) { g_statusPane = std::move(sink); }

CHNC21Sys* CHNC21Sys::GetOrCreate() {
    if (!g_window) {
        // The new window belongs to the document area, which deletes it as its parent. It stays
        // hidden until Open shows it.
        auto* window = new CHNC21Sys(g_documentArea.data());
        window->hide();
    }
    return g_window;
}

void CHNC21Sys::RegisterLabFactory(std::function<QWidget*()> documentArea) {
    CLabControllerWindow::SetFactory(kHnc21T, [documentArea] {
        SetCurrentMachineKind(MACHINE_HNC21T);
        if (documentArea)
            if (QWidget* area = documentArea()) SetDocumentArea(area);
        // A lab read again unregisters the window it closed; the one window comes back.
        CLabControllerWindow* window = GetOrCreate();
        CLabControllerWindow::Set(kHnc21T, window);
        return window;
    });
}

void CHNC21Sys::BuildKeys() {
    auto make = [this](int id, int picture, QRect r) {
        auto* key = new CBitmapButton(this);
        key->setObjectName(QStringLiteral("hncKey%1").arg(id));
        key->SetDlgCtrlID(id);
        key->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(picture));
        // The pressed picture has the number after the released one. The soft keys therefore step
        // by two: key 3 takes kFirstSoftKeyPicture + 6 for released and + 7 for pressed.
        key->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(picture + 1));
        key->setGeometry(r);
        key->setFocusPolicy(Qt::NoFocus);
        key->setCursor(Qt::PointingHandCursor);
        connect(key, &QAbstractButton::clicked, this, [this, id] { OnMdiKey(id); });
        m_keys[id] = key;
    };
    for (int n = 0; n < 10; ++n)
        make(kFirstSoftKeyId + n, kFirstSoftKeyPicture + 2 * n, QRect(kSoftKeyLeft[n], kSoftKeyTop, kSoftKeyWidth, kSoftKeyHeight));
    for (int i = 0; i < kMdiKeys; ++i) {
        const int id = kFirstMdiKeyId + i;
        make(id, MdiUpPicture(id), QRect(MdiKeyLeft(i), MdiKeyTop(i), kMdiKeyWidth, kMdiKeyHeight));
    }
    // A plain label, not a button, so it has no clicked signal. Its presses are caught by
    // eventFilter once BuildPanelKeys has installed it.
    m_emergencyStop = new QLabel(this);
    m_emergencyStop->setObjectName(QStringLiteral("hnc%1").arg(kEmergencyStopId));
    m_emergencyStop->setPixmap(kt::LoadBitmapResource(kEmergencyReleased));
    m_emergencyStop->setGeometry(kEmergencyLeft, kEmergencyTop, kEmergencySize, kEmergencySize);
    m_closeKey = new QPushButton(QString::fromUtf8("\xC3\x97"), this);
    m_closeKey->setObjectName(QStringLiteral("hncCloseKey"));
    m_closeKey->setGeometry(kCloseLeft, kCloseTop, kCloseWidth, kCloseHeight);
    m_closeKey->setFocusPolicy(Qt::NoFocus);
    connect(m_closeKey, &QPushButton::clicked, this, [this] { Hide(); });
}

void CHNC21Sys::BuildPanelKeys() {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < kPanelColumns; ++column) {
            const int id = kPanelRows[row][column];
            const PanelKeyInfo* info = FindPanelKey(id);
            // An id without an entry in the key table leaves its cell of the grid empty; the
            // column count still goes on, so the other keys keep their places.
            if (!info) continue;
            CBitmapButton* key = nullptr;
            // Keys marked as repeating are jog buttons, which report to this window with
            // kMsgJogRepeat. The others are ordinary bitmap buttons.
            if (info->repeats) {
                auto* jog = new CEkcncJogButton(this);
                jog->SetNotify(this, kMsgJogRepeat);
                key = jog;
            } else {
                key = new CBitmapButton(this);
            }
            key->setObjectName(QStringLiteral("hncKey%1").arg(id));
            key->SetDlgCtrlID(id);
            key->setGeometry(PanelKeyLeft(column), kPanelRowTop[row], kPanelKeyWidth, kPanelKeyHeight);
            key->setFocusPolicy(Qt::NoFocus);
            key->setCursor(Qt::PointingHandCursor);
            key->setToolTip(QString::fromUtf8(info->caption));
            // The axis keys need both edges: the motion starts with the press and must end with
            // the release, which a click signal alone could not express. The range test requires
            // the ids from kKeyXPlus to kKeyZMinus to be consecutive, with no other key between
            // them.
            if (id >= kKeyXPlus && id <= kKeyZMinus) {
                connect(key, &QAbstractButton::pressed, this, [this, id] { m_panel->Jog(id, 1); });
                connect(key, &QAbstractButton::released, this, [this, id] { m_panel->Jog(id, 0); });
            } else {
                connect(key, &QAbstractButton::clicked, this, [this, id] { ClickPanelKey(id); });
            }
            // Entered before ShowPanelLamp, which looks the key up by its id. That call also gives
            // the button its first pictures.
            m_keys[id] = key;
            ShowPanelLamp(id, false);
        }
    m_emergencyStop->setCursor(Qt::PointingHandCursor);
    m_emergencyStop->installEventFilter(this);
}

void CHNC21Sys::ShowPanelLamp(int id, bool on) {
    CBitmapButton* key = Key(id);
    const PanelKeyInfo* info = FindPanelKey(id);
    if (!key || !info) return;
    // A key whose onUp is 0 has no lit picture and keeps its unlit ones even when its lamp is
    // reported on. Pressed and released pictures are both exchanged, so the lamp stays right while
    // the key is held.
    const bool lit = on && info->onUp != 0;
    key->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(lit ? info->onUp : info->offUp));
    key->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(lit ? info->onDown : info->offDown));
    key->update();
}

void CHNC21Sys::ClickPanelKey(int id) {
    if (id == kKeyEmergencyStop) {
        m_panel->EmergencyStop();
    } else if (id >= kKeyXPlus && id <= kKeyZMinus) {
        // A click from code has no separate release, so the axis key is pressed and let go at
        // once; without the second call the jog would go on.
        m_panel->Jog(id, 1);
        m_panel->Jog(id, 0);
    } else {
        m_panel->Click(id);
    }
    // A key changes what the screen reads (the emergency stop puts S to 0, a spindle key starts it).
    RefreshScreen();
}

bool CHNC21Sys::eventFilter(QObject* watched, QEvent* event) {
    // Returning true ends the handling of the press here. Every other event goes on to the base
    // class, which the filter must not swallow.
    if (watched == m_emergencyStop && event->type() == QEvent::MouseButtonPress) {
        ClickPanelKey(kKeyEmergencyStop);
        return true;
    }
    return MessageWindow<QDialog>::eventFilter(watched, event);
}

void CHNC21Sys::BuildPanels() {
    m_submenu = new CHNC21Submenu(this, m_fonts);
    m_statePanel = new CHNC21StatePanel(this, m_fonts);
    m_menuPanel = new CHNC21MenuPanel(this, m_fonts);
    m_summaryPanel = new CHNC21SummPanel(this, m_fonts);
    m_infoPanel = new CHNC21CurInfoPanel(this, m_fonts);
    // The monitor page asks for its inputs through this callback when it needs them, so it keeps
    // no copy that could grow old.
    m_monitor = new CHNC21PageMnt(this, m_fonts, [this] { return MonitorInputsNow(); });
    m_filePage = new CHNC21PrgFilePage(this, m_fonts);
    m_editPage = new CHNC21PageEdit(this, m_fonts);
    // The MDI menu exists exactly when the tool tables do, as both are made in the same branch of
    // the constructor. That makes the three dereferences below valid; otherwise the entries of
    // m_toolPages stay null.
    if (m_mngMdi) {
        m_toolPages = {new CHNC21PageToolTable(this, m_fonts, *m_toolLib, 20810, "刀具表:", {"位置", "刀号", "组号"}, kBlue),
                       new CHNC21PageToolTable(this, m_fonts, *m_toolOffsets, 20811, "刀偏表:",
                                               {"刀偏号", "X偏置", "Z偏置", "X磨损", "Z磨损", "试切直径", "试切长度"}, kYellow),
                       new CHNC21PageToolTable(this, m_fonts, *m_toolCompensation, 20812, "刀补表:", {"刀补号", "半径", "刀尖方位"},
                                               kYellow)};
    }
    // Read through a callback, so a later SetParamGroup only has to change m_paramSection and fill
    // the page again.
    m_machParamPage = new CHNC21PageParamMachParam(this, m_fonts, [this] { return m_paramSection; });
    m_paramLoadPage = new CHNC21PageParamLoad(
        this, m_fonts, [this]() -> const std::vector<tag_hncbackfile>& { return m_backups.Entries(); }, [this] { LoadBackupList(); });
    m_plcPage = new CHNC21PagePLCStatus(this, m_fonts, &m_courier15,
                                        [this](int isX, int byte, int bits[8]) { return m_io->ReadIoByte(isX, byte, bits); });
    // Only X and Y are simulated: the other areas read 0.
    m_registerPage = new CHNC21PageParamView(this, m_fonts, [this](int kind, int byte) {
        int bits[8] = {};
        // Kind 0 is X and is read with isX = 1, kind 1 is Y and is read with isX = 0. A byte the
        // table cannot read gives 0 like the areas without simulation.
        if ((kind != 0 && kind != 1) || !m_io->ReadIoByte(kind == 0 ? 1 : 0, byte, bits)) return 0;
        int value = 0;
        // Bit b of the byte has the weight 2 to the power b: with bits 0 and 3 set the value is 1
        // + 8 = 9. Any nonzero entry counts as one bit.
        for (int b = 0; b < 8; ++b) value |= (bits[b] ? 1 : 0) << b;
        return value;
    });
    m_registerPage->setObjectName(QStringLiteral("hncRegisterPage"));
    // This view is not part of m_pages, so ShowPage cannot reach it. It is hidden here and shown
    // only by ShowRegisterView.
    m_registerPage->hide();
    for (int templateId : kPageTemplates) {
        // Every template number yields exactly one page, and one that has no page of its own gets
        // a blank widget. Leaving it out would shift all following pages against their HncPage
        // numbers. With no state, for example, 20810 becomes a blank page but still holds place 3.
        QWidget* page = templateId == CHNC21PageMnt::kTemplateId      ? m_monitor
                        : templateId == CHNC21PrgFilePage::kTemplateId ? static_cast<QWidget*>(m_filePage)
                        : templateId == CHNC21PageEdit::kTemplateId    ? static_cast<QWidget*>(m_editPage)
                        : templateId == 20810 && m_toolPages[0]         ? static_cast<QWidget*>(m_toolPages[0])
                        : templateId == 20811 && m_toolPages[1]         ? static_cast<QWidget*>(m_toolPages[1])
                        : templateId == 20812 && m_toolPages[2]         ? static_cast<QWidget*>(m_toolPages[2])
                        : templateId == CHNC21PageCoord::kTemplateId && m_coordPage
                            ? static_cast<QWidget*>(new CHNC21PageCoordWnd(this, m_fonts, *m_coordPage))
                        : templateId == CHNC21PageMDIRun::kTemplateId && m_mdiRun
                            ? static_cast<QWidget*>(new CHNC21PageMDIRunWnd(this, m_fonts, *m_mdiRun))
                        : templateId == CHNC21PageParamMachParam::kTemplateId ? static_cast<QWidget*>(m_machParamPage)
                        : templateId == CHNC21PageParamLoad::kTemplateId ? static_cast<QWidget*>(m_paramLoadPage)
                        : templateId == CHNC21PagePLCStatus::kTemplateId ? static_cast<QWidget*>(m_plcPage)
                                                                        : new QWidget(this);
        page->setObjectName(QStringLiteral("hncPage%1").arg(templateId));
        page->hide();
        m_pages.push_back(page);
    }
    // Has to stay at the end, as it reaches only the children that exist now. It also covers the
    // controls inside the pages.
    for (QWidget* child : findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
}

// ---- power, the lab and the menus' screen --------------------------------------------------------

void CHNC21Sys::SetNcPower(int on) {
    // Brought to 0 or 1 because it is compared with IsNcPowerOn below; a 5 passed for "on" would
    // otherwise look like a change each time.
    on = on ? 1 : 0;
    // Done before the early return, so the background follows the power even when the NC power
    // itself does not change.
    SelectBackground();
    if (!g_pStateParamsHNC21T || g_pStateParamsHNC21T->IsNcPowerOn() == on) {
        RefreshScreen();
        return;
    }
    // Every output off before the power-on outputs; the table is read again at power-on. Power
    // goes off also while the unit leaves the lab: then the images only, the lab is not touched.
    if (on) m_io->LoadIoDefinition(HncIoTable::DefinitionPath());
    // ResetImages stands first in the condition because it must run at power-off too; with the two
    // sides exchanged it would be skipped then. The lab is evaluated only at power-on and only if
    // the reset reports a change.
    if (m_io->ResetImages(on != 0) && on) m_ioLab->Update();
    m_panel->SetNcPower(on);
    // Slots without a menu behind them are null and are passed over. The menus built here are
    // members of their own and are reset one by one below.
    for (auto& manager : m_managers)
        if (manager) manager->SetState(0);
    m_mngMain->SetState(0);
    m_mngAuto->SetState(0);
    m_mngEdit->SetState(CHNC21MngPrgEdit::kIdle);
    m_mngPlc->SetState(0);
    m_mngParam->SetState(0);
    if (on) {
        m_upper = 0;
        ShowUpperLamp();
        // The reference does not survive a power cycle: both axes count as not referenced until
        // they are returned to their reference points again.
        m_xReferenced = m_zReferenced = 0;
        // The screen comes up on the main menu with the command position, as at the first start:
        // nothing of the menu, the question or the input before the power went stays on it.
        m_activeManager = kMainMenu;
        m_paramSection = 0;
        m_infoPanel->ShowInput(0);
        ShowMessage({});
        SetInputPrompt(ScreenText(m_mngMain->Extended() ? "扩展菜单:" : "主菜单:"));
        SetDisplayValue(0);
    }
    // Comes after all menus are back in their first state and the active one is set, since the
    // soft key texts are taken from them.
    UpdateMenu();
    RefreshScreen();
}

void CHNC21Sys::Open() {
    SelectBackground();
    // With no program chosen yet (a fresh installation) the list's first, the shipped
    // demonstration, is the one AUTO runs.
    const CStateParams_HNC21T* s = g_pStateParamsHNC21T;
    // Never while a program is running, and never over a choice already made. It goes through the
    // menu screen so that the monitor page shows the chosen program as well.
    if (s && s->m_runProgramName.empty() && s->m_programCount > 0 && !g_RunFlag) m_menuScreen->SelectProgram(0);
    // At the document area's corner (the screen's without one).
    if (!isVisible()) move(0, 0);
    show();
    raise();
    setFocus();
}

IHncMenuScreen& CHNC21Sys::MenuScreen() const { return *m_menuScreen; }

// ---- the PLC -------------------------------------------------------------------------------------

void CHNC21Sys::SwitchOutput(int signal, bool on) {
    // The lab is evaluated only when the table reports that the switching had an effect, which
    // spares a full evaluation for an output that already had this state.
    if (m_io->SwitchOutput(signal, on)) m_ioLab->Update();
}

bool CHNC21Sys::SetHncInput(const std::string& connector, const std::string& pin, int bit) {
    return m_io->SetInputFromLab(connector, pin, bit);
}

bool CHNC21Sys::GetHncOutput(const std::string& connector, const std::string& pin, int& bit) {
    return m_io->GetOutputForLab(connector, pin, bit);
}

int CHNC21Sys::GetAxisCommand(int connectorId, int& value, int& direction) {
    // The connector is turned into an axis by the unit, -1 meaning no unit or no such axis. With
    // no axis or no jog the method returns 0 and leaves value and direction untouched, so the
    // caller must test the result first. Otherwise value is 0 and only the direction counts: an
    // axis jogged in direction 1 gives value 0, direction 1 and returns 1.
    const CEDeviceSystemHNC21T* unit = m_ioLab->Unit();
    const int axis = unit ? unit->GetConnectorIndex(connectorId) : -1;
    const int jog = axis < 0 ? 0 : m_panel->LabDirection(axis);
    if (jog == 0) return 0;
    value = 0;
    direction = jog;
    return 1;
}

// Axis numbers follow the coordinate order, so Z is 2 here and not 1. Axis 1 and other numbers are
// ignored, as this lathe keeps a reference mark for X and Z only.
void CHNC21Sys::SetAxisReferenced(int axis, int referenced) {
    if (axis == 0) SetXReferenced(referenced);
    else if (axis == 2) SetZReferenced(referenced);
}
