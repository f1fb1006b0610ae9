// The workpiece view drawn into its framebuffer: the gradient background, a milled block and a
// turned part fitted into the window, the wheel's zoom and the animation back to the plain view.
#include "server/controls/gl/OpenGLWin2D.h"

#include "models3d/workpiece/MillingWorkpiece.h"
#include "server/grading/WPBaseInfor.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

CWPBaseInfor Block() {
    CWPBaseInfor wp;
    wp.m_nVersion = 2;
    wp.m_dLength = 80;
    wp.m_dWidth = 60;
    wp.m_dHeight = 20;
    wp.m_nCellsX = wp.m_nCellsY = 40;
    wp.m_pHeights.assign(41 * 41, 20.0);
    const float yellow[4] = {0.8f, 0.8f, 0.2f, 1};
    CWPBaseInfor::NodeMark mark;
    std::memcpy(mark.data(), yellow, sizeof yellow);
    wp.m_pNodeMarks.assign(wp.m_pHeights.size(), mark);
    for (int i = 10; i <= 30; ++i)
        for (int k = 10; k <= 30; ++k) wp.m_pHeights[size_t(i * 41 + k)] = 12;  // a pocket
    return wp;
}

CWPBaseInfor Turned() {
    CWPBaseInfor wp;
    wp.m_nKind = 1;
    wp.m_dLength = 100;
    wp.m_dTurnA = 25;
    wp.m_pProfile.contours.push_back({0, {{0, 0}, {100, 0}, {100, 15}, {60, 15}, {60, 25}, {0, 25}}});
    float material[18] = {0.3f, 0.3f, 0.35f, 1, 0.5f, 0.5f, 0.6f, 1, 0.9f, 0.9f, 0.9f, 1, 0, 0, 0, 1, 60};
    CWPBaseInfor::ProfileRecord record {};
    std::memcpy(record.data(), material, 17 * sizeof(float));
    wp.m_pProfileRecords.assign(6, record);
    return wp;
}

// A block cut by the milling simulation, in the file the classroom upload sends.
CWPBaseInfor Uploaded(const std::string& path, int round = 0) {
    CMillingWorkpiece grid;
    grid.SetBlank(round, 60, 60, 30);
    grid.CutBall({20, 30, 30}, {40, 30, 30}, 6);
    CWPBaseInfor wp;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        lumo::CUploadWPBaseInfor head;
        head.m_nVersion = 1;
        head.Write(file);
        grid.DumpGrid(file);
        std::fclose(file);
    }
    wp.Load(path);
    return wp;
}

bool Near(const ViewMatrix& a, const ViewMatrix& b) {
    for (size_t k = 0; k < 16; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-9) return false;
    return true;
}

bool IsBackground(QRgb c) {
    // Between the gradient's two edge colours (58, 110, 165) and (0, 32, 42).
    return qRed(c) <= 60 && qGreen(c) >= 30 && qGreen(c) <= 112 && qBlue(c) >= 40 && qBlue(c) <= 167 &&
           qBlue(c) > qRed(c) + 30;
}

class OpenGLWin2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(400, 300);
        view.show();
        // Under a window manager the window is mapped a little later; until then it draws nothing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QImage Frame(const char* name) {
        view.update();
        QImage image = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        // KT_VIEW_SHOTS=<folder> keeps the frames for looking at them.
        if (const char* folder = std::getenv("KT_VIEW_SHOTS")) image.save(QString(folder) + "/" + name + ".png");
        return image;
    }
    // The share of pixels that are not background inside the rectangle.
    static double Covered(const QImage& image, QRect r) {
        int drawn = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) drawn += IsBackground(image.pixel(x, y)) ? 0 : 1;
        return double(drawn) / (r.width() * r.height());
    }
    COpenGLWin2D view;
};

TEST_F(OpenGLWin2DTest, TheWorkpiecesAreDrawnWhereTheViewIsFitted) {
    const QImage empty = Frame("empty");
    ASSERT_FALSE(empty.isNull());
    const QRgb bottom = empty.pixel(0, empty.height() - 1), top = empty.pixel(0, 0);
    EXPECT_NEAR(qRed(bottom), 58, 3);
    EXPECT_NEAR(qGreen(bottom), 110, 3);
    EXPECT_NEAR(qBlue(bottom), 165, 3);
    EXPECT_NEAR(qRed(top), 0, 3);
    EXPECT_NEAR(qGreen(top), 32, 3);
    EXPECT_NEAR(qBlue(top), 42, 3);
    EXPECT_LT(Covered(empty, empty.rect()), 0.01);

    const std::string upload = testing::TempDir() + "/upload.wpi";
    const CWPBaseInfor uploaded = Uploaded(upload);
    ASSERT_TRUE(uploaded.HasGrid());
    const CWPBaseInfor round = Uploaded(testing::TempDir() + "/round.wpi", 1);
    const char* names[] = {"uploaded", "round", "block", "turned"};
    int shot = 0;
    for (const CWPBaseInfor& wp : {uploaded, round, Block(), Turned()}) {
        view.LoadWorkpiece(&wp);
        const QImage image = Frame(names[shot++]);
        // The fit leaves a margin of a tenth each side along the fitted direction: the part
        // covers the middle and leaves the corners.
        EXPECT_GT(Covered(image, QRect(150, 110, 100, 80)), 0.9) << wp.m_nKind;
        EXPECT_LT(Covered(image, QRect(0, 0, 20, 20)), 0.05) << wp.m_nKind;
        EXPECT_LT(Covered(image, QRect(380, 280, 20, 20)), 0.05) << wp.m_nKind;
        EXPECT_GT(Covered(image, image.rect()), 0.25) << wp.m_nKind;
        view.LoadWorkpiece(nullptr);
    }
}

