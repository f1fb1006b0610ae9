#include "app/recorder/gui/EkCamSettingDlg.h"

#include "app/recorder/gui/VscapWnd.h"
#include "common/GlobalIni.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "ui/FlashingWnd.h"
#include "ui/PopupTipWnd.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <X11/Xlib.h>

namespace {

QString Text(const char* section, const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark(section, key)); }

// The picker with its target (492) and the empty picker shown while dragging (493).
QPixmap PickerPicture(bool withTarget) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(0, 0, 31, 31);
    if (withTarget) {
        p.setPen(QPen(QColor(0, 0, 160), 2));
        p.drawEllipse(QPoint(16, 16), 9, 9);
        p.drawLine(16, 4, 16, 28);
        p.drawLine(4, 16, 28, 16);
    }
    return pixmap;
}

QCursor PickerCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 160), 2));
    p.drawEllipse(QPoint(16, 16), 9, 9);
    p.drawLine(16, 4, 16, 28);
    p.drawLine(4, 16, 28, 16);
    return QCursor(pixmap, 16, 16);
}

QRect GeometryOf(Display* d, Window w) {
    Window root, child;
    int x, y, rx, ry;
    unsigned width, height, border, depth;
    if (!XGetGeometry(d, w, &root, &x, &y, &width, &height, &border, &depth)) return {};
    XTranslateCoordinates(d, w, root, 0, 0, &rx, &ry, &child);
    return QRect(rx, ry, int(width), int(height));
}

// Whether a window manager manages the window (it carries WM_STATE).
bool IsManaged(Display* d, Window w) {
    const Atom state = XInternAtom(d, "WM_STATE", True);
    if (state == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool managed = XGetWindowProperty(d, w, state, 0, 0, False, AnyPropertyType, &type, &format, &count,
                                            &after, &data) == Success && type != None;
    if (data) XFree(data);
    return managed;
}

// The managed window inside a window manager's frame, or 0 when the window frames none.
Window FramedWindow(Display* d, Window frame) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, frame, &r, &parent, &children, &count)) return 0;
    Window framed = 0;
    for (unsigned i = 0; i < count && !framed; ++i)
        if (IsManaged(d, children[i])) framed = children[i];
    for (unsigned i = 0; i < count && !framed; ++i) framed = FramedWindow(d, children[i]);
    if (children) XFree(children);
    return framed;
}

}  // namespace

QRect WindowRectAt(QPoint global, unsigned long* found) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return {};
    const Window root = DefaultRootWindow(d);
    const int screenArea = DisplayWidth(d, DefaultScreen(d)) * DisplayHeight(d, DefaultScreen(d));
    Window top = 0, child = 0;
    int x, y;
    XTranslateCoordinates(d, root, root, global.x(), global.y(), &x, &y, &top);
    // Under a window manager the window at the point is the manager's frame: the window is the
    // frame with the window it holds, edges and caption as the user sees them, and its child at
    // the point is one of the held window's.
    Window inner = top;
    if (top && !IsManaged(d, top))
        if (const Window framed = FramedWindow(d, top)) inner = framed;
    Window target = top;
    if (top) {
        XTranslateCoordinates(d, root, inner, global.x(), global.y(), &x, &y, &child);
        if (child) target = child;
    }
    QRect best;
    if (target) {
        best = GeometryOf(d, target);
        // Among the siblings that hold the point, the smallest.
        Window r = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (target != top && XQueryTree(d, target, &r, &parent, &children, &count)) {
            if (children) XFree(children);
            Window* siblings = nullptr;
            unsigned n = 0;
            if (XQueryTree(d, parent, &r, &parent, &siblings, &n) && siblings) {
                for (unsigned i = 0; i < n; ++i) {
                    const QRect g = GeometryOf(d, siblings[i]);
                    const int area = g.width() * g.height();
                    if (g.contains(global) && area < screenArea && area < best.width() * best.height()) {
                        best = g;
                        target = siblings[i];
                    }
                }
                XFree(siblings);
            }
        }
    }
    if (found) *found = target;
    XCloseDisplay(d);
    return target ? best : QRect();
}

CEkCamSettingDlg::CEkCamSettingDlg(CVscapWnd* recorder, QWidget* parent)
    : kt::MessageWindow<QDialog>(parent), m_recorder(recorder) {
    m_picker = new QLabel(this);
    m_picker->setPixmap(PickerPicture(true));
    m_picker->setFixedSize(32, 32);
    m_width = new QLineEdit(this);
    m_height = new QLineEdit(this);
    for (QLineEdit* edit : {m_width, m_height}) edit->setValidator(new QIntValidator(edit));
    m_widthLabel = new QLabel(this);
    m_heightLabel = new QLabel(this);
    m_play = new QCheckBox(this);
    m_flash = new QCheckBox(this);
    m_pick = new QPushButton(this);
    m_group = new QGroupBox(this);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_ok->setDefault(true);

    auto* grid = new QGridLayout(m_group);
    grid->addWidget(m_picker, 0, 0, 2, 1);
    grid->addWidget(m_widthLabel, 0, 1);
    grid->addWidget(m_width, 0, 2);
    grid->addWidget(m_heightLabel, 1, 1);
    grid->addWidget(m_height, 1, 2);
    grid->addWidget(m_pick, 0, 3, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_group);
    layout->addWidget(m_play);
    layout->addWidget(m_flash);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &CEkCamSettingDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pick, &QPushButton::clicked, this, &CEkCamSettingDlg::OnPick);
    m_picker->installEventFilter(this);

    m_tip = new CPopupTipWnd();
    m_tip->Create(this);
    m_mark = new CFlashingWnd();
    m_mark->CreateFlashing("Mark", QGuiApplication::primaryScreen()->geometry());
    m_mark->hide();

    m_width->setText(QString::number(recorder->FixedWidth()));
    m_height->setText(QString::number(recorder->FixedHeight()));
    m_play->setChecked(recorder->PlayAfterSave());
    m_flash->setChecked(recorder->FlashWhileRecording());
    ApplyTexts();
}

