/*
 * Builds and runs the sign-in window: two mode buttons, a language list, and a pane for the
 * classroom login that shows only in network mode. m_modeChoice (0 stand-alone, 1 network) and the
 * global g_LanguageIndex hold the current choices; the handlers change one of them and then
 * refresh the widgets from it. OnOK checks the classroom fields, saves the choices and the
 * remembered user, and accepts. Both ways out, OK and Cancel, pass through done, which saves the
 * mode.
 */
#include "app/startup/gui/SignInDlg.h"

#include "app/startup/LanguageList.h"
#include "app/startup/LanguageTexts.h"
#include "app/startup/RememberedUsers.h"
#include "app/startup/SignIn.h"
#include "app/startup/gui/SignInDlgNet.h"
#include "common/AppGlobals.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/gui/Colors.h"
#include "platform/gui/FontMap.h"
#include "state/DataFolder.h"
#include "state/KTCNCState.h"
#include "ui/CustomTextButton.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

CCustomTextButton* ModeButton(QWidget* parent, const QFont& font, int id) {
    auto* b = new CCustomTextButton(parent);
    b->SetTextStyle(kt::RGB(151, 181, 246), kt::RGB(92, 126, 223), kt::RGB(255, 255, 255));
    b->SetFont(font);
    b->setProperty("controlId", id);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

}  // namespace

std::string CSignInDlg::FindImageFolder() {
    std::string folder = GetAppDirectory();
    std::string found;
    // Goes up two levels without stopping at a hit, so the higher folder wins. For a program
    // folder /a/b/c it tries /a/b/common, then /a/common, and the second overwrites the first if
    // both exist. It stops early when there is no parent left.
    for (int up = 0; up < 2; ++up) {
        folder = kt::ParentPath(folder);
        if (folder.empty()) break;
        std::string candidate = kt::ResolvePath(kt::JoinPath(folder, "common"));
        if (kt::IsDirectory(candidate)) found = candidate;
    }
    return found;
}

