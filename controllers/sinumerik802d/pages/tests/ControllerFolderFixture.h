#pragma once
// A program folder of its own with the 802D's controller folder in it, for tests of what reaches
// the controller files; the folder goes with the object, and the state (which outlives it) is left
// without a controller folder, so that its end writes nothing.
#include "common/AppGlobals.h"
#include "state/StateParams.h"

#include <cstdlib>
#include <filesystem>
#include <string>

struct ControllerFolder802D {
    explicit ControllerFolder802D(CStateParams& state) : m_state(state) {
        char pattern[] = "/tmp/kt-802dfiles-XXXXXX";
        if (mkdtemp(pattern)) root = pattern;
        std::filesystem::create_directories(root + "/bin/802sem");
        SetAppDirectory(root + "/bin");
        state.SetControllerFolder("802sem");
    }
    ~ControllerFolder802D() {
        m_state.SetControllerFolder("");
        SetAppDirectory("");
        std::filesystem::remove_all(root);
    }
    std::string File(const char* name) const { return root + "/bin/802sem/" + name; }
    std::string root;
    CStateParams& m_state;
};
