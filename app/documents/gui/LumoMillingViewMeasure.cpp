// Measuring the machined blank in the machining view: the feature-point, feature-line and
// roughness views, their clicks and keys, the section dialog and the switching commands.
#include "app/documents/LumoMillingDoc.h"
#include "app/documents/gui/LumoMillingView.h"
#include "app/documents/ToolPathPick.h"
#include "app/documents/gui/GCodeListView.h"
#include "app/documents/gui/ViewSectionDlg.h"
#include "app/frame/MenuTables.h"
#include "app/startup/AppQueries.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "state/ControllerGlobals.h"
#include "state/MachiningLink.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/StateParams.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Two kinds of measuring run inside the machining view and share m_measuring and m_measureMode: 0
// for the sections of the blank, 1 for the tool path, and one is left before the other starts.
// Blank measuring computes sections of the workpiece, shows the section dialog and repaints
// through PaintMeasuring, which takes the sections again when the workpiece's revision has moved
// on. MeasureLayout gives the one mapping between pixels and millimetres that painting, clicks and
// MeasurePoint all use, so they agree only while they go through it. Path measuring puts the
// program list beside the view and picks with the matrices kept by the last DrawPathMeasure.
constexpr int kFirstChar = 32, kLastChar = 126;

// One bitmap list per character code at base + code, in the current context: drawn at the raster
// position in the current colour.
unsigned MakeFontLists() {
    // glGenLists gives 0 when it fails; the 0 goes back to the caller, whose next frame tries
    // again because m_fontBase is still empty.
    const unsigned base = glGenLists(256);
    if (!base) return 0;
    QFont font("DejaVu Sans Mono");
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(font);
    const int h = metrics.height(), descent = metrics.descent();
    // The rows below are packed to whole bytes. With GL's default alignment of 4, a glyph 7 pixels
    // wide, one byte a row, would be read with three bytes skipped after each row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int code = 0; code < 256; ++code) {
        glNewList(base + unsigned(code), GL_COMPILE);
        // A code outside the printable range still gets a list, but an empty one, so a string with
        // such a byte draws nothing for it and does not move the raster position.
        if (code >= kFirstChar && code <= kLastChar) {
            const QChar c(code);
            const int advance = std::max(1, metrics.horizontalAdvance(c));
            QImage image(advance, h, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(0, metrics.ascent(), QString(c));
            painter.end();
            // Rounded up to whole bytes: 7 pixels take 1 byte, 9 take 2. Within a byte the
            // leftmost pixel is the highest bit, so x = 10 sets 0x20 in the second byte of its
            // row.
            const int rowBytes = (advance + 7) / 8;
            std::vector<unsigned char> bits(size_t(rowBytes * h), 0);
            // glBitmap rows run bottom up.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < advance; ++x)
                    if (qRed(image.pixel(x, h - 1 - y)) > 127) bits[size_t(y * rowBytes + x / 8)] |= 0x80u >> (x % 8);
            // The descent as the bitmap's y origin puts the baseline on the raster position, and
            // the advance moves that position on, so lists called one after another write a line
            // of text.
            glBitmap(advance, h, 0, float(descent), float(advance), 0, bits.data());
        }
        glEndList();
    }
    return base;
}

}  // namespace

// The cast is unchecked and the callers use the result without a null test, so m_sectionDialog
// must hold a CViewSectionDlg before measuring is started or bound.
CViewSectionDlg* CLumoMillingView::SectionDlg() const { return static_cast<CViewSectionDlg*>(m_sectionDialog); }

