#pragma once
// Drives a library export that runs a modal dialog: once the dialog of that class is up, the
// action looks at it and ends it (accept, reject, a key...). Also saves a picture of a dialog.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <string>

namespace lumotest {

template <typename Dialog, typename Export>
auto WhenModal(std::function<void(Dialog&)> act, Export run) {
    QTimer poll;
    bool seen = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget()); dialog && !seen) {
            seen = true;
            act(*dialog);
        }
    });
    poll.start(5);
    auto result = run();
    EXPECT_TRUE(seen) << "the export showed no dialog of that class";
    return result;
}

// Dialog tests with the installation's own texts (dist/common), English first.
class InstalledTextsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Dialog tests with texts of their own: a data folder with the language list and the given
// English (language 1, in force) and Chinese tables.
class OwnTextsTest : public ::testing::Test {
protected:
    void UseTexts(const std::string& english, const std::string& chinese = {});
    void TearDown() override;
    TempDir data;
};

// Saves what the widget shows as /tmp/<name>.png; true when written.
inline bool SaveShot(QWidget& widget, const std::string& name) {
    return widget.grab().save(QString::fromStdString("/tmp/" + name + ".png"));
}

}  // namespace lumotest
