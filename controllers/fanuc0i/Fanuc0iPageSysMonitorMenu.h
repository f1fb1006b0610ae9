#pragma once
// The boot SYSTEM MONITOR page of both FANUC 0i CRT units: its lists and message lines drawn in
// the C (grey) or D (black) look, the unit's soft keys and PAGE keys passed to the monitor, its
// sequences on window timers. The unit says how to restart it and which look holds.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"
#include "controllers/fanuc0i/sysmonitor/SysMonitor.h"

#include <functional>
#include <map>
#include <memory>

class QTimer;

class CFanuc0iPageSysMonitorMenu : public CFanuc0iScreenPage, private fanuc0i::ISysMonitorHost {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8979;
    // `lathe`: the lathe unit hosts it (its title fields take the texts).
    CFanuc0iPageSysMonitorMenu(IFanuc0iScreen& screen, QWidget* parent, bool lathe = true);
    ~CFanuc0iPageSysMonitorMenu() override;

    // The unit's restart: off now; on again, boot flag cleared and POS shown, after the pause.
    void SetRestart(std::function<void()> powerOff, std::function<void()> powerOn);
    // D style: the milling unit booted into the monitor on its variant-5 screen.
    void SetDStyleSource(std::function<bool()> dStyle) { m_dStyle = std::move(dStyle); }

    // Power-on into the monitor: the menus of the look, the main menu, every page as at a first visit.
    void StartMonitor();
    fanuc0i::SysMonitorMenu& Monitor() { return *m_monitor; }
    bool IsDStyle() const { return m_monitor->DStyle(); }
    // A timer the monitor runs (for tests: its period, 0 when stopped).
    int TimerPeriod(int id) const;
    void FireTimer(int id) { OnMonitorTimer(id); }

    // ---- the unit's keys -----------------------------------------------------------------------
    void Refresh() override;
    void UpdateTitle() override { m_monitor->Refresh(); }
    int UpdateSoftKeys() override;
    void SoftKey(int n) override;
    void ReturnKey() override;
    void NextMenuKey() override;
    void PageUp() override;
    void PageDown() override;
    void CursorLeft() override;  // the save page pages back with it

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // ---- ISysMonitorHost -------------------------------------------------------------------------
    void SetTitleFields(const std::string& first, const std::string& second, const std::string& third) override;
    void SetCaptions(const std::array<std::string, 7>& captions, int highlighted) override;
    void PowerOffForRestart() override;
    void FinishRestart() override;
    void StartTimer(int id, int milliseconds) override;
    void KillTimer(int id) override;

    void OnMonitorTimer(int id);

    std::map<int, QTimer*> m_timers;
    std::function<void()> m_powerOff, m_powerOn;
    std::function<bool()> m_dStyle;
    std::array<std::string, 7> m_captions;
    int m_highlighted = 1;
    std::unique_ptr<fanuc0i::SysMonitorMenu> m_monitor;
};
