/*
 * Opens the clamp dialog through SetMillingClamp, works its edits, buttons and picture while it is
 * modal, and then looks at what the caller got back. The Clamp struct holds the values passed by
 * pointer, so a copy made before the call shows whether a refused or cancelled dialog wrote
 * anything. Expected messages are looked up in the language texts instead of being spelled out.
 * The last test draws the vice picture into an image without the dialog and counts pixels by
 * colour.
 */
#include "ModalDriver.h"
#include "SetupDialogTest.h"
#include "TestSupport.h"

#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/ClampDefineDlg.h"
#include "sharedlib/dialogs/PincersClampPic.h"
#include "sharedlib/dialogs/SetupExports.h"
#include "sharedlib/dialogs/UpDownCtrl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Arguments of one call, with defaults that the dialog accepts. Kind 1 is the process plate, kind
// 2 the vice; with kind 0 neither the plate's edits nor the vice picture are shown.
struct Clamp {
    int kind = 1, arrangement = 2;
    double plateLength = 150, plateWidth = 140, plateHeight = 20;
    double offsetV = 10, offsetH = 0;
    double viceHeight = 70;
    // Passes pointers to its own members, so the struct holds the results afterwards. The fixed
    // numbers are a workpiece of 100 x 100 x 50 and a vice of 150 x 120; the limits expected in
    // the tests follow from them.
    int Run() {
        return SetMillingClamp(&kind, &arrangement, 100, 100, 50, &plateLength, &plateWidth, &plateHeight, 150, 120,
                               viceHeight, 20, &offsetV, &offsetH);
    }
    // Compares every member exactly, doubles included, so even a rounding on the way through the
    // dialog would count as a change.
    bool operator==(const Clamp&) const = default;
};

// Records the text and the caption of every box.
class CaptionRecorder : public kt::MessageBoxSink {
public:
    // Installed last, after both vectors exist, because m_previous is declared below them.
    CaptionRecorder() : m_previous(lumo::SetMessageBoxSink(this)) {}
    ~CaptionRecorder() override { lumo::SetMessageBoxSink(m_previous); }
    int Show(const kt::MessageBoxRequest& request) override {
        texts.push_back(request.text);
        captions.push_back(request.caption);
        return kt::IDOK;
    }
    std::vector<std::string> texts, captions;

private:
    kt::MessageBoxSink* m_previous;
};

// Looks the text up in the language set at the time of the call, so expectations follow the
// dialog's language.
std::string Text(const char* section, const char* key) { return lumo::LangText(section, key); }

using ClampDefineTest = lumotest::SetupDialogTest;

TEST_F(ClampDefineTest, ProcessPlateMustSuitTheWorkpiece) {
    struct Case {
        const char* length;
        const char* width;
        const char* height;
        const char* key;  // null: accepted
    };
    // Length and width may run from 130 to 230 and the height from 10 to 30, ends included. Each
    // refused case breaks one limit by 0.1.
    const Case cases[] = {
        {"130", "130", "10", nullptr},          {"230", "230", "30", nullptr},
        {"129.9", "150", "20", "PROCESSPLATE_LENGTH"}, {"230.1", "150", "20", "PROCESSPLATE_LENGTH"},
        {"150", "129.9", "20", "PROCESSPLATE_WIDTH"},  {"150", "230.1", "20", "PROCESSPLATE_WIDTH"},
        {"150", "150", "9.9", "PROCESSPLATE_HEIGHT"},  {"150", "150", "30.1", "PROCESSPLATE_HEIGHT"},
    };
    for (const Case& c : cases) {
        CaptionRecorder boxes;
        Clamp clamp;
        const Clamp before = clamp;
        bool open = false;
        int result = lumotest::WhenModal<CClampDefineDlg>([&](CClampDefineDlg& d) {
            d.Edit(1105)->setText(c.length);
            d.Edit(1106)->setText(c.width);
            d.Edit(1107)->setText(c.height);
            d.accept();
            // Read straight after accept: a refused dialog stays open. It must then be rejected,
            // or the modal call would never return.
            open = d.isVisible();
            if (open) d.reject();
        }, [&] { return clamp.Run(); });
        if (!c.key) {
            EXPECT_EQ(result, 1) << c.length;
            EXPECT_TRUE(boxes.texts.empty());
            EXPECT_EQ(clamp.plateLength, std::stod(c.length));
            EXPECT_EQ(clamp.plateHeight, std::stod(c.height));
            continue;
        }
        EXPECT_TRUE(open) << c.length;
        EXPECT_TRUE(clamp == before);
        ASSERT_EQ(boxes.texts.size(), 1u);
        const std::string format = Text("CCLAMPDEFINEDLG", c.key);
        EXPECT_EQ(boxes.texts[0], kt::FormatText(format, {130.0, 230.0})) << c.key;
        EXPECT_EQ(boxes.captions[0], Text("CCLAMPDEFINEDLG", "TITLE"));
        if (std::string(c.key) != "PROCESSPLATE_HEIGHT") {
            // The numbers are printed with three decimals, and both limits appear in the message.
            EXPECT_NE(boxes.texts[0].find("130.000"), std::string::npos);
            EXPECT_NE(boxes.texts[0].find("230.000"), std::string::npos);
        }
    }
}

