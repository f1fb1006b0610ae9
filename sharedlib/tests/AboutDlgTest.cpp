/*
 * Tests the about dialog and the link controls by driving real widgets with simulated mouse
 * events. OpenRecorder takes the place of the function that opens addresses, so a click ends in a
 * list that the test can compare and not in a browser or mail program. The dialog tests go through
 * Run, which calls the exported function and hands the dialog to a callback; the others attach a
 * CHyperLink to a plain label.
 */
#include "ModalDriver.h"
#include "TestSupport.h"

#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/AboutDlg.h"
#include "sharedlib/dialogs/DialogExports.h"
#include "sharedlib/dialogs/HyperLink.h"
#include "sharedlib/dialogs/HyperLinkMailMe.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <vector>

using lumotest::TempDir;

namespace {

// Records what the desktop is asked to open; answers with the given success.
class OpenRecorder {
public:
    // The installed function holds this object's address, so the destructor has to put the
    // previous one back before the recorder is gone.
    explicit OpenRecorder(bool succeed = true) {
        m_previous = lumo::SetShellOpener([this, succeed](const std::string& target) {
            opened.push_back(target);
            return succeed;
        });
    }
    ~OpenRecorder() { lumo::SetShellOpener(m_previous); }
    std::vector<std::string> opened;

private:
    lumo::ShellOpener m_previous;
};

void ClickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

class AboutDlgTest : public lumotest::InstalledTextsTest {
protected:
    // Both callbacks used here end with accept or reject, so that the dialog closes and OnCncAbout
    // can return.
    void Run(std::function<void(AboutDlg&)> act, std::string web = "https://www.example.org/ktmac") {
        lumotest::WhenModal<AboutDlg>(act, [&] {
            OnCncAbout("KTMAC CNC trainer", "Version:1.0.0.0\n\nBuild time:2026-12-26 10:00", "support@example.org",
                       "KTMAC Project", web);
            return 0;
        });
    }
};

TEST_F(AboutDlgTest, ShowsTheCallersTextsAndLinks) {
    OpenRecorder desktop;
    // Of the texts checked, only item 1668 changes with the language; the rest come from the
    // caller. The recorder spans both rounds with one click each, hence two addresses at the end.
    for (int language : {0, 1}) {
        SetLUMODllLanguage(language);
        Run([&](AboutDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "KTMAC CNC trainer");
            EXPECT_EQ(dialog.Item<QLabel>(1667)->text(), "Version:1.0.0.0\n\nBuild time:2026-12-26 10:00");
            EXPECT_EQ(dialog.Item<QLabel>(1669)->text(), "KTMAC Project");
            EXPECT_EQ(dialog.Item<QLabel>(1668)->text(), language ? "Technical support:" : QString::fromUtf8("技术支持："));
            EXPECT_EQ(dialog.MailLink()->text(), "support@example.org");
            EXPECT_EQ(dialog.MailLink()->GetURL(), "mailto:support@example.org");
            EXPECT_FALSE(dialog.MailLink()->GetUnderline());
            EXPECT_EQ(dialog.WebLink()->toolTip(), "https://www.example.org/ktmac");
            EXPECT_FALSE(dialog.Icon()->pixmap().isNull());  // pic/kvlo.ico of the installation
            EXPECT_EQ(dialog.Icon()->pos(), QPoint(4, 4));
            lumotest::SaveShot(dialog, language ? "lumo_about_en" : "lumo_about_cn");
            ClickOn(dialog.WebLink());
            EXPECT_TRUE(dialog.WebLink()->GetVisited());
            dialog.accept();
        });
    }
    EXPECT_EQ(desktop.opened, (std::vector<std::string>{"https://www.example.org/ktmac", "https://www.example.org/ktmac"}));
}

