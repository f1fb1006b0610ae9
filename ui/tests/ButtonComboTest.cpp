/*
 * Drives a picker button and its drop-down grid with simulated mouse input and checks the
 * messages, geometry and pixels that result. Picker bundles a dialog that records its messages
 * with the button under test; a test creates the button in one of its two modes, shows the dialog,
 * opens the grid with the arrow and picks a position. Drawing is checked by sampling single pixels
 * of screenshots.
 */
#include "platform/gui/Resources.h"
#include "ui/ButtonCombo.h"
#include "ui/tests/PanelTestSupport.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace paneltest;

namespace {

class RecordingDialog : public kt::MessageWindow<QDialog> {
public:
    std::vector<Message> got;
    kt::LRESULT OnWindowMessage(unsigned m, kt::WPARAM w, kt::LPARAM l) override {
        got.push_back({m, w, l});
        return 0;
    }
};

// A strip of four 21 x 16 pictures in four colours on a magenta background key.
QImage FourPictureStrip() {
    QImage strip(84, 16, QImage::Format_RGB32);
    strip.fill(qRgb(255, 0, 255));
    const QColor colours[4] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    // Each picture is an 11 x 8 block inside its 21 x 16 cell, so the centre has the item's colour
    // while the top-left corner keeps the key colour.
    for (int k = 0; k < 4; ++k)
        for (int y = 4; y < 12; ++y)
            for (int x = 5; x < 16; ++x) strip.setPixelColor(k * 21 + x, y, colours[k]);
    return strip;
}

struct Picker {
    // Members are destroyed in reverse order, so the button goes before the dialog it was created
    // on.
    RecordingDialog dialog;
    CButtonCombo button;
    Picker() { dialog.resize(200, 120); }
    void Show() { ShowAndWait(dialog); }
    void ClickArrow() { QTest::mouseClick(&button, Qt::LeftButton, {}, button.ArrowRect().center()); }
    void ChoosePosition(int position) {
        QPoint at = button.Grid().CellRect(position).center();
        // The grid reports its hot item and not the place of the click, so a move has to make the
        // cell hot first. It is sent straight to the grid and doesn't depend on the real cursor.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), button.Grid().mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button.Grid(), &move);
        QTest::mouseClick(&button.Grid(), Qt::LeftButton, {}, at);
    }
    int Sent() const { return int(dialog.got.size()); }
};

TEST(ButtonCombo, ColourPickerSends1045WithTheChosenSwatch) {
    Picker p;
    ASSERT_EQ(p.button.CreateColorPicker(QRect(10, 10, 60, 22), &p.dialog, 30045, 8, 2, 14, 14, "Black;Red"), 1);
    p.Show();
    // Cells of 14 plus a gap of 1 in 8 columns and 2 rows, a border of 3 and, as there are texts,
    // a line of 21: 123 x 54.
    EXPECT_EQ(p.button.Grid().size(), QSize(15 * 8 + 3, 15 * 2 + 3 + 21));
    p.ClickArrow();
    ASSERT_TRUE(p.button.IsDropped());
    EXPECT_TRUE(p.button.Grid().isVisible());
    // With 8 columns, position 9 is the second cell of the second row; nothing is left out, so it
    // is item 9 too.
    p.ChoosePosition(9);
    ASSERT_EQ(p.Sent(), 1);
    EXPECT_EQ(p.dialog.got[0].message, CButtonCombo::kChoiceMessage);
    EXPECT_EQ(p.dialog.got[0].wParam, 30045u);
    EXPECT_EQ(p.dialog.got[0].lParam, kt::LPARAM(SystemPaletteColor(9)));
    EXPECT_FALSE(p.button.Grid().isVisible());
    EXPECT_FALSE(p.button.IsDropped());
    // The face shows the chosen colour.
    EXPECT_EQ(Shot(p.button).pixelColor(p.button.FaceRect().center()), kt::ToQColor(SystemPaletteColor(9)));

    // A click on the face sends the current value again.
    QTest::mouseClick(&p.button, Qt::LeftButton, {}, QPoint(5, 5));
    // The grid stayed closed this time, so the second message comes from the value the button
    // kept.
    ASSERT_EQ(p.Sent(), 2);
    EXPECT_EQ(p.dialog.got[1].lParam, p.dialog.got[0].lParam);
}

TEST(ButtonCombo, FaceClickWithoutAChoiceSendsNothingAndTheArrowToggles) {
    Picker p;
    p.button.CreateColorPicker(QRect(10, 10, 60, 22), &p.dialog, 1, 4, 4, 10, 10, "");
    p.Show();
    QTest::mouseClick(&p.button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(p.Sent(), 0);
    p.ClickArrow();
    EXPECT_TRUE(p.button.Grid().isVisible());
    // This press lies outside the grid and passes its event filter, which spares the owner button;
    // otherwise the grid would be closed before the button could toggle it.
    p.ClickArrow();
    EXPECT_FALSE(p.button.Grid().isVisible());

    // Moving into the open grid keeps it; a press anywhere else closes it.
    p.ClickArrow();
    QTest::mouseMove(&p.button.Grid(), p.button.Grid().CellRect(3).center());
    EXPECT_TRUE(p.button.Grid().isVisible());
    QWidget elsewhere(&p.dialog);
    // Placed clear of the button, which ends at x = 69 and y = 31, so the press can't count as one
    // on the owner.
    elsewhere.setGeometry(100, 80, 40, 20);
    elsewhere.show();
    QTest::mouseClick(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(p.button.Grid().isVisible());
    EXPECT_FALSE(p.button.IsDropped());
    // Closing the grid by a press elsewhere is not a choice.
    EXPECT_EQ(p.Sent(), 0);
}

TEST(ButtonCombo, PicturePickerSkipsLeftOutItemsAndNotifiesItsWindow) {
    kt::ResourceRegistry::Instance().Register(kt::ResourceKind::Bitmap, 266, FourPictureStrip());
    Picker p;
    Recorder notify;
    ASSERT_EQ(p.button.Create(QRect(10, 10, 45, 30), &p.dialog, 30184, 2, 2, 266, 4, 21, "", &notify), 1);
    // Unsorted and with a duplicate, to check that the grid sorts the list and keeps each value
    // once.
    p.button.SetLeftOutItems({3, 1, 3});
    EXPECT_EQ(p.button.Grid().LeftOutItems(), (std::vector<int>{1, 3}));
    p.Show();
    CWndCombo& grid = p.button.Grid();
    // A 21 x 16 picture with a margin of 8 and a gap of 1 takes 30 x 25 per cell.
    EXPECT_EQ(grid.size(), QSize(30 * 2 + 3, 25 * 2 + 3));
    EXPECT_EQ(grid.ItemAtPosition(0), 0);
    // Items 0 and 2 remain of the four, so position 1 skips item 1, and positions 2 and 3 are
    // empty.
    EXPECT_EQ(grid.ItemAtPosition(1), 2);
    EXPECT_EQ(grid.ItemAtPosition(2), -1);
    EXPECT_EQ(grid.ItemAtPosition(3), -1);

    p.ClickArrow();
    QImage shown = Shot(grid);
    EXPECT_EQ(shown.pixelColor(grid.CellRect(1).center()), QColor(Qt::blue));  // item 2's picture
    // An empty position gets neither frame nor picture, so the grid's background shows.
    EXPECT_EQ(shown.pixelColor(grid.CellRect(2).center()), kt::ToQColor(kt::ButtonFaceColor()));

    p.ChoosePosition(1);
    ASSERT_EQ(notify.got.size(), 1u);
    EXPECT_EQ(notify.got[0].wParam, 30184u);
    // A picture grid sends the item number: 2, although the cell chosen was position 1.
    EXPECT_EQ(notify.got[0].lParam, 2);
    EXPECT_EQ(p.Sent(), 0);  // the notify window, not the dialog
    EXPECT_EQ(Shot(p.button).pixelColor(p.button.FaceRect().center()), QColor(Qt::blue));
    // The picture's key colour is see-through on the button face.
    EXPECT_EQ(Shot(p.button).pixelColor(4, 4), kt::ToQColor(kt::ButtonFaceColor()));
}

TEST(ButtonCombo, TextsSplitAtSemicolons) {
    QWidget owner;
    CButtonCombo a, b;
    a.CreateColorPicker(QRect(0, 0, 40, 20), &owner, 1, 2, 1, 10, 10, "Thin");
    b.CreateColorPicker(QRect(0, 0, 40, 20), &owner, 2, 2, 1, 10, 10, "A;;C");
    EXPECT_EQ(a.Grid().Texts(), (std::vector<std::string>{"Thin"}));
    // The empty text between the semicolons keeps its place, so that "C" still belongs to item 2.
    EXPECT_EQ(b.Grid().Texts(), (std::vector<std::string>{"A", "", "C"}));
}

}  // namespace
