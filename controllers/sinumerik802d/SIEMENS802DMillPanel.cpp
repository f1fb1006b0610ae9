#include "controllers/sinumerik802d/SIEMENS802DMillPanel.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/sinumerik802d/SIEMENS802DCRTDlg.h"
#include "controllers/sinumerik802d/core/Panel802DCore.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802s/core/SinumerikMachineDataFile.h"
#include "controllers/sinumerik802s/core/SinumerikPanelCore.h"
#include "controllers/sinumerik802s/core/SinumerikRapidRate.h"
#include "machining/document/MachiningDocument.h"
#include "machining/document/SettingToolCommands.h"
#include "machining/gui/LumoHandWheel.h"
#include "machining/run/ProgramRun.h"
#include "platform/MessageBox.h"
#include "platform/gui/WaitCursor.h"
#include "platform/Paths.h"
#include "platform/Random.h"
#include "platform/gui/Resources.h"
#include "state/HandWheelState.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/ClassroomLink.h"
#include "state/OutputMessages.h"
#include "state/Sinumerik802DState.h"
#include "state/StateParams.h"
#include "ui/EkcncJogButton.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

using namespace sinumerik802d;

namespace {

using kt::WaitCursor;

const MillPanelKey& Spec(MillKey key) {
    for (const MillPanelKey& spec : kMillPanelKeys)
        if (spec.key == key) return spec;
    return kMillPanelKeys.front();
}

// While it stands, every message box goes on to the sink it replaced, and the text of the last one
// is kept.
class LastBoxText : public kt::MessageBoxSink {
public:
    LastBoxText() : m_next(kt::SetMessageBoxSink(this)) {}
    ~LastBoxText() override { kt::SetMessageBoxSink(m_next); }
    LastBoxText(const LastBoxText&) = delete;
    LastBoxText& operator=(const LastBoxText&) = delete;
    int Show(const kt::MessageBoxRequest& request) override {
        text = request.text;
        if (m_next) return m_next->Show(request);
        kt::ScopedMessageBoxSink none(nullptr);
        return kt::MessageBox(request.text, request.caption, request.type);
    }
    std::string text;

private:
    kt::MessageBoxSink* m_next;
};

}  // namespace

// The panel logic's way to the screen, the machining document and its run.
class CSIEMENS802DMillPanel::Host : public I802DPanelHost {
public:
    explicit Host(CSIEMENS802DMillPanel& panel) : m_panel(panel) {}

