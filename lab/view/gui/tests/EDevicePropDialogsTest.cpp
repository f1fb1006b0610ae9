// The element and wire property dialogs on their own: what they offer for the values they are
// given, and what they give back on OK.
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "lab/view/gui/EDevicePropDialogs.h"
#include "platform/Codepage.h"
#include "platform/gui/DialogUnits.h"
#include "ui/CustomTextButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// Both dialogs are driven without a lab view: a test hands values to SetData, works the widgets or
// calls the handlers, then calls accept and reads the outcome from GetNumber or GetData. Which
// number control the element dialog offers depends on the global g_LabControllerKind, so tests
// that rely on a family set it before SetData. The caption tests also fill the global g_LangMain
// before they build a dialog, and reset it at the end. List entries are compared as code page 936
// strings.
std::vector<std::string> Items(const QComboBox* combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i) items.push_back(kt::ToCp936(combo->itemText(i)));
    return items;
}

// Keeps the controller family from leaking between tests. The restore sits in TearDown because
// googletest runs that even when a failed ASSERT leaves the test body early.
class PropDialogsTest : public testing::Test {
protected:
    void SetUp() override { kind = g_LabControllerKind.load(); }
    void TearDown() override { g_LabControllerKind = kind; }
    int kind = 0;
};

TEST_F(PropDialogsTest, ElementNumberChoicesByKindAndControllerFamily) {
    using Strings = std::vector<std::string>;
    const Strings axes{"X", "Y", "Z"}, latheAxes{"X", "Z"};
    const Strings ends{"X-", "X+", "X0", "Y-", "Y+", "Y0", "Z-", "Z+", "Z0"}, latheEnds{"X-", "X+", "X0", "Z-", "Z+", "Z0"};
    // One row per call: element kind and controller family in, the two flags and the choices out.
    // Kind 1 in family 4 expects the list flag with X and Z only, while family 8 expects the other
    // flag and no choices at all.
    const struct {
        int kind, family;
        bool list, both;
        Strings choices;
    } cases[] = {
        {0, 1, false, false, {}},  {0, 8, false, false, {}},  {1, 0, false, false, {}}, {1, 1, true, false, axes},
        {1, 7, true, false, axes}, {1, 4, true, false, latheAxes}, {1, 8, false, true, {}}, {2, 3, true, false, ends},
        {2, 5, true, false, latheEnds}, {2, 9, false, true, {}}, {3, 1, false, false, {}},
    };
    for (const auto& c : cases) {
        // Fresh flags for each row, so a true from the row before cannot carry over.
        bool list = false, both = false;
        EXPECT_EQ(CEDeviceDevicePropDlg::Choices(c.kind, c.family, list, both), c.choices) << c.kind << " " << c.family;
        EXPECT_EQ(list, c.list) << c.kind << " " << c.family;
        EXPECT_EQ(both, c.both) << c.kind << " " << c.family;
    }
}

TEST_F(PropDialogsTest, ElementNumberFromTheListOrTyped) {
    g_LabControllerKind = 4;
    CEDeviceDevicePropDlg dialog;
    dialog.SetData(2, "Limit switch", "z+");
    // The dialog is never shown here, so isVisible would be false for every child. isVisibleTo
    // tells whether the control would appear once the dialog does.
    EXPECT_FALSE(dialog.NumberEdit()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.NumberList()->isVisibleTo(&dialog));
    // The list is in character order, not in the order Choices returns: '+' sorts before '-', and
    // '-' before '0'. The "z+" passed in still finds "Z+", so the match ignores case.
    EXPECT_EQ(Items(dialog.NumberList()), (std::vector<std::string>{"X+", "X-", "X0", "Z+", "Z-", "Z0"}));
    EXPECT_EQ(dialog.NumberList()->currentText(), QStringLiteral("Z+"));
    EXPECT_EQ(dialog.DeviceEdit()->text(), QStringLiteral("Limit switch"));
    EXPECT_TRUE(dialog.DeviceEdit()->isReadOnly());
    // A choice gives exactly its text.
    dialog.OnSelChangeNumber(int(dialog.NumberList()->findText(QStringLiteral("X0"))));
    dialog.accept();
    EXPECT_EQ(dialog.GetNumber(), "X0");

    // A number the list lacks stays as it was.
    dialog.SetData(2, "Limit switch", "Q9");
    // Index -1 means nothing is selected. accept must then keep the text from SetData and not take
    // the empty text of the list.
    EXPECT_EQ(dialog.NumberList()->currentIndex(), -1);
    dialog.accept();
    EXPECT_EQ(dialog.GetNumber(), "Q9");

    // Families from 8 on show both controls, the list empty.
    g_LabControllerKind = 8;
    // The same dialog is filled again after the family changed, so SetData has to look at the
    // family anew and drop the entries of the earlier list.
    dialog.SetData(2, "Limit switch", "Z+");
    EXPECT_TRUE(dialog.NumberEdit()->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.NumberList()->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.NumberList()->count(), 0);

    g_LabControllerKind = 1;
    dialog.SetData(0, "JR36_20", "FR1");
    EXPECT_FALSE(dialog.NumberList()->isVisibleTo(&dialog));
    dialog.NumberEdit()->setText(QStringLiteral("KA 3"));
    dialog.accept();
    EXPECT_EQ(dialog.GetNumber(), "KA 3");
}

