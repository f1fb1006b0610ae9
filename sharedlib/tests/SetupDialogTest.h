#pragma once
// The fixture of the set-up dialogs' tests: the shipped language texts (English), millimetres,
// and an open-file dialog that picks the file a test names.
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/OpenFileChooser.h"

#include <gtest/gtest.h>

#include <string>

namespace lumotest {

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLanIniPath(KT_DIST_DIR "/common");
        SetLUMODllLanguage(1);
    }
    void TearDown() override {
        SetLUMODllUnit(0);
        lumo::SetOpenFileChooser({});
        SetLanIniPath("");
        SetLUMODllLanguage(0);
    }
    // The next file dialogs pick this path.
    static void PickFile(const std::string& path) {
        lumo::SetOpenFileChooser([path](QWidget*, const std::string& filter, const std::string& ext, std::string& out) {
            EXPECT_NE(filter.find("(*.wp)|*.wp"), std::string::npos);
            EXPECT_EQ(ext, "wp");
            out = path;
            return true;
        });
    }
    TempDir dir;
};

}  // namespace lumotest