    void ResetPages() override {
        if (g802DScreen) g802DScreen->ResetPages();
    }
    void RunStateChanged() override {
        if (g802DScreen) g802DScreen->OnRunStateChanged();
        m_panel.UpdateFaces();
    }
    void UpdateStatusIndicators() override {
        if (g802DScreen) g802DScreen->UpdateStatusIndicators();
    }
    // A refusal told in a box stands on the message line too, as the panel's own refusals do.
    void StandOnMessageLine(const LastBoxText& told) {
        if (told.text.empty()) return;
        // The message line is one line: a text of several shows them one after another.
        std::string line = told.text;
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
        m_panel.StandRefusal(line);
    }
    void CompileProgram() override {
        LastBoxText told;
        if (!Compile()) StandOnMessageLine(told);
    }
    void CompileProgramQuietly() override {
        // The translator's refusal reaches the output list; neither its box nor the message line
        // shows it.
        struct Unshown : kt::MessageBoxSink {
            int Show(const kt::MessageBoxRequest& request) override { return kt::CautiousAnswer(request.type); }
        } unshown;
        kt::ScopedMessageBoxSink quiet(&unshown);
        Compile();
    }
    bool Compile() {
        WaitCursor wait;
        CMachiningDocument* doc = CMachiningDocument::Current();
        return !doc || doc->CompileProgram();
    }
    // The program the block display shows, read again from its file.
    void ReloadProgramBuffer() override {
        if (CLumoCFLBuffer_802DM* buffer = Get802DProgramBuffer()) buffer->LoadProgram(0, {});
    }
    int CurrentPointIndex() const override {
        const CMachiningDocument* doc = CMachiningDocument::Current();
        return doc ? doc->m_nCurPoint : 0;
    }
    void RedrawMachining() override {
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->RequestViewFrame();
    }
    void AddOutputMessage(const std::string& text) override { ::AddOutputMessage(text, 1); }
    // A text message (type 1) to the teacher's server of the classroom.
    void SendToTeacher(const std::string& text) override { SendClassroomText(text, 1); }
    void ShowHint(const std::string& text) override { kt::MessageBox(text, {}, kt::MB_OK); }
    std::string Text(const char* section, const char* key) const override {
        return g_LangMain.GetValueNoMark(section, key);
    }
    void Report(const std::string& text, int kind, int level) override {
        m_panel.StandRefusal(text);
        if (kind == 2) AddOutputError(text, 1, level);
        else if (kind == 1) AddOutputWarning(text, 1, level);
        else ::AddOutputMessage(text, 1);
        kt::MessageBox(text, {}, kt::MB_OK);
    }
    void RefreshArea() override {
        if (g802DScreen) g802DScreen->RefreshArea();
    }
    void SetRunState(const std::string& text, int state) override {
        if (g802DScreen) g802DScreen->SetRunState(text, state);
    }
    void RunMdaText() override {
        C802DAreaPage* page = PositionPage();
        const std::string text = page ? page->MdaText() : std::string();
        if (text.empty()) return;
        // The editor starts again from its first block once the whole text has run.
        ::ExecuteMdiText(text, [](int done) {
            if (C802DAreaPage* p = PositionPage(); p && done) p->ResetMdaCursor();
        });
    }
    void ResetMdaCursor() override {
        if (C802DAreaPage* page = PositionPage()) page->ResetMdaCursor();
    }
    void MarkProgramStart() override {
        if (g802DScreen) g802DScreen->SetProgramLine(0);
    }
    void ShowEmergencyStop(bool) override { m_panel.UpdateFaces(); }
    void ShowCoolant(bool) override { m_panel.UpdateFaces(); }
    void ShowSingleBlock(bool) override { m_panel.UpdateFaces(); }
    void StopSpindleAndReset() override {
        if (CProgramRun* run = GetProgramRun()) run->StopSpindleAndReset();
        if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->m_referenced = {};
        if (g802DScreen) g802DScreen->ClearReferenceMarks();
    }
    void JogAxis(int axis, int distance) override {
        if (CProgramRun* run = GetProgramRun()) run->Jog(axis, distance);
    }
    void ReturnReference(int axis) override {
        CProgramRun* run = GetProgramRun();
        if (!run) return;
        // The screen marks the axis once the return has brought it there.
        run->ReturnReference(axis, [axis](int reached) {
            if (!reached) return;
            if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->m_referenced[size_t(axis)] = 1;
            if (g802DScreen) g802DScreen->OnReferenceMark(axis);
        });
    }
    void IndexMagazineOneStep() override {
        if (CProgramRun* run = GetProgramRun()) run->IndexMagazineOneStep();
    }
    Cycle802DConditions CycleConditions() const override {
        Cycle802DConditions c;
        c.staticDisplay = g_StaticDisplay.load() != 0;
        // A setting tool in the spindle and an open door stop the start as on the other panels;
        // with the door check off the door does not count.
        c.probeMounted = g_RefStickMounted.load() != 0;
        c.edgeFinderMounted = g_EdgeFinderMounted.load() != 0;
        if (const CMachiningDocument* doc = CMachiningDocument::Current()) {
            c.referenced = doc->m_referenced;
            c.doorOpen = doc->m_machine.m_doorClosed == 0;
            c.doorOverride = doc->Settings().doorCheck == 0;
        }
        const std::string program = CLumoCFLBuffer_802DM::ProgramFile();
        c.noProgram = program.empty() || !kt::PathExists(program);
        return c;
    }
    bool StartRun(int startPoint) override {
        // The run raises the flag itself once it has compiled a program at its first point, which
        // it refuses while the flag is up.
        g_RunFlag = 0;
        // A program the translator refuses is told in its box and the output list, and stands on
        // the message line as the panel's own refusals do.
        LastBoxText told;
        const bool started = (startPoint >= 0 ? ::StartProgramRun(startPoint) : ::StartProgramRun()) != 0;
        if (!started) StandOnMessageLine(told);
        return started;
    }
    bool MachineLocked() const override { return g802DMachineLocked != 0; }
    double JogDistance() const override { return g802DJogDistance; }
    int Random() override { return kt::Rand() % 32768; }

private:
    static C802DAreaPage* PositionPage() {
        return g802DScreen ? g802DScreen->Page(C802DAreaPage::kPosition) : nullptr;
    }