// Ties the dialog to the document's workpiece and coordinate conversions. The lambdas keep the raw
// document pointer and the view, so both must outlive their use, and each call adds its signal
// connections anew: after a second call the slots would run twice.
void CLumoMillingView::BindSectionDialog() {
    if (!m_document) return;
    CLumoMillingDoc* doc = m_document;
    SectionDlg()->Bind(
        &doc->GetWorkpiece(),
        [doc](int mode, double x, double y, double& ox, double& oy) { doc->WorkpieceToCoordinates(mode, x, y, ox, oy); },
        [doc](int mode, double x, double y, double& ox, double& oy) { doc->CoordinatesToWorkpiece(mode, x, y, ox, oy); },
        [this](bool moved) {
            // Only a moved section needs new profiles; any other change in the dialog is just
            // painted again.
            if (moved) SectionMoved();
            update();
        });
    // The workpiece's labels thus show the same coordinate system as the dialog. Starting sx and
    // sy from x and y keeps the given values wherever ToShown writes nothing.
    doc->GetWorkpiece().m_toDisplayCoordinates = [this](double& x, double& y) {
        double sx = x, sy = y;
        SectionDlg()->ToShown(x, y, sx, sy);
        x = sx, y = sy;
    };
    connect(SectionDlg(), &CViewSectionDlg::AllDimensionsChanged, this, [this] { update(); });
    // Hiding the measuring's dialog leaves the measuring, and the menus come back with it.
    connect(SectionDlg(), &CViewSectionDlg::HideChosen, this, [this] {
        if (m_measuring && m_measureMode == 0) StopMeasuring();
    });
}

// Takes the sections again after their place has changed. It makes the context current and
// releases it afterwards, so it belongs to event handling, not to painting; PaintMeasuring does
// the same steps in the context it already has.
void CLumoMillingView::SectionMoved() {
    if (!m_document) return;
    CMillingWorkpiece& wp = m_document->GetWorkpiece();
    // The plan list fixes the section column and row: it is compiled again for the new place.
    if (context()) {
        makeCurrent();
        wp.DeleteDisplayLists();
        doneCurrent();
    }
    wp.ComputeSections();
    // Recording the revision here keeps the next PaintMeasuring from taking the same sections a
    // second time.
    m_measuredRevision = wp.Revision();
}

// More than a test: a turning spindle also puts the warning into the output and opens a message
// box, so ask only when a measuring is really about to start.
bool CLumoMillingView::SpindleRefusesMeasuring() const {
    if (g_SpindleState.load() == 0) return false;
    const std::string text = g_LangMain.GetValueNoMark("SPINDLE", "STOPSPINDLE");
    AddOutputWarning(text, 1, 0);
    kt::MessageBox(text, {}, kt::MB_OK | kt::MB_ICONWARNING);
    return true;
}

// Starts blank measuring with kind 0 for feature points, 1 for feature lines or 2 for roughness.
// The spindle is not tested here; the callers do that first.
void CLumoMillingView::StartMeasuring(int kind) {
    m_measuring = true;
    m_measureMode = 0;
    m_featureKind = kind;
    bool changed = false;
    if (m_document) {
        CMillingWorkpiece& wp = m_document->GetWorkpiece();
        // Must be read before SectionMoved, which stores the current revision in
        // m_measuredRevision and would make the two equal.
        changed = wp.Revision() != m_measuredRevision;
        wp.SetDisplayStep(2);
        SectionMoved();
    }
    SectionDlg()->m_shown = 1;
    SectionDlg()->show();
    // The reading of the last measuring is of the blank as it was then.
    if (changed) SectionDlg()->MeasureAgain();
    SectionDlg()->RefreshTexts();
    // Switched off for as long as measuring lasts; StopMeasuring and the leaving branch of
    // OnToolPathMeasure switch it on again.
    EnableSiemensCrt(0);
    update();
}

