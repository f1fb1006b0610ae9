// The machining centre, its magazines, cutters and setting tools drawn from the generated files
// in an offscreen GL context: every list compiles, the parts land where they belong, and
// pictures of each arrangement are kept for review (build/test/pictures/machine_*.png).
#include "models3d/machine/Lathe.h"
#include "models3d/machine/MillingCutter.h"
#include "models3d/machine/SettingTools.h"

#include "common/AppGlobals.h"
#include "graphics/GlauxShapes.h"
#include "graphics/tests/Feedback.h"
#include "graphics/tests/GLTestView.h"
#include "platform/DiagnosticLog.h"

#include <gtest/gtest.h>

#include <GL/glu.h>
#include <QDir>
#include <QFile>

#include <memory>
#include <string>

namespace {

const std::string kBin = std::string(KT_DIST_DIR) + "/bin";

// The fixture changes process-wide state (application folder, magazine kind, diagnostic sink), so
// SetUp saves each value and TearDown restores it for the tests that follow. Diagnostics are
// collected in m_log, and a single line fails the test.
class MachineDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_view.Ready());
        m_savedFolder = GetAppDirectory();
        SetAppDirectory(kBin);
        m_savedKind = g_nMagazineKind;
        // The sink captures this fixture, so it must be replaced before the fixture is destroyed;
        // TearDown does that.
        m_savedSink = kt::SetDiagnosticSink([this](const std::string& line) { m_log.push_back(line); });
        m_view.MakeCurrent();
    }
    void TearDown() override {
        // Deleting lists needs their context current, and a test may have made another one current
        // meanwhile, as a feedback view can.
        m_view.MakeCurrent();
        m_tools.Clear();
        // The lists are deleted explicitly before the machine goes. A test may already have done
        // so, so DeleteLists has to bear a second call.
        if (m_machine) m_machine->DeleteLists();
        m_machine.reset();
        g_nMagazineKind = m_savedKind;
        SetAppDirectory(m_savedFolder);
        kt::SetDiagnosticSink(m_savedSink);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty log.
        EXPECT_TRUE(m_log.empty()) << m_log.front();
    }

    // Sets the magazine kind first, so that the machine is constructed and its parts loaded under
    // it. The returned reference lasts until the next call, which replaces the machine.
    CLathe& Machine(int changerKind) {
        g_nMagazineKind = changerKind;
        m_machine = std::make_unique<CLathe>();
        m_machine->LoadParts();
        return *m_machine;
    }

    // Returns void because ASSERT_EQ can only be used in such a function. Scene needs this to have
    // run, since it draws tool 0.
    void LoadTools() {
        ASSERT_EQ(m_tools.Load(ToolLibraryPath()), 10);
        for (auto& tool : m_tools.m_tools) tool->BuildDisplayLists();
    }

    // A perspective camera from the front right and above, looking at `target`.
    void Camera(double eyeX, double eyeY, double eyeZ, double tx, double ty, double tz, double fov = 40) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_view.Begin(-1, -1, 1, 1);
        // Alpha can be written only while Begin runs. With it masked afterwards, materials with an
        // alpha of 0.5 cannot change the alpha of the picture.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The aspect is that of the 1280 x 1024 view. The enclosure test's eye is 4600 units from
        // its target, well inside the 50 to 20000 depth range.
        gluPerspective(fov, 1280.0 / 1024.0, 50, 20000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eyeX, eyeY, eyeZ, tx, ty, tz, 0, 1, 0);
        const GLfloat light[4] = {0.4f, 0.8f, 0.6f, 0};
        // The light is directional as w is 0, and it is set after gluLookAt, so it stays fixed to
        // the scene when the camera moves.
        glLightfv(GL_LIGHT0, GL_POSITION, light);
    }

    // The whole machine with the worktable and its workpiece, the cutters in the magazine, one in
    // the spindle and both hoses.
    void Scene(CLathe& m, double magazinePosition) {
        m.DrawMachine();
        m.m_worktable.Draw(0, 0, 0, 0, 0, 0, 0);
        const GLfloat wp[4] = {0.5f, 0.5f, 0.0f, 0.5f};
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, wp);
        glBegin(GL_QUADS);
        glNormal3d(0, 1, 0);
        glVertex3d(-50, 20, 50);
        glVertex3d(50, 20, 50);
        glVertex3d(50, 20, -50);
        glVertex3d(-50, 20, -50);
        glEnd();
        m.DrawMagazine(magazinePosition);
        const int pockets = g_nMagazineKind == 0 ? 24 : 12;
        for (int i = 0; i < pockets; ++i) {
            // Pockets beyond the loaded tools get a null tool: with ten tools that is 10 to 23 of
            // 24, or 10 and 11 of 12.
            CMillingCutter* tool = i < int(m_tools.m_tools.size()) ? m_tools.m_tools[size_t(i)].get() : nullptr;
            m.DrawToolInPocket(tool, i, magazinePosition, 0);
        }
        m.DrawPocketNumbers(magazinePosition);
        glPushMatrix();
        glTranslated(0, m.m_scene.machineZ + m.m_size[2] - m.m_scene.workpieceHeight / 2.0, 0);
        // Tool 0 is drawn a second time here, besides its place in pocket 0.
        m_tools.m_tools[0]->Draw(false);
        m.DrawCoolantPipe(1, 8, true);
        m.DrawCoolantPipe(2, 8, true);
        glPopMatrix();
        // Catches a GL error raised anywhere in the scene, as the error flag stays set until it is
        // read.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // Where a scene point lands in the picture.
    QPoint Project(double x, double y, double z) {
        // Uses the matrices current at the call, so it belongs right after Camera.
        GLdouble model[16], projection[16], wx, wy, wz;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        // GL counts rows from the bottom and the image from the top: in a view 1024 high, wy = 0
        // becomes row 1023.
        return QPoint(int(wx), viewport[3] - 1 - int(wy));
    }
    static QColor At(const QImage& image, QPoint p) { return image.pixelColor(p); }
    // Red must lead both other channels by more than 80: (200, 100, 100) passes, (200, 130, 90)
    // does not.
    static bool IsRed(const QColor& c) { return c.red() > c.green() + 80 && c.red() > c.blue() + 80; }

    QImage Save(const char* name) {
        const QImage image = m_view.Grab();
        const QString folder = QString::fromStdString(std::string(KT_BINARY_DIR) + "/pictures");
        QDir().mkpath(folder);
        EXPECT_TRUE(image.save(folder + "/machine_" + name + ".png"));
        return image;
    }

    // Declared before the machine and the tools, so it is destroyed after them.
    CGLTestView m_view{1280, 1024};
    std::unique_ptr<CLathe> m_machine;
    CMillingToolLibrary m_tools;
    std::vector<std::string> m_log;
    QPoint m_openingCentre;