    CSIEMENS802DMillPanel& m_panel;
};

// What the run reports while the 802D drives it (posted to the GUI thread by the run): the run
// state on the screen, and the running flag down at the run's end so NC START takes again.
class CSIEMENS802DMillPanel::RunHub : public CIdleRunHub {
public:
    explicit RunHub(CSIEMENS802DMillPanel& panel) : m_panel(panel) {}
    void SetModeText(const std::string& text, int kind) override {
        if (g802DScreen) g802DScreen->SetRunState(text, kind);
    }
    // A reset during the run puts the block display back on the first line.
    void SetProgramLine(int line) override {
        if (g802DScreen) g802DScreen->SetProgramLine(line);
    }
    void RunStopped() override {
        g_RunFlag = 0;
        // The JOG view measures the repositioning offset from here.
        if (const CMachiningDocument* doc = CMachiningDocument::Current()) {
            const auto& tool = doc->m_translator.m_ptCurrent;
            g802DRepositionStart = {tool[0], tool[1], tool[2]};
        }
        m_panel.UpdateFaces();
        // The screen shows the state the run left: a refused tool change empties the spindle after
        // the last refresh showed the new T.
        m_panel.RefreshScreenSoon();
    }
    // The 802D has no limit switches of its own: the travel ends guard the axes.
    int HardwareLimitOpen(int, int) const override { return 1; }
    void AxisReferenced(int axis) override {
        if (g802DScreen && axis >= 0 && axis < 3) g802DScreen->OnReferenceMark(axis);
    }
    // A T number the magazine lacks stopped the run: without the reason the stop looks like a fault.
    void ToolMissing(const std::string& text) override { kt::MessageBox(text, {}, kt::MB_OK); }
    // The SINUMERIK machine data's greatest axis velocity (32000): the rate of rapid moves, as the
    // data stand when a start takes it. The SINUMERIK panel's store holds them while there is one
    // (its machine-data page edits it); else the machine-data file does.
    double RapidTraverseRate(int axis) const override {
        if (CSinumerikPanelCore* sinumerik = CSinumerikPanelCore::Get())
            if (ISinumerikMachineData* store = sinumerik->GetMachineData()) return SinumerikRapidRate(store, axis);
        return SinumerikRapidRate(&FileMachineData(), axis);
    }
    // The software limit switch alarm on the message line.
    void OverTravel(int axis, int side) override {
        m_panel.m_softLimits.OverTravel(axis, side);
        m_panel.ShowMessageLine();
    }

private:
    // The machine-data file's image, read again whenever the file's bytes differ from the last read.
    CSinumerikMachineDataFile& FileMachineData() const {
        const std::string path = CSinumerikMachineDataFile::DefaultPath();
        std::string bytes;
        if (!kt::ReadWholeFile(path, bytes)) bytes.clear();
        if (!m_machineDataRead || path != m_machineDataPath || bytes != m_machineDataBytes) {
            m_machineDataRead = true;
            m_machineDataPath = path;
            m_machineDataBytes = std::move(bytes);
            m_machineData.LoadFile(path);
        }
        return m_machineData;
    }

