#include "app/documents/gui/LumoMillingView.h"

#include "app/documents/ControllerPositions.h"
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/ToolChangeScene.h"
#include "app/documents/ToolPathColour.h"
#include "app/documents/ViewSnapshot.h"
#include "app/documents/gui/CoolWaterAdjustDlg.h"
#include "app/documents/gui/ViewSectionDlg.h"
#include "app/documents/gui/MillingWorkpieceOffsetSettingDlg.h"
#include "app/frame/FrameWorkspace.h"
#include "app/frame/MenuTables.h"
#include "app/frame/gui/FrameServices.h"
#include "app/startup/AppQueries.h"
#include "app/startup/LanguageTexts.h"
#include "common/AppGlobals.h"
#include "lab/model/EDeviceLabModel.h"
#include "platform/Codepage.h"
#include "sharedlib/media/DirectSound.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/Resources.h"
#include "sharedlib/dialogs/ParamTreeExports.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "models3d/workpiece/SurfaceStrip.h"
#include "state/ControllerGlobals.h"
#include "state/StateParams.h"
#include "state/MachiningControllers.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <QSurfaceFormat>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

namespace {

// Where a machine position lies in the scene while the table stands at `shift`: the spindle
// stays at the origin, the table and everything on it move.
void SceneOfMachine(const CLumoMillingDoc& doc, const double p[3], double out[3]) {
    const CLathe& m = const_cast<CLumoMillingDoc&>(doc).GetMachine();
    out[0] = m.m_size[0] / 2.0 + p[0] + doc.m_vTableShift[0];
    out[1] = m.m_size[2] + p[2] - m.m_scene.workpieceHeight / 2.0;
    out[2] = -(m.m_size[1] / 2.0 + p[1]) + doc.m_vTableShift[2];
}

// Projection and model-view matrices of their own for a drawing over the scene, given back at
// the end of the scope.
struct OverlayMatrices {
    OverlayMatrices() {
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
    }
    ~OverlayMatrices() {
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
};

// X red, the machine's Y (into the machine) green, Z blue, from a point.
void AxisLines(const double o[3], double length) {
    glBegin(GL_LINES);
    glColor3f(1, 0.2f, 0.2f);
    glVertex3dv(o);
    glVertex3d(o[0] + length, o[1], o[2]);
    glColor3f(0.2f, 1, 0.2f);
    glVertex3dv(o);
    glVertex3d(o[0], o[1], o[2] - length);
    glColor3f(0.3f, 0.5f, 1);
    glVertex3dv(o);
    glVertex3d(o[0], o[1] + length, o[2]);
    glEnd();
}

// A sound of the program's folder; silent when the file is missing or there is no device.
class DirectSoundChannel final : public ISoundChannel {
public:
    explicit DirectSoundChannel(unsigned resourceId) { m_sound.Create(resourceId); }
    explicit DirectSoundChannel(const std::string& path) { m_sound.Create(path); }
    void Play(bool loop) override {
        if (m_sound.IsValid()) m_sound.Play(0, loop);
    }
    void Stop() override {
        if (m_sound.IsValid()) m_sound.Stop();
    }

private:
    CDirectSound m_sound;
};

// The cursor of a mouse tool: rotate, pan and zoom drawn, a cross for the window zoom, the arrow
// for picking.
QCursor ToolCursor(int tool) {
    switch (tool) {
    case CMachiningViewCommands::kRotate: return kt::LoadCursorResource(172);
    case CMachiningViewCommands::kPan: return kt::LoadCursorResource(174);
    case CMachiningViewCommands::kZoom: return kt::LoadCursorResource(176);
    case CMachiningViewCommands::kWindowZoom: return QCursor(Qt::CrossCursor);
    default: return QCursor(Qt::ArrowCursor);
    }
}

std::string ChooseSnapshotName(QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters({"JPEG (*.jpg)", "BMP (*.bmp)"});
    dialog.setDefaultSuffix("jpg");
    // A name typed without an extension takes the chosen type's.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.startsWith("BMP") ? "bmp" : "jpg");
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first().toLocal8Bit().toStdString();
}

}  // namespace

CLumoMillingView::CLumoMillingView(CLumoMillingDoc* document, QWidget* parent)
    : kt::MessageWindow<QOpenGLWidget>(parent), m_document(document), m_sectionDialog(new CViewSectionDlg(this)) {
    setObjectName("machiningView");
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(2, 1);
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);
    setFormat(format);
    m_sectionDialog->setObjectName("sectionDialog");
    m_sectionDialog->resize(220, 160);
    m_sectionDialog->hide();
    BindSectionDialog();
    if (document)
        m_coolantDialog = new CCoolWaterAdjustDlg(document->GetMachine(), document->m_bCoolantAdjust,
                                                  [this] { update(); }, this);
    setFocusPolicy(Qt::StrongFocus);
    if (document) {
        document->m_onFrame = [this] { update(); };
        document->m_onWarningBox = [](const std::string& text) { kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING); };
        // A refused move is found on the run thread; its report is the GUI thread's.
        document->m_postToGui = [this](std::function<void()> report) {
            QMetaObject::invokeMethod(this, [report = std::move(report)] {
                report();
                for (int i = 0; i < 10; ++i) QApplication::beep();
            }, Qt::QueuedConnection);
        };
        document->m_onStatusText = [](const std::string& text) { SetMainFramePaneString(text, 2); };
        document->m_onRestartChips = [this] { m_chips.Restart(false); };
        // The coolant coming on starts its drops afresh (from whichever thread switched it).
        document->m_onResetCoolantSpray = [this] { Post([this] { m_chips.Reset(); }); };
        document->m_onGuiThread = [this](std::function<void()> call) { Post(std::move(call)); };
        m_run = std::make_unique<CProgramRun>(*document, *this);
        if (!GetProgramRun()) SetProgramRun(m_run.get());
        // The lab's axis mover moves the first machining view's document.
        if (!CLabAxisMover::MachiningDocument()) CLabAxisMover::SetMachining(document, m_run.get(), [this] { update(); });
    }
    m_sounds = std::make_unique<CMachiningSounds>(
        std::make_unique<DirectSoundChannel>(356u), std::make_unique<DirectSoundChannel>(355u),
        std::make_unique<DirectSoundChannel>(362u),
        std::make_unique<DirectSoundChannel>(kt::JoinPath(GetAppDirectory(), "close.wav")));
    setCursor(ToolCursor(m_commands.MouseTool()));
    MachineFit();
}