private:
    std::string m_savedFolder;
    int m_savedKind = 0;
    kt::DiagnosticSink m_savedSink;
};

// The share of pixels that are not the background.
double Covered(const QImage& image) {
    // Has to match the colour the view is cleared to, or empty pixels would count as covered.
    const QColor background(153, 178, 204);
    long long n = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) > 12)
                ++n;
        }
    // Every fourth pixel in each direction is sampled, 320 x 256 for the full view. A summed
    // channel difference of up to 12 still counts as background.
    return double(n) / ((image.width() / 4) * (image.height() / 4));
}

}  // namespace

TEST_F(MachineDraw, EveryListCompilesFromTheGeneratedFiles) {
    for (int kind : {0, 1}) {
        CLathe& m = Machine(kind);
        for (int i = 0; i < CLathe::kPartLists; ++i) {
            // The manipulator arm's list is required only for magazine kind 1.
            if (i == CLathe::MANIPULATOR_ARM && kind == 0) continue;
            EXPECT_TRUE(m.m_parts[i] != 0 && glIsList(m.m_parts[i])) << "kind " << kind << " part " << i;
        }
        EXPECT_NE(m.m_actList, 0u);
        EXPECT_NE(m.m_actBaseList, 0u);
        EXPECT_NE(m.m_armList, 0u);
        EXPECT_NE(m.m_hose1.m_list1, 0u);
        EXPECT_NE(m.m_hose2.m_list2, 0u);
        // Frees this round's lists before the next Machine call replaces the object that knows
        // their names.
        m.DeleteLists();
    }
    LoadTools();
    for (auto& tool : m_tools.m_tools) {
        EXPECT_TRUE(glIsList(tool->m_holderList)) << tool->Name();
        EXPECT_TRUE(glIsList(tool->m_bodyList)) << tool->Name();
    }
    for (int type = 1; type <= 3; ++type) {
        CMillEdgeFinder finder;
        finder.Init(type);
        finder.Draw();
        EXPECT_TRUE(glIsList(finder.m_axisList)) << type;
        EXPECT_TRUE(glIsList(finder.m_offsetList)) << type;
    }
}

