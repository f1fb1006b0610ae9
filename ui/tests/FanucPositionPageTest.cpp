// A FANUC position page built from the screen controls, the way the CRT units assemble theirs:
// a face, text cells on the screen, a small table and the soft-key row. One screenshot shows them
// together; it is saved beside the build's installation for review.
#include "ui/CNCBaseDialog.h"
#include "ui/CNCFuntionKey.h"
#include "ui/CNCListCtrl.h"
#include "ui/ColorStaticST.h"

#include "ui/tests/RenderProbe.h"

#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// COLORREF keeps red in the low byte and blue in the high one, so 0xCBC3C0 reads as red C0, green
// C3, blue CB. That is the same colour as kScreenQ below; the two must change together, because
// the cells are painted with one and the pixel checks compare with the other.
constexpr kt::COLORREF kScreen = 0xCBC3C0;  // the LCD's grey
const QColor kScreenQ(0xC0, 0xC3, 0xCB);
const QRect kScreenRect(20, 20, 400, 300);

// The size is in pixels, not points, so the fixed cell rectangles below hold their text whatever
// the display's DPI. The style hint lets Qt choose another typewriter face where the named family
// is absent.
QFont ScreenFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

class PositionPage : public CCNCBaseDialog {
public:
    CColorStaticST* title = nullptr;
    CColorStaticST* program = nullptr;
    CColorStaticST* axes[3] = {};
    CColorStaticST* feed = nullptr;
    CColorStaticST* status = nullptr;
    CColorStaticST* alarm = nullptr;
    CCNCListCtrl* counts = nullptr;
    CCNCFuntionKey* keys[7] = {};

    // The controls are created with the page as parent, so Qt deletes them with it and the public
    // pointers own nothing. They are valid only while the page lives.
    explicit PositionPage(const std::string& face) {
        LoadBackground(face);
        auto cell = [this](QRect r, const char* text, int pixels, bool bold = false) {
            auto* c = new CColorStaticST(this);
            c->setGeometry(r);
            QFont f = ScreenFont(pixels, bold);
            c->SetColorsAndFont(kScreen, 0, &f);
            c->SetColors(kScreen, 0);
            c->SetText(text);
            return c;
        };
        title = cell({30, 24, 250, 20}, "ACTUAL POSITION(ABSOLUTE)", 14);
        program = cell({290, 24, 125, 20}, "O0001 N00000", 14);
        const char* axisTexts[3] = {"X    123.456", "Y    -45.000", "Z      0.000"};
        // The rows start at y 60, 110 and 160. Each is 44 high, which leaves 6 pixels between them
        // and ends the last at 203, above the feed line at 215.
        for (int i = 0; i < 3; ++i) axes[i] = cell({60, 60 + 50 * i, 320, 44}, axisTexts[i], 36, true);
        feed = cell({30, 215, 380, 18}, "ACT.F   1000 MM/M  S     0 T0101", 13);

        counts = new CCNCListCtrl(this);
        // The height is the 18-pixel header plus two 15-pixel rows, 48 in all, so the table ends
        // at y 284 and clears the status line at 292. It has to follow SetHeaderHeight and
        // SetRowHeight if those change.
        counts->setGeometry(30, 236, 380, 18 + 2 * 15);
        counts->SetHeaderHeight(18);
        counts->InitFlatScrollBar();
        counts->SetColors(0, kScreen, kScreen, 0, 0, 0xFFFFFF);
        counts->SetListFont(ScreenFont(12));
        counts->SetRowHeight(15);
        counts->InsertColumn(0, "PART COUNT", LVCFMT_LEFT, 190);
        counts->InsertColumn(1, "RUN TIME", LVCFMT_LEFT, 190);
        // Inserting the item creates row 0 with its first column's text; the run time then goes
        // into column 1 of that existing row.
        counts->InsertItem(0, "      25");
        counts->SetItemText(0, 1, "  2H 15M");

        status = cell({30, 292, 300, 18}, "MEM **** *** ***   12:00:00", 13);
        alarm = cell({340, 292, 70, 18}, "ALM", 13, true);
        // As a COLORREF, 0x0000FF is red, so the alarm alternates between black and red.
        alarm->SetTextBlinkColors(0x000000, 0x0000FF);
        alarm->SetBlink(1, 40);

        const char* captions[7] = {"", "ABS", "REL", "ALL", "HNDL", "(OPRT)", ""};
        for (int i = 0; i < 7; ++i) {
            auto* key = new CCNCFuntionKey(this);
            // A step of 57 with a width of 55 leaves 2 pixels between keys. The last starts at 362
            // and ends at 416, inside the screen's right edge at 419, and the row at y 330 lies on
            // the face below the screen.
            key->setGeometry(20 + 57 * i, 330, 55, 28);
            key->SetFramed(true);
            key->SetColors(0, kScreen, 0xF0F0F0, 0x1E1E1E);
            key->SetKeyFont(ScreenFont(13));
            key->SetKeyText(captions[i]);
            keys[i] = key;
        }
        keys[0]->SetTriangleDirection(CCNCFuntionKey::kLeft);
        keys[0]->SetTriangleMode(true);
        keys[6]->SetTriangleDirection(CCNCFuntionKey::kRight);
        keys[6]->SetTriangleMode(true);
        keys[1]->SetPressed(true);  // the shown page's key
    }
};