void CLumoMillingView::StopMeasuring() {
    // Cleared before the dialog is hidden below, so a HideChosen signal arising from that hiding
    // finds no measuring and does not come back in here.
    m_measuring = false;
    if (m_document) {
        if (context()) {
            makeCurrent();
            m_document->GetWorkpiece().DeleteDisplayLists();
            doneCurrent();
        }
        // The profiles belong to the measuring just ended; the next start computes them afresh
        // through SectionMoved.
        m_document->GetWorkpiece().m_sections = WpSections{};
        // Measuring had set step 2. The static display goes back to every node, the ordinary one
        // stays at every second node.
        m_document->GetWorkpiece().SetDisplayStep(g_StaticDisplay.load() ? 1 : 2);
    }
    SectionDlg()->OnHide();
    EnableSiemensCrt(1);
    update();
}

// Returns 1 when the wanted kind is in force afterwards and 0 when the turning spindle prevented
// it.
int CLumoMillingView::OnFeatureMeasure(int kind) {
    // OnToolPathMeasure is a toggle, so this call ends the path measuring and clears m_measuring.
    // The code then goes on to the spindle test, and a refusal there leaves no measuring at all.
    if (m_measuring && m_measureMode == 1) OnToolPathMeasure();
    if (m_measuring && m_measureMode == 0) {
        // The three kinds draw from the same sections, so changing between them needs a repaint
        // only, with no spindle test and no new computation.
        if (m_featureKind != kind) {
            m_featureKind = kind;
            update();
        }
        return 1;
    }
    if (SpindleRefusesMeasuring()) return 0;
    StartMeasuring(kind);
    return 1;
}

void CLumoMillingView::OnExitMeasure() {
    if (!m_measuring) return;
    if (m_measureMode == 1) {
        OnToolPathMeasure();
        return;
    }
    StopMeasuring();
}

// A toggle for blank measuring. From path measuring it does not just stop: the first line ends
// that mode, m_measuring is then false, and blank measuring starts with the feature points if the
// spindle stands still.
void CLumoMillingView::OnWorkpieceMeasure() {
    if (m_measuring && m_measureMode == 1) OnToolPathMeasure();
    if (m_measuring) {
        StopMeasuring();
        return;
    }
    if (SpindleRefusesMeasuring()) return;
    StartMeasuring(0);
}

// The result says whether the id belongs here, not whether the command took effect: a start
// refused by the spindle still returns 1. With 0 the caller can look elsewhere.
int CLumoMillingView::OnMeasureCommand(int id) {
    switch (id) {
    case 30147: OnFeatureMeasure(0); return 1;
    case 30148: OnFeatureMeasure(1); return 1;
    case 30152: OnFeatureMeasure(2); return 1;
    case 30149: OnExitMeasure(); return 1;
    case 30100: OnWorkpieceMeasure(); return 1;
    case 30101:
    case 30029: OnToolPathMeasure(); return 1;
    case 30034:
    case 30035:
    case 30036:
    case 30037:
    case 30038:
    case 30039:
        // Without a list the command is dropped, but it still counts as handled.
        if (CGCodeListView* list = GetGCodeListView()) list->OnCommand(id);
        return 1;
    case 30097: {
        // The bar's measuring button offers its pop-up where the mouse is.
        const std::unique_ptr<QMenu> menu(BuildMeasureMenu());
        // exec returns only once the pop-up has closed, and the chosen action has run its slot by
        // then, so the unique_ptr can delete the menu right afterwards.
        if (menu) menu->exec(QCursor::pos());
        return 1;
    }
    default: return 0;
    }
}

// The caller gets the menu to delete; the view as parent is only the fallback owner. The result is
// null when the frame has no such sub-menu.
QMenu* CLumoMillingView::BuildMeasureMenu() {
    const std::vector<MenuItemSpec>* items = FrameSubMenu(7);
    if (!items) return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName("measureMenu");
    for (const MenuItemSpec& item : *items) {
        QAction* action = menu->addAction(kt::FromCp936(MenuText(item.key)));
        action->setData(item.id);
        // The measuring in force carries the mark.
        CCmdUI ui(item.id);
        // Only ids that the update method answers for become checkable; the rest stay plain
        // entries.
        if (OnUpdateMeasureCommand(ui)) {
            action->setCheckable(true);
            action->setChecked(ui.GetCheck() != 0);
        }
        // Copied out of the item so that the slot holds a plain number and no reference to the
        // menu table.
        const int command = item.id;
        connect(action, &QAction::triggered, this, [this, command] { OnViewCommand(command); });
    }
    return menu;
}