CLumoMillingView::~CLumoMillingView() {
    // The threads call back into this view: they end before it does.
    StopThreads();
    m_sounds->StopAll();
    if (GetProgramRun() == m_run.get()) SetProgramRun(nullptr);
    if (m_document && CLabAxisMover::MachiningDocument() == m_document) CLabAxisMover::SetMachining(nullptr, nullptr);
    m_run.reset();
    disconnect(m_contextGoes);
    if (context()) {
        makeCurrent();
        ReleaseContextLists();
        doneCurrent();
    }
    if (m_document) {
        m_document->m_onFrame = nullptr;
        m_document->m_onWarningBox = nullptr;
        m_document->m_postToGui = nullptr;
        m_document->m_onStatusText = nullptr;
        m_document->m_onRestartChips = nullptr;
        m_document->m_onResetCoolantSpray = nullptr;
        m_document->m_onGuiThread = nullptr;
    }
}

// ---- program runs ------------------------------------------------------------------------------

void CLumoMillingView::StopThreads() {
    if (m_run) m_run->StopAndJoin();
    if (m_spin) m_spin->Stop();
}

void CLumoMillingView::StartSpindleAnimation() {
    if (!m_document || m_spin) return;
    m_spin = std::make_unique<CLumoMaimAxisSpin>([this](std::function<void()> call) { Post(std::move(call)); },
                                                  [this](double degrees) { m_document->TurnSpindle(degrees); });
    m_spin->Start();
}

void CLumoMillingView::RequestFrame(int) {
    QMetaObject::invokeMethod(this, [this] { OnFrameRequest(); }, Qt::QueuedConnection);
}

void CLumoMillingView::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

bool CLumoMillingView::OnGuiThread() const { return QThread::currentThread() == thread(); }

void CLumoMillingView::Beep(int times) {
    for (int i = 0; i < times; ++i) QApplication::beep();
}

void CLumoMillingView::JogSignals(int axis, int direction) {
    // Only the FANUC panels have the moving inputs: 14..16 plus, 17..19 minus.
    const int kind = GetCurrentMachineKind();
    if (kind < 4 || kind > 7 || axis < 0 || axis > 2) return;
    SetPanelSignal(14 + axis, direction > 0 ? 1 : 0);
    SetPanelSignal(17 + axis, direction < 0 ? 1 : 0);
    RedrawActiveLabView();
}

void CLumoMillingView::OnFrameRequest() {
    if (!m_run) return;
    WpNodeRect changed;
    {
        std::lock_guard<std::mutex> lock(m_run->SceneLock());
        changed = m_run->TakeChangedNodes();
    }
    WorkpieceNodesChanged(changed);
    // The loops follow the cut and the spindle as the frames show them.
    UpdateMaterialSound();
    UpdateCuttingSound();
    // A hidden view draws nothing: the run does not wait for it.
    if (!isVisible() || !m_glReady) {
        m_run->FrameDrawn();
        return;
    }
    m_framePending = true;
    update();
}

void CLumoMillingView::DrawChips() {
    // Chips and drops at the cutter tip while the spindle turns.
    if (!m_document || !m_document->m_pCutter || g_SpindleState.load() == 0) return;
    const CLathe& m = m_document->GetMachine();
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glPushMatrix();
    glTranslated(0, m.m_scene.machineZ + m.m_size[2] - m.m_scene.workpieceHeight / 2.0 - m_document->m_pCutter->m_length, 0);
    m_chips.Draw([](const CLumoMachiningLiquid::Strip& strip, const std::array<float, 4>& colour) {
        glColor4fv(colour.data());
        glBegin(GL_TRIANGLE_STRIP);
        for (const auto& v : strip) glVertex3fv(v.data());
        glEnd();
    });
    glPopMatrix();
    glPopAttrib();
}

// ---- GL set-up and drawing ---------------------------------------------------------------------

void CLumoMillingView::initializeGL() {
    // A widget moved to another window gets a new context: the lists are made again for it.
    ReleaseContextLists();
    disconnect(m_contextGoes);
    m_contextGoes = connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        ReleaseContextLists();
        doneCurrent();
    });
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    if (m_document) {
        m_document->GetMachine().LoadParts();
        for (auto& tool : m_document->GetToolLibrary().m_tools) tool->BuildDisplayLists();
    }
    m_glReady = true;
}

void CLumoMillingView::ReleaseContextLists() {
    if (!m_glReady) return;
    ReleaseMeasureLists();
    if (m_document) {
        m_document->GetMachine().DeleteLists();
        for (auto& tool : m_document->GetToolLibrary().m_tools) tool->DeleteDisplayLists();
    }
    m_pathLists.Release();
    for (unsigned list : m_tileLists)
        if (list) glDeleteLists(list, 1);
    m_tileLists.clear();
    m_tileDirty.clear();
    m_tileGridCellsX = m_tileGridCellsY = m_tileGridStep = -1;
    m_glReady = false;
}

