/*
 * Edits the raw workpiece and its work-offset registers through controls in display units, while
 * m_registers stays in machine millimetres. OnInitDialog converts the sizes, turns the selected
 * register into an origin and fills the controls. From then on ReadControls brings the edits into
 * the members and WriteControls sends the members back; the handlers for shape, register and OK
 * begin with ReadControls and give up when it refuses. StoreOriginInto and ShowOriginOf are the
 * two directions between the origin shown and a register, and both use m_placement and the height
 * of the current shape, so these must be set beforehand.
 */
#include "sharedlib/dialogs/MillingSettingDlg.h"

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/OpenFileChooser.h"
#include "sharedlib/dialogs/WorkpieceFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

enum : int {
    IDC_PICTURE = 1004,
    IDC_STATIC_NOTE = 1006,
    IDC_ORIGIN_Z = 1015,
    IDC_LENGTH = 1016,
    IDC_ORIGIN_Y = 1017,
    IDC_ORIGIN_X = 1018,
    IDC_WIDTH = 1019,
    IDC_HEIGHT = 1020,
    IDC_DIAMETER = 1021,
    IDC_CYL_HEIGHT = 1022,
    IDC_REGISTER = 1027,
    IDC_CHECK_WORKPIECE = 1029,
    IDC_BWORKPIECE = 1039,
    IDC_CHECK_EXCUTEREG = 1040,
    IDC_MATERIAL = 1051,
    IDC_MS_REGISTER = 1079,
    IDC_MS_MATERIAL = 1080,
    IDC_RADIO1 = 1087,
    IDC_RADIO2 = 1088,
};

// Both limits are millimetres and inclusive; accept() converts the shown sizes before comparing
// them.
constexpr double kMinSize = 5, kMaxSize = 1000;

// A drop-down list that tells its owner when it opens.
class CDropDownList : public QComboBox {
public:
    explicit CDropDownList(QWidget* parent) : QComboBox(parent) {}
    std::function<void()> onDropDown;
    // The callback runs before the list appears, while the edits still belong to the entry
    // selected so far.
    void showPopup() override {
        if (onDropDown) onDropDown();
        QComboBox::showPopup();
    }
};

}  // namespace

CMillingSettingDlg::CMillingSettingDlg(QWidget* parent) : CLumoDialog("CMILLINGSETTINGDLG", IDD, parent) {
    SetTemplate(340, 191);
    m_picture = AddControl<QLabel>(IDC_PICTURE, 7, 7, 210, 150);
    m_picture->setScaledContents(true);
    m_picture->setFrameShape(QFrame::Box);
    // The edits lie on the picture where its dimension marks are.
    AddControl<QLineEdit>(IDC_ORIGIN_X, 21, 10, 36, 12);
    AddControl<QLineEdit>(IDC_ORIGIN_Y, 21, 24, 36, 12);
    AddControl<QLineEdit>(IDC_ORIGIN_Z, 21, 38, 36, 12);
    AddControl<QLineEdit>(IDC_LENGTH, 71, 138, 36, 12);
    AddControl<QLineEdit>(IDC_WIDTH, 157, 120, 36, 12);
    AddControl<QLineEdit>(IDC_HEIGHT, 179, 65, 34, 12);
    AddControl<QLineEdit>(IDC_DIAMETER, 84, 15, 36, 12);
    AddControl<QLineEdit>(IDC_CYL_HEIGHT, 162, 77, 36, 12);
    AddControl<QLabel>(IDC_STATIC_NOTE, 7, 162, 210, 8);
    m_box = AddControl<QRadioButton>(IDC_RADIO1, 224, 9, 54, 10, "IDC_RADIO1");
    m_cylinder = AddControl<QRadioButton>(IDC_RADIO2, 280, 9, 53, 10, "IDC_RADIO2");
    AddControl<QLabel>(IDC_MS_REGISTER, 224, 26, 109, 8, "IDC_MS_REGISTER");
    // The derived pointer is kept locally because m_registerList is a plain QComboBox pointer,
    // through which onDropDown could not be set.
    auto* registers = new CDropDownList(this);
    Place(registers, IDC_REGISTER, 224, 36, 109, 14);
    m_registerList = registers;
    AddControl<QLabel>(IDC_MS_MATERIAL, 224, 56, 109, 8, "IDC_MS_MATERIAL");
    m_materialList = AddControl<QComboBox>(IDC_MATERIAL, 224, 66, 109, 14);
    m_replace = AddControl<QCheckBox>(IDC_CHECK_WORKPIECE, 224, 88, 109, 10, "IDC_CHECK_WORKPIECE");
    m_activate = AddControl<QCheckBox>(IDC_CHECK_EXCUTEREG, 224, 102, 109, 10, "IDC_CHECK_EXCUTEREG");
    auto* read = AddControl<QPushButton>(IDC_BWORKPIECE, 224, 120, 109, 14, "IDC_BWORKPIECE");
    AddControl<QPushButton>(kt::IDOK, 224, 170, 50, 14);
    AddControl<QPushButton>(kt::IDCANCEL, 283, 170, 50, 14);

    registers->onDropDown = [this] { StoreShownOrigin(); };
    // activated and clicked come from the user only, not from setCurrentIndex or setChecked, so
    // the handlers can correct the controls without being called again.
    connect(m_registerList, &QComboBox::activated, this, [this](int entry) { SelectRegister(entry); });
    connect(m_box, &QRadioButton::clicked, this, [this] { SelectShape(0); });
    connect(m_cylinder, &QRadioButton::clicked, this, [this] { SelectShape(1); });
    connect(read, &QPushButton::clicked, this, [this] { OnReadWorkpieceFile(); });
}

