#include "sharedlib/dialogs/ClampDefineDlg.h"

#include "platform/Codepage.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/PincersClampPic.h"
#include "sharedlib/dialogs/SetupPictures.h"
#include "sharedlib/dialogs/UpDownCtrl.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

enum : int {
    IDC_SEL_CLAMPPLATE = 1100,
    IDC_SEL_PROCESSPLATE = 1101,
    IDC_SEL_PINCERS = 1102,
    IDC_CLAMP_LENGTH = 1105,
    IDC_CLAMP_WIDTH = 1106,
    IDC_CLAMP_HEIGHT = 1107,
    IDC_KIND_PICTURE = 1108,
    IDC_CLAMP_LENGTH_T = 1109,
    IDC_CLAMP_WIDTH_T = 1110,
    IDC_CLAMP_HEIGHT_T = 1111,
    IDC_ARRANGEMENT0 = 1120,
    IDC_PINCERS_PIC = 1125,
    IDC_PINCERS_H = 1127,
    IDC_PINCERS_W = 1128,
    IDC_PINCERS_H_T = 1129,
    IDC_PINCERS_W_T = 1130,
    IDC_PINCERS_OFS_RESET = 1131,
};

constexpr int kDirectBitmaps = 152, kPlateBitmaps = 162, kViceBitmap = 238, kPlateBitmap = 239;

}  // namespace

CClampDefineDlg::CClampDefineDlg(QWidget* parent) : CLumoDialog("CCLAMPDEFINEDLG", IDD, parent) {
    SetTemplate(360, 212);
    AddControl<QGroupBox>(1059, 7, 7, 130, 56, "IDC_CLAMPTYPE");
    m_kinds[0] = AddControl<QRadioButton>(IDC_SEL_CLAMPPLATE, 13, 19, 120, 10, "IDC_SEL_CLAMPPLATE");
    m_kinds[1] = AddControl<QRadioButton>(IDC_SEL_PROCESSPLATE, 13, 33, 120, 10, "IDC_SEL_PROCESSPLATE");
    m_kinds[2] = AddControl<QRadioButton>(IDC_SEL_PINCERS, 13, 47, 120, 10, "IDC_SEL_PINCERS");
    m_kindPicture = AddControl<QLabel>(IDC_KIND_PICTURE, 7, 68, 130, 74);
    m_kindPicture->setAlignment(Qt::AlignCenter);
    m_kindPicture->setWordWrap(true);
    auto* arrangements = new QButtonGroup(this);
    for (int k = 0; k < 5; ++k) {
        auto* button = AddControl<QToolButton>(IDC_ARRANGEMENT0 + k, 144 + 42 * k, 10, 40, 36);
        button->setCheckable(true);
        button->setStyleSheet("QToolButton:checked { border: 2px solid #0060c0; }");
        button->setIconSize(QSize(64, 52));
        arrangements->addButton(button, k);
        m_arrangements[size_t(k)] = button;
        connect(button, &QToolButton::clicked, this, [this, k] { SelectArrangement(k); });
    }
    m_vice = new CPincersClampPic(this);
    Place(m_vice, IDC_PINCERS_PIC, 144, 7, 208, 120);
    AddControl<QLabel>(IDC_PINCERS_H_T, 144, 135, 110, 8, "IDC_PINCERS_H_T");
    m_spinV = new CUpDownCtrl(this, Qt::Vertical);
    Place(m_spinV, IDC_PINCERS_H, 256, 131, 11, 16);
    AddControl<QLabel>(IDC_PINCERS_W_T, 144, 154, 110, 8, "IDC_PINCERS_W_T");
    m_spinH = new CUpDownCtrl(this, Qt::Horizontal);
    Place(m_spinH, IDC_PINCERS_W, 256, 152, 22, 11);
    auto* reset = AddControl<QPushButton>(IDC_PINCERS_OFS_RESET, 292, 140, 60, 14, "IDC_PINCERS_OFS_RESET");
    AddControl<QLabel>(IDC_CLAMP_LENGTH_T, 7, 150, 20, 8, "IDC_CLAMP_LENGTH_T");
    AddControl<QLineEdit>(IDC_CLAMP_LENGTH, 30, 148, 50, 12);
    AddControl<QLabel>(IDC_CLAMP_WIDTH_T, 7, 166, 20, 8, "IDC_CLAMP_WIDTH_T");
    AddControl<QLineEdit>(IDC_CLAMP_WIDTH, 30, 164, 50, 12);
    AddControl<QLabel>(IDC_CLAMP_HEIGHT_T, 7, 182, 20, 8, "IDC_CLAMP_HEIGHT_T");
    AddControl<QLineEdit>(IDC_CLAMP_HEIGHT, 30, 180, 50, 12);
    AddControl<QPushButton>(kt::IDOK, 244, 190, 50, 14);
    AddControl<QPushButton>(kt::IDCANCEL, 302, 190, 50, 14);

    auto* kinds = new QButtonGroup(this);
    for (int kind = 0; kind < 3; ++kind) kinds->addButton(m_kinds[size_t(kind)], kind);
    for (int kind = 0; kind < 3; ++kind)
        connect(m_kinds[size_t(kind)], &QRadioButton::clicked, this, [this, kind] { SelectKind(kind); });
    m_spinV->onDeltaPos = [this](int delta) { OnSpinVertical(delta); };
    m_spinH->onDeltaPos = [this](int delta) { OnSpinHorizontal(delta); };
    connect(reset, &QPushButton::clicked, this, [this] { OnResetOffsets(); });
}

QLineEdit* CClampDefineDlg::Edit(int id) const { return Item<QLineEdit>(id); }

