/*
 * Checks a helper that gives a dialog its template's font and lays out the dialog and its controls
 * from that font's metrics. Apply finds the template by id, creates the font, converts dialog
 * units to pixels and places the controls in template order; Restore gives the old font back. A
 * second Apply first undoes the one before. Each test that expects a layout registers its template
 * before calling Apply.
 */
#include "platform/gui/DialogUnits.h"
#include "ui/DialogTemplate.h"
#include "ui/DlgFontChanger.h"

#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

constexpr int kTemplateA = 9101, kTemplateB = 9102;

DialogTemplate ThreeControls(unsigned style) {
    DialogTemplate t;
    t.style = style;
    t.cx = 100;
    t.cy = 80;
    t.faceName = "MS Sans Serif";
    t.pointSize = -8;  // a negative size counts by its absolute value
    t.items = {{4, 8, 40, 16, 1001, "STATIC", "a", 0},
               {50, 8, 40, 16, 1002, "STATIC", "b", 0},
               {4, 40, 40, 16, 1003, "STATIC", "c", 0}};
    return t;
}

struct Dialog {
    QDialog dialog;
    std::vector<QLabel*> controls;
    explicit Dialog(std::vector<int> ids) {
        for (int id : ids) {
            auto* l = new QLabel(&dialog);
            // No template item yields this geometry, so a control still at 1, 2, 3, 4 was not laid
            // out. The labels belong to the dialog, and controls only points at them.
            l->setGeometry(1, 2, 3, 4);
            SetControlId(l, id);
            controls.push_back(l);
        }
    }
};

TEST(DlgFontChanger, FontSizeBaseUnitsAndPixelArithmetic) {
    EXPECT_EQ(CDlgFontChanger::FontPixelHeight(8, 96.0), 11);  // 8 x 96 / 72 + 0.5 = 11.17
    // The sign is dropped: 9 x 96 / 72 + 0.5 = 12.5, cut to 12.
    EXPECT_EQ(CDlgFontChanger::FontPixelHeight(-9, 96.0), 12);
    EXPECT_EQ(CDlgFontChanger::HorizontalBase(312), 6);
    // Across, a dialog unit is a quarter of the base width: 40 x 6 / 4 = 60. Down, it is an eighth
    // of the base height.
    EXPECT_EQ(CDlgFontChanger::ToPixelsX(40, 6), 60);
    EXPECT_EQ(CDlgFontChanger::ToPixelsY(13, 13), 21);  // 21.125 + 0.5
}

TEST(DlgFontChanger, AppliesTheTemplateFontAndLaysOutFromItsMetrics) {
    RegisterDialogTemplate(kTemplateA, ThreeControls(DialogTemplate::DS_SETFONT));
    Dialog d({1001, 1002, 1003});
    CDlgFontChanger changer;
    ASSERT_TRUE(changer.Apply(&d.dialog, kTemplateA, 96.0));
    ASSERT_TRUE(changer.CreatedFont());
    EXPECT_EQ(changer.CreatedFont()->pixelSize(), 11);
    EXPECT_EQ(changer.FaceName(), "MS Sans Serif");
    // The expected pixels come from the metrics of the font really created, so the test holds
    // whatever font the system puts in place of the one named.
    const kt::DialogBaseUnits u = kt::BaseUnitsOf(*changer.CreatedFont());
    EXPECT_EQ(d.dialog.size(), QSize(CDlgFontChanger::ToPixelsX(100, u.x), CDlgFontChanger::ToPixelsY(80, u.y)));
    EXPECT_EQ(d.controls[1]->geometry(),
              QRect(CDlgFontChanger::ToPixelsX(50, u.x), CDlgFontChanger::ToPixelsY(8, u.y),
                    CDlgFontChanger::ToPixelsX(40, u.x), CDlgFontChanger::ToPixelsY(16, u.y)));
    EXPECT_EQ(d.controls[2]->font().pixelSize(), 11);
}

TEST(DlgFontChanger, WithoutSetFontTheDialogGetsEightPointTahoma) {
    RegisterDialogTemplate(kTemplateB, ThreeControls(0));
    Dialog d({1001});
    CDlgFontChanger changer;
    ASSERT_TRUE(changer.Apply(&d.dialog, kTemplateB, 96.0));
    // Without DS_SETFONT the template's own MS Sans Serif is ignored.
    EXPECT_EQ(changer.FaceName(), "Tahoma");
    EXPECT_EQ(changer.CreatedFont()->pixelSize(), 11);
    EXPECT_FALSE(changer.Apply(&d.dialog, 9999, 96.0));  // no such template
}

TEST(DlgFontChanger, AMissingControlStopsTheLayoutThere) {
    RegisterDialogTemplate(kTemplateA, ThreeControls(DialogTemplate::DS_SETFONT));
    Dialog d({1001, 1003});  // 1002 is missing
    CDlgFontChanger changer;
    changer.Apply(&d.dialog, kTemplateA, 96.0);
    EXPECT_NE(d.controls[0]->geometry(), QRect(1, 2, 3, 4));
    // Controls are handled in template order: 1001 is placed, the missing 1002 ends the layout,
    // and 1003 is left alone although it exists.
    EXPECT_EQ(d.controls[1]->geometry(), QRect(1, 2, 3, 4));
    EXPECT_FALSE(d.controls[1]->testAttribute(Qt::WA_SetFont));  // only inherits the dialog's
}

TEST(DlgFontChanger, RestoreGivesThePreviousFontBackAndASecondApplyRestoresTheFirst) {
    RegisterDialogTemplate(kTemplateA, ThreeControls(DialogTemplate::DS_SETFONT));
    CDlgFontChanger idle;
    idle.Restore();  // nothing attached: nothing happens
    EXPECT_EQ(idle.Dialog(), nullptr);

    Dialog first({1001, 1002, 1003}), second({1001, 1002, 1003});
    QFont big(QStringLiteral("DejaVu Sans"));
    // 20 differs from the template's 11 pixels, so the checks can tell a restored font from an
    // applied one.
    big.setPixelSize(20);
    first.dialog.setFont(big);
    // Declared after both dialogs, so it is destroyed while they still exist.
    CDlgFontChanger changer;
    changer.Apply(&first.dialog, kTemplateA, 96.0);
    EXPECT_EQ(first.controls[0]->font().pixelSize(), 11);
    changer.Apply(&second.dialog, kTemplateA, 96.0);
    EXPECT_EQ(first.dialog.font().pixelSize(), 20);
    EXPECT_EQ(first.controls[0]->font().pixelSize(), 20);
    EXPECT_EQ(changer.Dialog(), &second.dialog);
    changer.Restore();
    EXPECT_EQ(changer.Dialog(), nullptr);
    EXPECT_FALSE(changer.CreatedFont());
}

}  // namespace
