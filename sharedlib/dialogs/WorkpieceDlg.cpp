/*
 * Edits a lathe blank together with its chucking, tailstock and steady rest. OnInitDialog converts
 * the lengths to display units and fills the controls; accept reads them back, checks them in
 * millimetres and only then converts the members. ApplyBarTubeRule decides between bar and tube,
 * and must run whenever the text of the inner diameter or bore depth changes, since accept relies
 * on the m_nTube it leaves.
 */
#include "sharedlib/dialogs/WorkpieceDlg.h"

#include "platform/Numbers.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/SetupPictures.h"
#include "sharedlib/dialogs/WorkpieceCommon.h"
#include "sharedlib/dialogs/WorkpieceFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

namespace {

enum : int {
    IDC_PICTURE = 1000,
    IDC_LENGTH = 1001,
    IDC_BORE_DEPTH = 1002,
    IDC_DIAMETER = 1003,
    IDC_INNER = 1265,
    IDC_INNER_LABEL = 1264,
    IDC_FIXTURE_OUTSIDE = 1268,
    IDC_FIXTURE_INSIDE = 1269,
    IDC_TAIL_RADIUS = 1271,
    IDC_FOOTSTOCK = 1272,
    IDC_STEADYREST = 1273,
    IDC_TAIL_RADIUS_LABEL = 1274,
    IDC_OPEN_WPFILE = 1275,
    IDC_CHANG_WP = 1292,
};

// Chuck pictures: outside normal/highlighted, inside normal/highlighted.
constexpr int kOutside = 244, kOutsideLit = 245, kInside = 242, kInsideLit = 243;

// An inner diameter smaller than this counts as zero and makes the blank a bar.
constexpr double kBarEpsilon = 1e-13;

}  // namespace

CWorkpieceDlg::CWorkpieceDlg(QWidget* parent) : CLumoDialog("CWORKPIECEDLG", IDD, parent) {
    SetTemplate(330, 200);
    AddControl<QGroupBox>(1111, 7, 7, 200, 136, "IDC_WORKPIECE_LABEL");
    m_picture = AddControl<QLabel>(IDC_PICTURE, 50, 40, 150, 76);
    m_picture->setScaledContents(true);
    AddControl<QLabel>(1291, 70, 22, 40, 8, "IDC_WP_LENGTH");
    AddControl<QLineEdit>(IDC_LENGTH, 110, 20, 50, 12);
    AddControl<QLabel>(1290, 12, 64, 36, 8, "IDC_WP_DIAMETER");
    AddControl<QLineEdit>(IDC_DIAMETER, 12, 74, 36, 12);
    AddControl<QLabel>(IDC_INNER_LABEL, 130, 60, 60, 8, "IDC_WP_INRADIUS");
    AddControl<QLineEdit>(IDC_INNER, 130, 70, 40, 12);
    AddControl<QLineEdit>(IDC_BORE_DEPTH, 160, 122, 40, 12);
    AddControl<QRadioButton>(1087, 7, 168, 40, 10, "IDC_RADIO1")->hide();
    AddControl<QRadioButton>(1088, 50, 168, 40, 10, "IDC_RADIO2")->hide();
    AddControl<QLabel>(1276, 214, 10, 109, 8, "IDC_WP_WORKMAT");
    m_material = AddControl<QComboBox>(1051, 214, 20, 109, 14);
    AddControl<QLabel>(1059, 214, 40, 109, 8, "IDC_CLAMPTYPE");
    m_outside = AddControl<QToolButton>(IDC_FIXTURE_OUTSIDE, 214, 50, 52, 42);
    m_inside = AddControl<QToolButton>(IDC_FIXTURE_INSIDE, 271, 50, 52, 42);
    // A QButtonGroup is exclusive by default, so checking one fixture button unchecks the other;
    // SelectFixture relies on this and checks only the new one.
    auto* fixtures = new QButtonGroup(this);
    for (QToolButton* b : {m_outside, m_inside}) {
        b->setCheckable(true);
        b->setIconSize(QSize(72, 56));
        fixtures->addButton(b);
    }
    m_change = AddControl<QCheckBox>(IDC_CHANG_WP, 214, 98, 109, 10, "IDC_CHANG_WP");
    m_tailstock = AddControl<QCheckBox>(IDC_FOOTSTOCK, 214, 112, 109, 10, "IDC_FOOTSTOCK");
    AddControl<QLabel>(IDC_TAIL_RADIUS_LABEL, 224, 127, 58, 8, "IDC_WP_TAILSTOCKRADIUS");
    AddControl<QLineEdit>(IDC_TAIL_RADIUS, 284, 125, 39, 12);
    m_steadyRest = AddControl<QCheckBox>(IDC_STEADYREST, 214, 141, 109, 10);
    m_steadyRest->setText("Steady Rest");
    auto* load = AddControl<QPushButton>(IDC_OPEN_WPFILE, 7, 150, 100, 14, "IDC_OPEN_WPFILE");
    AddControl<QPushButton>(kt::IDOK, 214, 180, 50, 14);
    AddControl<QPushButton>(kt::IDCANCEL, 273, 180, 50, 14);

    // setChecked does not emit clicked, so the slots can set the check state themselves without
    // being called again.
    connect(m_outside, &QToolButton::clicked, this, [this] { SelectFixture(0); });
    connect(m_inside, &QToolButton::clicked, this, [this] { SelectFixture(1); });
    connect(m_tailstock, &QCheckBox::clicked, this, [this](bool on) { OnTailstock(on); });
    connect(load, &QPushButton::clicked, this, [this] { OnLoadWorkpieceFile(); });
    // Each character typed into the inner diameter or the bore depth re-decides bar or tube.
    for (int id : {IDC_INNER, IDC_BORE_DEPTH})
        connect(Edit(id), &QLineEdit::textEdited, this,
                [this] { ApplyBarTubeRule(kt::AtoF(Edit(IDC_INNER)->text().toStdString())); });
}