// Returns true when this method has set the state of the command and false when the id is left to
// others. The list of blocked ids comes first and applies to both kinds of measuring.
bool CLumoMillingView::OnUpdateMeasureCommand(CCmdUI& ui) const {
    const bool running = g_RunFlag.load() != 0;
    // What would change the blank or the program waits until measuring ends.
    if (m_measuring && (ui.GetID() == 30074 || ui.GetID() == 30125 || ui.GetID() == 30090 || ui.GetID() == 30092 ||
                        ui.GetID() == 30099 || ui.GetID() == 57601)) {
        ui.Enable(false);
        return true;
    }
    switch (ui.GetID()) {
    case 30097:
        // A running program greys the pop-up button, while its mark shows a measuring of either
        // mode.
        ui.Enable(!running);
        ui.SetCheck(m_measuring ? 1 : 0);
        return true;
    case 30147:
    case 30148:
    case 30152:
        // Maps the id to its kind before comparing: 30147 to 0, 30148 to 1 and 30152 to 2. With
        // m_featureKind at 2 in blank measuring, only 30152 is marked.
        ui.SetCheck(m_measuring && m_measureMode == 0 && m_featureKind == (ui.GetID() == 30147 ? 0 : ui.GetID() == 30148 ? 1 : 2));
        return true;
    case 30100:
    case 30101: ui.SetCheck(m_measuring && m_measureMode == (ui.GetID() == 30100 ? 0 : 1)); return true;
    default: return false;
    }
}

// Needs the view's context current, as the list names mean nothing outside it. The workpiece holds
// a copy of the font base, so both are zeroed and the next PaintMeasuring makes new glyphs.
void CLumoMillingView::ReleaseMeasureLists() {
    if (m_fontBase) glDeleteLists(m_fontBase, 256);
    m_fontBase = 0;
    if (m_document) {
        m_document->GetWorkpiece().DeleteDisplayLists();
        m_document->GetWorkpiece().m_fontBase = 0;
    }
}

namespace {

// One function shared by all machining views, made on first use.
std::function<std::vector<QWidget*>()>& CoveringWindows() {
    static std::function<std::vector<QWidget*>()> windows;
    return windows;
}

// A strip that lies outside the room comes out as an invalid rectangle and counts as 0, so it
// cannot win the comparison in MeasureRoom.
long long Area(const QRect& r) { return r.isValid() ? (long long)r.width() * r.height() : 0; }

}  // namespace

void CLumoMillingView::SetCoveringWindows(std::function<std::vector<QWidget*>()> windows) {
    CoveringWindows() = std::move(windows);
}