TEST_F(PropDialogsTest, CrossSectionTexts) {
    // No fixed number of decimals gives these texts: 0.5 ends as 0.50 but 0.75 as 0.750, and whole
    // values get a single decimal. The four leading blanks belong to the text.
    const std::pair<double, const char*> cases[] = {
        {0.5, "    0.50 mm2"}, {0.75, "    0.750 mm2"}, {1.0, "    1.0 mm2"}, {2.5, "    2.50 mm2"}, {4.0, "    4.0 mm2"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(CEDeviceLinePropDlg::SectionText(value), text) << value;
}

TEST_F(PropDialogsTest, WireDialogStartsFromTheWireAndGivesBackTheChoice) {
    tag_LineProperties wire;
    wire.lineId = 12;
    wire.lineNo = "101";
    wire.socketNames[0] = "95";
    wire.socketLabels[1] = "QF1";
    // Sizes are matched by radius: 0.375 is entry 1 of the table. Further down, entry 4 gives 2.0
    // and entry 0 gives 0.25.
    wire.radius = 0.375;
    // Red is the lowest byte: 16548 is 0x40A4, so red 164, green 64 and no blue.
    wire.colour = 16548;  // brown, button 2455
    CEDeviceLinePropDlg dialog;
    dialog.SetData(wire);
    EXPECT_EQ(dialog.GetSelectedSection(), 1);
    EXPECT_EQ(dialog.SectionList()->currentIndex(), 1);
    EXPECT_EQ(dialog.SectionList()->count(), CEDeviceLinePropDlg::kSectionCount);
    for (int id : CEDeviceLinePropDlg::kColourIds)
        EXPECT_EQ(dialog.ColourButton(id)->GetCheck(), id == 2455 ? 1 : 0) << id;
    EXPECT_EQ(dialog.LineNoEdit()->text(), QStringLiteral("101"));

    dialog.LineNoEdit()->setText(QStringLiteral("W2"));
    dialog.OnSelchangeSection(4);
    dialog.OnColorButton(2451);
    dialog.OnColorButton(1);  // not a colour button
    dialog.accept();
    const tag_LineProperties& out = dialog.GetData();
    EXPECT_EQ(out.lineNo, "W2");
    EXPECT_DOUBLE_EQ(out.radius, 2.0);
    // Still the colour of button 2451, as the unknown id after it must leave the choice alone.
    EXPECT_EQ(out.colour, 0xFF0000u);
    // Socket names and labels are not edited by this test and must come back as they went in.
    EXPECT_EQ(out.socketNames[0], "95");
    EXPECT_EQ(out.socketLabels[1], "QF1");

    // A size and a colour off the tables: the first size and the last button; OK then gives the
    // first size and the wire's own colour.
    wire.radius = 0.3;
    wire.colour = 0x123456;
    // The dialog still holds size 4 and the colour of button 2451 from the first round; SetData
    // must replace both.
    dialog.SetData(wire);
    EXPECT_EQ(dialog.GetSelectedSection(), 0);
    EXPECT_EQ(dialog.ColourButton(2460)->GetCheck(), 1);
    dialog.accept();
    EXPECT_DOUBLE_EQ(dialog.GetData().radius, 0.25);
    EXPECT_EQ(dialog.GetData().colour, 0x123456u);
}

// Every caption, label and button of both dialogs has its text in both language files.
TEST_F(PropDialogsTest, TextsOfBothLanguages) {
    for (const char* language : {"en", "cn"}) {
        SCOPED_TRACE(language);
        // Empties the table first, so a text missing in one language is not covered by the other.
        g_LangMain.Reset();
        g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + language + "_main.ini");
        ASSERT_TRUE(g_LangMain.ReadFile());
        // Family 1 offers X, Y and Z for kind 1, so the "Y" set below can be selected in the list.
        g_LabControllerKind = 1;
        CEDeviceDevicePropDlg element;
        element.SetData(1, "Servo motor", "Y");
        tag_LineProperties wire;
        wire.lineNo = "101";
        wire.socketNames[0] = "2T1";
        wire.socketLabels[0] = "KM1";
        wire.socketElements[0] = "CJX2-09";
        wire.radius = 0.75;
        wire.colour = 255;
        CEDeviceLinePropDlg line;
        line.SetData(wire);
        for (QDialog* dialog : std::initializer_list<QDialog*>{&element, &line}) {
            EXPECT_FALSE(dialog->windowTitle().isEmpty()) << dialog->objectName().toStdString();
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                EXPECT_GT(label->text().size(), 1) << dialog->objectName().toStdString();
            for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
                // Only plain push buttons need a caption; the cast gives null for them and skips
                // the custom ones.
                if (!qobject_cast<const CCustomTextButton*>(button)) {
                    EXPECT_FALSE(button->text().isEmpty());
                }
            }
            for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) EXPECT_GT(group->title().size(), 3);
            // With KT_PROP_SHOT set to a folder, each dialog is also shown and saved there as a
            // picture, named by its object name and language. Otherwise the dialogs stay hidden.
            if (const char* folder = std::getenv("KT_PROP_SHOT")) {
                dialog->show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
                dialog->grab().save(QString::fromUtf8(folder) + "/" + dialog->objectName() + "_" + language + ".png");
                dialog->hide();
            }
        }
        EXPECT_EQ(element.NumberList()->currentText(), QStringLiteral("Y"));
    }
    g_LangMain.Reset();
}