void CLumoMillingView::resizeGL(int, int) {
    // A fit made before the widget had its size is made again for the size it has now.
    if (m_refit != FitKind::None) Refit(m_refit);
    update();
}

void CLumoMillingView::SetUpLights() const {
    const GLfloat ambient[4] = {0.3f, 0.3f, 0.3f, 1.0f}, diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const GLfloat key[4] = {0.4f, 0.8f, 0.6f, 0.0f}, fill[4] = {-0.6f, 0.3f, -0.4f, 0.0f};
    const GLfloat fillColour[4] = {0.35f, 0.35f, 0.35f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_POSITION, key);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, fillColour);
    glLightfv(GL_LIGHT1, GL_POSITION, fill);
}

void CLumoMillingView::DrawBackground() const {
    // The gradient from the machine-parameter colour (or the default blue) at the top to a dark
    // shade of it at the bottom.
    const int bg = m_document ? m_document->Settings().background : 0;
    float top[3] = {0.35f, 0.43f, 0.55f};
    if (bg != 0) top[0] = float(bg & 0xff) / 255.0f, top[1] = float((bg >> 8) & 0xff) / 255.0f,
                 top[2] = float((bg >> 16) & 0xff) / 255.0f;
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glShadeModel(GL_SMOOTH);
    {
        const OverlayMatrices overlay;
        glBegin(GL_QUADS);
        glColor3f(top[0] * 0.3f, top[1] * 0.3f, top[2] * 0.3f);
        glVertex2d(-1, -1);
        glVertex2d(1, -1);
        glColor3fv(top);
        glVertex2d(1, 1);
        glVertex2d(-1, 1);
        glEnd();
    }
    glPopAttrib();
}

void CLumoMillingView::DrawAxisIndicator() const {
    // Machine X, Y, Z in the lower left corner, turned with the camera.
    const int side = 90;
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, side, side);
    {
        const OverlayMatrices overlay;
        glMatrixMode(GL_PROJECTION);
        glOrtho(-1.4, 1.4, -1.4, 1.4, -2, 2);
        glMatrixMode(GL_MODELVIEW);
        glRotated(m_camera.Pitch(), 1, 0, 0);
        glRotated(-m_camera.Yaw(), 0, 1, 0);
        glLineWidth(2.0f);
        const double o[3] = {0, 0, 0};
        AxisLines(o, 1.0);
    }
    glPopAttrib();
}

void CLumoMillingView::DrawWorkOriginAxes() const {
    if (!m_document) return;
    const double origin[3] = {m_document->GetWorkX(), m_document->GetWorkY(), m_document->GetWorkZ()};
    double s[3];
    SceneOfMachine(*m_document, origin, s);
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPushMatrix();
    glTranslated(s[0], s[1], s[2]);
    m_document->GetWorkpiece().DrawOriginGizmo(m_commands.Switches().transparent ? 0 : 1);
    glPopMatrix();
    glPopAttrib();
}

void CLumoMillingView::PlacePathFrame() const {
    // The frame the path lists are made in: SceneOfMachine less the point's own (X, Z, -Y).
    const CLathe& m = m_document->GetMachine();
    glTranslated(m.m_size[0] / 2.0 + m_document->m_vTableShift[0], m.m_size[2] - m.m_scene.workpieceHeight / 2.0,
                 -m.m_size[1] / 2.0 + m_document->m_vTableShift[2]);
}

void CLumoMillingView::DrawToolPath() {
    glPushMatrix();
    PlacePathFrame();
    m_pathLists.DrawPath(m_document->m_translator.m_aPoints);
    glPopMatrix();
}

void CLumoMillingView::ScenePoint(const double machine[3], double scene[3]) const {
    SceneOfMachine(*m_document, machine, scene);
}

void CLumoMillingView::WorkpieceNodesChanged(const WpNodeRect& nodes) {
    if (nodes.Empty() || !m_document || m_tilesX == 0) return;
    const int step = std::max(1, m_document->GetWorkpiece().GetDisplayStep());
    // A node on a tile border belongs to both tiles' quads.
    const int span = kTileNodes * step;
    const int tx0 = std::max(0, (nodes.i0 - 1) / span), tx1 = std::min(m_tilesX - 1, (nodes.i1 + 1) / span);
    const int ty0 = std::max(0, (nodes.j0 - 1) / span), ty1 = std::min(m_tilesY - 1, (nodes.j1 + 1) / span);
    for (int tx = tx0; tx <= tx1; ++tx)
        for (int ty = ty0; ty <= ty1; ++ty) m_tileDirty[size_t(tx * m_tilesY + ty)] = 1;
    update();
}

void CLumoMillingView::WorkpieceReplaced() {
    m_tileGridCellsX = -1;
    update();
}

void CLumoMillingView::BuildTile(int tx, int ty) {
    const CMillingWorkpiece& wp = m_document->GetWorkpiece();
    const int step = std::max(1, wp.GetDisplayStep());
    const int nx = wp.m_cellsX, ny = wp.m_cellsY;
    const int i0 = tx * kTileNodes * step, i1 = std::min(nx, i0 + kTileNodes * step);
    const int j0 = ty * kTileNodes * step, j1 = std::min(ny, j0 + kTileNodes * step);
    unsigned& list = m_tileLists[size_t(tx * m_tilesY + ty)];
    if (!list) list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    auto height = [&](int i, int j) { return wp.m_heights[size_t(wp.NodeIndex(i, j))]; };
    const bool coloured = !wp.m_colours.empty();
    auto node = [&](int i, int j, WpStripNode& n) {
        double x = i * wp.m_cellSizeX, z = j * wp.m_cellSizeY;
        wp.MapToRound(x, z);
        const int il = std::max(0, i - step), ir = std::min(nx, i + step);
        const int jl = std::max(0, j - step), jr = std::min(ny, j + step);
        const double dx = (height(ir, j) - height(il, j)) / ((ir - il) * wp.m_cellSizeX);
        const double dz = (height(i, jr) - height(i, jl)) / ((jr - jl) * wp.m_cellSizeY);
        if (coloured) n.colour = wp.m_colours[size_t(wp.NodeIndex(i, j))];
        n.normal = {-dx, 1.0, -dz};
        n.height = height(i, j);
        n.position = {x, n.height, z};
    };
    std::vector<int> rows;
    for (int j = j0;; j += step) {
        rows.push_back(std::min(ny, j));
        if (rows.back() >= j1) break;
    }
    for (int i = i0; i < i1; i += step) {
        const int in = std::min(nx, i + step);
        DrawSurfaceStrip(GL_TRIANGLE_STRIP, int(rows.size()), coloured,
                         [&](int k, int line, WpStripNode& n) { node(line ? in : i, rows[size_t(k)], n); });
    }
    glEndList();
    ++m_tileBuilds;
}