QLineEdit* CMillingSettingDlg::Edit(int id) const { return Item<QLineEdit>(id); }

// Maps a list entry to its index in m_registers. G54 to G57 (entries 1 to 4) use slots 0 to 3 in
// both modes. Entry 5 is slot 4 (G58) for FANUC but slot 6 (the fixed point) for SIEMENS, and
// entry 6 is slot 5 (G59) for FANUC only.
int CMillingSettingDlg::SlotOfEntry(int entry, bool siemens) {
    if (entry >= 1 && entry <= 4) return entry - 1;
    if (entry == 5) return siemens ? 6 : 4;
    if (entry == 6 && !siemens) return 5;
    return -1;
}

// Must match the number of items OnInitDialog adds: five G codes and the fixed point for SIEMENS,
// otherwise G53 to G59.
int CMillingSettingDlg::EntryCount() const { return lumo::GetSiemensMode() ? 6 : 7; }

// The box and the cylinder keep separate heights, so the height used for the origin's Z follows
// m_nShape.
double CMillingSettingDlg::ShownHeight() const { return m_nShape == 0 ? m_dHeight : m_dCylHeight; }

bool CMillingSettingDlg::OnInitDialog() {
    Relayout();
    const bool siemens = lumo::GetSiemensMode() != 0;
    m_registerList->clear();
    if (siemens) {
        m_registerList->addItems({"G500", "G54", "G55", "G56", "G57"});
        m_registerList->addItem(Caption("FIXEDPT"));
    } else {
        m_registerList->addItems({"G53", "G54", "G55", "G56", "G57", "G58", "G59"});
    }
    // The sizes go to display units before ShowOriginOf, because RegisterToOrigin takes the height
    // as shown.
    for (double* v : {&m_dLength, &m_dDiameter, &m_dWidth, &m_dHeight, &m_dCylHeight}) *v = ToDisplay(*v);
    ShowOriginOf(m_nRegister);
    CLumoDialog::OnInitDialog();
    m_materialList->clear();
    for (int i = 0; i < lumo::kMaterialCount; ++i)
        m_materialList->addItem(GlobalCaption(kt::FormatText("MATSTR%d", {i})));
    // Runs after both lists are filled, since an index can only be selected once its item exists.
    WriteControls();
    (m_nShape == 0 ? m_box : m_cylinder)->setChecked(true);
    ApplyShapeLayout();
    return true;
}

// An entry without a slot is treated as a register of zeros, so the origin shown for G53 or G500
// is the machine zero point seen from the workpiece.
void CMillingSettingDlg::ShowOriginOf(int entry) {
    const int slot = SlotOfEntry(entry, lumo::GetSiemensMode() != 0);
    const lumo::Vec3 reg = slot < 0 ? lumo::Vec3{} : m_registers[size_t(slot)];
    const lumo::Vec3 origin = lumo::RegisterToOrigin(m_placement, reg, ShownHeight());
    m_dOriginX = origin[0];
    m_dOriginY = origin[1];
    m_dOriginZ = origin[2];
}

// Uses the origin members, not the edits, so the caller runs ReadControls first. The members must
// still be in display units here.
void CMillingSettingDlg::StoreOriginInto(int entry) {
    const int slot = SlotOfEntry(entry, lumo::GetSiemensMode() != 0);
    if (slot < 0) return;  // G53/G500 and entries outside the list hold no register
    m_registers[size_t(slot)] = lumo::OriginToRegister(m_placement, {m_dOriginX, m_dOriginY, m_dOriginZ}, ShownHeight());
}

