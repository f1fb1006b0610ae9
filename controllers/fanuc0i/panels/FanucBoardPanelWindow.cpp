/*
 * Wraps an operator panel so that a lab board can show it, read its switch positions and drive its
 * stop, axis and mode. Positions come from the panel, while the emergency stop is read from the
 * controller state and the axis is written to the shared panel switches. The board's requests are
 * compared with the current state first, so repeating them on every pass does no work.
 */
#include "controllers/fanuc0i/panels/FanucBoardPanelWindow.h"

#include "controllers/fanuc0i/panels/Fanuc0iCtrlBQCNC.h"
#include "controllers/fanuc0i/panels/FanucBoardLab.h"
#include "state/ControllerGlobals.h"
#include "state/FanucPanelSwitches.h"
#include "state/StateParams.h"

#include <QPointer>

namespace {

bool StopSet() { return g_pStateParams && g_pStateParams->m_emergencyStop.load(); }

class CBoardPanelWindow : public IFanucBoardWindow {
public:
    CBoardPanelWindow(CLibElem& board, QWidget* parent, int skin, int axisKeys) {
        m_panel = new CFanuc0iCtrlBQCNC(parent);
        m_panel->SetSkin(skin);
        m_panel->Build();
        m_panel->SetOwnerDevice(&board);
        if (axisKeys >= 0) m_panel->ShowAxisKeys(axisKeys);
    }
    // The panel may have been deleted already by its parent widget; the guarded pointer is then
    // null and the delete does nothing.
    ~CBoardPanelWindow() override { delete m_panel.data(); }
    CFanuc0iCtrlBQCNC* Panel() const { return m_panel; }

    void ShowAt(int x, int y) override {
        if (!m_panel) return;
        QWidget* parent = m_panel->parentWidget();
        // The point is in screen coordinates: for a parent whose origin is at (100, 50), the point
        // (300, 200) becomes (200, 150).
        m_panel->move(parent ? parent->mapFromGlobal(QPoint(x, y)) : QPoint(x, y));
        m_panel->show();
        m_panel->raise();
        // The board's circuit decides the stop, the axis and the mode at once.
        IFanucBoardLab::Get().Redraw();
    }
    int IsEmergencyStopSet() const override { return StopSet() ? 1 : 0; }
    int GetModePosition() const override { return m_panel ? m_panel->ModeIndex() : -1; }
    int GetAxisPosition() const override { return m_panel ? m_panel->AxisIndex() : -1; }
    // The board asks in every pass: only a change goes to the unit.
    void SetEmergencyStop(int pressed) override {
        if (m_panel && (pressed != 0) != StopSet()) m_panel->SetEmergencyStop(pressed ? 1 : 0);
    }
    void ClearEmergencyStopFlag() override {
        if (m_panel && StopSet()) m_panel->SetEmergencyStop(0);
    }
    // Writes both switches, so the axis used for jogging and the hand wheel's axis stay the same;
    // it needs no panel.
    void SetSelectedAxis(int axis) override {
        g_FanucPanelSwitches.lastJogAxis = axis;
        g_FanucPanelSwitches.handWheelAxis = axis;
    }
    void SelectMode(int position) override {
        // Turns a board position into the panel's mode for the comparison below. The unqualified
        // names in the switch are positions, not these modes, so table and cases must keep the
        // same order.
        static constexpr int kModes[6] = {CFanucBasePanel::kEdit, CFanucBasePanel::kMem, CFanucBasePanel::kMdi,
                                          CFanucBasePanel::kHnd,  CFanucBasePanel::kJog, CFanucBasePanel::kRef};
        if (!m_panel || position < 0 || position > 5 || g_OperatingMode.load() == kModes[position]) return;
        switch (position) {
        case kEdit: m_panel->SelectModeEdit(1); break;
        case kMem: m_panel->SelectModeMem(1); break;
        case kMdi: m_panel->SelectModeMdi(1); break;
        case kHnd: m_panel->SelectModeHnd(1); break;
        case kJog: m_panel->SelectModeJog(1); break;
        default: m_panel->SelectModeRef(1); break;
        }
    }
    int UsesFolderBitmaps() const override { return m_panel && m_panel->Skin() == 1 ? 1 : 0; }
    void ShowLampPicture(int index, const std::string& up, const std::string& down) override {
        if (m_panel) m_panel->ShowLampPicture(index, up, down);
    }
    void ShowAxisKeys(int show) override {
        if (m_panel) m_panel->ShowAxisKeys(show);
    }

private:
    QPointer<CFanuc0iCtrlBQCNC> m_panel;
};

}  // namespace

std::unique_ptr<IFanucBoardWindow> MakeFanucBoardPanelWindow(CLibElem& board, QWidget* parent, int skin, int axisKeys) {
    return std::make_unique<CBoardPanelWindow>(board, parent, skin, axisKeys);
}

// A null window or one of another class gives null.
CFanuc0iCtrlBQCNC* FanucBoardPanelOf(IFanucPanelWindow* window) {
    auto* w = dynamic_cast<CBoardPanelWindow*>(window);
    return w ? w->Panel() : nullptr;
}
