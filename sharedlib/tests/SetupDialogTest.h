#pragma once
// The fixture of the set-up dialogs' tests: the installation's texts (English), millimetres, and
// an open-file dialog that picks the file a test names.
#include "ModalDriver.h"
#include "TestSupport.h"

#include "sharedlib/dialogs/OpenFileChooser.h"

#include <gtest/gtest.h>

#include <string>

namespace lumotest {

class SetupDialogTest : public InstalledTextsTest {
protected:
    void TearDown() override {
        lumo::SetOpenFileChooser({});
        InstalledTextsTest::TearDown();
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