std::string MakeFace() {
    QImage face(440, 370, QImage::Format_RGB32);
    face.fill(QColor(70, 74, 82));
    QPainter p(&face);
    p.fillRect(kScreenRect, kScreenQ);
    p.setPen(QColor(30, 30, 30));
    // A one-pixel pen draws the right and bottom edges at x plus width and y plus height. The
    // adjusted rectangle is 401 by 301 from (19, 19), so its edges fall on 19 and on 420 and 320,
    // just outside the filled pixels 20 to 419 and 20 to 319.
    p.drawRect(kScreenRect.adjusted(-1, -1, 0, 0));
    std::string path = testing::TempDir() + "fanuc_face.bmp";
    face.save(QString::fromStdString(path), "BMP");
    return path;
}

TEST(FanucPositionPage, OneScreenshotShowsTheControlsTogether) {
    PositionPage page(MakeFace());
    ASSERT_EQ(page.size(), QSize(440, 370));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(60);  // the alarm's first blink tick
    QImage shot = probe::Shot(page);
    QDir().mkpath(KT_DIST_DIR "/../screenshots");
    EXPECT_TRUE(shot.save(KT_DIST_DIR "/../screenshots/fanuc_position_page.png"));

    EXPECT_EQ(shot.pixelColor(5, 5), QColor(70, 74, 82));    // the face
    // This point lies left of the cells, which begin at x 30 or further right, so it shows the
    // bare screen of the face.
    EXPECT_EQ(shot.pixelColor(25, 200), kScreenQ);           // the screen
    for (int i = 0; i < 3; ++i) {                             // big black axis figures
        QRect r = page.axes[i]->geometry();
        // The pixel counts are lower bounds, not exact figures, so they tolerate differences in
        // how a font is rasterised.
        EXPECT_GT(probe::Count(shot, r, Qt::black, 30), 200) << i;
        EXPECT_EQ(shot.pixelColor(r.left() + 1, r.top() + 1), kScreenQ) << i;
    }
    QRect header(30, 236, 380, 18);                           // white titles on black
    // The two 190-pixel columns fill the 380-pixel header and their titles are left-aligned, so no
    // letter reaches this corner.
    EXPECT_EQ(shot.pixelColor(header.right() - 2, header.top() + 1), QColor(Qt::black));
    EXPECT_GT(probe::Count(shot, header, Qt::white, 60), 20);
    // The shot may catch the alarm in either blink phase, so red and black pixels are added
    // together.
    EXPECT_GT(probe::Count(shot, page.alarm->geometry(), Qt::red, 60) +
                  probe::Count(shot, page.alarm->geometry(), Qt::black, 30),
              5);
    // Soft keys: raised with light top-left edges, the shown page's key sunken, arrows at the ends.
    QRect rel = page.keys[2]->geometry(), abs = page.keys[1]->geometry();
    EXPECT_EQ(shot.pixelColor(rel.left(), rel.center().y()), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(shot.pixelColor(abs.left(), abs.center().y()), QColor(0x1E, 0x1E, 0x1E));
    // Shrinking the rectangle by 3 pixels on each side keeps the key's frame out of the count,
    // leaving the caption or the arrow.
    EXPECT_GT(probe::Count(shot, rel.adjusted(3, 3, -3, -3), Qt::black, 60), 10);
    EXPECT_GT(probe::Count(shot, page.keys[0]->geometry().adjusted(3, 3, -3, -3), Qt::black, 0), 20);
    EXPECT_GT(probe::Count(shot, page.keys[6]->geometry().adjusted(3, 3, -3, -3), Qt::black, 0), 20);
}

}  // namespace