    CSIEMENS802DMillPanel& m_panel;
    mutable CSinumerikMachineDataFile m_machineData;
    mutable bool m_machineDataRead = false;
    mutable std::string m_machineDataPath, m_machineDataBytes;
};

// The run's positions for the screen's machine, current and work vectors; the screen repaints
// once a frame with the latest.
class CSIEMENS802DMillPanel::Positions : public IMachiningController {
public:
    explicit Positions(CSIEMENS802DMillPanel& panel) : m_panel(panel) {}
    void SetMachinePosition(double x, double y, double z) override {
        if (g802DScreen) g802DScreen->SetMachinePosition({x, y, z});
        m_panel.RefreshScreenSoon();
    }
    void SetCurrentPosition(double x, double y, double z) override {
        if (g802DScreen) g802DScreen->SetCurrentPosition({x, y, z});
        m_panel.RefreshScreenSoon();
    }
    void SetWorkPosition(double x, double y, double z) override {
        if (g802DScreen) g802DScreen->SetWorkPosition({x, y, z});
        m_panel.RefreshScreenSoon();
    }
    void SetExecutingBlock(int point) override {
        if (point >= 0 && g802DScreen) g802DScreen->SetBlockLine(point);
        m_panel.RefreshScreenSoon();
    }
    void SetProgramLine(int line) override {
        if (g802DScreen) g802DScreen->SetProgramLine(line);
        m_panel.RefreshScreenSoon();
    }
    void RefreshPage() override { m_panel.RefreshScreenSoon(); }

private:
    CSIEMENS802DMillPanel& m_panel;
};

void CSIEMENS802DMillPanel::RefreshScreenSoon() {
    if (!m_screenRefresh.isActive()) m_screenRefresh.start();
}

void CSIEMENS802DMillPanel::RegisterWithRun() {
    if (!m_runHub) m_runHub = std::make_unique<RunHub>(*this);
    if (!m_positions) m_positions = std::make_unique<Positions>(*this);
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetRunHub(m_runHub.get());
    SetMachiningController(WINDOW_SINUMERIK_802D, m_positions.get());
}

void CSIEMENS802DMillPanel::UnregisterFromRun() {
    if (CMachiningDocument* doc = CMachiningDocument::Current())
        if (doc->RunHub() == m_runHub.get()) doc->SetRunHub(nullptr);
    if (GetMachiningController(WINDOW_SINUMERIK_802D) == m_positions.get())
        SetMachiningController(WINDOW_SINUMERIK_802D, nullptr);
}