// Moves the vice with the spin buttons up to and past its limits; each refused step leaves the
// offset and raises one box.
TEST_F(ClampDefineTest, ViceOffsetsStayWithinTheJaws) {
    lumotest::BoxRecorder boxes;
    Clamp clamp;
    clamp.kind = 2;
    clamp.offsetV = 45;
    clamp.offsetH = 80;
    int result = lumotest::WhenModal<CClampDefineDlg>([&](CClampDefineDlg& d) {
        CPincersClampPic* pic = d.Picture();
        EXPECT_TRUE(pic->isVisibleTo(&d));
        EXPECT_FALSE(d.ArrangementButton(0)->isVisibleTo(&d));
        EXPECT_FALSE(d.Edit(1105)->isEnabled());
        EXPECT_EQ(d.Edit(1107)->text(), "70");  // the vice's own size
        auto* up = d.Item<CUpDownCtrl>(1127);
        auto* side = d.Item<CUpDownCtrl>(1128);
        up->ClickUp();  // 45 -> 50 is above 70 - 20 - 2
        EXPECT_EQ(pic->OffsetV(), 45);
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], Text("CPINCERSCLAMPPIC", "FAILHEIGHT"));
        // Steps of 5 bring 45 down to 0 in nine clicks. The tenth is refused, which accounts for
        // the second box.
        for (int i = 0; i < 10; ++i) up->ClickDown();
        EXPECT_EQ(pic->OffsetV(), 0);  // never below 0
        EXPECT_EQ(boxes.texts.size(), 2u);
        side->ClickUp();  // 80 -> 85 is the last place: 100 / 4 + 120 / 2
        EXPECT_EQ(pic->OffsetH(), 85);
        // A further step would give 90, beyond 85, so the offset stays and the third box appears.
        side->ClickUp();
        EXPECT_EQ(pic->OffsetH(), 85);
        ASSERT_EQ(boxes.texts.size(), 3u);
        EXPECT_EQ(boxes.texts[2], Text("CPINCERSCLAMPPIC", "FAILWIDTH"));
        lumotest::SaveShot(d, "lumo_clamp_vice_en");
        d.accept();
    }, [&] { return clamp.Run(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(clamp.offsetV, 0);
    EXPECT_EQ(clamp.offsetH, 85);

    // The other side and the reset, which ignores the limits.
    Clamp left;
    left.kind = 2;
    left.offsetH = -85;
    lumotest::WhenModal<CClampDefineDlg>([&](CClampDefineDlg& d) {
        std::string message;
        // The limit holds on both sides: -85 - 5 would be -90. A refused move returns 0 and gives
        // its reason in message.
        EXPECT_EQ(d.Picture()->MoveClampOffsetH(-5, message), 0);
        EXPECT_EQ(message, Text("CPINCERSCLAMPPIC", "FAILWIDTH"));
        d.OnResetOffsets();
        EXPECT_EQ(d.Picture()->OffsetH(), 0);
        EXPECT_EQ(d.Picture()->OffsetV(), 0);
        d.accept();
    }, [&] { return left.Run(); });
    EXPECT_EQ(left.offsetH, 0);
    EXPECT_EQ(left.offsetV, 0);
}

TEST_F(ClampDefineTest, InchModeStepsByTwoTenths) {
    SetLUMODllUnit(1);
    Clamp clamp;
    clamp.kind = 2;
    // The caller passes millimetres in inch mode too: 25.4 is shown as 1, one click makes it 1.2,
    // and OK hands back 1.2 x 25.4 = 30.48.
    clamp.offsetV = 25.4;
    lumotest::WhenModal<CClampDefineDlg>([](CClampDefineDlg& d) {
        EXPECT_DOUBLE_EQ(d.Picture()->OffsetV(), 1);
        d.Item<CUpDownCtrl>(1127)->ClickUp();
        EXPECT_DOUBLE_EQ(d.Picture()->OffsetV(), 1.2);
        d.accept();
    }, [&] { return clamp.Run(); });
    EXPECT_NEAR(clamp.offsetV, 1.2 * 25.4, 1e-6);
}

TEST_F(ClampDefineTest, OkWritesKindAndArrangementAndOnlyChangedSizes) {
    Clamp clamp;
    // The edit shows 150, which differs from this value by 0.00004. Writing the shown text back
    // would lose those digits although the user changed nothing.
    clamp.plateLength = 150.00004;
    clamp.kind = 0;
    clamp.arrangement = 4;
    EXPECT_EQ(lumotest::WhenModal<CClampDefineDlg>([](CClampDefineDlg& d) {
        EXPECT_TRUE(d.ArrangementButton(4)->isChecked());
        EXPECT_FALSE(d.Picture()->isVisibleTo(&d));
        EXPECT_FALSE(d.Edit(1105)->isVisibleTo(&d));
        EXPECT_EQ(d.KindPicture()->text().toStdString(), Text("CCLAMPDEFINEDLG", "SELCLAMP"));
        lumotest::SaveShot(d, "lumo_clamp_direct_en");
        // Goes from kind 0 to the plate in the open dialog, so the picture and the edits have to
        // follow the choice.
        d.SelectKind(1);
        EXPECT_FALSE(d.KindPicture()->pixmap().isNull());
        EXPECT_TRUE(d.Edit(1105)->isEnabled());
        d.SelectArrangement(1);
        lumotest::SaveShot(d, "lumo_clamp_plate_en");
        d.accept();
    }, [&] { return clamp.Run(); }), 1);
    EXPECT_EQ(clamp.kind, 1);
    EXPECT_EQ(clamp.arrangement, 1);
    EXPECT_EQ(clamp.plateLength, 150.00004);  // shown as 150: not changed by more than 0.0001
    EXPECT_EQ(clamp.offsetV, 10);

    Clamp cancelled;
    const Clamp before = cancelled;
    EXPECT_EQ(lumotest::WhenModal<CClampDefineDlg>([](CClampDefineDlg& d) {
        d.SelectKind(2);
        // Changes kind and offset inside the dialog only, so that the cancel has something to
        // throw away.
        d.Item<CUpDownCtrl>(1127)->ClickUp();
        d.reject();
    }, [&] { return cancelled.Run(); }), 0);
    EXPECT_TRUE(cancelled == before);
}

TEST_F(ClampDefineTest, ScreenshotInChinese) {
    SetLUMODllLanguage(0);
    Clamp clamp;
    clamp.kind = 2;
    lumotest::WhenModal<CClampDefineDlg>([](CClampDefineDlg& d) {
        // Only checks that there is a title; the pictures saved here are for looking at.
        EXPECT_FALSE(d.windowTitle().isEmpty());
        lumotest::SaveShot(d, "lumo_clamp_vice_cn");
        d.SelectKind(1);
        lumotest::SaveShot(d, "lumo_clamp_plate_cn");
        d.reject();
    }, [&] { return clamp.Run(); });
}

TEST_F(ClampDefineTest, ViceSchematicShowsBothViewsAndTheMarks) {
    CPincersClampPic pic;
    pic.SetWorkpieceSize(100, 100, 50);
    pic.SetViceSize(150, 120, 70, 20);
    pic.SetClampOffsets(10, 0);
    QImage image(420, 240, QImage::Format_RGB32);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        pic.Draw(painter, image.width(), image.height());
    }
    image.save("/tmp/lumo_vice_schematic.png");
    // A corner pixel outside the drawing shows the background colour.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(12, 108, 200));
    int work = 0, jaw = 0, bed = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            // Colours must match exactly, so a blended pixel counts for none of the four. The
            // bounds below are low enough to leave room for small changes in the drawing.
            work += c == QColor(128, 128, 0);
            jaw += c == QColor(128, 64, 0);
            bed += c == QColor(108, 44, 0);
            black += c == QColor(0, 0, 0);
        }
    EXPECT_GT(work, 1000);
    EXPECT_GT(jaw, 1000);
    EXPECT_GT(bed, 10);  // the bed shows beside the workpiece in the top view only when the jaws leave room
    EXPECT_GT(black, 50);
    // A degenerate size draws the background only.
    pic.SetWorkpieceSize(0, 0, 0);
    // Zero sizes must not upset the scaling in Draw, which has to return normally here.
    pic.SetViceSize(0, 0, 0, 0);
    QPainter painter(&image);
    pic.Draw(painter, 10, 10);
}

}  // namespace