// The element dialog's caption reads whole in either language and with a title longer than the
// box: the box as wide as its title needs, its fields and buttons inside.
TEST_F(PropDialogsTest, ElementDialogCaptionReadsWhole) {
    for (const char* language : {"en", "cn", "long"}) {
        SCOPED_TRACE(language);
        g_LangMain.Reset();
        // "long" is no language file: after the reset only this title is set, to force a caption
        // wider than the designed box.
        if (std::string(language) == "long") {
            g_LangMain.SetValue("CEDeviceDevicePropDlg", "TITLE", "Properties of the element chosen in the lab");
        } else {
            g_LangMain.SetPath(std::string(KT_DIST_DIR) + "/common/lang/lang_" + language + "_main.ini");
            ASSERT_TRUE(g_LangMain.ReadFile());
        }
        CEDeviceDevicePropDlg dialog;
        dialog.SetData(0, "XSTE", "QS1");
        EXPECT_GE(dialog.width(), kt::CaptionWidthFor(dialog.windowTitle()));
        EXPECT_GE(dialog.width(), kt::DluRect(0, 0, 148, 73).width());
        // Direct children only, because geometry() is relative to the parent and could not be
        // compared with the dialog's rectangle for deeper widgets.
        for (const QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->metaObject()->className();
        // The fields take the whole widening; the buttons keep their place against the middle.
        const int widening = dialog.width() - kt::DluRect(0, 0, 148, 73).width();
        EXPECT_EQ(dialog.DeviceEdit()->width(), kt::DluRect(46, 7, 97, 14).width() + widening);
        // Edit and list share one place, so either can stand there alone.
        EXPECT_EQ(dialog.NumberEdit()->geometry(), dialog.NumberList()->geometry());
        const QList<QPushButton*> buttons = dialog.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 2);
        // Half the widening, rounded down: a box 41 pixels wider moves both buttons by 20.
        EXPECT_EQ(buttons[0]->x(), kt::DluRect(39, 52, 44, 14).x() + widening / 2);
        EXPECT_EQ(buttons[1]->x(), kt::DluRect(94, 52, 44, 14).x() + widening / 2);
    }
    g_LangMain.Reset();
}

}  // namespace