TEST_F(MachineDraw, AMissingEdgeFinderFileLeavesOnlyItsListEmpty) {
    const std::string folder = QDir::tempPath().toStdString() + "/ktmachine-finder";
    // Clears what an interrupted run may have left, as QFile::copy does not overwrite an existing
    // file.
    QDir(QString::fromStdString(folder)).removeRecursively();
    QDir().mkpath(QString::fromStdString(folder + "/Model/tools/mill/edge_finder"));
    // The source path is taken before the application folder is switched. Only this one file of
    // finder 2 is copied, so its other part is missing. TearDown still demands an empty log, so
    // that absence must not be reported as a diagnostic.
    QFile::copy(QString::fromStdString(CMillEdgeFinder::PartPath(2, false)),
                QString::fromStdString(folder + "/Model/tools/mill/edge_finder/2_down.txt"));
    SetAppDirectory(folder);
    CMillEdgeFinder finder;
    finder.Init(2);
    finder.Draw();
    EXPECT_EQ(finder.m_offsetList, 0u);
    EXPECT_TRUE(glIsList(finder.m_axisList));
    finder.DeleteLists();
    QDir(QString::fromStdString(folder)).removeRecursively();
}

TEST_F(MachineDraw, EnclosureDoorsAndEnvelope) {
    CLathe& m = Machine(0);
    LoadTools();
    const double eye[3] = {2600, 1500, 3600};
    // Doors open: the workpiece shows through the opening; closed: the red doors cover it.
    Camera(eye[0], eye[1], eye[2], 0, 300, 0);
    // Projected before Scene touches the matrices. Both pictures use the same camera, so this one
    // pixel can be compared between them.
    m_openingCentre = Project(-200, 0, 632);
    Scene(m, 1.0);
    const QImage open = Save("carousel_open");
    EXPECT_GT(Covered(open), 0.3);
    // CloseDoorStep moves the doors one step per call and returns true once it is done, so the
    // loop needs no body.
    while (!m.CloseDoorStep()) {
    }
    Camera(eye[0], eye[1], eye[2], 0, 300, 0);
    Scene(m, 1.0);
    const QImage closed = Save("carousel_closed");
    // The opening in front of the table, where the closed left door has its lower rail.
    EXPECT_FALSE(IsRed(At(open, m_openingCentre)));
    EXPECT_TRUE(IsRed(At(closed, m_openingCentre)));
    // The travel envelope instead of the enclosure: column, head and magazine remain.
    m.m_scene.bedDisplayMode = 1;
    Camera(eye[0], eye[1], eye[2], 0, 300, 0);
    Scene(m, 1.0);
    EXPECT_GT(Covered(Save("envelope")), 0.1);
    // Near the magazine and the head, lowered.
    m.m_scene.machineZ = -150;
    Camera(1300, 900, 1300, 250, 450, -100, 40);
    Scene(m, 3.5);
    // This picture has no coverage threshold; the scene's own GL error check and the successful
    // save are its only tests.
    Save("carousel_near");
}

