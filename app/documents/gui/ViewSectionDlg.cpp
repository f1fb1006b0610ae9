/*
 * Holds one measured point in the blank's plan coordinates and shows it converted to the chosen
 * coordinate system, with the height, level and roughness read there. The point comes from a click
 * in the section view or from the two edits. Measuring only updates the stored numbers; writing
 * them to the widgets is a separate step, so after SetPointFromView the caller still has to call
 * RefreshTexts. Bind supplies the blank and the conversions; until then plan coordinates are shown
 * unconverted and nothing is read.
 */
#include "app/documents/gui/ViewSectionDlg.h"

#include "app/startup/LanguageTexts.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "platform/Codepage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

QString Text(const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark("MEASUREDLG", key)); }

}  // namespace

CViewSectionDlg::CViewSectionDlg(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("sectionDialog");
    setModal(false);
    auto* grid = new QGridLayout(this);
    m_originCaption = new QLabel(this);
    m_systems = new QComboBox(this);
    m_systems->setObjectName("systems");
    grid->addWidget(m_originCaption, 0, 0);
    grid->addWidget(m_systems, 0, 1, 1, 2);
    m_editX = new QLineEdit(this);
    m_editY = new QLineEdit(this);
    m_editX->setObjectName("editX");
    m_editY->setObjectName("editY");
    grid->addWidget(new QLabel("X", this), 1, 0);
    grid->addWidget(m_editX, 1, 1);
    grid->addWidget(new QLabel("Y", this), 2, 0);
    grid->addWidget(m_editY, 2, 1);
    m_locate = new QPushButton(this);
    m_locate->setObjectName("locate");
    grid->addWidget(m_locate, 1, 2, 2, 1);
    m_heightCaption = new QLabel("Z", this);
    m_heightText = new QLabel(this);
    m_heightText->setObjectName("height");
    grid->addWidget(m_heightCaption, 3, 0);
    grid->addWidget(m_heightText, 3, 1);
    m_roughnessCaption = new QLabel(this);
    m_levelText = new QLabel(this);
    m_levelText->setObjectName("level");
    m_roughnessText = new QLabel(this);
    m_roughnessText->setObjectName("roughness");
    grid->addWidget(m_roughnessCaption, 4, 0);
    grid->addWidget(m_levelText, 4, 1);
    grid->addWidget(m_roughnessText, 4, 2);
    m_allDimensions = new QCheckBox(this);
    m_allDimensions->setObjectName("allDimensions");
    grid->addWidget(m_allDimensions, 5, 0, 1, 2);
    m_hide = new QPushButton(this);
    m_hide->setObjectName("hide");
    grid->addWidget(m_hide, 5, 2);
    for (QLabel* value : {m_heightText, m_levelText, m_roughnessText}) {
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(70);
    }
    connect(m_locate, &QPushButton::clicked, this, &CViewSectionDlg::OnLocate);
    // HideChosen is emitted only here, so code that calls OnHide itself hides the dialog without
    // announcing it.
    connect(m_hide, &QPushButton::clicked, this, [this] {
        OnHide();
        emit HideChosen();
    });
    connect(m_allDimensions, &QCheckBox::toggled, this, [this] { emit AllDimensionsChanged(); });
    // QComboBox emits activated only for a choice made by the user. The setCurrentIndex calls in
    // Relabel and FollowSystem therefore do not reach OnSystemChanged, and both have to update the
    // coordinates themselves.
    connect(m_systems, &QComboBox::activated, this, &CViewSectionDlg::OnSystemChanged);
    // Relabel writes to the widgets through the members, so it must come after all of them are
    // made.
    Relabel();
    m_languageListener = AddLanguageListener([this] { Relabel(); });
    hide();
}

// The listener captured this; left registered, it would call into a destroyed dialog at the next
// language change.
CViewSectionDlg::~CViewSectionDlg() { RemoveLanguageListener(m_languageListener); }

void CViewSectionDlg::Bind(CMillingWorkpiece* workpiece, Convert toSystem, Convert fromSystem,
                           std::function<void(bool)> redraw) {
    // The blank is not owned. Nothing is measured or redrawn here; the new binding takes effect
    // with the next call that uses it.
    m_workpiece = workpiece;
    m_toSystem = std::move(toSystem);
    m_fromSystem = std::move(fromSystem);
    m_redraw = std::move(redraw);
}

bool CViewSectionDlg::AllDimensions() const { return m_allDimensions->isChecked(); }

void CViewSectionDlg::ToShown(double x, double y, double& outX, double& outY) const {
    // The outputs start as the plan point, so without a conversion it passes through unchanged.
    outX = x, outY = y;
    if (m_toSystem) m_toSystem(SectionCoordinateMode(m_systemIndex), x, y, outX, outY);
}

void CViewSectionDlg::Measure() {
    // The shown coordinates are updated even when no reading follows; height, roughness and level
    // then keep their last values.
    ToShown(m_pointX, m_pointY, m_shownX, m_shownY);
    SectionReading reading;
    if (!m_workpiece || !ReadSectionPoint(*m_workpiece, m_pointX, m_pointY, reading)) return;
    m_height = reading.height;
    m_roughness = reading.roughness;
    m_level = reading.level;
}

// Shifts the view's centred frame to the blank's corner. With m_xSize 100 and m_height 20 the
// offset is 50 - 10 - 10 = 30, so a = 0 gives x = 30 and a may run from -30 to 70. A click outside
// the blank in either direction changes nothing, because both coordinates are checked before the
// point is stored.
void CViewSectionDlg::SetPointFromView(double a, double b) {
    if (!m_workpiece) return;
    const CMillingWorkpiece& wp = *m_workpiece;
    const double x = wp.m_xSize / 2 - wp.m_height / 2 - 10 + a;
    if (x < 0 || x > wp.m_xSize) return;
    const double y = wp.m_ySize / 2 - wp.m_height / 2 - 10 + b;
    if (y < 0 || y > wp.m_ySize) return;
    m_pointX = x, m_pointY = y;
    Measure();
}