CEkCamSettingDlg::~CEkCamSettingDlg() {
    delete m_tip;
    delete m_mark;
}

void CEkCamSettingDlg::ApplyTexts() {
    setWindowTitle(Text("CAMSETTINGDLG", "TITLE"));
    m_group->setTitle(Text("CAMSETTINGDLG", "IDC_RECPARAM_STATIC"));
    m_widthLabel->setText(Text("CAMSETTINGDLG", "IDC_RECPARAM_WIDTH_STATIC"));
    m_heightLabel->setText(Text("CAMSETTINGDLG", "IDC_RECPARAM_HEIGHT_STATIC"));
    m_pick->setText(Text("CAMSETTINGDLG", "IDC_VSCAP_RECT_SEL"));
    m_play->setText(Text("CAMSETTINGDLG", "IDC_VSCAP_PLAY_AVI"));
    m_flash->setText(Text("CAMSETTINGDLG", "IDC_VSCAP_FLASH_RECT"));
    m_ok->setText(Text("APPMSG", "IDOK"));
    m_cancel->setText(Text("APPMSG", "IDCANCEL"));
}

kt::LRESULT CEkCamSettingDlg::OnWindowMessage(unsigned message, kt::WPARAM, kt::LPARAM) {
    if (message == CVscapWnd::kAreaPickedMessage) return OnAreaPicked();
    return 0;
}

void CEkCamSettingDlg::OnOK() {
    const int width = m_width->text().toInt(), height = m_height->text().toInt();
    const int screenWidth = m_recorder->ScreenWidth(), screenHeight = m_recorder->ScreenHeight();
    std::string problem;
    if (width <= 0) problem = "The width must be greater than 0";
    else if (width > screenWidth) problem = kt::FormatText("The width must be smaller than the screen width (%d)", {screenWidth});
    else if (height <= 0) problem = "The height must be greater than 0";
    else if (height > screenHeight)
        problem = kt::FormatText("The height must be smaller than the screen height (%d)", {screenHeight});
    if (!problem.empty()) {
        kt::MessageBox(problem, "Note", kt::MB_OK | kt::MB_ICONWARNING);
        return;
    }
    m_recorder->SetFixedSize(width, height);
    m_recorder->SetPlayAfterSave(m_play->isChecked());
    m_recorder->SetFlashWhileRecording(m_flash->isChecked());
    accept();
}

void CEkCamSettingDlg::OnPick() { m_recorder->PickAreaFor(this); }

kt::LRESULT CEkCamSettingDlg::OnAreaPicked() {
    const RecordRect& area = m_recorder->RecordingArea();
    m_width->setText(QString::number(area.Width()));
    m_height->setText(QString::number(area.Height()));
    return 0;
}

bool CEkCamSettingDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_picker) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            BeginPickerDrag();
            return true;
        }
        if (event->type() == QEvent::MouseMove && m_dragging) {
            PickerMoved(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && m_dragging) {
            EndPickerDrag();
            return true;
        }
    }
    return kt::MessageWindow<QDialog>::eventFilter(watched, event);
}

void CEkCamSettingDlg::BeginPickerDrag() {
    m_dragging = true;
    QApplication::setOverrideCursor(PickerCursor());
    m_picker->setPixmap(PickerPicture(false));
}

void CEkCamSettingDlg::PickerMoved(QPoint global) {
    if (!m_dragging) return;
    // The marks and the tip are windows of our own: look under them.
    m_mark->hide();
    m_tip->HideTip();
    QRect found = WindowRectAt(global);
    if (found.isEmpty()) {
        m_marked = QRect();
        return;
    }
    // The dialog itself and its controls are not marked.
    if (frameGeometry().contains(global)) {
        m_marked = QRect();
        return;
    }
    m_marked = found;
    m_mark->SetupRegion(found.left(), found.top(), found.width(), found.height(), true);
    m_mark->show();
    const QString text = kt::FromCp936(kt::FormatText(
        "%s%ld %s%ld %s%ld %s%ld",
        {g_LangMain.GetValueNoMark("CAMSETTINGDLG", "LEFT"), long(found.left()), g_LangMain.GetValueNoMark("CAMSETTINGDLG", "RIGHT"),
         long(found.right()), g_LangMain.GetValueNoMark("CAMSETTINGDLG", "TOP"), long(found.top()),
         g_LangMain.GetValueNoMark("CAMSETTINGDLG", "BOTTOM"), long(found.bottom())}));
    m_tip->ShowTip(text, global, QRect(global, QSize(1, 1)));
}

void CEkCamSettingDlg::EndPickerDrag() {
    if (!m_dragging) return;
    m_dragging = false;
    m_tip->HideTip();
    m_mark->hide();
    QApplication::restoreOverrideCursor();
    m_picker->setPixmap(PickerPicture(true));
}
