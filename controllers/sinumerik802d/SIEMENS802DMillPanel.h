#pragma once
// The 802D mill's machine control panel window: a frameless panel under the screen with the mode
// keys and their lamps, emergency stop, RESET, NC START, single block, coolant, rapid, the jog keys
// (they repeat while held), the spindle and magazine keys and the hand wheel. Each key is one
// operation of the panel logic; the window is its host towards the screen (g802DScreen) and the
// machining document and run. While it exists it is the run hub of the current machining document
// and the position display of machine kind 3.
#include "controllers/sinumerik802d/BodyDrag.h"
#include "controllers/sinumerik802d/MillPanel802DLayout.h"
#include "controllers/sinumerik802s/core/SoftLimitAlarms.h"
#include "platform/gui/MessageWindow.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <memory>

class C802DPanelCore;
class IMachiningController;
class IRunHub;
class CBitmapButton;
class CLumoHandWheel;

class CSIEMENS802DMillPanel : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr unsigned kMsgJogKey = 1037;
    static constexpr int kScreenRefreshMs = 40, kFaceRefreshMs = 250;

    explicit CSIEMENS802DMillPanel(QWidget* parent = nullptr);
    ~CSIEMENS802DMillPanel() override;

    // x = 32, at the bottom of the document area (of the screen without one), shown.
    void PlaceAtBottom();
    // One key as its click gives it (the jog keys: one press).
    void PressKey(sinumerik802d::MillKey key);
    CBitmapButton* Key(sinumerik802d::MillKey key) const { return m_keys[size_t(key)]; }
    C802DPanelCore& Core() { return *m_core; }
    // The lamp, emergency-stop, single-block and coolant faces for the state as it stands, and the
    // screen's message line: the emergency-stop alarm while it is engaged, else the panel's last
    // refusal until the next key or until another program is chosen.
    void UpdateFaces();
    IRunHub* Hub() const;
    // The run hub of the current machining document and the position display of kind 3 again
    // (another controller may have taken them while this one was hidden).
    void RegisterWithRun();

protected:
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Host;
    class RunHub;
    class Positions;
    void UnregisterFromRun();
    void RefreshScreenSoon();
    void ShowPair(sinumerik802d::MillKey key, int upId, int downId);
    void ShowLamp(sinumerik802d::MillKey key, bool on);
    void ShowMessageLine();
    // The refusal on the message line, of the program chosen now.
    void StandRefusal(const std::string& text);

    std::unique_ptr<Host> m_host;
    std::unique_ptr<C802DPanelCore> m_core;
    std::unique_ptr<RunHub> m_runHub;
    std::unique_ptr<Positions> m_positions;
    QTimer m_screenRefresh;
    QTimer m_faceRefresh;
    // By key (the layout's order may differ).
    std::array<CBitmapButton*, sinumerik802d::kMillPanelKeys.size()> m_keys{};
    std::array<int, sinumerik802d::kMillPanelKeys.size()> m_shownUp{};
    CLumoHandWheel* m_wheel = nullptr;
    QPixmap m_body;
    CBodyDrag m_drag;
    std::string m_refusal;
    std::string m_refusalProgram;
    // The software limit switch alarm of the message line.
    CSoftLimitAlarms m_softLimits;
};