void CLumoMillingView::DrawWorkpiece() {
    CMillingWorkpiece& wp = m_document->GetWorkpiece();
    if (wp.m_heights.empty() || wp.m_cellsX <= 0 || wp.m_cellsY <= 0) return;
    const int step = std::max(1, wp.GetDisplayStep());
    if (wp.m_cellsX != m_tileGridCellsX || wp.m_cellsY != m_tileGridCellsY || step != m_tileGridStep) {
        for (unsigned list : m_tileLists)
            if (list) glDeleteLists(list, 1);
        const int span = kTileNodes * step;
        m_tilesX = (wp.m_cellsX + span - 1) / span;
        m_tilesY = (wp.m_cellsY + span - 1) / span;
        m_tileLists.assign(size_t(m_tilesX * m_tilesY), 0);
        m_tileDirty.assign(size_t(m_tilesX * m_tilesY), 1);
        m_tileGridCellsX = wp.m_cellsX, m_tileGridCellsY = wp.m_cellsY, m_tileGridStep = step;
    }
    const CLathe& m = m_document->GetMachine();
    glPushMatrix();
    glTranslated(m_document->m_vTableShift[0] + m_document->m_dPlaceX, -m.m_scene.workpieceHeight / 2.0,
                 m_document->m_vTableShift[2] - m_document->m_dPlaceY);
    glRotated(m_document->m_dPlaceAngle, 0, 1, 0);
    glTranslated(-wp.m_xSize / 2.0, 0, -wp.m_ySize / 2.0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glColor4f(wp.m_blankColour[0], wp.m_blankColour[1], wp.m_blankColour[2], 1.0f);
    for (int tx = 0; tx < m_tilesX; ++tx)
        for (int ty = 0; ty < m_tilesY; ++ty) {
            const size_t k = size_t(tx * m_tilesY + ty);
            if (m_tileDirty[k]) {
                BuildTile(tx, ty);
                m_tileDirty[k] = 0;
            }
            glCallList(m_tileLists[k]);
        }
    // The sides down from the border heights to the bottom.
    glColor4f(wp.m_blankColour[0] * 0.85f, wp.m_blankColour[1] * 0.85f, wp.m_blankColour[2] * 0.85f, 1.0f);
    const int nx = wp.m_cellsX, ny = wp.m_cellsY;
    auto side = [&](int i, int j) {
        double x = i * wp.m_cellSizeX, z = j * wp.m_cellSizeY;
        wp.MapToRound(x, z);
        double nxv = 0, nzv = 0;
        if (wp.m_round) {
            nxv = x - wp.m_xSize / 2, nzv = z - wp.m_xSize / 2;
        } else {
            nxv = i == 0 ? -1 : i == nx ? 1 : 0;
            nzv = j == 0 ? -1 : j == ny ? 1 : 0;
        }
        glNormal3d(nxv, 0, nzv);
        glVertex3d(x, wp.m_heights[size_t(wp.NodeIndex(i, j))], z);
        glVertex3d(x, 0, z);
    };
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= nx; i += step) side(i, 0);
    for (int j = step; j <= ny; j += step) side(nx, j);
    for (int i = nx - step; i >= 0; i -= step) side(i, ny);
    for (int j = ny - step; j >= 0; j -= step) side(0, j);
    glEnd();
    glDisable(GL_COLOR_MATERIAL);
    glPopMatrix();
}

