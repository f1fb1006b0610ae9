// Boxes and dialogs opened while a window covers the screen above all others (the welcome page)
// belong to it and stand in front of it, active and visible, whoever asked for them.
#include "platform/MessageBox.h"
#include "platform/gui/WidgetMessageBox.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

struct Seen {
    bool shown = false, visible = false, active = false, aboveFlag = false;
    QWidget* owner = nullptr;
};

// Looks at the modal window once it is up, then answers it with Escape.
void LookAtModalWhenShown(Seen& seen) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        // Activation reaches the toolkit a little after the window is mapped.
        // Its outcome is read again below as seen.active.
        static_cast<void>(QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, 10000));
        seen.shown = true;
        seen.visible = modal->isVisible();
        seen.active = QApplication::activeWindow() == modal;
        seen.aboveFlag = modal->windowFlags() & Qt::WindowStaysOnTopHint;
        seen.owner = modal->parentWidget();
        poll->stop();
        poll->deleteLater();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
    poll->start(20);
}

class DialogOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_main.setWindowTitle("main");
        m_main.resize(400, 300);
        m_main.show();
        m_page.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        m_page.setGeometry(QGuiApplication::primaryScreen()->geometry());
        m_page.showFullScreen();
        m_page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_page));
        kt::InstallWidgetMessageBoxSink();
    }
    void TearDown() override { kt::SetMessageBoxSink(nullptr); }

    QWidget m_main;
    QWidget m_page;
};

TEST_F(DialogOwnerTest, AMessageBoxOpenedWhileThePageShowsIsOwnedByItAndActive) {
    Seen seen;
    LookAtModalWhenShown(seen);
    EXPECT_EQ(kt::MessageBox("Go to the machining simulation?", {}, kt::MB_YESNO), kt::IDNO);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.owner, &m_page);
    EXPECT_TRUE(seen.visible);
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.aboveFlag);
}

TEST_F(DialogOwnerTest, ADialogMeantForAnotherWindowGoesToThePageWhileItShows) {
    for (QWidget* meantFor : {static_cast<QWidget*>(nullptr), static_cast<QWidget*>(&m_main)}) {
        QDialog dialog(meantFor);
        kt::OwnDialog(dialog, meantFor);
        Seen seen;
        LookAtModalWhenShown(seen);
        dialog.exec();
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.owner, &m_page);
        EXPECT_TRUE(seen.visible);
        EXPECT_TRUE(seen.active);
        EXPECT_TRUE(seen.aboveFlag);
    }
    // Once the page is gone a dialog keeps the window it was meant for, as it stands.
    m_page.hide();
    QDialog dialog(&m_main);
    kt::OwnDialog(dialog, &m_main);
    EXPECT_EQ(dialog.parentWidget(), &m_main);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
}

// A dialog opened with no owner at all (the toolkit's own colour and file choosers, a dialog made
// without a parent) still stands on the window in front: the modal dialog, the page kept above
// the others, else the active window. Without an owner the window manager may put it under
// them, where nobody can reach it and the program looks frozen.
TEST_F(DialogOwnerTest, ADialogOpenedWithoutAnOwnerStandsOnTheWindowInFront) {
    const struct {
        const char* name;
        std::function<void()> open;
    } openers[] = {
        {"colour", [] { QColorDialog::getColor(Qt::black); }},
        {"file", [] { QFileDialog::getOpenFileName(nullptr, {}, {}, {}, nullptr, QFileDialog::DontUseNativeDialog); }},
        {"plain", [] {
             QDialog dialog;
             dialog.exec();
         }},
    };
    struct Seen {
        bool shown = false;
        QWindow* transientParent = nullptr;
        bool above = false;
    };
    // Waits for a modal window other than `except`, notes its owner on the screen and closes it.
    auto lookAtNewModal = [](Seen& seen, QWidget* except) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, except] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == except || !modal->isVisible() || !modal->windowHandle()) return;
            seen.shown = true;
            seen.transientParent = modal->windowHandle()->transientParent();
            seen.above = modal->windowHandle()->flags() & Qt::WindowStaysOnTopHint;
            poll->stop();
            poll->deleteLater();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
        poll->start(20);
    };
    auto openEach = [&](QWidget* front, QWidget* except, bool above, const char* situation) {
        for (const auto& opener : openers) {
            Seen seen;
            lookAtNewModal(seen, except);
            opener.open();
            ASSERT_TRUE(seen.shown) << situation << " " << opener.name;
            EXPECT_EQ(seen.transientParent, front->windowHandle()) << situation << " " << opener.name;
            EXPECT_EQ(seen.above, above) << situation << " " << opener.name;
        }
    };

    openEach(&m_page, nullptr, true, "page");

    // With two windows up, the one the user works in, also when one box follows another and for
    // a moment no window is active.
    m_page.hide();
    QWidget view;
    view.setWindowTitle("view");
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    for (QWidget* front : {&view, &m_main, &view}) {
        // Made active for real where the display lets it: a window manager hands the keyboard
        // back to the window that really held it when a box closes, and that window is the one
        // in front then. Else as the toolkit sees it: other tests on the display may hold the
        // keyboard.
        front->activateWindow();
        if (!QTest::qWaitForWindowActive(front, 2000)) QApplication::setActiveWindow(front);
        openEach(front, nullptr, false, front == &view ? "view" : "main window");
    }

    // A question already up from the main window: the new dialog goes on it, not beside it.
    QDialog question(&m_main);
    question.setModal(true);
    question.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&question));
    openEach(&question, &question, false, "modal dialog");
}

}  // namespace

// Enter answers the box with its default button: the first, unless the caller names another
// (a delete question defaults to Cancel).
TEST_F(DialogOwnerTest, EnterAnswersTheDefaultButtonTheCallerNames) {
    const struct {
        unsigned type;
        int answer;
    } rows[] = {
        {kt::MB_YESNOCANCEL, kt::IDYES},
        {kt::MB_YESNOCANCEL | kt::MB_DEFBUTTON2, kt::IDNO},
        {kt::MB_YESNOCANCEL | kt::MB_DEFBUTTON3, kt::IDCANCEL},
        {kt::MB_OKCANCEL | kt::MB_DEFBUTTON2, kt::IDCANCEL},
        // A button the box does not have leaves the first as default.
        {kt::MB_YESNO | kt::MB_DEFBUTTON3, kt::IDYES},
    };
    for (const auto& row : rows) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            poll->stop();
            poll->deleteLater();
            if (QPushButton* button = box->defaultButton()) button->click();
            else box->reject();
        });
        poll->start(20);
        EXPECT_EQ(kt::MessageBox("Delete?", {}, row.type), row.answer) << row.type;
    }
}