QLineEdit* CWorkpieceDlg::Edit(int id) const { return Item<QLineEdit>(id); }

void CWorkpieceDlg::ShowPicture(int id) {
    m_shownPicture = id;
    m_picture->setPixmap(lumo::SetupBitmap(id));
}

bool CWorkpieceDlg::OnInitDialog() {
    Relayout();
    Edit(IDC_BORE_DEPTH)->hide();
    m_tailstock->setChecked(m_bTailstock);
    Edit(IDC_TAIL_RADIUS)->setEnabled(m_bTailstock);
    GetDlgItem(IDC_INNER_LABEL)->show();
    Edit(IDC_INNER)->show();
    SelectFixture(m_nFixture == 1 ? 1 : 0);
    // Converted in place, so from here until a successful accept these members are in display
    // units. WriteControls expects that and converts nothing.
    for (double* v : {&m_dLength, &m_dBoreDepth, &m_dDiameter, &m_dInner, &m_dTailRadius}) *v = ToDisplay(*v);
    WriteControls();
    CLumoDialog::OnInitDialog();
    // The steady rest keeps its own text when the language has none.
    const QString steady = Caption("IDC_STEADYREST");
    if (!steady.isEmpty()) m_steadyRest->setText(steady);
    const bool hideRadius = m_nTailRadiusHidden > 0;
    GetDlgItem(IDC_TAIL_RADIUS_LABEL)->setVisible(!hideRadius);
    Edit(IDC_TAIL_RADIUS)->setVisible(!hideRadius);
    lumo::FillMaterialList(m_material, m_nMaterial);
    // After the edits are filled, so that the bore depth decides the tube's picture.
    ApplyBarTubeRule(m_dInner);
    return true;
}

void CWorkpieceDlg::WriteControls() {
    Edit(IDC_LENGTH)->setText(FormatNumber(m_dLength));
    Edit(IDC_BORE_DEPTH)->setText(FormatNumber(m_dBoreDepth));
    Edit(IDC_DIAMETER)->setText(FormatNumber(m_dDiameter));
    Edit(IDC_INNER)->setText(FormatNumber(m_dInner));
    Edit(IDC_TAIL_RADIUS)->setText(FormatNumber(m_dTailRadius));
    m_change->setChecked(m_nChangeWp != 0);
    m_steadyRest->setChecked(m_nSteadyRest != 0);
}

// Reads in two passes: the numbers first go to a local array and reach the members only if all
// five are valid. A bad tail radius therefore does not leave a new length beside an old diameter.
bool CWorkpieceDlg::ReadControls() {
    const std::pair<int, double*> fields[] = {{IDC_LENGTH, &m_dLength},       {IDC_BORE_DEPTH, &m_dBoreDepth},
                                              {IDC_DIAMETER, &m_dDiameter},   {IDC_INNER, &m_dInner},
                                              {IDC_TAIL_RADIUS, &m_dTailRadius}};
    double read[5];
    for (size_t i = 0; i < 5; ++i)
        if (!ReadNumber(Edit(fields[i].first), read[i])) return false;
    for (size_t i = 0; i < 5; ++i) *fields[i].second = read[i];
    m_nChangeWp = m_change->isChecked() ? 1 : 0;
    m_nSteadyRest = m_steadyRest->isChecked() ? 1 : 0;
    return true;
}