void CMillingSettingDlg::StoreShownOrigin() {
    if (ReadControls()) StoreOriginInto(m_nRegister);
}

// The old entry's origin is stored before m_nRegister changes; in the other order the edits would
// land in the newly selected register. Choosing the current entry again does nothing.
void CMillingSettingDlg::SelectRegister(int entry) {
    if (entry < 0 || entry >= EntryCount() || entry == m_nRegister) return;
    if (!ReadControls()) {
        // The list already shows the new entry at this point, so a refused edit puts the selection
        // back to the register the edits belong to.
        m_registerList->setCurrentIndex(m_nRegister < EntryCount() ? m_nRegister : -1);
        return;
    }
    StoreOriginInto(m_nRegister);
    m_nRegister = entry;
    ShowOriginOf(entry);
    WriteControls();
}

// Takes the edits and check boxes into the members; false when an edit holds no number. The edits
// hidden for the current shape are read as well, so the sizes of both shapes survive a switch. The
// selected register and material are not read here.
bool CMillingSettingDlg::ReadControls() {
    struct Field {
        int id;
        double* value;
    };
    const Field fields[] = {{IDC_HEIGHT, &m_dHeight},       {IDC_LENGTH, &m_dLength},     {IDC_WIDTH, &m_dWidth},
                            {IDC_ORIGIN_X, &m_dOriginX},    {IDC_ORIGIN_Y, &m_dOriginY},  {IDC_ORIGIN_Z, &m_dOriginZ},
                            {IDC_DIAMETER, &m_dDiameter},   {IDC_CYL_HEIGHT, &m_dCylHeight}};
    // The numbers are collected first and copied only when all eight are good, so a refusal never
    // leaves the members half updated.
    double read[8];
    for (size_t i = 0; i < 8; ++i)
        if (!ReadNumber(Edit(fields[i].id), read[i])) return false;
    for (size_t i = 0; i < 8; ++i) *fields[i].value = read[i];
    m_nReplace = m_replace->isChecked() ? 1 : 0;
    m_nActivate = m_activate->isChecked() ? 1 : 0;
    return true;
}

void CMillingSettingDlg::WriteControls() {
    Edit(IDC_HEIGHT)->setText(FormatNumber(m_dHeight));
    Edit(IDC_LENGTH)->setText(FormatNumber(m_dLength));
    Edit(IDC_WIDTH)->setText(FormatNumber(m_dWidth));
    Edit(IDC_ORIGIN_X)->setText(FormatNumber(m_dOriginX));
    Edit(IDC_ORIGIN_Y)->setText(FormatNumber(m_dOriginY));
    Edit(IDC_ORIGIN_Z)->setText(FormatNumber(m_dOriginZ));
    Edit(IDC_DIAMETER)->setText(FormatNumber(m_dDiameter));
    Edit(IDC_CYL_HEIGHT)->setText(FormatNumber(m_dCylHeight));
    // An entry the current mode does not offer, such as 6 in SIEMENS mode with its six entries, is
    // shown as no selection.
    m_registerList->setCurrentIndex(m_nRegister >= 0 && m_nRegister < EntryCount() ? m_nRegister : -1);
    m_materialList->setCurrentIndex(m_nMaterial >= 0 && m_nMaterial < m_materialList->count() ? m_nMaterial : -1);
    m_replace->setChecked(m_nReplace != 0);
    m_activate->setChecked(m_nActivate != 0);
}

// Matches the picture and the visible edits to m_nShape. For a cylinder only the Z of the origin
// can be edited; X and Y keep their values in the hidden edits.
void CMillingSettingDlg::ApplyShapeLayout() {
    const bool box = m_nShape == 0;
    const char* file = box ? "pic/mill_cube.bmp" : "pic/mill_cylinder.bmp";
    QPixmap picture(QString::fromStdString(kt::ResolvePath(lumo::DataPath(file))));
    if (picture.isNull()) m_picture->clear();
    else m_picture->setPixmap(picture);
    for (int id : {IDC_LENGTH, IDC_HEIGHT, IDC_WIDTH, IDC_ORIGIN_X, IDC_ORIGIN_Y}) Edit(id)->setVisible(box);
    for (int id : {IDC_DIAMETER, IDC_CYL_HEIGHT}) Edit(id)->setVisible(!box);
    Edit(IDC_ORIGIN_Z)->setVisible(true);
    // The origin edits overlap the picture, so they are raised above it to stay visible and
    // clickable.
    for (int id : {IDC_ORIGIN_X, IDC_ORIGIN_Y, IDC_ORIGIN_Z}) Edit(id)->raise();
}