void CViewSectionDlg::OnLocate() {
    bool okX = false, okY = false;
    const double x = m_editX->text().toDouble(&okX), y = m_editY->text().toDouble(&okY);
    // A value that is no number keeps what the box held before.
    if (okX) m_inputX = x;
    if (okY) m_inputY = y;
    // m_inputX and m_inputY are in the chosen system, m_locateX and m_locateY in the blank's plan.
    // Without a conversion the typed values are taken as plan coordinates.
    m_locateX = m_inputX, m_locateY = m_inputY;
    if (m_fromSystem) m_fromSystem(SectionCoordinateMode(m_systemIndex), m_inputX, m_inputY, m_locateX, m_locateY);
    m_editX->setText(QString::number(m_inputX, 'f', 3));
    m_editY->setText(QString::number(m_inputY, 'f', 3));
    bool moved = false;
    if (m_workpiece) moved = m_workpiece->SetPickPoint(m_locateX, m_locateY) != 0;
    m_pointX = m_locateX, m_pointY = m_locateY;
    // The edges count as inside. A typed NaN fails these comparisons and is not measured.
    const bool inside = m_workpiece && m_pointX >= 0 && m_pointX <= m_workpiece->m_xSize && m_pointY >= 0 &&
                        m_pointY <= m_workpiece->m_ySize;
    if (inside) Measure();
    RefreshTexts();
    // The view is redrawn even when the section did not move; the flag tells the callback which
    // case it is.
    if (m_redraw) m_redraw(moved);
}

void CViewSectionDlg::MeasureAgain() {
    Measure();
    // The edits may hold a point being typed: only the reading is shown again.
    ShowReading(Texts());
}

void CViewSectionDlg::FollowSystem() {
    // Another controller has its own list (the SINUMERIK kinds have no G58 and G59): a choice
    // the new list lacks goes back to entry 0.
    if (m_systemsKind != GetCurrentMachineKind()) {
        FillSystems();
        // With the choice at index 5, a new list of 4 entries falls back to 0, while index 3 would
        // stay. The index is set again in either case, since refilling the list lost the
        // selection.
        if (m_systemIndex >= m_systems->count()) m_systemIndex = 0;
        m_systems->setCurrentIndex(m_systemIndex);
    }
    double x = 0, y = 0;
    // Converted into locals first, so that the result can be compared with what the edits were
    // last given.
    ToShown(m_pointX, m_pointY, x, y);
    // A typed infinity or NaN converts to itself every time: no change either.
    auto same = [](double a, double b) { return a == b || std::fabs(a - b) < 1e-9 || (std::isnan(a) && std::isnan(b)); };
    // Returning here protects a value being typed. A difference of 1e-10 is ignored, one of 0.001
    // rewrites both edits. The equality test comes first because subtracting equal infinities
    // gives NaN.
    if (same(x, m_shownX) && same(y, m_shownY)) return;
    // Must be stored before Texts, which formats these members.
    m_shownX = x, m_shownY = y;
    const SectionTexts t = Texts();
    m_editX->setText(QString::fromStdString(t.x));
    m_editY->setText(QString::fromStdString(t.y));
}

SectionTexts CViewSectionDlg::Texts() const {
    SectionReading reading;
    reading.height = m_height;
    reading.level = m_level;
    reading.roughness = m_roughness;
    return FormatSectionTexts(m_shownX, m_shownY, reading);
}

void CViewSectionDlg::ShowReading(const SectionTexts& t) {
    m_heightText->setText(QString::fromStdString(t.height));
    m_levelText->setText(QString::fromStdString(t.level));
    m_roughnessText->setText(QString::fromStdString(t.roughness));
}

void CViewSectionDlg::RefreshTexts() {
    const SectionTexts t = Texts();
    m_editX->setText(QString::fromStdString(t.x));
    m_editY->setText(QString::fromStdString(t.y));
    ShowReading(t);
}

void CViewSectionDlg::OnSystemChanged(int entry) {
    // QComboBox uses -1 for no selection.
    if (entry < 0) return;
    m_systemIndex = entry;
    // Only the conversion depends on the system, so the stored reading stays valid and is not
    // taken again.
    ToShown(m_pointX, m_pointY, m_shownX, m_shownY);
    RefreshTexts();
}

void CViewSectionDlg::Relabel() {
    setWindowTitle(Text("TITLE"));
    m_locate->setText(Text("POS"));
    m_roughnessCaption->setText(Text("ROUGHNESS"));
    m_originCaption->setText(Text("ORIGIN"));
    m_allDimensions->setText(Text("ALLDIM"));
    m_hide->setText(Text("HIDE"));
    FillSystems();
    m_systems->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not emit activated; without it m_systemIndex
    // could still name the earlier choice.
    OnSystemChanged(0);
}

// Remembers the kind it filled for, which lets FollowSystem skip the work while the kind is
// unchanged. The selection is lost in clear, so each caller sets the index afterwards.
void CViewSectionDlg::FillSystems() {
    m_systemsKind = GetCurrentMachineKind();
    m_systems->clear();
    for (const std::string& name : SectionCoordinateSystems(m_systemsKind, g_LangMain.GetValueNoMark("MEASUREDLG", "CURRWCS"),
                                                            g_LangMain.GetValueNoMark("MEASUREDLG", "BLWP")))
        m_systems->addItem(kt::FromCp936(name));
}

void CViewSectionDlg::OnHide() {
    m_shown = 0;
    hide();
}
