/*
 * Opens the password and stick dialogs once per language with the installed texts, checks that
 * captions and pictures are there, and saves a screenshot of each. Both are closed with reject, so
 * the pass depends on no returned value.
 */
#include "ModalDriver.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/PasswordSetDlg.h"
#include "sharedlib/dialogs/SettingStcikDlg.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// The small dialogs with the installation's texts in both languages.
using DialogScreensTest = lumotest::InstalledTextsTest;

TEST_F(DialogScreensTest, PasswordAndStickDialogs) {
    for (int language : {0, 1}) {
        // Has to come before the dialogs are opened: language 0 expects the Chinese captions, 1
        // the English ones.
        SetLUMODllLanguage(language);
        const char* suffix = language ? "en" : "cn";
        // 256 characters plus the closing zero, the longest text GetUserPassword hands back.
        char buffer[257] = "secret";
        lumotest::WhenModal<CPasswordSetDlg>([&](CPasswordSetDlg& dialog) {
            EXPECT_FALSE(dialog.windowTitle().isEmpty());
            EXPECT_EQ(dialog.Item<QPushButton>(1)->text(), language ? "OK" : QString::fromUtf8("确定"));
            lumotest::SaveShot(dialog, std::string("lumo_password_") + suffix);
            dialog.reject();
        }, [&] { return GetUserPassword(buffer); });

        // Declared inside the loop, so both languages start with the same rows.
        int stick = 1, feeler = 2;
        lumotest::WhenModal<CSettingStcikDlg>([&](CSettingStcikDlg& dialog) {
            EXPECT_FALSE(dialog.windowTitle().isEmpty());
            EXPECT_FALSE(dialog.Item<QGroupBox>(1081)->title().isEmpty());
            EXPECT_FALSE(dialog.Item<QGroupBox>(1082)->title().isEmpty());
            // A picture that failed to load leaves a null pixmap; the control number in the
            // message tells which one.
            for (int picture : {1045, 1046, 1049}) EXPECT_FALSE(dialog.Item<QLabel>(picture)->pixmap().isNull()) << picture;
            lumotest::SaveShot(dialog, std::string("lumo_stick_") + suffix);
            dialog.reject();
        }, [&] { return SetMillingStick(&stick, &feeler); });
    }
}

}  // namespace