void CLumoMillingView::DrawTravelLimitPlanes() const {
    int side[3];
    for (int a = 0; a < 3; ++a) side[a] = m_document->m_overTravel[size_t(a)].load();
    if (!side[0] && !side[1] && !side[2]) return;
    const CLathe& m = m_document->GetMachine();
    auto limit = [&](int a) { return side[a] > 0 ? m.m_travelMax[a] : m.m_travelMin[a]; };
    const double hx = m.m_size[0] / 2, hz = m.m_size[1] / 2, h = m.m_size[2];
    const bool blend = !m_commands.Switches().transparent;
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    const float colour[4] = {0.0f, 0.5f, 0.8f, 0.5f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glPushMatrix();
    // In the table's frame, where the spindle stands at (X size / 2 + X, ., -(Y size / 2 + Y)).
    glTranslated(m_document->m_vTableShift[0], 0, m_document->m_vTableShift[2]);
    glBegin(GL_QUADS);
    if (side[0]) {
        const double x = hx + limit(0);
        glNormal3d(-side[0], 0, 0);
        glVertex3d(x, 0, -hz), glVertex3d(x, h, -hz), glVertex3d(x, h, hz), glVertex3d(x, 0, hz);
    }
    if (side[1]) {
        const double z = -hz - limit(1);
        glNormal3d(0, 0, side[1]);
        glVertex3d(-hx, 0, z), glVertex3d(hx, 0, z), glVertex3d(hx, h, z), glVertex3d(-hx, h, z);
    }
    if (side[2]) {
        const double y = h + limit(2) - m.m_scene.workpieceHeight / 2.0;
        glNormal3d(0, -side[2], 0);
        glVertex3d(-hx, y, -hz), glVertex3d(hx, y, -hz), glVertex3d(hx, y, hz), glVertex3d(-hx, y, hz);
    }
    glEnd();
    glPopMatrix();
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    if (blend) glDisable(GL_BLEND);
}

void CLumoMillingView::paintGL() {
    const int w = std::max(1, int(width() * devicePixelRatioF())), h = std::max(1, int(height() * devicePixelRatioF()));
    glViewport(0, 0, w, h);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackground();
    if (m_measuring && m_measureMode == 0 && m_document && m_glReady) {
        PaintMeasuring(w, h);
        if (m_framePending && m_run) {
            m_framePending = false;
            ++m_framesDrawn;
            m_run->FrameDrawn();
        }
        return;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double half = m_camera.Height() / 2.0, aspect = double(w) / h;
    glOrtho(-half * aspect, half * aspect, -half, half, -20000, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(m_camera.Pitch(), 1, 0, 0);
    glRotated(-m_camera.Yaw(), 0, 1, 0);
    const auto& c = m_camera.Centre();
    glTranslated(-c[0], -c[1], -c[2]);
    SetUpLights();
    if (m_document && m_glReady) {
        // The run changes the scene one point at a time under this lock.
        std::unique_lock<std::mutex> scene;
        if (m_run) scene = std::unique_lock<std::mutex>(m_run->SceneLock());
        CLathe& m = m_document->GetMachine();
        const auto& pos = m_document->m_translator.m_ptCurrent;
        m.m_scene.machineZ = pos[2];
        m.m_scene.workpieceHeight = m_document->GetWorkpiece().m_height;
        const MachiningViewSwitches& show = m_commands.Switches();
        const bool machine = show.bedMode != 2 && g_StaticDisplay.load() == 0;
        // Transparent display: blending in place of the depth test.
        if (show.transparent) {
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (machine) {
            if (m.PartsLoaded()) m.DrawMachine();
            m.m_worktable.Draw(m_document->m_vTableShift[0], 0, m_document->m_vTableShift[2], m_document->m_dPlaceX,
                               m_document->m_dPlaceY, m_document->m_dPlaceAngle, 0);
        }
        if (show.workpiece) DrawWorkpiece();
        if (m.PartsLoaded()) {
            // During a change the two tools go where the arm's step (the magazine changer's phase)
            // puts them.
            const double angle = m_document->m_dMagazineAngle;
            const bool carousel = g_nMagazineKind == 0;
            const int step = m_document->m_nChangerPhase;
            const ToolChangeScene change = carousel ? ToolChangeScene::AtStep(step) : ToolChangeScene::AtMagazinePhase(step);
            const int pockets = carousel ? 24 : 12;
            int changing = -1;
            for (int i = 0; step && i < pockets; ++i)
                if (std::fabs(CLathe::PocketPlace(i, angle, g_nMagazineKind)) < 0.01) changing = i;
            CMillingCutter* newTool = changing >= 0 ? m_document->m_pPocket[size_t(changing)] : nullptr;
            auto toolAt = [&](ToolChangeScene::Place place) -> CMillingCutter* {
                if (change.oldTool == place) return m_document->m_pCutter;
                return change.newTool == place ? newTool : nullptr;
            };
            if (show.magazine && machine) {
                m.DrawMagazine(angle);
                if (show.tool) {
                    for (int i = 0; i < pockets; ++i)
                        if (i == changing) m.DrawToolInPocket(toolAt(ToolChangeScene::Place::Pocket), i, angle, change.pocketLowering);
                        else m.DrawToolInPocket(m_document->m_pPocket[size_t(i)], i, angle, 0);
                    // The magazine changer's grippers: an angle below 1.9 the near one.
                    const double arm = m.m_armAngle * M_PI / 180.0;
                    m.DrawToolInChanger(toolAt(ToolChangeScene::Place::ArmFirstEnd), carousel ? arm : 0.0, m.m_armLift);
                    m.DrawToolInChanger(toolAt(ToolChangeScene::Place::ArmSecondEnd), carousel ? arm + M_PI : 2.0,
                                        m.m_armLift);
                }
            }
            glPushMatrix();
            glTranslated(0, m.m_scene.machineZ + m.m_size[2] - m.m_scene.workpieceHeight / 2.0, 0);
            CMillingCutter* spindleTool = toolAt(ToolChangeScene::Place::Spindle);
            if (show.tool && spindleTool) spindleTool->Draw(false);
            if (show.coolant && machine) {
                const int coolant = m_document->NozzleCoolantCode(0);
                m.DrawCoolantPipe(1, coolant, false);
                m.DrawCoolantPipe(2, coolant, false);
            }
            glPopMatrix();
            DrawSettingTools();
            if (g_ShowChips.load()) DrawChips();
        }
        if (show.toolPath) DrawToolPath();
        if (m_measuring && m_measureMode == 1) DrawPathMeasure();
        DrawTravelLimitPlanes();
        if (show.axes) DrawWorkOriginAxes();
        if (show.transparent) {
            glDisable(GL_BLEND);
            glEnable(GL_DEPTH_TEST);
        }
    }
    DrawAxisIndicator();
    if (m_drag == Drag::Window) DrawZoomRectangle();
    if (m_framePending && m_run) {
        m_framePending = false;
        ++m_framesDrawn;
        m_run->FrameDrawn();
    }
}

void CLumoMillingView::DrawZoomRectangle() const {
    // Green and blue dashes in turn, so the frame shows on any colour.
    const double ratio = devicePixelRatioF();
    const int w = std::max(1, int(width() * ratio)), h = std::max(1, int(height() * ratio));
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_VIEWPORT_BIT | GL_CURRENT_BIT);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_STIPPLE);
    glLineWidth(2.0f);
    {
        const OverlayMatrices overlay;
        glMatrixMode(GL_PROJECTION);
        glOrtho(0, width(), height(), 0, -40, 40);
        glMatrixMode(GL_MODELVIEW);
        for (const auto& [pattern, green, blue] : {std::tuple{0x0F0F, 1.0f, 0.0f}, {0xF0F0, 0.0f, 1.0f}}) {
            glLineStipple(1, GLushort(pattern));
            glColor3f(0, green, blue);
            glBegin(GL_LINE_LOOP);
            glVertex2i(m_dragStart.x(), m_dragStart.y());
            glVertex2i(m_lastMouse.x(), m_dragStart.y());
            glVertex2i(m_lastMouse.x(), m_lastMouse.y());
            glVertex2i(m_dragStart.x(), m_lastMouse.y());
            glEnd();
        }
    }
    glPopAttrib();
}

// ---- cameras -------------------------------------------------------------------------------------

void CLumoMillingView::SetFrontView() {
    m_camera.SetFront();
    update();
}

void CLumoMillingView::SetSideView() {
    m_camera.SetSide();
    update();
}

void CLumoMillingView::SetTopView() {
    m_camera.SetTop();
    update();
}

void CLumoMillingView::Refit(FitKind kind) {
    m_refit = kind;
    switch (kind) {
    case FitKind::Machine: MachineFit(); break;
    case FitKind::Workpiece: WorkpieceFit(); break;
    case FitKind::Path: PathFit(); break;
    case FitKind::None: return;
    }
    update();
}

void CLumoMillingView::FitToMachine() { Refit(FitKind::Machine); }
void CLumoMillingView::FitToPath() { Refit(FitKind::Path); }

void CLumoMillingView::MachineFit() {
    if (!m_document) return;
    double x0, x1, y0, y1, z0, z1;
    m_document->GetMachine().GetSceneBounds(x0, x1, y0, y1, z0, z1);
    m_camera.Fit({x0, y0, z0}, {x1, y1, z1}, 1.2, width(), height());
}

void CLumoMillingView::PathFit() {
    if (!m_document) return;
    const ToolPathPointStore& points = m_document->m_translator.m_aPoints;
    if (points.empty()) return;
    CMachiningCamera::Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    for (size_t i = 0; i < points.size(); ++i) {
        double s[3];
        SceneOfMachine(*m_document, points.Position(i), s);
        for (int a = 0; a < 3; ++a) lo[size_t(a)] = std::min(lo[size_t(a)], s[a]), hi[size_t(a)] = std::max(hi[size_t(a)], s[a]);
    }
    m_camera.Fit(lo, hi, 1.1, width(), height(), false);
}

int CLumoMillingView::OnViewCommand(int id) {
    if (const int measured = OnMeasureCommand(id)) return measured;
    if (m_commands.OnCommand(id, m_camera)) {
        if (CMachiningViewCommands::MovesCamera(id)) m_refit = FitKind::None;
        ShowToolCursor();
        if (id == 30103) m_sounds->Refresh();
        update();
        return 1;
    }
    switch (id) {
    case 30028: FitToPath(); break;
    case 30165:
        g_MachiningFullScreen.store(1);
        DetachToDesktop(1);
        return 1;
    case 30166:
        g_MachiningFullScreen.store(0);
        DetachToDesktop(0);
        return 1;
    case 30090:
        if (m_run) m_run->StartFastSimulation();
        return 1;
    case 30108:
        if (m_document && m_document->GetMachine().m_doorClosed)
            OpenDoor();
        else
            CloseDoor();
        return 1;
    case 30113: OnSaveView(); return 1;
    case 30092: OnDisplayMode(); return 1;
    case 30135: OnDisplayColours(); return 1;
    case 30160: OnMakeReport(); return 1;
    default: return 0;
    }
    update();
    return 1;
}

bool CLumoMillingView::OnUpdateCommand(CCmdUI& ui) const {
    if (OnUpdateMeasureCommand(ui)) return true;
    return m_commands.OnUpdateCommand(ui, g_RunFlag.load() != 0);
}

kt::LRESULT CLumoMillingView::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    // Jog or hand-wheel step and reference return: played by the run thread, a step a frame.
    if (message == 1026) {
        if (m_run) m_run->Jog(int(wParam), long(int32_t(lParam)));
        return 0;
    }
    if (message == 1033) {
        if (m_run && wParam <= 2) m_run->ReturnReference(int(wParam), nullptr);
        return 0;
    }
    // The frame message: the scene as it stands now is on the screen when it returns.
    if (message == kFrameMessage) {
        if (isVisible()) {
            repaint();
            ++m_framesPresented;
        }
        return 0;
    }
    if (message != kt::WM_COMMAND) return 0;
    return OnViewCommand(int(wParam & 0xffff));
}

// ---- mouse and keys --------------------------------------------------------------------------

void CLumoMillingView::mousePressEvent(QMouseEvent* event) {
    m_lastMouse = m_dragStart = event->position().toPoint();
    if (event->button() == Qt::LeftButton && MeasureClick(m_lastMouse)) return;
    if (event->button() == Qt::RightButton && MeasureRightClick(m_lastMouse)) return;
    if (event->button() == Qt::LeftButton) {
        switch (ActiveDragTool()) {
        case CMachiningViewCommands::kPan: m_drag = Drag::Pan; break;
        case CMachiningViewCommands::kZoom: m_drag = Drag::Zoom; break;
        case CMachiningViewCommands::kWindowZoom: m_drag = Drag::Window; break;
        case CMachiningViewCommands::kRotate: m_drag = Drag::Rotate; break;
        default: m_drag = Drag::Pick; break;
        }
    } else if (event->button() == Qt::MiddleButton) {
        m_drag = Drag::Pan;
    } else if (event->button() == Qt::RightButton) {
        std::unique_ptr<QMenu> menu(BuildContextMenu());
        menu->exec(event->globalPosition().toPoint());
        return;
    }
    // No cursor clip on X11: the mouse is held by the view while it drags.
    if (m_drag != Drag::None) {
        m_refit = FitKind::None;
        grabMouse();
    }
}

void CLumoMillingView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint(), d = p - m_lastMouse;
    m_lastMouse = p;
    if (m_drag == Drag::Rotate)
        m_camera.Rotate(-d.x() * 0.5, d.y() * 0.5);
    else if (m_drag == Drag::Pan)
        m_camera.Pan(d.x(), d.y(), height());
    else if (m_drag == Drag::Zoom)
        // Up zooms in, down out, about the middle of the view.
        m_camera.Zoom(std::pow(1.01, d.y()));
    else if (m_drag != Drag::Window)
        return;
    update();
}