bool CClampDefineDlg::OnInitDialog() {
    m_vice->SetWorkpieceSize(m_dWpLength, m_dWpWidth, m_dWpHeight);
    m_vice->SetViceSize(m_dViceLength, m_dViceWidth, m_dViceHeight, m_dBedHeight);
    m_vice->SetClampOffsets(m_dOffsetV, m_dOffsetH);
    SelectKind(m_nKind);
    if (m_nKind == kDirect || m_nKind == kPlate) {
        if (m_nArrangement >= 0 && m_nArrangement < 5) m_arrangements[size_t(m_nArrangement)]->setChecked(true);
    }
    CLumoDialog::OnInitDialog();
    // The direct kind shows a text in place of its picture.
    if (m_nKind == kDirect) m_kindPicture->setText(Caption("SELCLAMP"));
    return true;
}

void CClampDefineDlg::ShowEdits(double length, double width, double height, bool enabled) {
    const std::pair<int, double> edits[] = {{IDC_CLAMP_LENGTH, length}, {IDC_CLAMP_WIDTH, width}, {IDC_CLAMP_HEIGHT, height}};
    for (auto [id, value] : edits) {
        QLineEdit* edit = Edit(id);
        edit->setVisible(true);
        edit->setEnabled(enabled);
        edit->setText(FormatNumber(ToDisplay(value)));
    }
    for (int id : {IDC_CLAMP_LENGTH_T, IDC_CLAMP_WIDTH_T, IDC_CLAMP_HEIGHT_T}) GetDlgItem(id)->setVisible(true);
}

void CClampDefineDlg::SelectKind(int kind) {
    const bool vice = kind == kVice;
    for (int id : {IDC_PINCERS_PIC, IDC_PINCERS_H, IDC_PINCERS_W, IDC_PINCERS_H_T, IDC_PINCERS_W_T, IDC_PINCERS_OFS_RESET})
        GetDlgItem(id)->setVisible(vice);
    for (int k = 0; k < 5; ++k) {
        QToolButton* button = m_arrangements[size_t(k)];
        button->setVisible(!vice);
        if (!vice) button->setIcon(lumo::SetupBitmap((kind == kPlate ? kPlateBitmaps : kDirectBitmaps) + k));
    }
    if (kind == kPlate) {
        m_kindPicture->setPixmap(lumo::SetupBitmap(kPlateBitmap));
        ShowEdits(m_dPlateLength, m_dPlateWidth, m_dPlateHeight, true);
        m_nKind = kPlate;
    } else if (vice) {
        m_kindPicture->setPixmap(lumo::SetupBitmap(kViceBitmap));
        ShowEdits(m_dViceLength, m_dViceWidth, m_dViceHeight, false);
        m_nKind = kVice;
    } else {
        m_kindPicture->clear();
        m_kindPicture->setText(Caption("SELCLAMP"));
        for (int id : {IDC_CLAMP_LENGTH, IDC_CLAMP_WIDTH, IDC_CLAMP_HEIGHT, IDC_CLAMP_LENGTH_T, IDC_CLAMP_WIDTH_T,
                       IDC_CLAMP_HEIGHT_T})
            GetDlgItem(id)->setVisible(false);
        m_nKind = kDirect;
    }
    if (m_nKind >= 0 && m_nKind < 3) m_kinds[size_t(m_nKind)]->setChecked(true);
}

void CClampDefineDlg::SelectArrangement(int arrangement) {
    m_nArrangement = arrangement;
    m_arrangements[size_t(arrangement)]->setChecked(true);
}

void CClampDefineDlg::OnSpinVertical(int delta) {
    const double step = (lumo::IsMetricUnit() ? 5 : 0.2) * (delta <= 0 ? 1 : -1);
    std::string message;
    if (!m_vice->MoveClampOffsetV(step, message)) kt::MessageBox(message);
}

void CClampDefineDlg::OnSpinHorizontal(int delta) {
    const double step = (lumo::IsMetricUnit() ? 5 : 0.2) * (delta <= 0 ? 1 : -1);
    std::string message;
    if (!m_vice->MoveClampOffsetH(step, message)) kt::MessageBox(message);
}

void CClampDefineDlg::OnResetOffsets() {
    m_vice->SetClampOffsets(0, 0);
    update();
}

int CClampDefineDlg::PlateMessage(const char* key, std::initializer_list<kt::FormatArg> args) const {
    return kt::MessageBox(kt::FormatText(Text(key), args), Text("TITLE"), kt::MB_OK);
}

void CClampDefineDlg::accept() {
    double shown[3] = {};
    const int ids[3] = {IDC_CLAMP_LENGTH, IDC_CLAMP_WIDTH, IDC_CLAMP_HEIGHT};
    if (m_nKind == kPlate) {
        for (int i = 0; i < 3; ++i)
            if (!ReadNumber(Edit(ids[i]), shown[i])) return;
        const double length = ToMillimetres(shown[0]), width = ToMillimetres(shown[1]), height = ToMillimetres(shown[2]);
        const double a = m_dWpLength, b = m_dWpWidth;
        if (length < a + 30 || length > 2 * a + 30) {
            PlateMessage("PROCESSPLATE_LENGTH", {a + 30, 2 * a + 30});
            return;
        }
        if (width < b + 30 || width > 2 * b + 30) {
            PlateMessage("PROCESSPLATE_WIDTH", {b + 30, 2 * b + 30});
            return;
        }
        if (height < 10 || height > 30) {
            PlateMessage("PROCESSPLATE_HEIGHT");
            return;
        }
        m_dPlateLength = length;
        m_dPlateWidth = width;
        m_dPlateHeight = height;
    }
    m_dOffsetV = ToMillimetres(m_vice->OffsetV());
    m_dOffsetH = ToMillimetres(m_vice->OffsetH());
    CLumoDialog::accept();
}