void CMillingSettingDlg::SelectShape(int shape) {
    const int wanted = shape == 0 ? 0 : 1;
    // The click has already moved the radio button, so on a refusal it is set back to the shape
    // still in force.
    if (!ReadControls()) {
        (m_nShape == 0 ? m_box : m_cylinder)->setChecked(true);
        return;
    }
    m_nShape = wanted;
    (m_nShape == 0 ? m_box : m_cylinder)->setChecked(true);
    ApplyShapeLayout();
    WriteControls();
    update();
}

// Replaces the sizes, material and shape with those of a chosen file. A cancelled choice changes
// nothing; after a failed read only the chosen path is kept in m_record.
void CMillingSettingDlg::OnReadWorkpieceFile() {
    const std::string filter = lumo::LangText(kGlobals, "WPINFOFILE") + "(*.wp)|*.wp|";
    std::string path;
    if (!lumo::ChooseOpenFile(this, filter, "wp", path)) return;
    m_record.strFile = path;
    lumo::MillingWpHeader header;
    if (lumo::ReadMillingWpHeader(path, header) != lumo::WpRead::Ok) {
        Message("FAILOPENWPINFOFILE");
        return;
    }
    // The header's sizes are millimetres and the members hold display units while the dialog is
    // open.
    const double f = lumo::GetMmToUnitFactor();
    m_dLength = header.length * f;
    m_dWidth = header.width * f;
    m_dHeight = header.height * f;
    // The cylinder takes its diameter from the file's length and its height from the file's
    // height, so both shapes have sizes whichever one the file names.
    m_dDiameter = m_dLength;
    m_dCylHeight = m_dHeight;
    m_record.nFileRead = 1;
    m_nMaterial = header.material;
    // Only the size edits are rewritten. WriteControls would also overwrite origin text that the
    // user has typed but that has not been read yet.
    for (auto [id, value] : {std::pair{IDC_LENGTH, m_dLength}, {IDC_WIDTH, m_dWidth}, {IDC_HEIGHT, m_dHeight},
                             {IDC_DIAMETER, m_dDiameter}, {IDC_CYL_HEIGHT, m_dCylHeight}})
        Edit(id)->setText(FormatNumber(value));
    m_materialList->setCurrentIndex(m_nMaterial);
    if (header.shape != m_nShape) {
        m_nShape = header.shape;
        (m_nShape == 0 ? m_box : m_cylinder)->setChecked(true);
        ApplyShapeLayout();
        update();
    }
}

void CMillingSettingDlg::accept() {
    if (!ReadControls()) return;
    const double f = lumo::GetUnitToMmFactor();
    // Compares in millimetres: with a factor of 25.4, a shown 0.1 is 2.54 and is refused, while a
    // shown 1 is 25.4 and passes.
    auto outside = [f](double shown) { return shown * f < kMinSize || shown * f > kMaxSize; };
    struct Check {
        double value;
        const char* key;
    };
    const bool box = m_nShape == 0;
    // A cylinder has no width, so kMinSize fills that row. It is multiplied by the factor like a
    // shown size and passes for factors from 1 to 200 (5 to 1000 mm).
    const Check checks[] = {{box ? m_dLength : m_dDiameter, "LENGTH"},
                            {box ? m_dWidth : kMinSize, "WIDTH"},
                            {box ? m_dHeight : m_dCylHeight, "HEIGHT"}};
    for (const Check& check : checks) {
        if (outside(check.value)) {
            Message(check.key);
            return;
        }
    }
    // With no material selected the previous number stays.
    if (m_materialList->currentIndex() >= 0) m_nMaterial = m_materialList->currentIndex();
    // The origin must be stored before the loop below turns the heights into millimetres, because
    // OriginToRegister expects the shown height. The conversion comes after the last refusal, so a
    // dialog that stays open still holds display units and the sizes are not scaled twice.
    StoreOriginInto(m_nRegister);
    m_record.nAccepted = 1;
    m_record.nUpdated = 1;
    for (double* v : {&m_dLength, &m_dWidth, &m_dHeight, &m_dDiameter, &m_dCylHeight}) *v = ToMillimetres(*v);
    CLumoDialog::accept();
}