int CLumoMillingView::ActiveDragTool() const {
    if (m_measuring && m_measureMode == 1) return CMachiningViewCommands::DragToolOfPathTool(m_commands.PathTool());
    return m_commands.MouseTool();
}

void CLumoMillingView::ShowToolCursor() { setCursor(ToolCursor(ActiveDragTool())); }

void CLumoMillingView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (m_drag == Drag::Window) {
        m_camera.WindowZoom(m_dragStart.x(), m_dragStart.y(), p.x(), p.y(), width(), height());
        update();
    } else if (m_drag == Drag::Pick) {
        PickSegment(p.x(), p.y());
        update();
    }
    if (m_drag != Drag::None) releaseMouse();
    m_drag = Drag::None;
}

void CLumoMillingView::wheelEvent(QWheelEvent* event) {
    const QPointF p = event->position();
    m_refit = FitKind::None;
    if (m_camera.ZoomAt(CMachiningCamera::WheelFactor(event->angleDelta().y()), p.x(), p.y(), width(), height()))
        update();
}

void CLumoMillingView::OnCoolantAdjust() {
    if (m_document) m_document->m_bCoolantAdjust = 1;
    if (m_coolantDialog) m_coolantDialog->ShowAdjust();
}

void CLumoMillingView::OnPlaceWorkpiece() {
    if (!m_document) return;
    CMillingWorkpieceOffsetSettingDlg dialog(*m_document, m_document->m_dPlaceX, m_document->m_dPlaceY,
                                             m_document->m_dPlaceAngle, this);
    dialog.exec();
}

