// The worktable drawn in an offscreen GL context: seen from above, each part shows in its own
// colour where the fixture places it; an oblique picture of each fixture is kept for review.
#include "models3d/worktable/Worktable.h"

#include "graphics/GlauxShapes.h"
#include "graphics/tests/GLTestView.h"

#include <gtest/gtest.h>

#include <QDir>

#include <string>

namespace {

enum Tone { TABLE, SLOT, VICE, CLAMP, BOARD };

const char* ToneName(Tone t) {
    static const char* const names[] = {"table", "slot", "vice", "clamp", "board"};
    return names[t];
}

// The colour class of a lit pixel: the worktable's five materials differ in hue or brightness.
bool IsTone(const QColor& c, Tone tone) {
    const int r = c.red(), g = c.green(), b = c.blue();
    switch (tone) {
    case VICE: return g > r + 25 && g > b + 25;
    case CLAMP: return r > g + 30 && g > b + 20;
    case TABLE: return std::abs(r - g) < 6 && std::abs(g - b) < 6 && r > 105;
    case SLOT: return std::abs(r - g) < 6 && b >= g && r > 80 && r < 105;
    case BOARD: return std::abs(r - g) < 6 && std::abs(g - b) < 6 && r > 50 && r < 80;
    }
    return false;
}

class WorktableDraw : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_view.Ready()); }

    // The materials' alpha of 0.5 stays out of the picture: it is grabbed as an opaque image.
    void Begin() {
        m_view.MakeCurrent();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_view.Begin(-450, -250, 450, 250);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }

    // From above: scene x across, depth (the fixture's y) down the picture.
    QImage TopView(const CWorktable& table, int stops) {
        m_view.MakeCurrent();
        Begin();
        glRotated(90, 1, 0, 0);
        table.Draw(0, 0, 0, 0, 0, 0, stops);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return m_view.Grab();
    }

    // The table from the front and above, with the 100 x 100 x 40 workpiece it holds.
    void SavePicture(const CWorktable& table, const char* name) {
        Begin();
        glRotated(35, 1, 0, 0);
        glRotated(-30, 0, 1, 0);
        table.Draw(0, 0, 0, 0, 0, 0, 1);
        const float blank[4] = {0.8f, 0.75f, 0.2f, 1.0f};
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, blank);
        glPushMatrix();
        const double bottom = table.m_fixture.kind == CWorktable::VISE    ? 20
                              : table.m_fixture.kind == CWorktable::BOARD ? table.m_fixture.boardThickness
                                                                          : 0;
        glTranslated(0, bottom + 20, 0);
        AuxSolidBox(100, 40, 100);
        glPopMatrix();
        const QString folder = QString::fromStdString(std::string(KT_BINARY_DIR) + "/pictures");
        QDir().mkpath(folder);
        EXPECT_TRUE(m_view.Grab().save(folder + "/worktable_" + name + ".png"));
    }

    CGLTestView m_view{900, 500};
};

TEST_F(WorktableDraw, FixturesOnTheTable) {
    struct Spot {
        double x, y;  // fixture frame
        Tone tone;
    };
    const struct {
        const char* name;
        int kind, layout, stops;
        std::vector<Spot> spots;
    } cases[] = {
        {"vice",
         2,
         0,
         0,
         {{-106, 0, VICE}, {70, 0, VICE}, {0, 0, VICE}, {-106, 70, TABLE}, {300, 12.8, TABLE}, {300, 0, SLOT}}},
        {"clamps",
         0,
         0,
         0,
         {{-55, 0, CLAMP}, {55, 0, CLAMP}, {-55, 10, TABLE}, {0, 12.8, TABLE}, {0, 0, SLOT}}},
        {"board",
         1,
         2,
         0,
         {{0, 12.8, BOARD}, {-80, 0, CLAMP}, {80, 0, CLAMP}, {0, 80, CLAMP}, {0, -80, CLAMP}, {300, 12.8, TABLE}}},
        {"stops", 3, 0, 1, {{55, 12.8, VICE}, {-55, 12.8, VICE}, {70, 12.8, BOARD}, {0, 12.8, TABLE}}},
        {"no stops", 3, 0, 0, {{55, 12.8, TABLE}, {70, 12.8, TABLE}, {0, 0, SLOT}}},
    };
    for (const auto& c : cases) {
        CWorktable table;
        table.m_fixture.kind = c.kind;
        table.m_fixture.layout = c.layout;
        const QImage image = TopView(table, c.stops);
        for (const Spot& s : c.spots) {
            // Depth runs down the picture from above.
            const QColor colour = m_view.At(image, s.x, -s.y);
            EXPECT_TRUE(IsTone(colour, s.tone)) << c.name << " at (" << s.x << ", " << s.y << ") should be "
                                               << ToneName(s.tone) << ", is " << colour.name().toStdString();
        }
        if (c.stops || c.kind != 3) SavePicture(table, c.name);
    }
}

}  // namespace