// Finds the part of the view that other windows leave free. Each covering window cuts the room
// left by the ones before it, so the order of the windows can affect the result.
QRect CLumoMillingView::MeasureRoom() const {
    QRect room = rect();
    if (!CoveringWindows()) return room;
    for (const QWidget* window : CoveringWindows()()) {
        // A window elsewhere (the view full screen on its own) covers nothing of it.
        if (!window || !window->isVisible() || window->window() != this->window()) continue;
        // A top-level window is taken with its title bar and frame, a child widget with its own
        // area; both are brought into this view's coordinates through the global ones.
        const QRect cover = window->isWindow() ? QRect(mapFromGlobal(window->frameGeometry().topLeft()), window->frameGeometry().size())
                                               : QRect(mapFromGlobal(window->mapToGlobal(QPoint(0, 0))), window->size());
        if (!cover.intersects(room)) continue;
        // QRect's right and bottom are the last pixels inside, hence the steps of 1. In a room of
        // 1000 x 600 with a window over x 700 to 899 and y 100 to 399, the left strip has 420000
        // pixels, the right 60000, the top 100000 and the bottom 200000, so the left one is kept.
        const QRect strips[4] = {QRect(room.topLeft(), QPoint(cover.left() - 1, room.bottom())),
                                 QRect(QPoint(cover.right() + 1, room.top()), room.bottomRight()),
                                 QRect(room.topLeft(), QPoint(room.right(), cover.top() - 1)),
                                 QRect(QPoint(room.left(), cover.bottom() + 1), room.bottomRight())};
        QRect best;
        for (const QRect& strip : strips)
            if (Area(strip) > Area(best)) best = strip;
        // A window that covers the whole room leaves an empty rectangle here, and the size test at
        // the end then gives back the full view.
        room = best;
    }
    constexpr int kLeast = 120;
    return room.width() < kLeast || room.height() < kLeast ? rect() : room;
}

// Gives the pixel of the centred frame's origin and the pixels per millimetre. Without a document
// only the origin is set.
CLumoMillingView::MeasureMapping CLumoMillingView::MeasureLayout() const {
    const QRect room = MeasureRoom();
    MeasureMapping m;
    // The centred frame's origin at the room's centre.
    m.originX = room.left() + room.width() / 2.0;
    m.originY = room.top() + room.height() / 2.0;
    if (!m_document) return m;
    const CMillingWorkpiece& wp = m_document->GetWorkpiece();
    const double H = wp.m_height, X = wp.m_xSize, Y = wp.m_ySize, t = (X + Y) / 15;
    // What the three views draw, in plan millimetres: the dimension values left of the Y profile
    // and the roughness legend, the sizes' texts right of and above the plan, the labels below
    // the X profile. Texts are bitmaps: the pixels they run on past their start are kept free.
    const double left = std::min(-H - 45, -63.0), right = std::max(X + t, X + 12), top = std::max(Y + t, Y + 12),
                 bottom = std::min(-H - 37, -52.0);
    constexpr double kTextRight = 64, kTextAbove = 14, kEdge = 4;
    // The plan coordinates of the frame's origin; MeasurePoint subtracts the same offsets. A blank
    // of 120 x 100 x 20 gives ox = 60 - 10 - 10 = 40 and oy = 50 - 10 - 10 = 30.
    const double ox = X / 2 - H / 2 - 10, oy = Y / 2 - H / 2 - 10;
    const double halfW = room.width() / 2.0, halfH = room.height() / 2.0;
    // Each side of the origin allows its own scale and the tightest one counts. For that blank in
    // a room of 800 x 600 the limits are about 3.77 left, 3.55 right, 3.38 above and 3.40 below,
    // so the drawing is scaled by 3.38.
    const double scale = std::min({(halfW - kEdge) / (ox - left), (halfW - kTextRight) / (right - ox),
                                   (halfH - kTextAbove) / (top - oy), (halfH - kEdge) / (oy - bottom)});
    // In a very small view the margins exceed the half size and the quotient turns negative; the
    // floor keeps the divisions by the scale valid.
    m.scale = scale > 0.01 ? scale : 0.01;
    return m;
}