void CLumoMillingView::OnMachineParameters() {
    if (!m_document) return;
    MachiningSettings s = m_document->Settings();
    int quality = 6 - s.pathQuality;
    if (SelectMillCenterForSIEMENS(&s.simulationSpeed, &quality, &s.workpieceQuality, &s.background, &s.doorCheck,
                                   &s.changeCloseUp, &s.display, &s.toolChangeSpeed, &s.controller1,
                                   &s.controller2, &s.magazineMode) <= 0)
        return;
    s.pathQuality = 6 - quality;
    m_document->ApplyMachineSettings(s);
    update();
}

void CLumoMillingView::FitViewToWorkpiece() {
    ++m_fits;
    Refit(FitKind::Workpiece);
}

void CLumoMillingView::WorkpieceFit() {
    if (m_document) {
        const CMillingWorkpiece& wp = m_document->GetWorkpiece();
        const double cx = m_document->m_vTableShift[0] + m_document->m_dPlaceX;
        const double cz = m_document->m_vTableShift[2] - m_document->m_dPlaceY;
        const double r = std::max(wp.m_xSize, wp.m_ySize) / 2.0;
        m_camera.Fit({cx - r, -wp.m_height / 2.0, cz - r}, {cx + r, wp.m_height / 2.0, cz + r}, 1.2, width(), height(), false);
    }
}

void CLumoMillingView::DetachToDesktop(int on) {
    if (on && !m_detached) {
        // The view sits in its frame's inner window, or in the frame itself.
        m_home = parentWidget();
        if (auto* inner = qobject_cast<QMainWindow*>(m_home.data()); inner && inner->centralWidget() == this)
            inner->takeCentralWidget();
        else if (auto* frame = qobject_cast<QMdiSubWindow*>(m_home.data()))
            frame->setWidget(nullptr);
        // Out of its frame the view is nobody's child: it goes with the frame all the same.
        if (m_home) m_homeGone = connect(m_home, &QObject::destroyed, this, [this] { delete this; });
        setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
        m_detached = true;
        if (QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
        showFullScreen();
        raise();
        activateWindow();
        setFocus();
    } else if (!on && m_detached) {
        m_detached = false;
        hide();
        disconnect(m_homeGone);
        if (auto* inner = qobject_cast<QMainWindow*>(m_home.data()))
            inner->setCentralWidget(this);
        else if (auto* frame = qobject_cast<QMdiSubWindow*>(m_home.data()))
            frame->setWidget(this);
        else
            setParent(m_home, Qt::Widget);
        show();
    }
}

void CLumoMillingView::keyPressEvent(QKeyEvent* event) {
    if (MeasureKey(event->key())) return;
    if (m_detached && event->key() == Qt::Key_Escape) {
        g_MachiningFullScreen.store(0);
        DetachToDesktop(0);
        return;
    }
    kt::MessageWindow<QOpenGLWidget>::keyPressEvent(event);
}

// ---- door, sounds, snapshot, context menu ------------------------------------------------------

void CLumoMillingView::StepDoor(bool open) {
    if (!m_document) return;
    CLathe& machine = m_document->GetMachine();
    // Each step is shown before the next; the steps end by the machine's own count.
    for (int step = 0; step < 100; ++step) {
        const bool arrived = open ? machine.OpenDoorStep() : machine.CloseDoorStep();
        repaint();
        if (arrived) break;
    }
    m_sounds->PlayDoor();
}

void CLumoMillingView::OpenDoor() { StepDoor(true); }
void CLumoMillingView::CloseDoor() { StepDoor(false); }

void CLumoMillingView::OnDisplayMode() {
    if (g_RunFlag.load()) return;
    // The static display shows the workpiece alone, at full detail; the run loops stand still.
    const int now = g_StaticDisplay.load() ? 0 : 1;
    g_StaticDisplay.store(now);
    if (m_document) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_document->GetWorkpiece().SetDisplayStep(now ? 1 : 4);
        QApplication::restoreOverrideCursor();
    }
    EnableSiemensCrt(now ? 0 : 1);
    update();
}

