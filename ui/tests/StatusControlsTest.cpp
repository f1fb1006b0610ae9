// Controls over status-bar panes: placing, the hidden-pane substitute and the combo's list height.
#include "ui/StatusCombo.h"
#include "ui/StatusControl.h"
#include "ui/StatusEdit.h"
#include "ui/StatusProgress.h"
#include "ui/StatusStatic.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <map>

namespace {

// A pane host kept in maps, so a test can move a pane by writing to rects and read back what
// Create did to its text. Pane 30225 starts with a null rect, which plays the hidden pane.
class FakePanes : public CStatusPanes {
public:
    // The size and the font feed the expectations: the substitute rect is built from 500 and 22,
    // and 17 pixels must reappear in a control's font.
    FakePanes() {
        bar.resize(500, 22);
        QFont font = bar.font();
        font.setPixelSize(17);
        bar.setFont(font);
    }
    QWidget* Bar() const override { return const_cast<QWidget*>(&bar); }
    int CommandToIndex(int paneId) const override {
        auto it = ids.find(paneId);
        return it == ids.end() ? -1 : it->second;
    }
    // at() throws for an index without a rect, -1 included, so a control has to check
    // CommandToIndex before it asks for the place.
    QRect GetItemRect(int index) const override { return rects.at(index); }
    void SetPaneText(int index, const QString& text) override { texts[index] = text; }

    QWidget bar;
    std::map<int, int> ids{{30224, 0}, {30225, 1}};
    std::map<int, QRect> rects{{0, QRect(100, 2, 120, 18)}, {1, QRect()}};
    std::map<int, QString> texts{{0, "busy"}, {1, "x"}};
};

TEST(StatusControls, SitOverTheirPaneAndTakeTheBarsFont) {
    FakePanes panes;
    CStatusCombo combo;
    ASSERT_TRUE(combo.Create(panes, 30224));
    EXPECT_EQ(combo.geometry(), QRect(100, 2, 120, 18));
    EXPECT_EQ(combo.parentWidget(), &panes.bar);
    EXPECT_EQ(combo.font().pixelSize(), 17);
    // The pane began with "busy", so Create has blanked it through SetPaneText.
    EXPECT_TRUE(panes.texts[0].isEmpty());
    CStatusProgress progress;
    ASSERT_TRUE(progress.Create(panes, 30224));
    CStatusEdit edit;
    EXPECT_FALSE(edit.Create(panes, 999));  // no such pane
}

TEST(StatusControls, HiddenPaneGivesASubstituteUntilReposition) {
    FakePanes panes;
    CStatusStatic label;
    ASSERT_TRUE(label.Create(panes, 30225));
    EXPECT_EQ(label.geometry(), QRect(500, 0, 1, 22));
    panes.rects[1] = QRect(300, 2, 80, 18);
    EXPECT_TRUE(label.Reposition(panes));
    EXPECT_EQ(label.geometry(), QRect(300, 2, 80, 18));
    CStatusControl generic;
    ASSERT_TRUE(generic.Create(panes, 30224));
    panes.rects[0] = QRect(90, 2, 60, 18);
    EXPECT_TRUE(generic.Reposition(panes));
    EXPECT_EQ(generic.geometry(), QRect(90, 2, 60, 18));
}

TEST(StatusControls, ComboListHeight) {
    CStatusCombo combo;
    combo.addItem("one");
    EXPECT_EQ(combo.DropDownHeight(16, 700, 722, 768), 4 * 16);  // fits above
    // This makes 61 items, at least 976 pixels of list. Room is counted in whole rows: 300 / 16
    // gives 18 above, 446 / 16 gives 27 below, so 432 is expected.
    for (int i = 0; i < 60; ++i) combo.addItem(QString::number(i));
    // 63 rows fit neither above (top 300) nor below (768 - 322): cut to the larger room.
    EXPECT_EQ(combo.DropDownHeight(16, 300, 322, 768), 16 * std::max(300 / 16, (768 - 322) / 16));
}

}  // namespace