// A workpiece given to a view before it has its size, as the display dialog does, is fitted to
// the size it opens with: the whole part and a margin around it, also in a tall view. The fit was
// made for a view of 10 x 10 and cut the part's sides in a view taller than wide.
TEST(OpenGLWin2D, AWorkpieceLoadedBeforeTheViewIsShownIsFittedWhenItShows) {
    for (const QSize size : {QSize(300, 500), QSize(500, 300)}) {
        const CWPBaseInfor wp = Block();
        COpenGLWin2D view;
        view.LoadWorkpiece(&wp);
        view.resize(size);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.update();
        const QImage image = view.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        const int w = image.width(), h = image.height();
        int drawn = 0, edges = 0, edgePixels = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool part = !IsBackground(image.pixel(x, y));
                drawn += part;
                if (x < 3 || x >= w - 3 || y < 3 || y >= h - 3) edges += part, ++edgePixels;
            }
        EXPECT_GT(double(drawn) / (w * h), 0.2) << size.width() << "x" << size.height();
        EXPECT_LT(double(edges) / edgePixels, 0.01) << size.width() << "x" << size.height() << ": the part runs out of the view";
    }
}

TEST_F(OpenGLWin2DTest, TheWheelZoomsAndALoadAnimatesBack) {
    const CWPBaseInfor wp = Uploaded(testing::TempDir() + "/zoomed.wpi");
    view.LoadWorkpiece(&wp);
    const double h = 300, height = view.Box().top - view.Box().bottom;
    for (int delta : {120, -120}) {
        const double before = view.Box().top - view.Box().bottom;
        QWheelEvent wheel(QPointF(200, 150), view.mapToGlobal(QPointF(200, 150)), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        EXPECT_NEAR((view.Box().top - view.Box().bottom) / before, delta > 0 ? 1 - 180 / h : 1 + 150 / h, 1e-12);
    }
    EXPECT_NE(view.Box().top - view.Box().bottom, height);

    // A middle-button drag 60 pixels down and 40 right turns 30 degrees about X, then 20 about Y.
    QTest::mousePress(&view, Qt::MiddleButton, {}, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 160), view.mapToGlobal(QPointF(140, 160)), Qt::NoButton,
                     Qt::MiddleButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &move);
    QTest::mouseRelease(&view, Qt::MiddleButton, {}, QPoint(140, 160));
    COpenGLWin2D turned;
    turned.RotateView(30, 1, 0, 0);
    turned.RotateView(20, 0, 1, 0);
    EXPECT_TRUE(Near(view.ModelMatrix(), turned.ModelMatrix()));
    EXPECT_FALSE(Near(view.ModelMatrix(), IdentityViewMatrix()));
    (void)Frame("rotated");
    const int frames = view.FramesDrawn();
    view.LoadWorkpiece(&wp);
    EXPECT_GT(view.FramesDrawn(), frames);
    EXPECT_LE(view.FramesDrawn() - frames, 11) << "at most 10 steps and the target";
    for (size_t k = 0; k < 16; ++k) EXPECT_EQ(view.ModelMatrix()[k], IdentityViewMatrix()[k]);

    view.RotateView(0.4, 1, 0, 0);
    const ViewMatrix slight = view.ModelMatrix();
    EXPECT_EQ(view.AnimateTo(IdentityViewMatrix(), IdentityViewMatrix()), 0) << "below one degree nothing";
    EXPECT_EQ(view.ModelMatrix(), slight);
}

TEST_F(OpenGLWin2DTest, MeshFacesTakeTheirColoursFromTheTable) {
    // A 60 x 40 x 30 box as a mesh (version 3), its top facing the plain view.
    CWPBaseInfor wp;
    wp.m_nVersion = 3;
    wp.m_dLength = 60;
    wp.m_dWidth = 40;
    wp.m_dHeight = 30;
    auto mesh = std::make_shared<WorkpieceMesh>();
    for (int k = 0; k < 8; ++k) mesh->vertices.push_back({k & 1 ? 30.0 : -30.0, k & 2 ? 20.0 : -20.0, k & 4 ? 30.0 : 0.0});
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : faces) mesh->faces.push_back({{f[0], f[1], f[2], f[3]}, 0, 0});
    wp.m_pMesh = mesh;
    wp.m_DisplayRecords[0] = {0, 0, 0, 0, 1, 0, 0, 1};  // entry 0: red
    const struct {
        int32_t colour;
        bool red;
    } cases[] = {{1, true}, {257, true}, {-1, false}, {0, false}};
    for (const auto& c : cases) {
        mesh->faces[1].colour = c.colour;  // the top
        view.LoadWorkpiece(&wp);
        const QRgb middle = Frame("mesh").pixel(200, 150);
        EXPECT_EQ(qRed(middle) > 2 * qGreen(middle) + 20, c.red) << c.colour << ": " << qRed(middle) << ","
                                                                    << qGreen(middle) << "," << qBlue(middle);
        view.LoadWorkpiece(nullptr);
    }
}

}  // namespace