TEST_F(AboutDlgTest, LinkThatCannotOpenSaysWhy) {
    lumotest::BoxRecorder boxes;
    // The target is still recorded, but the opener reports failure, so the mail link must not
    // count as visited.
    OpenRecorder desktop(false);
    TempDir empty;  // no icon file there: the library's own icon
    SetLanIniPath(empty.Str().c_str());
    Run([&](AboutDlg& dialog) {
        EXPECT_FALSE(dialog.Icon()->pixmap().isNull());
        EXPECT_EQ(dialog.WebLink()->text(), "");
        dialog.WebLink()->Follow();  // an empty address names nothing (and the link has no width to click)
        ClickOn(dialog.MailLink());
        EXPECT_FALSE(dialog.MailLink()->GetVisited());
        dialog.reject();
    }, "");
    // The boxes come in the order of the calls: the empty address first, then the refused mail
    // link. Only the second reached the opener, so a single target was recorded.
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], "Unable to open hyperlink:\n\nThe specified file was not found.");
    EXPECT_EQ(boxes.texts[1], "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"mailto:support@example.org"});
    EXPECT_EQ(CHyperLinkMailMe::ErrorReason(26), "A sharing violation occurred. ");
    // A code without a text of its own is shown by its number.
    EXPECT_EQ(CHyperLinkMailMe::ErrorReason(99), "Unknown Error (99) occurred.");
}

TEST(HyperLinkTest, TakesOverALabelAndKeepsItsLimits) {
    OpenRecorder desktop;
    QWidget parent;
    auto* label = new QLabel("Download the update", &parent);
    label->setGeometry(10, 10, 200, 20);
    parent.show();
    CHyperLink link;
    EXPECT_EQ(link.Attach(nullptr), 0);
    EXPECT_EQ(link.Attach(label), 1);
    // A link that already has a control refuses another Attach, even with the same label.
    EXPECT_EQ(link.Attach(label), 0);
    EXPECT_TRUE(label->font().underline() == false);  // the control keeps its own font
    EXPECT_EQ(link.ShownText(), "Download the update");

    // The lengths lie on the limits: a label of 31 characters is taken and one of 32 refused, as
    // is an address of 1024. A refused call must leave the earlier label and address as they were,
    // which the two checks after it prove.
    const std::string label31(31, 'a'), label32(32, 'b');
    EXPECT_EQ(link.SetLabelAndUrl(label31, "http://example.org/a", true), 1);
    EXPECT_EQ(link.SetLabelAndUrl(label32, "http://example.org/b", true), 0);
    EXPECT_EQ(link.SetLabelAndUrl("ok", std::string(1024, 'u'), false), 0);
    EXPECT_EQ(link.Label(), label31);
    EXPECT_EQ(link.Url(), "http://example.org/a");

    QTest::mouseMove(label, label->rect().center());
    EXPECT_TRUE(link.Hovering());
    ClickOn(label);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"http://example.org/a"});
    lumotest::SaveShot(parent, "lumo_hyperlink");

    EXPECT_EQ(link.Detach(), label);
    // The first Detach gives the label back and the second finds nothing to release. The click
    // that follows must not reach the opener, so the count stays at 1.
    EXPECT_EQ(link.Detach(), nullptr);
    EXPECT_TRUE(link.Label().empty());
    ClickOn(label);
    EXPECT_EQ(desktop.opened.size(), 1u);
}

TEST(HyperLinkTest, WithoutAnAddressTheControlTextIsOpened) {
    OpenRecorder desktop;
    // No address is set, so the control's text serves as one. Its 55 characters are more than
    // ShownText returns, yet the whole text has to be opened. The label is declared before the
    // link, so it outlives it.
    QLabel label("https://www.example.org/a-very-long-address-of-the-page");
    label.resize(300, 20);
    label.show();
    CHyperLink link;
    link.Attach(&label);
    EXPECT_EQ(link.ShownText().size(), CHyperLink::kMaxLabel);
    ClickOn(&label);
    EXPECT_EQ(desktop.opened, std::vector<std::string>{"https://www.example.org/a-very-long-address-of-the-page"});
}

}  // namespace