CSIEMENS802DMillPanel::CSIEMENS802DMillPanel(QWidget* parent) : kt::MessageWindow<QDialog>(parent) {
    setWindowFlags(parent ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kMillPanelWidth, kMillPanelHeight);
    m_host = std::make_unique<Host>(*this);
    m_core = std::make_unique<C802DPanelCore>(*g_pStateParams, *m_host);
    m_body = kt::LoadBitmapResource(kMillPanelBody);
    for (const MillPanelKey& spec : kMillPanelKeys) {
        CBitmapButton* button = nullptr;
        if (spec.jogIndex >= 0) {
            auto* jog = new CEkcncJogButton(this);
            jog->SetDlgCtrlID(spec.jogIndex + 1);
            jog->SetNotify(this, kMsgJogKey);
            // The press moves once; the held key repeats through message 1037.
            connect(jog, &QAbstractButton::pressed, this, [this, n = spec.jogIndex] {
                m_refusal.clear();
                m_core->OnJogKey(n, g_HandWheelAxis.load(), true);
            });
            button = jog;
        } else {
            button = new CBitmapButton(this);
            connect(button, &QAbstractButton::clicked, this, [this, key = spec.key] { PressKey(key); });
        }
        button->setGeometry(spec.x, spec.y, spec.w, spec.h);
        button->setFocusPolicy(Qt::NoFocus);
        m_keys[size_t(spec.key)] = button;
        const int up = spec.lamp ? spec.first + 2 : spec.first;
        ShowPair(spec.key, up, up + 1);
    }
    m_wheel = new CLumoHandWheel(this);
    m_wheel->setGeometry(kWheelX, kWheelY, kWheelWidth, kWheelHeight);
    m_wheel->SetKnobBitmap(QPixmap(QString::fromLocal8Bit(
        kt::JoinPath(GetAppDirectory(), "image", "panels", "handwheel.bmp").c_str())));
    m_wheel->SetCentreAndSize(kWheelWidth / 2, kWheelHeight / 2, kWheelWidth - 20);
    m_wheel->SetMouseWheelTurns(true);
    m_wheel->SetConditionsSource([] {
        CLumoHandWheel::Conditions c = CLumoHandWheel::SharedConditions();
        c.rule = CHandWheelPulses::kRule802D;
        return c;
    });
    m_screenRefresh.setSingleShot(true);
    m_screenRefresh.setInterval(kScreenRefreshMs);
    connect(&m_screenRefresh, &QTimer::timeout, this, [] {
        if (g802DScreen) g802DScreen->RefreshArea();
    });
    // The lamps follow the shared mode, whichever window changed it.
    m_faceRefresh.setInterval(kFaceRefreshMs);
    connect(&m_faceRefresh, &QTimer::timeout, this, [this] { UpdateFaces(); });
    m_faceRefresh.start();
    RegisterWithRun();
    UpdateFaces();
}

CSIEMENS802DMillPanel::~CSIEMENS802DMillPanel() { UnregisterFromRun(); }

void CSIEMENS802DMillPanel::PlaceAtBottom() {
    const QWidget* area = parentWidget();
    const int bottom = area ? area->height() : (g802DScreen ? g802DScreen->geometry().bottom() + height() : height());
    move(32, std::max(0, bottom - height()));
    show();
    raise();
}

void CSIEMENS802DMillPanel::ShowPair(MillKey key, int upId, int downId) {
    CBitmapButton* button = m_keys[size_t(key)];
    // The faces are read once a change, not at every refresh.
    if (!button || m_shownUp[size_t(key)] == upId) return;
    m_shownUp[size_t(key)] = upId;
    button->SetStateBitmap(CBitmapButton::kNormal, kt::LoadBitmapResource(upId));
    button->SetStateBitmap(CBitmapButton::kSelected, kt::LoadBitmapResource(downId));
    button->update();
}

void CSIEMENS802DMillPanel::ShowLamp(MillKey key, bool on) {
    const int first = Spec(key).first + (on ? 0 : 2);
    ShowPair(key, first, first + 1);
}

void CSIEMENS802DMillPanel::UpdateFaces() {
    std::array<bool, 4> lamps{};
    if (C802DPanelCore::ModeLamps(g_OperatingMode, g_SinumerikJogMode, lamps)) {
        ShowLamp(MillKey::Auto, lamps[C802DPanelCore::kAutoLamp]);
        ShowLamp(MillKey::Mda, lamps[C802DPanelCore::kMdaLamp]);
        ShowLamp(MillKey::Jog, lamps[C802DPanelCore::kJogLamp]);
        ShowLamp(MillKey::Ref, lamps[C802DPanelCore::kRefLamp]);
    }
    ShowLamp(MillKey::SingleBlock, g_SinumerikSingleBlock != 0);
    const bool coolant = g_pStateParams && g_pStateParams->m_coolantOn != 0;
    ShowLamp(MillKey::Coolant, coolant);
    // The emergency stop shows one picture whether held or not.
    const int stop = Spec(MillKey::EmergencyStop).first + (g_pStateParams && g_pStateParams->m_emergencyStop ? 1 : 0);
    ShowPair(MillKey::EmergencyStop, stop, stop);
    ShowMessageLine();
}