// Takes the inner diameter as an argument, because while the user types, m_dInner still holds the
// earlier value. An inner of 20 with depth 0 shows kTube, with depth 15 kBlindBore; an inner of 0
// shows kBar whatever the depth.
void CWorkpieceDlg::ApplyBarTubeRule(double inner) {
    if (std::fabs(inner) < kBarEpsilon) {
        m_dInner = 0;
        m_nTube = 0;
        ShowPicture(kBar);
        // Hiding keeps the text, so the depth is there again if the blank becomes a tube.
        Edit(IDC_BORE_DEPTH)->hide();
        return;
    }
    m_nTube = 1;
    Edit(IDC_BORE_DEPTH)->show();
    const double depth = kt::AtoF(Edit(IDC_BORE_DEPTH)->text().toStdString());
    ShowPicture(std::fabs(depth) < 0.001 ? kTube : kBlindBore);
}

// Values other than 1 count as outside clamping. Both icons are set each time, since the
// previously lit one has to go back to its normal picture.
void CWorkpieceDlg::SelectFixture(int type) {
    m_nFixture = type == 1 ? 1 : 0;
    m_outsideImage = m_nFixture == 0 ? kOutsideLit : kOutside;
    m_insideImage = m_nFixture == 0 ? kInside : kInsideLit;
    m_outside->setIcon(lumo::SetupBitmap(m_outsideImage));
    m_inside->setIcon(lumo::SetupBitmap(m_insideImage));
    (m_nFixture == 0 ? m_outside : m_inside)->setChecked(true);
}

void CWorkpieceDlg::OnTailstock(bool checked) {
    m_bTailstock = checked;
    m_tailstock->setChecked(checked);
    Edit(IDC_TAIL_RADIUS)->setEnabled(checked);
    // -1 stands for no tailstock. The edit keeps its text, and ReadControls will read it into the
    // member again, so accept repeats this reset.
    if (!checked) m_dTailRadius = -1;
}

void CWorkpieceDlg::OnLoadWorkpieceFile() {
    std::string path;
    if (!lumo::ChooseWorkpieceFile(*this, path)) return;
    m_strFile = path;
    lumo::LatheWpValues values;
    const lumo::WpRead read = lumo::ReadLatheWpValues(path, values);
    if (read == lumo::WpRead::Ok) {
        // The file holds millimetres.
        const double f = lumo::GetMmToUnitFactor();
        // The members are in display units while the dialog is open, hence the factor. The edits
        // must be written too, because accept takes its values from them.
        m_dLength = values.length * f;
        m_dDiameter = values.diameter * f;
        m_dInner = values.inner * f;
        m_dBoreDepth = values.boreDepth * f;
        for (auto [id, value] : {std::pair{IDC_LENGTH, m_dLength}, {IDC_DIAMETER, m_dDiameter}, {IDC_INNER, m_dInner},
                                 {IDC_BORE_DEPTH, m_dBoreDepth}})
            Edit(id)->setText(FormatNumber(value));
    } else if (read == lumo::WpRead::Damaged) {
        lumo::ShowWorkpieceFileFailure();
    }
    // setText does not emit textEdited, so the choice of bar or tube has to be renewed explicitly
    // after loading.
    ApplyBarTubeRule(kt::AtoF(Edit(IDC_INNER)->text().toStdString()));
}

void CWorkpieceDlg::accept() {
    if (!ReadControls()) return;
    m_bTailstock = m_tailstock->isChecked();
    const double f = lumo::GetUnitToMmFactor();
    // Millimetre copies for the limits below; the members stay in display units in case the dialog
    // remains open.
    const double length = f * m_dLength, diameter = f * m_dDiameter, inner = f * m_dInner, radius = f * m_dTailRadius;
    const char* refusal = nullptr;
    // The first matching case wins, so the order decides which message appears. A tube of diameter
    // 50 needs an inner diameter below 46. Clamping inside with m_nChangeWp set needs a tube with
    // an inner diameter of at least 20. With inner 30 and the tailstock on, a tail radius that is
    // not hidden must lie between 16 and 500.
    if (length < 5 || length > 1250 || m_dBoreDepth < -1e-8) refusal = "LENGTH";
    else if (diameter < 5 || diameter > 400) refusal = "DIAMETER";
    else if (m_nChangeWp && m_nFixture == 1 && m_nTube == 0) refusal = "WPCLAMP";
    else if (m_nTube && diameter - 4 <= inner) refusal = "TUBEWPBIG";
    else if (m_nChangeWp && m_nFixture == 1 && inner < 20) refusal = "TUBEWPSML";
    else if (m_bTailstock && m_nTailRadiusHidden == 0 && (inner * 0.5 + 1 > radius || radius > 500)) refusal = "TAILSTOCK";
    if (refusal) {
        Message(refusal);
        return;
    }
    if (m_material->currentIndex() >= 0) m_nMaterial = m_material->currentIndex();
    for (double* v : {&m_dLength, &m_dBoreDepth, &m_dDiameter, &m_dInner, &m_dTailRadius}) *v = ToMillimetres(*v);
    // Set after the conversion, which would otherwise scale the -1 as if it were a length.
    if (!m_tailstock->isChecked()) m_dTailRadius = -1;
    CLumoDialog::accept();
}