CSignInDlg::CSignInDlg(CKTCNCState* state, QWidget* parent) : QDialog(parent), m_state(state) {
    setWindowTitle(QStringLiteral("KTCNC Machine Simulation v1.0"));
    setFixedSize(kWidth, kHeight);
    setFont(kt::MappedFont("MS Shell Dlg", 12));
    std::string images = FindImageFolder();
    std::string bitmap = kt::JoinPath(images, "image/welcome/signin.bmp");
    // The data folder is the second choice, taken when no image folder was found or the picture is
    // not in it.
    if (images.empty() || !kt::PathExists(kt::ResolvePath(bitmap))) bitmap = kt::JoinPath(GetDataDirectory(), "image/welcome/signin.bmp");
    m_bitmapPath = kt::ResolvePath(bitmap);
    m_bitmap.load(QString::fromLocal8Bit(m_bitmapPath.c_str()));

    QFont bold = kt::MappedFont("MS Shell Dlg", 15);
    bold.setBold(true);
    QFont modeFont = kt::MappedFont("MS Shell Dlg", 12);
    modeFont.setBold(true);
    m_standAlone = ModeButton(this, modeFont, IDC_CNC_PC);
    m_network = ModeButton(this, modeFont, IDC_CNC_NETWORK);
    m_ok = new QPushButton(this);
    m_cancel = new QPushButton(this);
    m_ok->setProperty("controlId", int(IDC_OK));
    m_cancel->setProperty("controlId", int(IDC_CANCEL));
    for (QPushButton* b : {m_ok, m_cancel}) {
        b->setFont(bold);
        b->setCursor(Qt::PointingHandCursor);
    }
    m_ok->setDefault(true);
    m_languages = new QComboBox(this);
    m_languages->setProperty("controlId", int(IDC_LANGUAGE));

    // If the picture did not load, 120 stands in for its height, so the mode buttons still get a
    // sensible place.
    const int top = m_bitmap.isNull() ? 120 : m_bitmap.height();
    m_standAlone->setGeometry(4, top + 20, 93, 34);
    m_network->setGeometry(4, top + 64, 93, 34);
    m_languages->setGeometry(4, kHeight - 36, 93, 24);
    m_ok->setGeometry(kWidth - 190, kHeight - 38, 84, 28);
    m_cancel->setGeometry(kWidth - 96, kHeight - 38, 84, 28);

    // A saved value other than 1 counts as stand-alone, so m_modeChoice is only ever 0 or 1.
    m_modeChoice = GetSavedSignInMode() == 1 ? 1 : 0;
    // The pane has to exist before ShowModePane and ApplyLanguageTexts run, as both use m_pane
    // unchecked. The products are cut to whole pixels: 0.26 * 480 = 124.8 gives a left edge of
    // 124, and 0.48 * 330 = 158.4 a height of 158.
    m_pane = new CSignInDlgNet(this);
    m_pane->setGeometry(int(0.26 * kWidth), int(0.4 * kHeight), int(0.75 * kWidth), int(0.48 * kHeight));
    m_pane->hide();
    (m_modeChoice == 1 ? m_network : m_standAlone)->SetCheck(CCustomButton::BST_CHECKED);

    CRememberedUsers users;
    users.Load();
    // Set before FillLanguageList, which picks the row to show from this index.
    g_LanguageIndex = InitialSignInLanguage(users.GetLanguage());

    connect(m_standAlone, &QPushButton::clicked, this, &CSignInDlg::OnStandAloneMode);
    connect(m_network, &QPushButton::clicked, this, &CSignInDlg::OnNetworkMode);
    connect(m_ok, &QPushButton::clicked, this, &CSignInDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // activated fires only when the user picks a row, so the setCurrentIndex in FillLanguageList
    // does not come back as a language change.
    connect(m_languages, qOverload<int>(&QComboBox::activated), this, &CSignInDlg::OnLanguageChange);

    ShowModePane();
    FillLanguageList();
    LoadLanguageFiles();
    LoadToolkitTranslations();
    // ShowModePane above already set the texts, but before the language files were loaded; this
    // second pass shows them in the chosen language.
    ApplyLanguageTexts();
}

CSignInDlg::~CSignInDlg() = default;

// Finds direct children only; the pane's own controls are reached through its Control. A widget
// without the property reads as 0, so 0 is no usable id.
QWidget* CSignInDlg::Control(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->property("controlId").toInt() == id && w->parent() == this) return w;
    return nullptr;
}

void CSignInDlg::FillLanguageList() {
    m_languages->clear();
    CLanguageList list;
    if (!list.Read()) return;
    // Each row carries its language index as item data, because a row's position need not equal
    // that index. OnLanguageChange reads it back from there.
    for (const CLanguageList::Offered& o : list.GetOffered()) m_languages->addItem(kt::FromCp936(o.name), o.index);
    m_languages->setCurrentIndex(m_languages->count() ? list.PositionOf(g_LanguageIndex) : -1);
}

// The index changes first, then the files are loaded, then the texts are set from them. The
// language is saved right here, so a later Cancel does not take it back.
void CSignInDlg::OnLanguageChange(int pos) {
    if (pos < 0 || pos >= m_languages->count()) return;
    g_LanguageIndex = m_languages->itemData(pos).toInt();
    LoadLanguageFiles();
    LoadToolkitTranslations();
    ApplyLanguageTexts();
    ShowModePane();
    update();
    SaveSignInLanguage(g_LanguageIndex);
}

void CSignInDlg::OnStandAloneMode() {
    m_modeChoice = 0;
    ShowModePane();
}

void CSignInDlg::OnNetworkMode() {
    m_modeChoice = 1;
    ShowModePane();
}

// Sets both buttons from m_modeChoice, so exactly one is checked whatever state the click left
// them in.
void CSignInDlg::ShowModePane() {
    m_pane->setVisible(m_modeChoice == 1);
    m_standAlone->SetCheck(m_modeChoice == 0 ? CCustomButton::BST_CHECKED : CCustomButton::BST_UNCHECKED);
    m_network->SetCheck(m_modeChoice == 1 ? CCustomButton::BST_CHECKED : CCustomButton::BST_UNCHECKED);
    ApplyLanguageTexts();
}

