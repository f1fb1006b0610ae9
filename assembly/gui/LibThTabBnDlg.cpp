/*
 * Makes the help menu apart from carrying out its choice, so that another window can show the same
 * menu through the two static functions. Each entry carries its command number as data;
 * OnHelpButton reads the number back and hands it to RunMenuChoice. The about action is one
 * pointer for the whole program, and choosing that entry does nothing until SetAboutAction has set
 * it.
 */
#include "assembly/gui/LibThTabBnDlg.h"

#include "assembly/gui/KTAssemblyFrame.h"
#include "common/GlobalIni.h"
#include "platform/gui/Resources.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QResizeEvent>
#include <QToolButton>

namespace {

void (*g_about)() = nullptr;

QString Text(const char* key) { return QString::fromStdString(g_LangMain.GetValueNoMark("CLibThTabBnDlg", key)); }

QToolButton* MakeButton(QWidget* parent, int bitmap, const char* caption) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QPixmap picture = kt::LoadBitmapResource(bitmap);
    if (picture.isNull()) {
        // An icon-only button without an icon shows its text, so a picture that can't be loaded
        // still leaves a button with a caption.
        button->setText(QString::fromUtf8(caption));
    } else {
        // Magenta is the see-through colour of the button pictures.
        QPixmap keyed = picture;
        keyed.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
        button->setIcon(QIcon(keyed));
        button->setIconSize(QSize(20, 20));
    }
    return button;
}

}  // namespace

CLibThTabBnDlg::CLibThTabBnDlg(QWidget* parent) : QWidget(parent) {
    m_help = MakeButton(this, 872, "帮助");
    m_tutorial = MakeButton(this, 711, "教程");
    m_help->setToolTip(Text("SYSHELPBTNTIP"));
    connect(m_help, &QToolButton::clicked, this, &CLibThTabBnDlg::OnHelpButton);
    connect(m_tutorial, &QToolButton::clicked, this, &CLibThTabBnDlg::OnTutorialButton);
    resize(48, 21);
}

void CLibThTabBnDlg::SetAboutAction(void (*about)()) { g_about = about; }

QMenu* CLibThTabBnDlg::BuildMenu(QWidget* owner) {
    auto* menu = new QMenu(owner);
    for (int command = 1; command <= 3; ++command) {
        const std::string key = "MENU" + std::to_string(command);
        menu->addAction(Text(key.c_str()))->setData(command);
    }
    return menu;
}

void CLibThTabBnDlg::RunMenuChoice(int choice) {
    switch (choice) {
    case 1:
        if (CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame()) frame->OpenOptions();
        break;
    case 3:
        if (g_about) g_about();
        break;
    default: break;  // 2 has no effect
    }
}

void CLibThTabBnDlg::OnHelpButton() {
    QMenu* menu = BuildMenu(this);
    QAction* chosen = menu->exec(QCursor::pos());
    // exec gives null when the menu is dismissed, and 0 then ends in RunMenuChoice's default case.
    // The number is read before the delete because the menu owns its actions.
    const int choice = chosen ? chosen->data().toInt() : 0;
    delete menu;
    update();
    RunMenuChoice(choice);
}

void CLibThTabBnDlg::OnTutorialButton() {
    if (CKTAssemblyFrame* frame = CKTAssemblyFrame::LabFrame()) frame->ToggleBars();
}

void CLibThTabBnDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int w = width(), h = height();
    m_tutorial->setGeometry(0, 0, w / 2, h);
    // The right half takes the odd pixel: at a width of 49 the tutorial button gets 24 and help
    // gets 25.
    m_help->setGeometry(w / 2, 0, w - w / 2, h);
}
