/*
 * Runs the modal tool library: a list of the library's tools, a list of the magazine's places, and
 * a small dialog for one tool's fields. Handlers pass each change to m_editor first and then
 * refresh the affected rows from it. This relies on tree rows and editor indexes matching: tool
 * row n is Tool(n), and magazine row n is slot n, with the spindle last after the pockets. OK
 * commits the editor's work and marks the files as changed. RunToolLibraryDialog is the way in and
 * also controls when the dialog is destroyed.
 */
#include "app/documents/gui/ToolCutterLibDlg.h"

#include "app/startup/AuxLibraries.h"
#include "app/startup/ShellGlobals.h"
#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "models3d/MacViewShell.h"
#include "models3d/machine/MillingCutter.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/gui/Resources.h"
#include "state/OutputMessages.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <cmath>
#include <memory>
#include <limits>

namespace {

constexpr const char* kLib = "CLUMOTOOLCUTTERLIB";
constexpr const char* kGlobal = "GLOBALSTOOLCUTTER";

QString Text(const char* section, const char* key) { return kt::FromCp936(g_LangMain.GetValueNoMark(section, key)); }

QString Fixed2(double value) { return QString::fromStdString(kt::FormatFixed(value, 2)); }

QString Padded(int value, int digits) { return QString::fromStdString(kt::FormatInt(value, digits)); }

// The picture of a tool kind from the tool-picture library, else the program's own.
QPixmap ToolPicture(int type) {
    // The library's pictures are loaded at the first call and kept for the rest of the run.
    static const std::array<AuxPicture, 8> pictures = LoadToolPictures();
    // The library's order: flat, ball-nose, drill, corner radius, then as the kinds go.
    static constexpr int kSlotOfType[CMillingCutter::kTypeCount] = {0, 1, 3, 2, 4, 5, 6, 7};
    // Types 2 and 3 change places: type 2 takes slot 3 and type 3 takes slot 2, while the others
    // keep their number. The type has to be below kTypeCount, as it is used as an index unchecked.
    const AuxPicture& picture = pictures[size_t(kSlotOfType[type])];
    // The fallback goes by the type and not by the slot, so type 3 loads resource 5139.
    return picture ? QPixmap::fromImage(*picture) : kt::LoadBitmapResource(5136 + type);
}

QString TypeText(int type) {
    const char* key = CMillingCutter::TypeKey(type);
    // A type without a key gives an empty text.
    return key ? Text("TOOL", key) : QString();
}

// The whole text as a number, as the dialogs' exchange reads a field.
bool ReadDouble(const QString& text, double& value) {
    const std::string s = text.trimmed().toStdString();
    double v = 0.0;
    // The parser reports how far it got, and only a fully consumed text counts: "12.5" passes,
    // "12.5x" stops after 4 of 5 characters and is refused. On failure value keeps its old
    // content.
    if (s.empty() || kt::ParseDoublePrefix(s, v) != s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ReadInt(const QString& text, int& value) {
    const std::string s = text.trimmed().toStdString();
    long long v = 0;
    // The number is parsed as a long long so that the range can be checked before narrowing;
    // 3000000000 is refused instead of wrapping round.
    if (s.empty() || kt::ParseIntPrefix(s, v) != s.size() || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

// A name in CP936 cut to the record's 63 bytes at a character's end.
std::string NameOf(const QString& text) {
    QString name = text;
    std::string bytes = kt::ToCp936(name);
    // Whole characters are dropped from the end, never single bytes, so no two-byte character is
    // split. A name of 32 Chinese characters takes 64 bytes; one chop leaves 31 characters in 62
    // bytes.
    while (bytes.size() > size_t(CMillingCutter::kNameSize - 1) && !name.isEmpty()) {
        name.chop(1);
        bytes = kt::ToCp936(name);
    }
    return bytes;
}

}  // namespace

// ---- the add and modify dialogs ---------------------------------------------------------------------

CToolCutterFieldsDlg::CToolCutterFieldsDlg(bool modify, QWidget* parent) : QDialog(parent), m_modify(modify) {
    // Widgets are named by their numeric control ids, and the add and modify forms use different
    // sets of ids on the same layout.
    setObjectName(QString::number(modify ? 131 : 133));
    setFixedSize(430, 330);
    // Edit and label ids of the two templates, by field.
    static constexpr int kAddEdits[kFieldCount] = {579, 580, 581, 586, 582, 583, 584};
    static constexpr int kModifyEdits[kFieldCount] = {1004, 1021, 1054, 1055, 1056, 1057, 1058};
    static constexpr int kAddLabels[kFieldCount] = {572, 573, 828, 829, 830, 831, 832};
    static constexpr int kModifyLabels[kFieldCount] = {820, 821, 823, 824, 825, 826, 827};
    // The id tables are indexed by field, like m_labels and m_edits, so all of them have to keep
    // the same order.
    for (int f = 0; f < kFieldCount; ++f) {
        const int row = f;
        m_labels[size_t(f)] = new QLabel(this);
        m_labels[size_t(f)]->setObjectName(QString::number(modify ? kModifyLabels[f] : kAddLabels[f]));
        m_labels[size_t(f)]->setGeometry(12, 14 + row * 34, 110, 24);
        m_edits[size_t(f)] = new QLineEdit(this);
        m_edits[size_t(f)]->setObjectName(QString::number(modify ? kModifyEdits[f] : kAddEdits[f]));
        m_edits[size_t(f)]->setGeometry(126, 14 + row * 34, 120, 24);
    }
    m_typeGroup = new QGroupBox(this);
    m_typeGroup->setObjectName(QString::number(modify ? 822 : 833));
    m_typeGroup->setGeometry(262, 8, 156, 262);
    for (int type = 0; type < 8; ++type) {
        QPushButton* button = new QPushButton(m_typeGroup);
        button->setObjectName(QString::number(kTypeButtonIds[size_t(type)]));
        // The eight buttons are 29 pixels apart; the last starts at 22 + 7 * 29 = 225 and ends at
        // 250, inside the group's height of 262.
        button->setGeometry(10, 22 + type * 29, 136, 25);
        // Without this a focused type button would become the default, and Enter would pick a type
        // instead of pressing OK.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, type] { OnType(type); });
        m_typeButtons[size_t(type)] = button;
    }
    m_ok = new QPushButton(this);
    m_ok->setObjectName("1");
    m_ok->setGeometry(230, 288, 88, 28);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName("2");
    m_cancel->setGeometry(328, 288, 88, 28);
    connect(m_ok, &QPushButton::clicked, this, &CToolCutterFieldsDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // This limit counts characters and not CP936 bytes, so NameOf still has to cut names with
    // two-byte characters.
    m_edits[NAME]->setMaxLength(CMillingCutter::kNameSize - 1);
}

// The caller runs this after construction, and for a modification only after filling m_fields,
// because the edit fields take their start values from there.
void CToolCutterFieldsDlg::OnInitDialog() {
    static constexpr const char* kLabelKeys[kFieldCount] = {"IDC_TOOLNUM_STATIC",      "IDC_TOOLNAME_STATIC",
                                                            "IDC_TOOLBODY_DIA_STATIC", "IDC_TOOLBODY_RAD_STATIC",
                                                            "IDC_TOOLBODY_LEN_STATIC", "IDC_TOOLBODY_RPM_STATIC",
                                                            "IDC_TOOLBODY_RATE_STATIC"};
    setWindowTitle(m_modify ? Text("CLUMOCORRECTTOOLCUTTER", "TITLE") : Text("CLUMOADDTOOLCUTTER", "TITLE"));
    for (int f = 0; f < kFieldCount; ++f) m_labels[size_t(f)]->setText(Text(kGlobal, kLabelKeys[f]));
    m_typeGroup->setTitle(Text(kGlobal, "IDC_TOOLBODY_TYPE_STATIC"));
    for (int type = 0; type < 8; ++type) m_typeButtons[size_t(type)]->setText(TypeText(type));
    m_ok->setText(Text(kGlobal, "IDOK"));
    m_cancel->setText(Text(kGlobal, "IDCANCEL"));
    if (m_modify) {
        // The fields start from the tool's own values and not from the list's texts, which are cut
        // to two decimals.
        m_edits[NUMBER]->setText(QString::number(m_fields.toolNo));
        m_edits[NAME]->setText(kt::FromCp936(m_fields.name));
        m_edits[DIAMETER]->setText(QString::fromStdString(kt::FormatGeneral(m_fields.diameter, 10)));
        m_edits[RADIUS]->setText(QString::fromStdString(kt::FormatGeneral(m_fields.radius, 10)));
        m_edits[LENGTH]->setText(QString::fromStdString(kt::FormatGeneral(m_fields.length, 10)));
        m_edits[SPEED]->setText(QString::number(m_fields.speed));
        m_edits[FEED]->setText(QString::fromStdString(kt::FormatGeneral(m_fields.feed, 10)));
    } else {
        // An addition begins with fresh fields, so whatever the caller had put there is dropped.
        // The name is left empty.
        m_fields = ToolCutterFields{};
        for (int f : {NUMBER, DIAMETER, RADIUS, LENGTH, SPEED, FEED}) m_edits[size_t(f)]->setText("0");
    }
    // The corner radius starts disabled until a type button asks for it.
    m_edits[RADIUS]->setEnabled(false);
    // TakeAndCheck reads a disabled field too, so its text has to be a number: it is "0" for an
    // addition and the stored radius for a modification.
    m_labels[RADIUS]->setEnabled(false);
}

void CToolCutterFieldsDlg::OnType(int type) {
    // The type goes straight into m_fields, without waiting for OK. If no button is pressed, it
    // stays at the default or at the modified tool's type. Changing the type does not reset the
    // radius text.
    m_fields.type = type;
    const bool radius = type == CMillingCutter::BULL;
    m_edits[RADIUS]->setEnabled(radius);
    m_labels[RADIUS]->setEnabled(radius);
}

bool CToolCutterFieldsDlg::TakeAndCheck() {
    static constexpr Field kAddOrder[kFieldCount] = {NUMBER, NAME, DIAMETER, RADIUS, LENGTH, FEED, SPEED};
    static constexpr Field kModifyOrder[kFieldCount] = {DIAMETER, FEED, LENGTH, RADIUS, SPEED, NUMBER, NAME};
    // The order decides which bad field is reported first. With both the number and the feed
    // unreadable, adding stops at the number and modifying at the feed. Fields read before the bad
    // one are already in m_fields, which does no harm to the caller because the dialog stays open.
    for (Field f : m_modify ? kModifyOrder : kAddOrder) {
        QLineEdit* edit = m_edits[size_t(f)];
        bool ok = true;
        switch (f) {
        case NUMBER: ok = ReadInt(edit->text(), m_fields.toolNo); break;
        case SPEED: ok = ReadInt(edit->text(), m_fields.speed); break;
        // The name cannot fail here; one that is too long is cut.
        case NAME: m_fields.name = NameOf(edit->text()); break;
        case DIAMETER: ok = ReadDouble(edit->text(), m_fields.diameter); break;
        case RADIUS: ok = ReadDouble(edit->text(), m_fields.radius); break;
        case LENGTH: ok = ReadDouble(edit->text(), m_fields.length); break;
        case FEED: ok = ReadDouble(edit->text(), m_fields.feed); break;
        default: break;
        }
        if (!ok) {
            // A field that holds no number keeps the dialog open on it.
            kt::MessageBox(g_LangMain.GetValueNoMark("APPMSG", "NOTNUMBER"), {}, kt::MB_OK | kt::MB_ICONWARNING);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    // The check returns null when the fields are acceptable, else the key of the message. The text
    // goes to the output window as a warning as well as into a message box.
    if (const char* key = CheckToolCutterFields(m_fields)) {
        const std::string text = g_LangMain.GetValueNoMark(kGlobal, key);
        AddOutputWarning(text, 1, 0);
        kt::MessageBox(text, {}, kt::MB_OK);
        return false;
    }
    return true;
}

void CToolCutterFieldsDlg::accept() {
    if (TakeAndCheck()) QDialog::accept();
}

// ---- the library dialog -----------------------------------------------------------------------------

CLumoToolCutterLib::CLumoToolCutterLib(CMachiningDocument& document, ToolLibMachine machine, QWidget* parent)
    : QDialog(parent), m_libraryPath(ToolLibraryPath()), m_editor(document), m_machine(std::move(machine)) {
    setObjectName(QString::number(kDialogId));
    setFixedSize(700, 560);
    // Both the add and the modify dialog are run through this function object, so replacing it
    // changes how the two are shown.
    m_runFieldsDialog = [](CToolCutterFieldsDlg& dialog) { return dialog.exec(); };
    // The member is used because the constructor's machine parameter has been moved from by now.
    m_editor.SetToolPreparer(m_machine.prepareTool);
    // These helpers also record each control with its id in m_controls, from which OnInitDialog
    // sets the captions and Button finds a button. The lists stay out of it and get their headers
    // separately.
    auto label = [this](int id, QRect rect) {
        QLabel* l = new QLabel(this);
        l->setObjectName(QString::number(id));
        l->setGeometry(rect);
        m_controls.emplace_back(id, l);
        return l;
    };
    auto group = [this](int id, QRect rect) {
        QGroupBox* g = new QGroupBox(this);
        g->setObjectName(QString::number(id));
        g->setGeometry(rect);
        m_controls.emplace_back(id, g);
        return g;
    };
    auto button = [this](int id, QRect rect, void (CLumoToolCutterLib::*handler)()) {
        QPushButton* b = new QPushButton(this);
        b->setObjectName(QString::number(id));
        b->setGeometry(rect);
        // No button of this dialog becomes the default, so pressing Enter in a list does not
        // trigger one.
        b->setAutoDefault(false);
        if (handler) connect(b, &QPushButton::clicked, this, handler);
        m_controls.emplace_back(id, b);
        return b;
    };
    auto list = [this](int id, QRect rect) {
        QTreeWidget* l = new QTreeWidget(this);
        l->setObjectName(QString::number(id));
        l->setGeometry(rect);
        l->setRootIsDecorated(false);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setAllColumnsShowFocus(true);
        l->header()->setSectionsMovable(false);
        l->header()->setDefaultAlignment(Qt::AlignCenter);
        return l;
    };
    label(480, {12, 8, 420, 20});
    m_toolDb = list(1074, {12, 30, 420, 230});
    label(483, {12, 272, 420, 20});
    m_magazine = list(1067, {12, 294, 420, 210});
    group(482, {446, 8, 242, 252});
    label(481, {456, 30, 100, 20});
    // The picture label is kept out of m_controls: setting a text on a QLabel removes its pixmap.
    m_picTool = new QLabel(this);
    m_picTool->setObjectName("1053");
    m_picTool->setGeometry(456, 52, 120, 150);
    m_picTool->setFrameShape(QFrame::Box);
    m_picTool->setAlignment(Qt::AlignCenter);
    button(1017, {590, 52, 88, 28}, &CLumoToolCutterLib::OnAddTool);
    button(1018, {590, 88, 88, 28}, &CLumoToolCutterLib::OnCorrectTool);
    button(1019, {590, 124, 88, 28}, &CLumoToolCutterLib::OnDeleteTool);
    button(1077, {456, 216, 222, 28}, &CLumoToolCutterLib::OnSaveToolLib);
    group(484, {446, 272, 242, 232});
    button(1540, {456, 298, 222, 28}, &CLumoToolCutterLib::OnAddToolToTower);
    button(1075, {456, 336, 222, 28}, &CLumoToolCutterLib::OnAddToRest);
    button(1076, {456, 374, 222, 28}, &CLumoToolCutterLib::OnRemoveFrmRest);
    button(1073, {456, 412, 222, 28}, &CLumoToolCutterLib::OnLoadCutter);
    QPushButton* ok = button(1, {500, 520, 88, 28}, nullptr);
    connect(ok, &QPushButton::clicked, this, &CLumoToolCutterLib::accept);
    QPushButton* cancel = button(2, {600, 520, 88, 28}, nullptr);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Group boxes lie behind the controls placed over them.
    for (auto& [id, widget] : m_controls)
        if (qobject_cast<QGroupBox*>(widget)) widget->lower();

    // The item is null when the list loses its current row, for example when it becomes empty; the
    // selection in the editor is then left alone.
    connect(m_toolDb, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) OnToolDbItemChanged(m_toolDb->indexOfTopLevelItem(item));
    });
    connect(m_toolDb, &QTreeWidget::itemDoubleClicked, this, [this] { OnCorrectTool(); });
    // Mouse events over the rows arrive at the viewport and not at the tree widget, so the filter
    // has to sit there to notice a drag.
    m_toolDb->viewport()->installEventFilter(this);
    m_toolDb->viewport()->setMouseTracking(false);
    // The lists and captions are filled last, when all the controls exist and are registered.
    OnInitDialog();
}

CLumoToolCutterLib::~CLumoToolCutterLib() = default;

QPushButton* CLumoToolCutterLib::Button(int id) const {
    // The result is null for an unknown id and also for one that belongs to a label or a group
    // box.
    for (const auto& [control, widget] : m_controls)
        if (control == id) return qobject_cast<QPushButton*>(widget);
    return nullptr;
}

void CLumoToolCutterLib::OnInitDialog() {
    m_toolDb->clear();
    m_toolDb->setColumnCount(8);
    m_toolDb->setHeaderLabels({Text(kLib, "NO"), Text(kLib, "TOOLNAME"), Text(kLib, "TYPE"), Text(kLib, "LENGTH"),
                               Text(kLib, "DIAMETER"), Text(kLib, "RUDRAD"), Text(kLib, "RPM"), Text(kLib, "FEEDRATE")});
    static constexpr int kWidths[8] = {44, 0, 130, 75, 75, 75, 0, 0};
    for (int c = 0; c < 8; ++c) m_toolDb->setColumnWidth(c, kWidths[c]);
    // The name, speed and feed columns stay hidden whatever the user drags.
    for (int c : {1, 6, 7}) m_toolDb->setColumnHidden(c, true);
    for (int row = 0; row < m_editor.ToolCount(); ++row) {
        // The empty item is added first, since FillToolRow finds its item by the row number.
        m_toolDb->addTopLevelItem(new QTreeWidgetItem);
        FillToolRow(row);
    }
    m_magazine->setColumnCount(3);
    m_magazine->setHeaderLabels({Text(kLib, "STATIONNO"), Text(kGlobal, "IDC_TOOLNUM_STATIC"), Text(kLib, "NO")});
    m_magazine->setColumnWidth(0, 90);
    m_magazine->setColumnWidth(1, 90);
    m_magazine->setColumnHidden(2, true);
    FillMagazine();
    setWindowTitle(Text(kLib, "TITLE"));
    static constexpr std::pair<int, const char*> kTexts[] = {
        {1017, "IDC_ADDTOOL"},          {1018, "IDC_CORRECTTOOL"},      {1019, "IDC_DELETETOOL"},
        {481, "IDC_TOOLDB_SHOW_STATIC"}, {482, "IDC_TOOLDB_MAN_STATIC"}, {1077, "IDC_SAVE_TOOLLIB"},
        {484, "IDC_TOOLDB_REST_STATIC"}, {1075, "IDC_ADDTOREST"},        {1076, "IDC_REMOVE_FRM_REST"},
        {1073, "IDC_LOAD_CUTTER"},       {480, "IDC_TOOLDB_STATIC"},     {483, "IDC_TOOLDB_SET_STATIC"},
        {1540, "IDC_ADD_TOOL_TO_TOWER"}};
    // Every registered control gets a caption, so a new one needs an entry in kTexts or it ends up
    // with an empty text. Ids 1 and 2 take theirs from the section shared with the fields dialog.
    for (auto& [id, widget] : m_controls) {
        QString text;
        if (id == 1) text = Text(kGlobal, "IDOK");
        else if (id == 2) text = Text(kGlobal, "IDCANCEL");
        for (const auto& [textId, key] : kTexts)
            if (textId == id) text = Text(kLib, key);
        if (auto* b = qobject_cast<QPushButton*>(widget)) b->setText(text);
        else if (auto* l = qobject_cast<QLabel*>(widget)) l->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(widget)) g->setTitle(text);
    }
}

void CLumoToolCutterLib::FillToolRow(int row) {
    QTreeWidgetItem* item = m_toolDb->topLevelItem(row);
    if (!item) return;
    const CMillingCutter& tool = m_editor.Tool(row);
    item->setText(0, Padded(tool.m_toolNumber, 3));
    item->setText(1, kt::FromCp936(tool.Name()));
    item->setText(2, TypeText(tool.m_type));
    item->setText(3, Fixed2(tool.m_length));
    item->setText(4, Fixed2(tool.m_diameter));
    item->setText(5, Fixed2(tool.m_cornerRadius));
    item->setText(6, QString::number(tool.m_spindleSpeed));
    item->setText(7, Fixed2(tool.m_feedRate));
    // The plain number is kept next to the padded text, so it can be read without parsing "007".
    item->setData(0, Qt::UserRole, tool.m_toolNumber);
    for (int c = 0; c < 8; ++c) item->setTextAlignment(c, Qt::AlignCenter);
}

void CLumoToolCutterLib::FillMagazine() {
    // clear() removes the rows but keeps the header, so this can also be called alone after a tool
    // file is loaded.
    m_magazine->clear();
    for (int row = 0; row <= m_editor.PocketCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        // There is one row more than there are pockets. With 20 pockets, rows 0 to 19 are labelled
        // 01 to 20 and row 20 is the spindle.
        item->setText(0, row == m_editor.PocketCount() ? Text("TOOL", "SPINDLE") : Padded(row + 1, 2));
        for (int c = 0; c < 3; ++c) item->setTextAlignment(c, Qt::AlignCenter);
        m_magazine->addTopLevelItem(item);
        RefreshMagazineRows(row + 1, row + 1);
    }
}

void CLumoToolCutterLib::RefreshMagazineRows(int a, int b) {
    for (int row : {a, b}) {
        // Rows count from 1 here, while the tree and the editor count from 0. A caller with no row
        // selected passes -1 + 1 = 0, which is skipped. Two rows are taken because a tool going
        // into the spindle touches its pocket as well.
        if (row < 1 || row > m_editor.PocketCount() + 1) continue;
        QTreeWidgetItem* item = m_magazine->topLevelItem(row - 1);
        if (!item) continue;
        const int number = m_editor.SlotToolNo(row - 1);
        // A number below 1 leaves the cell blank, though the stored data keeps the number itself.
        item->setText(1, number >= 1 ? Padded(number, 3) : QString());
        item->setText(2, Padded(m_editor.SlotTNumber(row - 1), 2));
        item->setData(0, Qt::UserRole, number);
    }
}

int CLumoToolCutterLib::SelectedMagazineRow() const {
    const QList<QTreeWidgetItem*> selected = m_magazine->selectedItems();
    return selected.isEmpty() ? -1 : m_magazine->indexOfTopLevelItem(selected.first());
}

void CLumoToolCutterLib::Show(const ToolLibMessage& message) {
    // A message that tests false means success, so callers can pass on the editor's result without
    // checking it.
    if (!message) return;
    kt::MessageBox(g_LangMain.GetValueNoMark(message.section, message.key), {},
                   kt::MB_OK | (message.information ? kt::MB_ICONINFORMATION : 0u));
}

void CLumoToolCutterLib::OnToolDbItemChanged(int row) {
    if (row < 0 || row >= m_editor.ToolCount()) return;
    const QTreeWidgetItem* item = m_toolDb->topLevelItem(row);
    // The kind is found by comparing the row's type text with the names of all kinds, so column 2
    // has to be written with TypeText, as FillToolRow does. When nothing matches, the previous
    // picture stays.
    for (int type = 0; type < CMillingCutter::kTypeCount && item; ++type) {
        if (item->text(2) == TypeText(type)) {
            // The pictures are taller than the frame: shrunk to fit, the tip that tells a drill
            // from a boring bar stays in sight.
            QPixmap picture = ToolPicture(type);
            // contentsRect leaves out the drawn box, so the scaled picture does not cover the
            // border. Smaller pictures are not enlarged.
            const QSize frame = m_picTool->contentsRect().size();
            if (picture.width() > frame.width() || picture.height() > frame.height())
                picture = picture.scaled(frame, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            m_picTool->setPixmap(picture);
            break;
        }
    }
    // The editor keeps its own selected row, which deleting, modifying and placing work from; this
    // keeps it in step with the list.
    m_editor.SelectTool(row);
}

void CLumoToolCutterLib::OnAddTool() {
    CToolCutterFieldsDlg dialog(false, this);
    dialog.OnInitDialog();
    if (m_runFieldsDialog(dialog) != QDialog::Accepted) return;
    m_editor.AddTool(dialog.m_fields);
    m_toolDb->addTopLevelItem(new QTreeWidgetItem);
    // The item was appended at the end, so it has to show the editor's last tool.
    FillToolRow(m_editor.ToolCount() - 1);
}

void CLumoToolCutterLib::OnCorrectTool() {
    if (m_editor.ToolCount() == 0) return;
    // The refusal is checked before the dialog opens, so the user does not type values that could
    // not be stored.
    if (const ToolLibMessage refusal = m_editor.CanModify()) {
        Show(refusal);
        return;
    }
    const int row = m_editor.SelectedRow();
    CToolCutterFieldsDlg dialog(true, this);
    // The fields have to be copied in before OnInitDialog, which writes them into the edit
    // controls.
    dialog.m_fields = m_editor.FieldsOf(row);
    dialog.OnInitDialog();
    if (m_runFieldsDialog(dialog) != QDialog::Accepted) return;
    m_editor.ModifyTool(row, dialog.m_fields);
    FillToolRow(row);
}

void CLumoToolCutterLib::OnDeleteTool() {
    // The row is remembered first, because after the deletion the editor's selection may no longer
    // point to it.
    const int row = m_editor.SelectedRow();
    if (const ToolLibMessage refusal = m_editor.DeleteSelected()) {
        Show(refusal);
        return;
    }
    // The list loses a row only when the editor now holds fewer tools than the list shows, so the
    // two cannot drift apart.
    if (row >= 0 && row < m_toolDb->topLevelItemCount() && m_toolDb->topLevelItemCount() > m_editor.ToolCount())
        delete m_toolDb->takeTopLevelItem(row);
}

void CLumoToolCutterLib::OnSaveToolLib() {
    // A successful save is silent; only a failure shows a message. The path was fixed when the
    // dialog was created.
    if (!m_editor.Save(m_libraryPath)) Show({kLib, "SAVEFAIL", true});
}

void CLumoToolCutterLib::accept() {
    m_editor.Commit();
    if (MachiningFileState* files = GetMachiningFileState()) {
        // Both flags are set on every OK, even when nothing was edited, because the tools are part
        // of the project.
        files->toolToSave = 1;
        files->projectToSave = 1;
    }
    QDialog::accept();
    // The redraw comes after the commit and after QDialog::accept has hidden the window, so the
    // view is drawn with the new tools. The callback may be unset.
    if (m_redraw) m_redraw();
}

// ---- the magazine -------------------------------------------------------------------------------------

void CLumoToolCutterLib::BeginDrag(int row) {
    if (row < 0 || row >= m_editor.ToolCount()) return;
    // PlaceTool is given only the target row, so the dragged tool has to be the selected one
    // before the drop.
    m_editor.SelectTool(row);
    m_bDragging = 1;
    // With the mouse grabbed, moves and the release arrive at this dialog in its own coordinates,
    // even while the pointer is over the magazine list.
    grabMouse(kt::LoadCursorResource(212));
}

int CLumoToolCutterLib::MagazineRowAt(const QPoint& dialogPoint) const {
    // itemAt expects viewport coordinates, which begin below the header, so the point is mapped to
    // the viewport and not to the list.
    const QPoint at = m_magazine->viewport()->mapFrom(this, dialogPoint);
    QTreeWidgetItem* item = m_magazine->itemAt(at);
    return item ? m_magazine->indexOfTopLevelItem(item) : -1;
}

void CLumoToolCutterLib::DragTo(const QPoint& dialogPoint) {
    if (!m_bDragging) return;
    const int row = MagazineRowAt(dialogPoint);
    // Off the rows, the highlight stays on the last row the pointer crossed.
    if (row < 0) return;
    m_magazine->setFocus();
    m_magazine->setCurrentItem(m_magazine->topLevelItem(row));
}

void CLumoToolCutterLib::EndDrag() {
    // The flag and the mouse grab belong together: each path that ends a drag has to come through
    // here, or the dialog would keep the mouse.
    m_bDragging = 0;
    releaseMouse();
}

void CLumoToolCutterLib::DropAt(const QPoint& dialogPoint) {
    if (!m_bDragging) return;
    const int row = MagazineRowAt(dialogPoint);
    // Releasing away from the magazine rows cancels the drag and places nothing. This is also the
    // way out after a refused drop.
    if (row < 0) {
        EndDrag();
        return;
    }
    const ToolLibMessage refusal = m_editor.PlaceTool(row);
    if (refusal) {
        // A refused drop keeps the drag going.
        Show(refusal);
        return;
    }
    RefreshMagazineRows(row + 1, row + 1);
    EndDrag();
}

bool CLumoToolCutterLib::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_toolDb->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QTreeWidgetItem* item = m_toolDb->itemAt(mouse->position().toPoint());
            // Only a left press on a row can start a drag; any other press stores -1, which blocks
            // the move branch below.
            m_pressRow = item && mouse->button() == Qt::LeftButton ? m_toolDb->indexOfTopLevelItem(item) : -1;
            m_pressPoint = mouse->position().toPoint();
        } else if (event->type() == QEvent::MouseMove && m_pressRow >= 0 && !m_bDragging) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton) &&
                (mouse->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
                // The drag begins only after the pointer has travelled the system's drag distance,
                // so a click or double-click with a slight tremor still works as such. Returning
                // true keeps this move from the tree, which would otherwise go on selecting rows.
                BeginDrag(m_pressRow);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // This covers a press that never became a drag. Once the mouse is grabbed the release
            // goes to the dialog, where mouseReleaseEvent clears the row.
            m_pressRow = -1;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CLumoToolCutterLib::mouseMoveEvent(QMouseEvent* event) {
    if (m_bDragging) DragTo(event->position().toPoint());
    QDialog::mouseMoveEvent(event);
}

void CLumoToolCutterLib::mouseReleaseEvent(QMouseEvent* event) {
    // After a refused drop the grab is still active with no button held, so the next left click
    // tries the drop again at its release.
    if (m_bDragging && event->button() == Qt::LeftButton) DropAt(event->position().toPoint());
    m_pressRow = -1;
    QDialog::mouseReleaseEvent(event);
}

void CLumoToolCutterLib::OnAddToolToTower() {
    // The tool to place is the one the editor remembers; without a number and a name for it there
    // is nothing to offer a place for.
    if (m_editor.RememberedToolNo() < 0 || m_editor.RememberedToolName().empty()) {
        Show({kGlobal, "SELTOOL", false});
        return;
    }
    QMenu menu(this);
    const QString pocket = Text(kLib, "POCKETITEM");
    for (int row : m_editor.PocketMenuRows()) {
        const bool spindle = row == m_editor.PocketCount();
        QString text = spindle ? Text(kLib, "SPINDLEITEM") : QString(pocket).replace("%d", QString::number(row + 1));
        // The spindle has the fixed offset 24 whatever the pocket count. Row 4 is labelled 5 and
        // sends kFirstPocketCommand + 4; the spindle sends kFirstPocketCommand + 24.
        const int command = spindle ? kFirstPocketCommand + 24 : kFirstPocketCommand + row;
        menu.addAction(text, this, [this, command] { OnTowerPocket(command); });
    }
    menu.exec(QCursor::pos() - QPoint(0, 150));
}

void CLumoToolCutterLib::OnTowerPocket(int command) {
    const int index = command - kFirstPocketCommand;
    if (index < 0 || index > 24) return;
    // This reverses the numbering of the menu. With 20 pockets, offset 24 becomes row 20, the
    // spindle's row, while offset 22 lies beyond it and is ignored.
    const int row = index == 24 ? m_editor.PocketCount() : index;
    if (row > m_editor.PocketCount()) return;
    if (const ToolLibMessage refusal = m_editor.PlaceTool(row)) {
        Show(refusal);
        return;
    }
    RefreshMagazineRows(row + 1, row + 1);
}

void CLumoToolCutterLib::OnAddToRest() {
    const int row = SelectedMagazineRow();
    // The dialog takes no input while the editor works with the machine, so no click can start a
    // second change meanwhile. It is enabled again before a refusal is shown.
    setEnabled(false);
    const ToolLibMessage refusal = m_editor.AddToSpindle(row, m_machine);
    setEnabled(true);
    if (refusal) {
        Show(refusal);
        return;
    }
    // Both ends of the exchange are refreshed: the spindle, at PocketCount() + 1 counted from 1,
    // and the row the tool came from.
    RefreshMagazineRows(m_editor.PocketCount() + 1, row + 1);
}

void CLumoToolCutterLib::OnRemoveFrmRest() {
    const int row = SelectedMagazineRow();
    Show(m_editor.Remove(row));
    // The row is refreshed whether or not the editor refused; with no selection the number is 0
    // and nothing happens.
    RefreshMagazineRows(row + 1, row + 1);
}

void CLumoToolCutterLib::OnLoadCutter() {
    const std::string path =
        CMacViewShell::Get().ChooseFileToOpen(g_LangMain.GetValueNoMark(kLib, "FILTER"), GetAppDirectory());
    if (path.empty()) return;
    // On failure the stored path and the shown magazine stay as they are.
    if (!m_editor.LoadToolFile(path)) {
        kt::MessageBox(g_LangMain.GetValueNoMark("FILE", "TOOLFILEERR"), {}, kt::MB_OK | kt::MB_ICONWARNING);
        return;
    }
    if (MachiningFileState* files = GetMachiningFileState()) {
        // Only the path and the loaded flag are recorded at this point; the flags for saving are
        // set by accept.
        files->toolPath = path;
        files->toolLoaded = 1;
    }
    // The rows are rebuilt completely from the editor, which gives the pocket count and contents
    // anew.
    FillMagazine();
}

void RunToolLibraryDialog(CMachiningDocument& document, const ToolLibMachine& machine, std::function<void()> redraw,
                          QWidget* parent) {
    // The dialog lives on the heap because it may have to be destroyed inside the releaseRecords
    // callback, before this function ends.
    auto dialog = std::make_unique<CLumoToolCutterLib>(document, machine, parent);
    dialog->m_redraw = std::move(redraw);
    dialog->exec();
    // The editor's records and the ones OK replaced may hold the view's display lists.
    if (machine.releaseRecords) machine.releaseRecords([&dialog] { dialog.reset(); });
    // This destroys the dialog when there is no releaseRecords or it did not run the callback;
    // after the callback the pointer is empty and the reset does nothing.
    dialog.reset();
}