void CLumoMillingView::OnDisplayColours() {
    // The page edits a copy; the table changes only after OK.
    float records[25][2][4];
    std::memcpy(records, g_ToolColourTable, sizeof records);
    int dashed = g_pStateParams ? g_pStateParams->m_g00Dashed : 1;
    if (MillMacColorSet(&records[0][0][0], &dashed) == 0) return;
    std::memcpy(g_ToolColourTable, records, sizeof records);
    if (g_pStateParams) g_pStateParams->m_g00Dashed = dashed;
    update();
}

void CLumoMillingView::SetMachineSound(int on) { m_sounds->SetMachineSound(on); }
void CLumoMillingView::UpdateCuttingSound() { m_sounds->UpdateCuttingSound(); }
void CLumoMillingView::UpdateMaterialSound() { m_sounds->UpdateMaterialSound(); }

void CLumoMillingView::MachineSound(int on) {
    Post([this, on] { SetMachineSound(on); });
}

void CLumoMillingView::OnSaveView() {
    const std::string name = m_snapshotChooser ? m_snapshotChooser() : ChooseSnapshotName(this);
    if (name.empty()) return;
    if (!WriteSnapshot(name)) kt::MessageBox(GetMainLangText("FILE", "SAVEFILEFAIL"), {}, kt::MB_OK | kt::MB_ICONWARNING);
}

int CLumoMillingView::WriteSnapshot(const std::string& name) {
    const QImage shot = grabFramebuffer().convertToFormat(QImage::Format_RGB888);
    // Rows of a width that is a multiple of four, as the picture is read from the frame buffer.
    const int w = shot.width() & ~3, h = shot.height();
    std::vector<unsigned char> rgb(size_t(std::max(0, w)) * size_t(h) * 3);
    for (int y = 0; y < h && w > 0; ++y) std::memcpy(rgb.data() + size_t(y) * size_t(w) * 3, shot.constScanLine(y), size_t(w) * 3);
    return SaveViewSnapshot(name, rgb.data(), w, h);
}

std::string CLumoMillingView::PositionText() const {
    if (!m_document) return {};
    const auto& p = m_document->m_translator.m_ptCurrent;
    char text[128];
    std::snprintf(text, sizeof text, "X:%3.3f Y:%7.3f Z:%3.3f", p[0], p[1], p[2]);
    return text;
}

QMenu* CLumoMillingView::BuildContextMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName("machiningContextMenu");
    const std::vector<MenuItemSpec>* items = m_detached ? FrameSubMenu(6) : &ViewContextMenu();
    const int speedItem = 30041 + g_RunSpeed.load();
    int next = 0;
    for (const MenuItemSpec& item : *items) {
        for (; next < item.position; ++next) menu->addSeparator();
        next = item.position + 1;
        if (item.id == 0) {
            QAction* position = menu->addAction(kt::FromCp936(PositionText()));
            position->setEnabled(g_RunFlag.load() == 0);
            continue;
        }
        QAction* action = menu->addAction(kt::FromCp936(MenuText(item.key)));
        action->setData(item.id);
        const bool speed = item.id >= 30040 && item.id <= 30042;
        const int tool = item.id == 30118 ? 30078 : item.id == 30119 ? 30077 : item.id == 30120 ? 30076 : 0;
        if (speed || tool) {
            action->setCheckable(true);
            action->setChecked(speed ? item.id == speedItem : tool == m_commands.MouseTool());
        }
        const int id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { OnViewCommand(id); });
    }
    return menu;
}

void CLumoMillingView::PushPositions(const double* work, const double* offset) {
    if (!m_document) return;
    const auto& p = m_document->m_translator.m_ptCurrent;
    const double machine[3] = {p[0], p[1], p[2]};
    const double current[3] = {p[0] - m_document->GetWorkX(), p[1] - m_document->GetWorkY(), p[2] - m_document->GetWorkZ()};
    double shown[3] = {current[0], current[1], current[2]};
    for (int k = 0; k < 3; ++k) {
        if (work) shown[k] = work[k];
        if (offset) shown[k] += offset[k];
    }
    PushControllerPositions(GetCurrentMachineKind(), machine, current, shown);
}

void CLumoMillingView::UpdateControllerPositions() { PushPositions(nullptr, nullptr); }

void CLumoMillingView::UpdateControllerPositionsWithWork(double x, double y, double z) {
    const double work[3] = {x, y, z};
    PushPositions(work, nullptr);
}

void CLumoMillingView::UpdateControllerPositionsWithOffset(double x, double y, double z) {
    const double offset[3] = {x, y, z};
    PushPositions(nullptr, offset);
}
