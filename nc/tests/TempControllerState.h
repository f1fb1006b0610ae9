#pragma once
// A controller state over a throw-away program folder, for tests that reach the program
// directory and the tool offsets through the state, as a run does.
#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "state/StateParams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class TempControllerState {
public:
    TempControllerState() {
        char pattern[] = "/tmp/kt-nc-state-XXXXXX";
        if (mkdtemp(pattern)) m_root = pattern;
        std::filesystem::create_directories(Bin());
        SetAppDirectory(Bin());
        m_state = std::make_unique<CStateParams>();
        EXPECT_EQ(g_pStateParams, m_state.get());
    }
    ~TempControllerState() {
        m_state.reset();
        SetAppDirectory("");
        if (!m_root.empty()) std::filesystem::remove_all(m_root);
    }
    TempControllerState(const TempControllerState&) = delete;
    TempControllerState& operator=(const TempControllerState&) = delete;

    CStateParams& State() { return *m_state; }
    const std::string& Root() const { return m_root; }
    std::string Bin() const { return m_root + "/bin"; }

    // A directory entry; its file (the path taken from the program folder) holds the text, or
    // does not exist when text is null. Gives the entry's index.
    int AddProgram(const std::string& name, const std::string& path, const char* text) {
        CStateParams& s = *m_state;
        const int index = s.m_programCount++;
        s.m_programNames[size_t(index)] = name;
        s.m_programPaths[size_t(index)] = path;
        if (text) {
            const std::filesystem::path file = std::filesystem::path(Bin()) / path;
            std::filesystem::create_directories(file.parent_path());
            EXPECT_TRUE(kt::WriteWholeFile(file.lexically_normal().string(), text));
        }
        return index;
    }

private:
    std::string m_root;
    std::unique_ptr<CStateParams> m_state;
};