// Runs inside paintGL with the context current and a document present, both of which the caller
// has checked.
void CLumoMillingView::PaintMeasuring() {
    CMillingWorkpiece& wp = m_document->GetWorkpiece();
    if (wp.Revision() != m_measuredRevision) {
        // Cut, new or loaded since the sections were taken: the plan, the profiles and the
        // dialog's reading follow the blank as it is now.
        std::unique_lock<std::mutex> scene;
        // Taken only when there is a run, and held to the end of this block, so the heights stay
        // still while the sections are computed.
        if (m_run) scene = std::unique_lock<std::mutex>(m_run->SceneLock());
        wp.DeleteDisplayLists();
        wp.ComputeSections();
        m_measuredRevision = wp.Revision();
        SectionDlg()->MeasureAgain();
    }
    // The view's labels convert the picked point every frame; the dialog keeps up with them.
    SectionDlg()->FollowSystem();
    // A base number can outlive the context its lists were made in. The list for 'A' is compiled
    // with every set, so its absence means the whole set has to be made again.
    if (!m_fontBase || !glIsList(m_fontBase + 'A')) m_fontBase = MakeFontLists();
    wp.m_fontBase = m_fontBase;
    // The whole viewport in millimetres of the centred frame, as the mapping puts it.
    const MeasureMapping m = MeasureLayout();
    const double w = width(), h = height();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The inverse of the click mapping: with the origin at pixel 400 of 800 and a scale of 4, the
    // view spans -100 to 100 mm. Logical pixels serve here because the projection covers the whole
    // viewport whatever the pixel ratio.
    glOrtho(-m.originX / m.scale, (w - m.originX) / m.scale, -(h - m.originY) / m.scale, m.originY / m.scale, -2000, 2000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetUpLights();
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glLoadIdentity();
    switch (m_featureKind) {
    case 1: wp.DrawFeatureLines(SectionDlg()->AllDimensions()); break;
    case 2: wp.DrawRoughness(); break;
    default: wp.DrawFeaturePoints(); break;
    }
    glPopMatrix();
}

// The way back from MeasureClick, from plan millimetres to a widget pixel. With ox = 40, an origin
// at pixel 400 and a scale of 2, x = 60 lands at 440; y is subtracted because pixels count
// downwards.
QPoint CLumoMillingView::MeasurePoint(double x, double y) const {
    if (!m_document) return {};
    const CMillingWorkpiece& wp = m_document->GetWorkpiece();
    const MeasureMapping m = MeasureLayout();
    const double a = x - (wp.m_xSize / 2 - wp.m_height / 2 - 10), b = y - (wp.m_ySize / 2 - wp.m_height / 2 - 10);
    return QPoint(int(std::lround(m.originX + a * m.scale)), int(std::lround(m.originY - b * m.scale)));
}

bool CLumoMillingView::MeasureClick(const QPoint& p) {
    // The tool-path view's left button drags or picks with its tool.
    if (!m_measuring || m_measureMode != 0 || !m_document) return false;
    const MeasureMapping m = MeasureLayout();
    const double a = (p.x() - m.originX) / m.scale, b = -(p.y() - m.originY) / m.scale;
    CMillingWorkpiece& wp = m_document->GetWorkpiece();
    double x = 0, y = 0;
    wp.ClickToPlan(a, b, x, y);
    // Moving the section has the first claim on a click; only a click it does not take goes on to
    // picking a line or a point. The roughness view has nothing to pick.
    if (wp.SetSectionAt(a, b)) {
        wp.m_pickX = x, wp.m_pickY = y;
        SectionMoved();
    } else if (m_featureKind == 1) {
        wp.PickSegmentAt(a, b);
    } else if (m_featureKind == 0) {
        wp.PickBreakPointAtClick(a, b);
    }
    // Done for whichever branch ran, so the dialog gets the click even when nothing was hit.
    SectionDlg()->SetPointFromView(a, b);
    SectionDlg()->RefreshTexts();
    update();
    return true;
}

// Path measuring uses the right button for picking, because the left one drags; a miss still
// counts as handled. In blank measuring the button shows or hides the dialog.
bool CLumoMillingView::MeasureRightClick(const QPoint& p) {
    if (!m_measuring) return false;
    if (m_measureMode == 1) {
        PickSegment(p.x(), p.y());
        return true;
    }
    CViewSectionDlg* dialog = SectionDlg();
    if (dialog->isVisible()) {
        dialog->OnHide();
    } else {
        dialog->m_shown = 1;
        dialog->show();
    }
    return true;
}

// The arrow keys walk through the segments in the feature-line view only. False leaves the key to
// the caller.
bool CLumoMillingView::MeasureKey(int key) {
    if (!m_measuring || m_measureMode != 0 || m_featureKind != 1 || !m_document) return false;
    CMillingWorkpiece& wp = m_document->GetWorkpiece();
    switch (key) {
    case Qt::Key_Down: wp.NextSegmentY(); break;
    case Qt::Key_Up: wp.PrevSegmentY(); break;
    case Qt::Key_Right: wp.NextSegmentX(); break;
    case Qt::Key_Left: wp.PrevSegmentX(); break;
    default: return false;
    }
    update();
    return true;
}

// ---- tool-path measurement ---------------------------------------------------------------------

void CLumoMillingView::OnToolPathMeasure() {
    // A toggle for path measuring. Blank measuring is ended first, which clears m_measuring, so
    // the code below takes the starting branch.
    if (m_measuring && m_measureMode == 0) StopMeasuring();
    auto* frame = qobject_cast<QMdiSubWindow*>(window() == this ? nullptr : parentWidget());
    // Climbs to the sub-window that holds the view, however deeply it is nested. If there is none,
    // frame and area stay null and the steps that arrange windows are skipped.
    for (QWidget* w = parentWidget(); w && !frame; w = w->parentWidget()) frame = qobject_cast<QMdiSubWindow*>(w);
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (m_measuring) {
        m_measuring = false;
        if (CGCodeFrame* list = GetGCodeFrame()) list->hide();
        if (frame) {
            if (m_savedMaximized) {
                frame->showMaximized();
            } else {
                frame->setGeometry(m_savedFrame);
                frame->showNormal();
            }
        }
        // A negative line means no highlight, and DrawPathMeasure then draws none.
        m_highlightLine = -1;
        EnableSiemensCrt(1);
        ShowToolCursor();
        update();
        return;
    }
    // The list frame is made the first time, beside the machining frame.
    CGCodeFrame* list = GetGCodeFrame();
    if (!list && area) {
        list = new CGCodeFrame;
        area->addSubWindow(list);
        // The program index is read when a line is marked, not when the callback is set, since the
        // list may show another program by then.
        list->View()->m_onLineMarked = [this, view = list->View()](int line) {
            m_highlightProgram = view->GetProgramIndex();
            SetHighlightedLine(line);
        };
        list->View()->m_redrawView = [this] { update(); };
    }
    if (list) {
        IProgramBuffer* program = GetProgramBuffer();
        // The listing starts with the main program; the translator's index of it is what the path's
        // points carry.
        const int kind = GetCurrentMachineKind();
        // Kinds 1 to 3 take the translator's selected program, as does any kind without state
        // parameters; the other kinds take the one in the state parameters.
        const int main = (kind >= 1 && kind <= 3) || !g_pStateParams
                             ? (m_document ? m_document->m_translator.Environment().selectedProgram : 0)
                             : g_pStateParams->m_selectedProgram;
        list->View()->SetProgramIndex(main);
        list->View()->LoadNcFile(program ? program->GetText() : std::string(), std::string());
        list->ApplyCaption();
    }
    if (frame) {
        // Saved before showNormal changes them; the leaving branch puts the frame back from these
        // two values.
        m_savedMaximized = frame->isMaximized();
        m_savedFrame = frame->geometry();
        frame->showNormal();
    }
    m_measuring = true;
    m_measureMode = 1;
    m_highlightLine = m_highlightProgram = -1;
    if (area && frame) {
        const int w = area->viewport()->width(), h = area->viewport()->height();
        frame->setGeometry(0, 0, w / 2, h - 3);
        if (list) {
            // Starting at w - w / 2 keeps the list at the right edge: with a width of 1001 the
            // view takes 0 to 499 and the list begins at 501.
            list->setGeometry(w - w / 2, 0, w / 2, h - 3);
            list->show();
        }
        frame->show();
    }
    FitToPath();
    EnableSiemensCrt(0);
    ShowToolCursor();
    update();
}

void CLumoMillingView::SetHighlightedLine(int line) {
    m_highlightLine = line;
    update();
}

void CLumoMillingView::DrawPathMeasure() {
    // Kept before the path frame is applied, because ScenePoint already yields scene coordinates,
    // and before the early return, so that picking works with no line highlighted.
    glGetDoublev(GL_MODELVIEW_MATRIX, m_pickModelview);
    glGetDoublev(GL_PROJECTION_MATRIX, m_pickProjection);
    glGetIntegerv(GL_VIEWPORT, m_pickViewport);
    if (m_highlightLine < 0 || !m_document || !m_document->PathShowable()) return;
    glPushMatrix();
    PlacePathFrame();
    m_pathLists.DrawHighlight(m_document->m_translator.m_aPoints, m_highlightLine, m_highlightProgram);
    glPopMatrix();
}

QPoint CLumoMillingView::PathPointOnScreen(const double machine[3]) const {
    // A viewport without width means there are no kept matrices to project with.
    if (!m_document || m_pickViewport[2] <= 0) return {-1, -1};
    double scene[3], wx = 0, wy = 0, wz = 0;
    ScenePoint(machine, scene);
    if (!gluProject(scene[0], scene[1], scene[2], m_pickModelview, m_pickProjection, m_pickViewport, &wx, &wy, &wz))
        return {-1, -1};
    const double ratio = devicePixelRatioF();
    // GL counts device pixels from the bottom, Qt logical ones from the top: with a ratio of 2, a
    // viewport 1200 high and wy = 200 the result is y = 500.
    return QPoint(int(std::lround(wx / ratio)), int(std::lround((m_pickViewport[3] - wy) / ratio)));
}

// Returns the index of the hit point, or -1 for none. The index also comes back when no line could
// be marked.
long CLumoMillingView::PickSegment(int x, int y) {
    if (!m_document || !m_document->PathShowable() || m_pickViewport[2] <= 0) return -1;
    const ToolPathPointStore& points = m_document->m_translator.m_aPoints;
    const double ratio = devicePixelRatioF();
    const long hit = PickToolPathSegment(
        points.size(), 0,
        [&](size_t i, double xyz[3]) {
            const double* p = points.Position(i);
            ScenePoint(p, xyz);
        },
        m_pickModelview, m_pickProjection, m_pickViewport, int(x * ratio), int(y * ratio));
    if (hit < 0) return -1;
    const ToolPathPoint& point = points[size_t(hit)];
    if (point.m_nLine < 0) return hit;
    CGCodeListView* list = GetGCodeListView();
    // A point of another program than the listed one brings that program into the list first.
    if (list && point.m_nProgram != list->GetProgramIndex()) {
        const CLumoCLFCommand& translator = m_document->m_translator;
        const auto file = translator.ProgramFiles().find(point.m_nProgram);
        // The main program's text comes from the program buffer, another one's from its file. A
        // program known to neither leaves the list and the highlight as they were.
        if (point.m_nProgram == translator.Environment().selectedProgram) {
            IProgramBuffer* program = GetProgramBuffer();
            list->LoadNcFile(program ? program->GetText() : std::string(), std::string());
        } else if (file != translator.ProgramFiles().end()) {
            list->LoadNcFile(std::string(), file->second);
        } else {
            return hit;
        }
        // Has to be right before a row is marked, as the list's m_onLineMarked callback takes
        // m_highlightProgram from it.
        list->SetProgramIndex(point.m_nProgram);
    }
    m_highlightProgram = point.m_nProgram;
    if (list) list->MarkRow(list->List().RowOfLine(point.m_nLine));
    SetHighlightedLine(point.m_nLine);
    return hit;
}