void CSignInDlg::ApplyLanguageTexts() {
    auto text = [](const char* key) { return GetStartLangText("CCCSTARTDLG", key); };
    m_ok->setText(kt::FromCp936(text("IDOK")));
    m_cancel->setText(kt::FromCp936(text("EXIT")));
    m_standAlone->SetText(text("IDC_CNC_PC"));
    m_network->SetText(text("IDC_CNC_NETWORK"));
    m_pane->ApplyLanguageTexts();
    update();
}

// Passes the pane's values along in stand-alone mode too; choice.mode tells the two apart. The
// leading :: on the call is needed, since the member of the same name would otherwise hide the
// free function.
void CSignInDlg::SaveSignIn() {
    SignInChoice choice;
    choice.mode = m_modeChoice;
    choice.language = g_LanguageIndex;
    choice.hasPane = m_pane != nullptr;
    if (m_pane) {
        choice.server = m_pane->GetServer();
        choice.user = m_pane->GetUser();
        choice.password = m_pane->GetPassword();
        choice.rememberMe = m_pane->GetRememberMe();
        choice.rememberPassword = m_pane->GetRememberPassword();
    }
    ::SaveSignIn(choice, m_launch.sysId, m_state);
}

void CSignInDlg::OnOK() {
    // The classroom cannot sign in without a user and a server: say so and stay.
    if (m_modeChoice == 1) {
        auto blank = [](const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; };
        // Spaces and tabs alone count as blank. The user is tested first, so with both fields
        // blank the message and the focus go to the user; the server's turn comes at the next OK.
        const int missing = blank(m_pane->GetUser()) ? CSignInDlgNet::IDC_USER
                            : blank(m_pane->GetServer()) ? CSignInDlgNet::IDC_SERVER
                                                         : 0;
        if (missing) {
            kt::MessageBox(GetStartLangText("CCCSTARTDLG", missing == CSignInDlgNet::IDC_USER ? "NOUSER" : "NOSERVER"), {},
                           kt::MB_OK | kt::MB_ICONWARNING);
            if (QWidget* field = m_pane->Control(missing)) field->setFocus();
            return;
        }
    }
    SaveSignIn();
    m_pane->SaveRememberedUser(g_LanguageIndex);
    accept();
}

// accept and reject both end here, so the mode is remembered even when the dialog is cancelled.
void CSignInDlg::done(int result) {
    SaveSignInMode(m_modeChoice);
    QDialog::done(result);
}

void CSignInDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int W = width(), H = height();
    int h = 0;
    if (!m_bitmap.isNull()) {
        p.drawPixmap(0, 0, m_bitmap);
        h = m_bitmap.height();
    }
    // At a width of 480, 0.21 * 480 = 100.8 is cut to 100 and x becomes 101. The plain strip
    // covers columns 0 to 100 with the white line on column 100, and the mode buttons, 4 + 93 =
    // 97, fit inside it.
    const int x = int(W * 0.21) + 1;
    p.fillRect(QRect(0, h, x, H - h), kt::ToQColor(kt::RGB(92, 126, 223)));
    p.setPen(Qt::white);
    p.drawLine(x - 1, h, x - 1, H);
    QLinearGradient g(x, 0, W, 0);
    g.setColorAt(0, kt::ToQColor(kt::RGB(92, 126, 223)));
    g.setColorAt(1, kt::ToQColor(kt::RGB(153, 183, 247)));
    p.fillRect(QRect(x, h, W - x, H - h), g);
}

void CSignInDlg::mousePressEvent(QMouseEvent* event) {
    // Keeps the distance from the window's corner to the cursor. Pressed at (510, 320) with the
    // corner at (400, 300), it is (110, 20); moving the cursor to (530, 350) then puts the corner
    // at (420, 330).
    if (event->button() == Qt::LeftButton) m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(event);
}

void CSignInDlg::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}