TEST_F(MachineDraw, MagazineWithManipulator) {
    CLathe& m = Machine(1);
    LoadTools();
    // Same display mode as the envelope picture above, here with magazine kind 1.
    m.m_scene.bedDisplayMode = 1;
    Camera(-1300, 1300, 2200, -400, 250, -300);
    Scene(m, 1.0);
    EXPECT_GT(Covered(Save("manipulator")), 0.3);
}

TEST_F(MachineDraw, CuttersAndSettingTools) {
    LoadTools();
    auto begin = [this](double x0, double y0, double x1, double y1) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        m_view.Begin(x0, y0, x1, y1);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
        glRotated(20, 1, 0, 0);
    };
    // The ten library tools in two rows, turned so that the flutes show.
    begin(-60, -20, 540, 460);
    for (size_t i = 0; i < m_tools.m_tools.size(); ++i) {
        glPushMatrix();
        // Five tools to a row, 110 units apart: tool 7 stands at x = 220, y = 250.
        glTranslated(double(i % 5) * 110.0, i < 5 ? 430 : 250, 0);
        glRotated(-30, 0, 1, 0);
        m_tools.m_tools[i]->Draw(false);
        glPopMatrix();
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_GT(Covered(Save("cutters")), 0.1);

    // The reference stick, the three edge finders and the feeler block on all five sides.
    begin(-40, -60, 360, 260);
    CMillingRefStick stick;
    stick.SetSizeIndex(2);
    glPushMatrix();
    glTranslated(0, 200, 0);
    stick.Draw();
    glPopMatrix();
    for (int type = 1; type <= 3; ++type) {
        CMillEdgeFinder finder;
        finder.Init(type);
        glPushMatrix();
        // Types 1, 2 and 3 stand at x = 60, 100 and 140, clear of the stick at 0.
        glTranslated(20.0 + 40.0 * type, 200, 0);
        finder.Draw();
        glPopMatrix();
        // The finder is local to this pass, so its lists are freed while the context is still
        // current.
        finder.DeleteLists();
    }
    CMillingInsertBlock block;
    block.SetThicknessIndex(5);
    const double tool[3] = {10, 40, 0};
    glPushMatrix();
    glTranslated(260, 80, 0);
    const GLfloat yellow[4] = {0.5f, 0.5f, 0.0f, 0.5f};
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, yellow);
    AuxSolidBox(100, 40, 100);
    // The box is 100 x 40 x 100, and the same sizes go to the block with the height last.
    for (int side = 1; side <= 5; ++side) block.Draw(100, 100, 40, tool, side);
    glPopMatrix();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_GT(Covered(Save("setting_tools")), 0.05);
}

TEST_F(MachineDraw, AShoulderMillDrawsOneSectorPerTooth) {
    CMillingCutter mill;
    mill.m_type = CMillingCutter::SHOULDER;
    mill.m_diameter = 63;
    mill.m_toothCount = 5;
    mill.BuildDisplayLists();
    const kt_test::CFeedbackView feedback(512, 300);
    auto polygons = [&](int teeth) {
        // The tooth count changes without a rebuild, so the test also requires Draw to read it at
        // each call.
        mill.m_toothCount = teeth;
        return feedback.Capture([&] { mill.Draw(false); }).size();
    };
    const size_t none = polygons(0), one = polygons(1), five = polygons(5);
    EXPECT_GT(one, none);
    // The toothless body is subtracted first. If it gave 40 primitives and one tooth made 52, five
    // teeth would have to give 100.
    EXPECT_EQ(five - none, 5 * (one - none));
}
