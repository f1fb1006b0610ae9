#pragma once
// The PLC and parameter menus' window side for their tests: the access password "961" against
// the input line, the group and backups kept, the page keys counted, and a clock that runs the
// menus' waits only when told.
#include "controllers/hnc21t/menus/HncParamScreen.h"
#include "controllers/hnc21t/panels/HncScreenLogic.h"
#include "controllers/hnc21t/menus/tests/RecordingScreen.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class RecordingParamScreen : public hnc21t::IHncParamScreen {
public:
    explicit RecordingParamScreen(RecordingScreen& screen) : m_screen(screen) {}
    int CheckPassword() override { return flag = hnc21t::AccessCodeMatches(m_screen.GetInputText(), "961") ? 1 : 0; }
    int PasswordFlag() const override { return flag; }
    void ClearPasswordFlag() override { flag = 0; }
    void SetParamGroup(int g) override { group = g, ++fills; }
    int AddBackupFromInput() override {
        const std::string name = m_screen.GetInputText();
        for (const std::string& b : backups)
            if (b == name) return 0;
        if (name.empty()) return 0;
        backups.push_back(name);
        return 1;
    }
    void ParamLoadKey(hnc21t::HncLoadKey key) override { loadKeys.push_back(int(key)); }
    void PlcNextPage() override { ++plcPage; }
    void PlcPreviousPage() override { --plcPage; }
    void ShowPlcStatusPage(bool show) override { plcShown = show; }
    void ShowRegisterView(int kind) override { registerKind = kind; }
    void After(int ms, std::function<void()> done) override { waits.emplace_back(ms, std::move(done)); }
    // The waits due by `ms`, in order; the rest kept.
    void Elapse(int ms) {
        std::vector<std::pair<int, std::function<void()>>> later;
        auto due = std::move(waits);
        waits.clear();
        for (auto& w : due) {
            if (w.first <= ms) w.second();
            else later.emplace_back(w.first - ms, std::move(w.second));
        }
        for (auto& w : later) waits.push_back(std::move(w));
    }

    bool plcShown = false;
    int flag = 0, group = -1, fills = 0, plcPage = 0, registerKind = -1;
    std::vector<std::string> backups;
    std::vector<int> loadKeys;
    std::vector<std::pair<int, std::function<void()>>> waits;

private:
    RecordingScreen& m_screen;
};