void CSIEMENS802DMillPanel::StandRefusal(const std::string& text) {
    m_refusal = text;
    m_refusalProgram = CLumoCFLBuffer_802DM::ProgramFile();
    ShowMessageLine();
}

void CSIEMENS802DMillPanel::ShowMessageLine() {
    if (!g802DScreen) return;
    // A program chosen since (by the screen or the main window, without a panel key) is not the
    // one refused.
    if (!m_refusal.empty() && CLumoCFLBuffer_802DM::ProgramFile() != m_refusalProgram) m_refusal.clear();
    // The emergency stop blocks every key without a word of its own: its alarm stands while it is held.
    const bool stopped = g_pStateParams && g_pStateParams->m_emergencyStop;
    std::string text = m_refusal;
    if (stopped) text = "3000  " + g_LangMain.GetValueNoMark("802CDLG", "ALARMTEXT3000");
    else if (m_softLimits.ShownAxis() >= 0) text = std::to_string(CSoftLimitAlarms::kAlarm) + "  " + m_softLimits.Text();
    if (g802DScreen->MessageText() != text) g802DScreen->SetMessageLine(text);
}

void CSIEMENS802DMillPanel::PressKey(MillKey key) {
    C802DPanelCore& core = *m_core;
    m_refusal.clear();
    switch (key) {
    case MillKey::Auto: core.SelectAuto(); break;
    case MillKey::Mda: core.SelectMda(); break;
    case MillKey::Jog: core.SelectJog(); break;
    case MillKey::Ref: core.SelectRef(); break;
    case MillKey::SingleBlock: core.ToggleSingleBlock(); break;
    case MillKey::Coolant: core.ToggleCoolant(); break;
    case MillKey::Reset:
        core.PanelReset();
        // The software limit alarm goes once its axis is back inside the travel.
        m_softLimits.Reset();
        break;
    case MillKey::CycleStart: core.CycleStart(); break;
    case MillKey::Rapid: core.ToggleRapid(); break;
    case MillKey::EmergencyStop: core.ToggleEmergencyStop(); break;
    case MillKey::Magazine: core.IndexMagazine(); break;
    case MillKey::SpindleCw:
    case MillKey::SpindleCcw:
        // The key turns the spindle the 802S way: only with a programmed speed.
        if (g_pStateParams && !g_pStateParams->m_emergencyStop && core.SpindleKeyCheck(key == MillKey::SpindleCw) &&
            std::fabs(double(g_pStateParams->m_programmedSpeed.load())) > 1e-6)
            g_SpindleState = key == MillKey::SpindleCw ? 1 : 2;
        break;
    case MillKey::SpindleStop:
        if (g_pStateParams && !g_pStateParams->m_emergencyStop && core.SpindleStopKeyCheck()) g_SpindleState = 0;
        break;
    default: {
        const int n = Spec(key).jogIndex;
        if (n >= 0) m_core->OnJogKey(n, g_HandWheelAxis.load(), true);
    }
    }
    UpdateFaces();
}

kt::LRESULT CSIEMENS802DMillPanel::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM) {
    if (message == kMsgJogKey) {
        const int n = int(wParam) - 1;
        if (n >= 0 && n < 8) m_core->OnJogKey(n, g_HandWheelAxis.load(), false);
    }
    return 0;
}

void CSIEMENS802DMillPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_body.isNull()) p.drawPixmap(0, 0, m_body);
    else p.fillRect(rect(), QColor(90, 90, 95));
}

void CSIEMENS802DMillPanel::mousePressEvent(QMouseEvent* event) { m_drag.Press(event); }
void CSIEMENS802DMillPanel::mouseMoveEvent(QMouseEvent* event) { m_drag.Move(*this, event); }
void CSIEMENS802DMillPanel::mouseReleaseEvent(QMouseEvent* event) { m_drag.Release(*this, event); }

IRunHub* CSIEMENS802DMillPanel::Hub() const { return m_runHub.get(); }
