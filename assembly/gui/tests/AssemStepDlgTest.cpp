// The step page: a file that exists is shown, a path that names none leaves the page as it was,
// and Close ends the dialog as a cancel.
#include "assembly/gui/AssemStepDlg.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTextBrowser>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(AssemStepDlg, NavigateShowsOnlyFilesThatExist) {
    const std::string page = "/tmp/kt-step-page-" + std::to_string(getpid()) + ".html";
    std::ofstream(page) << "<html><body><p>Fit the nut</p></body></html>";
    CAssemStepDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Dialog");
    EXPECT_TRUE(dlg.Path().empty());

    dlg.Navigate(page);
    EXPECT_EQ(dlg.Path(), page);
    EXPECT_TRUE(dlg.Browser()->toPlainText().contains("Fit the nut"));

    for (const std::string& missing : {page + ".gone", std::string(), std::string("/tmp")}) {
        dlg.Navigate(missing);
        EXPECT_EQ(dlg.Path(), missing);
        EXPECT_TRUE(dlg.Browser()->toPlainText().contains("Fit the nut")) << missing;
    }
    std::remove(page.c_str());
}

TEST(AssemStepDlg, CloseCancels) {
    CAssemStepDlg dlg;
    dlg.show();
    QPushButton* close = nullptr;
    for (auto* button : dlg.findChildren<QPushButton*>())
        if (button->text() == "Close") close = button;
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
