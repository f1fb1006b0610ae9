// The turning cutters compiled in an offscreen GL context: every kind gives a list that draws,
// a copy draws nothing of its own until it builds, a shape beyond the nine draws nothing.
#include "models3d/machine/TurningCutter.h"

#include "graphics/tests/Feedback.h"
#include "graphics/tests/GLTestView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class TurningCutterDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_view.Ready());
        m_view.MakeCurrent();
    }
    size_t Primitives(const std::function<void()>& draw) { return m_feedback.Capture(draw).size(); }
    // Pixels a drawing covers in an orthographic view 400 units across (lists are drawn here:
    // replaying a list in feedback mode is not reliable on every GL).
    size_t CoveredPixels(const std::function<void()>& draw) {
        glViewport(0, 0, 256, 256);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_LIGHTING);
        glColor3f(1, 1, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-200, 200, -200, 200, -400, 400);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotated(30, 1, 1, 0);
        draw();
        std::vector<unsigned char> pixels(256 * 256 * 4);
        glReadPixels(0, 0, 256, 256, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        size_t covered = 0;
        for (size_t i = 0; i < pixels.size(); i += 4) covered += pixels[i] || pixels[i + 1] || pixels[i + 2];
        return covered;
    }

    std::shared_ptr<void> m_gl = MakeGlobalLumoGL();
    CGLTestView m_view{256, 256};
    kt_test::CFeedbackView m_feedback{256, 400};
};

TEST_F(TurningCutterDraw, EveryKindCompilesAListThatDraws) {
    for (int kind = 0; kind < CTurningCutter::kKindCount; ++kind) {
        CTurningCutter cutter;
        cutter.m_nKind = kind;
        cutter.BuildDisplayList();
        ASSERT_NE(cutter.m_nList, 0u) << kind;
        EXPECT_GT(CoveredPixels([&] { cutter.Draw(); }), 20u) << kind;
        if (kind == 9) {
            EXPECT_DOUBLE_EQ(cutter.m_dDiameter, 2 * cutter.m_insert.m_dSize);
        }
        // The copy shares nothing: before its own build only the drill's and tap's shank shows.
        CTurningCutter copy(cutter);
        EXPECT_EQ(copy.m_nList, 0u);
        const size_t own = CoveredPixels([&] { copy.Draw(); });
        if (kind == 2 || kind == 7) {
            EXPECT_GT(own, 0u);
        } else {
            EXPECT_EQ(own, 0u) << kind;
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << kind;
    }
    CTurningCutter unknown;
    unknown.m_nKind = 10;
    unknown.BuildDisplayList();
    EXPECT_EQ(CoveredPixels([&] { unknown.Draw(); }), 0u);
}

TEST_F(TurningCutterDraw, InsertsDrawTheirShapesAndNothingBeyondThem) {
    for (unsigned shape = 0; shape <= CToolInsert::kShapeCount; ++shape) {
        CToolInsert insert;
        insert.m_nShape = shape;
        insert.m_dNoseRadius = 0.8;
        const size_t drawn = Primitives([&] { insert.Draw(); });
        if (shape < CToolInsert::kShapeCount) {
            EXPECT_GT(drawn, 2u) << shape;
        } else {
            EXPECT_EQ(drawn, 0u);
        }
    }
}

}  // namespace
