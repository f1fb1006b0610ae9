// The grading-standard editor: standards of the lathe and the mill, each a reference point and a
// tree of measurements with their tolerance bands.
#include "server/grading/gui/ScoreStandard.h"

#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/gui/Resources.h"
#include "server/controls/RoundButton.h"
#include "server/controls/gui/TreeListCtrl.h"
#include "server/core/ServerDoc.h"
#include "server/core/ServerGlobals.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

QString Q(const std::string& cp936) { return kt::FromCp936(cp936); }
std::string Page(const std::string& key) { return ServerText("CScoreOptionsPage", key); }
// Returns void, so a handler can show the message and leave in one statement: return Refuse(key).
void Refuse(const std::string& key) { kt::MessageBox(Page(key), " ", kt::MB_OK | kt::MB_ICONWARNING); }
bool AskYes(const std::string& text) { return kt::MessageBox(text, {}, kt::MB_YESNO | kt::MB_ICONQUESTION) == kt::IDYES; }

// "%9.3lf" of the number the text starts with, without the leading blanks.
std::string Coordinate(const std::string& text) {
    // "12.5" is printed as "   12.500" and returned as "12.500". Text without a leading number,
    // the empty text included, counts as 0 and gives "0.000". The output holds at least one digit,
    // so the search for a non-blank finds a position.
    char number[64];
    std::snprintf(number, sizeof number, "%9.3lf", std::atof(text.c_str()));
    std::string out = number;
    return out.substr(out.find_first_not_of(' '));
}

// An axis row "X:upper;lower" as its two numbers.
bool AxisBounds(const std::string& text, double& upper, double& lower) {
    // "X:0.05;-0.02" loses its first two characters and splits into upper 0.05 and lower -0.02.
    // Text too short to hold a value after the colon returns false and leaves both outputs as they
    // were, so the caller must skip that axis.
    if (text.size() < 3) return false;
    std::string fields[2];
    SplitFields(text.substr(2), fields, 2);
    upper = std::atof(fields[0].c_str());
    lower = std::atof(fields[1].c_str());
    return true;
}

// Image 1 of the tree pictures, white transparent: the measurement rows' picture.
QIcon MeasureIcon() {
    const QImage strip = kt::LoadBitmapImage(2381);
    // The picture is cut from x = 16 to 31, so a strip narrower than 32 pixels, or one that failed
    // to load, gives an empty icon instead.
    if (strip.width() < 32) return {};
    QPixmap picture = QPixmap::fromImage(strip.copy(16, 0, 16, 16));
    picture.setMask(picture.createMaskFromColor(Qt::white));
    return QIcon(picture);
}

// Object names of the line edits, and the only keys Field() can find. A name used with Field()
// must stand in this table, because the callers use the returned pointer without testing it for
// null.
const char* const kFields[] = {"name", "refx", "refy", "refz", "ax", "ay", "az", "bx", "by", "bz",
                               "radius", "ux", "lx", "uy", "ly", "uz", "lz", "mark"};

}  // namespace

std::string CScoreOptionsPage::Text(const char* key) const { return Page(key); }

QLineEdit* CScoreOptionsPage::Field(const char* name) const { return findChild<QLineEdit*>(name); }

// The current standard's name in CP936, the encoding m_feature is called with; empty when the list
// has no current row.
std::string CScoreOptionsPage::Name() const {
    const QListWidgetItem* row = m_list->currentItem();
    return row ? kt::ToCp936(row->text()) : std::string();
}

CScoreOptionsPage::CScoreOptionsPage(QWidget* parent) : QWidget(parent) {
    // The edits are made before any layout, so the code below can fetch them by name. The layouts
    // later move them into the group boxes, where findChild still reaches them because it searches
    // the children recursively.
    for (const char* name : kFields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
    }
    // Coordinates, the X deviations and the reference take digits, blanks, "-" and "." only.
    auto* numbers = new QRegularExpressionValidator(QRegularExpression("[0-9 .\\-]*"), this);
    for (const char* name : {"ax", "ay", "az", "bx", "by", "bz", "ux", "lx", "refx", "refy", "refz"})
        Field(name)->setValidator(numbers);
    // The mark and the radius are stored as typed, each on its own line of the standard's file: a
    // pasted line break would start lines of its own there (a count, a band) and change the standard.
    auto* oneLine = new QRegularExpressionValidator(QRegularExpression("[^\\x00-\\x1f\\x7f]*"), this);
    for (const char* name : {"mark", "radius"}) Field(name)->setValidator(oneLine);
    auto label = [this](const char* key) { return new QLabel(Q(Text(key)), this); };
    // The key serves twice, as the caption's text key and as the button's object name. The handler
    // is a pointer to a member function without arguments, called on this page.
    auto button = [this](const char* key, void (CScoreOptionsPage::*handler)()) {
        auto* b = new CRoundButton(Q(Page(key)), this);
        b->setObjectName(key);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    auto* outer = new QHBoxLayout(this);

    auto* standards = new QGroupBox(Q(Text("IDC_SCORE_STND")), this);
    auto* left = new QGridLayout(standards);
    m_list = new QListWidget(this);
    left->addWidget(m_list, 0, 0, 1, 2);
    left->addWidget(label("IDC_SCORE_STNDNAME"), 1, 0);
    left->addWidget(Field("name"), 1, 1);
    const char* refs[] = {"IDC_SCORE_REFX", "IDC_SCORE_REFY", "IDC_SCORE_REFZ"};
    const char* refFields[] = {"refx", "refy", "refz"};
    for (int i = 0; i < 3; ++i) {
        QLabel* caption = label(refs[i]);
        left->addWidget(caption, 2 + i, 0);
        left->addWidget(Field(refFields[i]), 2 + i, 1);
        // Caption and edit of the Y reference go into m_millOnly together, so UpdateFieldStates
        // hides or shows them as a pair.
        if (i == 1) m_millOnly.insert(m_millOnly.end(), {caption, Field("refy")});
    }
    left->addWidget(button("IDC_SCORE_NEW", &CScoreOptionsPage::OnNewStandard), 5, 0, 1, 2);
    left->addWidget(button("IDC_SCORE_DEL", &CScoreOptionsPage::OnDeleteStandard), 6, 0, 1, 2);
    left->addWidget(button("IDC_SCORE_DELALL", &CScoreOptionsPage::OnDeleteAllStandards), 7, 0, 1, 2);
    outer->addWidget(standards, 1);
    // Fires for changes made by code as well as by the user. The methods that rebuild the list
    // therefore block the list's signals and call LoadShown themselves.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnStandardChosen(); });

    auto* right = new QVBoxLayout;
    // SetColumns creates the tree that the next line places in the layout; on later calls it swaps
    // the new tree into the old one's place by itself.
    SetColumns();
    right->addWidget(m_tree, 1);

    auto* lower = new QHBoxLayout;
    auto* modeBox = new QGroupBox(Q(Text("IDC_SCORE_MEASURE_MODE")), this);
    auto* modeLayout = new QVBoxLayout(modeBox);
    const char* modeKeys[] = {"IDC_SCORE_MEASURE_POINT", "IDC_SCORE_MEASURE_LINE", "IDC_SCORE_MEASURE_ARC"};
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_modes[size_t(i)] = new QRadioButton(Q(Text(modeKeys[i])), modeBox);
        group->addButton(m_modes[size_t(i)]);
        modeLayout->addWidget(m_modes[size_t(i)]);
        // Button index i stands for mode i + 1: 1 point, 2 line, 3 arc. The signal is clicked,
        // which setChecked does not emit, so SetMode and ShowSelection can check a button without
        // starting SetMode again and clearing the fields of point B.
        connect(m_modes[size_t(i)], &QRadioButton::clicked, this, [this, i] { SetMode(i + 1); });
    }
    m_latheOnly.push_back(m_modes[2]);
    m_picture = new QLabel(modeBox);
    m_picture->setMinimumSize(120, 90);
    modeLayout->addWidget(m_picture);
    lower->addWidget(modeBox);

    auto* size = new QGroupBox(Q(Text("IDC_SCORE_SIZE_STATIC")), this);
    auto* sizeGrid = new QGridLayout(size);
    sizeGrid->addWidget(label("IDC_SCORE_POINTA"), 0, 0);
    sizeGrid->addWidget(label("IDC_SCORE_POINTB"), 1, 0);
    const char* axes[] = {"X", "Y", "Z"};
    for (int p = 0; p < 2; ++p)
        for (int a = 0; a < 3; ++a) {
            auto* caption = new QLabel(axes[a], size);
            // Builds the field name from point and axis: p = 1 and a = 2 give "b" and 'z', so
            // "bz". The result must match an entry of kFields.
            QLineEdit* edit = Field((std::string(p == 0 ? "a" : "b") + char('x' + (a == 0 ? 0 : a == 1 ? 1 : 2))).c_str());
            sizeGrid->addWidget(caption, p, 1 + 2 * a);
            sizeGrid->addWidget(edit, p, 2 + 2 * a);
            if (a == 1) m_millOnly.insert(m_millOnly.end(), {caption, edit});
        }
    QLabel* radiusLabel = label("IDC_SCORE_RADIUS");
    QLabel* directionLabel = label("IDC_SCORE_ARC");
    m_direction = new QComboBox(this);
    // Entry 0 counter-clockwise, entry 1 clockwise in every language: the files store the index.
    m_direction->addItem(Q(Text("CCW")));
    m_direction->addItem(Q(Text("CW")));
    QLabel* tip = label("IDC_SCORE_TIP");
    sizeGrid->addWidget(radiusLabel, 2, 0);
    sizeGrid->addWidget(Field("radius"), 2, 1, 1, 2);
    sizeGrid->addWidget(directionLabel, 2, 3);
    sizeGrid->addWidget(m_direction, 2, 4, 1, 2);
    sizeGrid->addWidget(tip, 3, 0, 1, 7);
    // These widgets describe an arc, which the mill does not offer; UpdateFieldStates hides them
    // there along with the arc's radio button.
    m_latheOnly.insert(m_latheOnly.end(), {radiusLabel, Field("radius"), directionLabel, m_direction, tip});
    auto* sizeButtons = new QHBoxLayout;
    sizeButtons->addWidget(button("IDC_SCORE_ADD", &CScoreOptionsPage::OnAddMeasure));
    sizeButtons->addWidget(button("IDC_SCORE_MDFSIZE", &CScoreOptionsPage::OnModifyMeasure));
    sizeButtons->addWidget(button("IDC_SCORE_DELSIZE", &CScoreOptionsPage::OnDeleteMeasure));
    sizeButtons->addWidget(button("IDC_SCORE_DELALLSIZE", &CScoreOptionsPage::OnDeleteAllMeasures));
    sizeGrid->addLayout(sizeButtons, 4, 0, 1, 7);
    lower->addWidget(size, 1);
    right->addLayout(lower);

    auto* bands = new QGroupBox(Q(Text("IDC_SCORE_TOL_STATIC")), this);
    auto* bandGrid = new QGridLayout(bands);
    const char* upperKeys[] = {"IDC_SCORE_UPPERDEV", "IDC_SCORE_UPPERDEV2", "IDC_SCORE_UPPERDEV3"};
    const char* lowerKeys[] = {"IDC_SCORE_LOWERDEV", "IDC_SCORE_LOWERDEV2", "IDC_SCORE_LOWERDEV3"};
    const char* upperFields[] = {"ux", "uy", "uz"};
    const char* lowerFields[] = {"lx", "ly", "lz"};
    for (int a = 0; a < 3; ++a) {
        QLabel* u = label(upperKeys[a]);
        QLabel* l = label(lowerKeys[a]);
        bandGrid->addWidget(u, 0, 2 * a);
        bandGrid->addWidget(Field(upperFields[a]), 0, 2 * a + 1);
        bandGrid->addWidget(l, 1, 2 * a);
        bandGrid->addWidget(Field(lowerFields[a]), 1, 2 * a + 1);
        if (a == 1) m_millOnly.insert(m_millOnly.end(), {u, l, Field("uy"), Field("ly")});
    }
    bandGrid->addWidget(label("IDC_SCORE_SCORE"), 2, 0);
    bandGrid->addWidget(Field("mark"), 2, 1);
    auto* bandButtons = new QHBoxLayout;
    bandButtons->addWidget(button("IDC_SCORE_ADDTLRN", &CScoreOptionsPage::OnAddBand));
    bandButtons->addWidget(button("IDC_SCORE_MDFTLRN", &CScoreOptionsPage::OnModifyBand));
    bandButtons->addWidget(button("IDC_SCORE_MDFSCORE", &CScoreOptionsPage::OnModifyMark));
    bandButtons->addWidget(button("IDC_SCORE_DELTLRN", &CScoreOptionsPage::OnDeleteBand));
    bandButtons->addWidget(button("IDC_SCORE_SAVE", &CScoreOptionsPage::OnSave));
    bandGrid->addLayout(bandButtons, 3, 0, 1, 6);
    right->addWidget(bands);
    outer->addLayout(right, 3);

    m_modes[0]->setChecked(true);
    SetMode(1);
    UpdateFieldStates();
    // Comes last because it writes into the tree, the fields, the mode buttons and the direction
    // box, which must all exist by then.
    ReloadStandards();
}

void CScoreOptionsPage::SetColumns() {
    // The control cannot drop columns: each machine gets a fresh tree-list in the same place.
    auto* tree = new CTreeListCtrl(this);
    tree->setMinimumHeight(260);
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { ShowSelection(item); });
    // The lathe's tree has two more columns than the mill's, 3 for the radius and 4 for the arc
    // direction. Code that reads columns 3 and 4 has to look at m_nKind or the column count first.
    const int count = m_nKind == 0 ? 5 : 3;
    const int latheWidths[] = {140, 150, 150, 60, 40}, millWidths[] = {140, 190, 190};
    for (int i = 0; i < count; ++i)
        tree->InsertColumn(i, Text(("m_fieldName[" + std::to_string(i) + "]").c_str()), i == 0 ? 0 : 1,
                           m_nKind == 0 ? latheWidths[i] : millWidths[i]);
    if (m_tree) {
        // The tree sits in a layout nested inside the page's own, hence the recursive search.
        // replaceWidget hands back the old layout item, which is the caller's to delete, and
        // leaves the old widget alive, so that is deleted separately. The old rows go with it;
        // whoever calls this must fill the new tree.
        if (QLayout* owner = m_tree->parentWidget()->layout()) {
            if (QLayoutItem* replaced = owner->replaceWidget(m_tree, tree, Qt::FindChildrenRecursively)) delete replaced;
        }
        delete m_tree;
    }
    m_tree = tree;
}

// Derives visibility from the machine and enabled state from the measuring mode, so it must run
// after a change of m_nKind or m_nMeasureMode.
void CScoreOptionsPage::UpdateFieldStates() {
    const bool mill = m_nKind != 0;
    for (QWidget* w : m_millOnly) w->setVisible(mill);
    for (QWidget* w : m_latheOnly) w->setVisible(!mill);
    Field("refy")->setEnabled(mill);
    // A point uses A alone, so B is disabled. A line uses all of B. An arc uses B's X and Z but
    // not Y, as arcs exist on the lathe only.
    const bool second = m_nMeasureMode != 1;
    for (const char* name : {"bx", "bz"}) Field(name)->setEnabled(second);
    Field("by")->setEnabled(m_nMeasureMode == 2);
    Field("radius")->setEnabled(m_nMeasureMode == 3);
    m_direction->setEnabled(m_nMeasureMode == 3);
    // The mill shows one picture whatever the mode; on the lathe the mode picks it, 3001 for a
    // point, 3003 for a line and 3002 for an arc.
    const int picture = mill ? 3004 : m_nMeasureMode == 1 ? 3001 : m_nMeasureMode == 2 ? 3003 : 3002;
    m_picture->setPixmap(kt::LoadBitmapResource(picture));
}

// Takes 1 to 3; mode - 1 indexes m_modes. Entering point or arc mode empties B, so coordinates
// left from a line are not carried into the next measurement. In arc mode bx and bz stay enabled
// for new input.
void CScoreOptionsPage::SetMode(int mode) {
    m_nMeasureMode = mode;
    if (!m_modes[size_t(mode - 1)]->isChecked()) m_modes[size_t(mode - 1)]->setChecked(true);
    if (mode != 2)
        for (const char* name : {"bx", "by", "bz"}) Field(name)->clear();
    UpdateFieldStates();
}

void CScoreOptionsPage::ReloadStandards() {
    // Without the blocker, setCurrentRow would reach OnStandardChosen, which could ask about
    // saving and load the standard a first time. LoadShown below then does the loading once, for
    // an empty list too.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    std::vector<std::string> names;
    m_feature.GetNames(names, m_nKind);
    for (const std::string& name : names) m_list->addItem(Q(name));
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    LoadShown();
}

// Replaces the tree and the reference fields with the stored standard of the current row and drops
// unsaved edits without asking. Callers settle those first, through AskToSaveChanges or by
// clearing m_dirty after a confirmed deletion.
void CScoreOptionsPage::LoadShown() {
    // Remembered so that OnStandardChosen can tell a real change of standard from a repeat, and
    // can find the row to return to after Cancel.
    m_shownName = Name();
    Field("name")->setText(Q(m_shownName));
    std::string x, y, z;
    m_feature.ReadScore(m_totalScore, m_shownName);
    m_feature.ReadReference(m_shownName, x, y, z);
    Field("refx")->setText(Q(x));
    Field("refy")->setText(Q(y));
    Field("refz")->setText(Q(z));
    FillTree(m_shownName.empty() ? std::vector<StandardRow>() : m_feature.LoadTree(m_shownName));
    m_dirty = false;
    if (m_tree->topLevelItemCount() > 0) {
        // setCurrentItem does not emit itemClicked, so ShowSelection is called by hand to bring
        // the fields in line with the first measurement.
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
        ShowSelection(m_tree->topLevelItem(0));
    }
}

void CScoreOptionsPage::FillTree(const std::vector<StandardRow>& rows) {
    m_tree->DeleteAllItems();
    // Held in a std::function so that the lambda can call itself. The depth gives a row its
    // meaning: top level is a measurement, below it come its tolerance bands, and below a band its
    // axis rows.
    std::function<void(const StandardRow&, QTreeWidgetItem*)> add = [&](const StandardRow& row, QTreeWidgetItem* parent) {
        QTreeWidgetItem* item = m_tree->InsertItem(row.columns[0], parent);
        // Stops at the tree's own column count, so for the mill columns 3 and 4 of the row are not
        // shown.
        for (int c = 1; c < m_tree->columnCount() && c < 5; ++c) m_tree->SetItemText(item, c, row.columns[size_t(c)]);
        if (!parent) {
            m_tree->SetItemBold(item, true, false);
            item->setIcon(0, MeasureIcon());
        }
        for (const StandardRow& child : row.children) add(child, item);
    };
    for (const StandardRow& row : rows) add(row, nullptr);
    m_tree->expandAll();
}

// The reverse of FillTree: the tree itself is the working copy, and what OnSave stores is read
// back from its texts. Columns the tree lacks, 3 and 4 for the mill, keep StandardRow's initial
// value.
std::vector<StandardRow> CScoreOptionsPage::TreeRows() const {
    std::function<StandardRow(QTreeWidgetItem*)> take = [&](QTreeWidgetItem* item) {
        StandardRow row;
        for (int c = 0; c < m_tree->columnCount() && c < 5; ++c) row.columns[size_t(c)] = m_tree->GetItemText(item, c);
        for (int i = 0; i < item->childCount(); ++i) row.children.push_back(take(item->child(i)));
        return row;
    };
    std::vector<StandardRow> rows;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) rows.push_back(take(m_tree->topLevelItem(i)));
    return rows;
}

// False means Cancel, and the caller must then leave everything as it is. After No the edits are
// still in the tree while m_dirty is already false, so a caller that gets true has to reload the
// page or close it.
bool CScoreOptionsPage::AskToSaveChanges() {
    if (!m_dirty) return true;
    const int answer = kt::MessageBox(Text("MSG_SAVESTD"), {}, kt::MB_YESNOCANCEL | kt::MB_ICONQUESTION);
    if (answer == kt::IDCANCEL) return false;
    if (answer == kt::IDYES) OnSave();
    m_dirty = false;
    return true;
}

// The question comes first, while m_nKind, m_feature and the tree still belong to the old machine,
// so that a save goes to that machine's standards. On Cancel nothing has changed yet and the
// dialog can put its tab back.
bool CScoreOptionsPage::SwitchKind(int kind) {
    if (!AskToSaveChanges()) return false;
    m_nKind = kind;
    m_feature.SetMachineKind(kind);
    // Needs the new m_nKind, from which it takes the number of columns, and must run before
    // ReloadStandards fills the tree.
    SetColumns();
    for (const char* name : {"ax", "ay", "az", "bx", "by", "bz"}) Field(name)->clear();
    m_modes[0]->setChecked(true);
    // Arc mode must not survive a switch to the mill, where its button is hidden and could not be
    // seen as the active one.
    SetMode(1);
    ReloadStandards();
    UpdateFieldStates();
    return true;
}

// The list box is the source for the index, in the order of its rows. Callers must therefore add
// or remove the row first and call this afterwards.
void CScoreOptionsPage::WriteIndexFromList() {
    std::vector<std::string> names;
    for (int i = 0; i < m_list->count(); ++i) names.push_back(kt::ToCp936(m_list->item(i)->text()));
    m_feature.WriteIndex(names);
}

void CScoreOptionsPage::OnNewStandard() {
    const std::string name = kt::ToCp936(Field("name")->text().trimmed());
    // The Y reference is demanded for the mill only, since the lathe hides that field. The
    // refusals all come before the save question and before CreateStandard, so a rejected name or
    // an empty field leaves the standards untouched.
    if (name.empty() || Field("refx")->text().isEmpty() || (m_nKind != 0 && Field("refy")->text().isEmpty()) ||
        Field("refz")->text().isEmpty())
        return Refuse("MSG_EMPTY");
    if (!CKtcncDimFeature::IsGoodName(name)) return Refuse("MSG_BADNAME");
    if (!m_feature.IsNameFree(name)) return Refuse("MSG_WPEXIST");
    if (!AskToSaveChanges()) return;
    m_feature.CreateStandard(name, kt::ToCp936(Field("refx")->text()), kt::ToCp936(Field("refy")->text()),
                             kt::ToCp936(Field("refz")->text()));
    {
        // Selecting the new row would otherwise call OnStandardChosen before the index holds the
        // name; LoadShown at the end shows the new standard instead.
        const QSignalBlocker quiet(m_list);
        m_list->addItem(Q(name));
        m_list->setCurrentRow(m_list->count() - 1);
    }
    WriteIndexFromList();
    LoadShown();
}

void CScoreOptionsPage::OnDeleteStandard() {
    if (m_list->count() == 0) return Refuse("MSG_NOWP");
    const int row = m_list->currentRow();
    if (row < 0) return Refuse("MSG_SELWP");
    // Fetched before the row is taken out, because afterwards Name() would give the neighbour that
    // became current.
    const std::string name = Name();
    if (!AskYes(kt::FormatText(Text("MSG_DELSTD"), {name}))) return;
    // Edits to a standard that is about to go need no save question.
    m_dirty = false;
    {
        const QSignalBlocker quiet(m_list);
        // takeItem removes the row from the list and passes its ownership to the caller, hence the
        // delete.
        delete m_list->takeItem(row);
        // Keeps the selection near the deleted row. Of 4 rows, deleting row 1 selects the one that
        // moved up to 1; deleting row 3 leaves 3 rows, and min(3, 2) selects the new last one.
        if (m_list->count() > 0) m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    }
    m_feature.DeleteStandard(name);
    WriteIndexFromList();
    LoadShown();
}

void CScoreOptionsPage::OnDeleteAllStandards() {
    if (!AskYes(Text("MSG_DELALLSTD"))) return;
    m_dirty = false;
    {
        const QSignalBlocker quiet(m_list);
        m_list->clear();
    }
    m_tree->DeleteAllItems();
    m_feature.DeleteAllStandards();
    WriteIndexFromList();
    // With the list empty, Name() is empty, so this leaves an empty tree and sets m_shownName to
    // the empty name.
    LoadShown();
}

void CScoreOptionsPage::OnStandardChosen() {
    // The standard is already on show; loading it again would throw away unsaved edits.
    if (Name() == m_shownName) return;
    if (!AskToSaveChanges()) {
        // Back to the standard whose changes the teacher kept.
        const QSignalBlocker quiet(m_list);
        const auto found = m_list->findItems(Q(m_shownName), Qt::MatchExactly);
        if (!found.isEmpty()) m_list->setCurrentItem(found.front());
        return;
    }
    LoadShown();
}

// May be a measurement, a band or an axis row, or null when nothing is current. Each handler works
// out from the row's parent and children which one it has.
QTreeWidgetItem* CScoreOptionsPage::Selected() const { return m_tree->currentItem(); }

void CScoreOptionsPage::OnAddMeasure() {
    if (m_list->currentRow() < 0) return Refuse("MSG_SELWP");
    if (m_list->count() == 0) return Refuse("MSG_NOWP");
    auto point = [this](const char* x, const char* y, const char* z) {
        // A lathe has no Y, but the text keeps three fields so that both machines share one
        // format: X "12.5" and Z "-3" become "12.500;0.000;-3.000".
        const std::string middle = m_nKind == 0 ? Coordinate("0") : Coordinate(kt::ToCp936(Field(y)->text()));
        return Coordinate(kt::ToCp936(Field(x)->text())) + ";" + middle + ";" + Coordinate(kt::ToCp936(Field(z)->text()));
    };
    const char* captions[] = {"m_sLanStr[POINTM]", "m_sLanStr[LINEM]", "m_sLanStr[ARCM]"};
    QTreeWidgetItem* row = m_tree->InsertItem(Text(captions[m_nMeasureMode - 1]));
    m_tree->SetItemText(row, 1, point("ax", "ay", "az"));
    // Column 2 stays empty for a point, and that is how ShowSelection later recognises one.
    if (m_nMeasureMode >= 2) m_tree->SetItemText(row, 2, point("bx", "by", "bz"));
    if (m_nMeasureMode == 3) {
        m_tree->SetItemText(row, 3, kt::ToCp936(Field("radius")->text()));
        m_tree->SetItemText(row, 4, std::to_string(m_direction->currentIndex()));
    }
    m_tree->SetItemBold(row, true);
    row->setIcon(0, MeasureIcon());
    // Makes the new measurement the current row, so that OnAddBand right after it attaches the
    // band here.
    m_tree->setCurrentItem(row);
    m_dirty = true;
}

// Works on the measurement that owns the selected row: with a band or an axis row selected it
// climbs to the top level first. The mode then decides which columns are rewritten.
void CScoreOptionsPage::OnModifyMeasure() {
    QTreeWidgetItem* row = Selected();
    if (!row) return;
    while (row->parent()) row = row->parent();
    auto typed = [this](const char* x, const char* y, const char* z) {
        return kt::ToCp936(Field(x)->text()) + ";" + kt::ToCp936(Field(y)->text()) + ";" + kt::ToCp936(Field(z)->text());
    };
    if (m_nMeasureMode == 1) {
        m_tree->SetItemText(row, 0, Text("m_sLanStr[POINTM]"));
        m_tree->SetItemText(row, 1, typed("ax", "ay", "az"));
        m_tree->SetItemText(row, 2, "");
    } else if (m_nMeasureMode == 2) {
        m_tree->SetItemText(row, 0, Text("m_sLanStr[LINEM]"));
        m_tree->SetItemText(row, 2, typed("bx", "by", "bz"));
    } else {
        m_tree->SetItemText(row, 0, Text("m_sLanStr[ARCM]"));
        m_tree->SetItemText(row, 3, kt::ToCp936(Field("radius")->text()));
        m_tree->SetItemText(row, 4, std::to_string(m_direction->currentIndex()));
    }
    m_dirty = true;
}

void CScoreOptionsPage::OnDeleteMeasure() {
    QTreeWidgetItem* row = Selected();
    // Acts on a measurement's own row only; with a band or an axis row selected nothing happens,
    // so a whole measurement is not lost by a click further down.
    if (!row || row->parent()) return;
    m_tree->DeleteItem(row);
    m_dirty = true;
}

void CScoreOptionsPage::OnDeleteAllMeasures() {
    // Empties the tree only; the stored standard keeps its measurements until OnSave.
    m_tree->DeleteAllItems();
    m_dirty = true;
}

bool CScoreOptionsPage::ValidateBand() {
    // The mill's Y pair goes between X and Z. The same order X, Y, Z is used for a band's axis
    // rows, which other methods match by position.
    std::vector<std::pair<const char*, const char*>> axes = {{"ux", "lx"}, {"uz", "lz"}};
    if (m_nKind != 0) axes.insert(axes.begin() + 1, {"uy", "ly"});
    for (const auto& [u, l] : axes)
        if (Field(u)->text().trimmed().isEmpty() || Field(l)->text().trimmed().isEmpty()) {
            // Blank fields are caught before the numeric checks because atof would read them as 0.
            kt::MessageBox(Text("MSG_TOLNULL"));
            return false;
        }
    auto value = [this](const char* name) { return std::atof(kt::ToCp936(Field(name)->text()).c_str()); };
    const char* checks[] = {"MSG_TOL1", "MSG_TOL2", "MSG_TOL3"};
    // The check is the outer loop, so all axes pass one check before the next begins. X 0/0 with Z
    // -1/1 reports MSG_TOL1 for Z, not MSG_TOL2 for X. Both bounds 0 is tested before equal
    // bounds, which would cover it too: 0/0 gives MSG_TOL2, 0.05/0.05 gives MSG_TOL3.
    for (int check = 0; check < 3; ++check)
        for (const auto& [u, l] : axes) {
            const double upper = value(u), lower = value(l);
            const bool failed = check == 0 ? upper < lower : check == 1 ? (upper == 0 && lower == 0) : upper == lower;
            if (failed) {
                kt::MessageBox(Text(checks[check]));
                return false;
            }
        }
    return true;
}

void CScoreOptionsPage::OnAddBand() {
    QTreeWidgetItem* row = Selected();
    if (!ValidateBand() || !row) return;
    while (row->parent()) row = row->parent();
    const std::string mark = kt::ToCp936(Field("mark")->text());
    std::vector<std::pair<char, std::pair<std::string, std::string>>> axes = {
        {'X', {kt::ToCp936(Field("ux")->text()), kt::ToCp936(Field("lx")->text())}}};
    if (m_nKind != 0) axes.push_back({'Y', {kt::ToCp936(Field("uy")->text()), kt::ToCp936(Field("ly")->text())}});
    axes.push_back({'Z', {kt::ToCp936(Field("uz")->text()), kt::ToCp936(Field("lz")->text())}});
    // The grading keeps a band only when it contains the one before and costs more.
    if (row->childCount() > 0) {
        // Bands are appended at the end, so the new one is compared with the last one only.
        QTreeWidgetItem* last = row->child(row->childCount() - 1);
        const std::string lastPenalty = m_tree->GetItemText(last, 1);
        // The penalty reads caption, colon, mark. The caption is CP936 text, whose second bytes
        // start at 0x40, so the byte search cannot take half a character for the colon. Without a
        // colon the whole text is read as the number.
        const size_t colon = lastPenalty.find(':');
        const double lastMark = std::atof(colon == std::string::npos ? lastPenalty.c_str() : lastPenalty.c_str() + colon + 1);
        // The mark must be strictly greater, while a bound may stay the same. After a band of
        // 0.05/-0.05 with mark 2, 0.1/-0.05 with mark 3 is accepted; an upper bound of 0.04 or a
        // mark of 2 is refused.
        bool contains = std::atof(mark.c_str()) > lastMark;
        for (size_t a = 0; a < axes.size() && int(a) < last->childCount(); ++a) {
            double upper = 0, lower = 0;
            // Axis rows are paired with axes by position, not by their letter. A row too short to
            // hold bounds sets no limit for the new band.
            if (!AxisBounds(m_tree->GetItemText(last->child(int(a)), 0), upper, lower)) continue;
            contains = contains && std::atof(axes[a].second.first.c_str()) >= upper &&
                       std::atof(axes[a].second.second.c_str()) <= lower;
        }
        if (!contains) {
            kt::MessageBox(Text("MSG_TOL4"));
            return;
        }
    }
    // childCount is read before the row is inserted, so the first band of a measurement gets
    // number 1.
    QTreeWidgetItem* band = m_tree->InsertItem(Text("m_sLanStr[TLRNC]") + std::to_string(row->childCount() + 1), row);
    m_tree->SetItemText(band, 1, Text("m_sLanStr[SCORE]") + ":" + mark);
    // Writes rows such as "X:0.05;-0.02". AxisBounds and ShowSelection cut off exactly two
    // characters, so the axis must stay one letter followed by a colon.
    for (const auto& [axis, bounds] : axes)
        m_tree->InsertItem(std::string(1, axis) + ":" + bounds.first + ";" + bounds.second, band);
    row->setExpanded(true);
    band->setExpanded(true);
    m_dirty = true;
}

void CScoreOptionsPage::OnDeleteBand() {
    QTreeWidgetItem* row = Selected();
    // A row with both a parent and children is a band. Measurements have no parent and axis rows
    // have no children, so both are left alone.
    if (!row || !row->parent() || row->childCount() == 0) return;
    m_tree->DeleteItem(row);
    m_dirty = true;
}

void CScoreOptionsPage::OnModifyBand() {
    QTreeWidgetItem* row = Selected();
    if (!row) return;
    // Goes down to a first axis row and takes its parent, which finds the band from any level. A
    // measurement leads to its first band, a band to itself, an axis row to the band it belongs
    // to. A measurement without bands has neither children nor a parent and ends here.
    QTreeWidgetItem* from = row->childCount() > 0 ? row : row->parent();
    if (!from) return;
    while (from->childCount() > 0) from = from->child(0);
    QTreeWidgetItem* band = from->parent();
    if (!band || !ValidateBand()) return;
    std::vector<std::pair<std::string, std::string>> lines = {{"X", kt::ToCp936(Field("ux")->text()) + ";" + kt::ToCp936(Field("lx")->text())}};
    if (m_nKind != 0) lines.push_back({"Y", kt::ToCp936(Field("uy")->text()) + ";" + kt::ToCp936(Field("ly")->text())});
    lines.push_back({"Z", kt::ToCp936(Field("uz")->text()) + ";" + kt::ToCp936(Field("lz")->text())});
    // Rewrites the axis rows that exist and adds none; the shorter of the two lists ends the loop.
    for (size_t i = 0; i < lines.size() && int(i) < band->childCount(); ++i)
        m_tree->SetItemText(band->child(int(i)), 0, lines[i].first + ":" + lines[i].second);
    m_dirty = true;
}

void CScoreOptionsPage::OnModifyMark() {
    QTreeWidgetItem* row = Selected();
    if (!row) return;
    QTreeWidgetItem* band = nullptr;
    // The same choice as in OnModifyBand: a measurement stands for its first band, a band for
    // itself and an axis row for its parent.
    if (!row->parent()) band = row->childCount() > 0 ? row->child(0) : nullptr;
    else if (row->childCount() > 0) band = row;
    else band = row->parent();
    if (!band) return;
    m_tree->SetItemText(band, 1, Text("m_sLanStr[SCORE]") + ":" + kt::ToCp936(Field("mark")->text()));
    m_dirty = true;
}

void CScoreOptionsPage::OnSave() {
    if (m_list->currentRow() < 0) return Refuse("MSG_SELWP");
    if (m_list->count() == 0) return Refuse("MSG_NOWP");
    const std::string name = Name();
    m_feature.SaveTree(TreeRows(), name);
    m_feature.WriteScore(m_totalScore, name);
    // A corrected reference point is the grading's from now on.
    m_feature.WriteReference(name, kt::ToCp936(Field("refx")->text()), kt::ToCp936(Field("refy")->text()),
                             kt::ToCp936(Field("refz")->text()));
    // Cleared after the three writes, so the next AskToSaveChanges passes without a question.
    m_dirty = false;
}

// Fills the fields from the clicked row: the coordinates come from the measurement at the top of
// its branch, the deviations and the mark from the row itself if it is a band.
void CScoreOptionsPage::ShowSelection(QTreeWidgetItem* row) {
    if (!row) return;
    QTreeWidgetItem* measure = row;
    while (measure->parent()) measure = measure->parent();
    const std::string c1 = m_tree->GetItemText(measure, 1), c2 = m_tree->GetItemText(measure, 2);
    const std::string c3 = m_nKind == 0 ? m_tree->GetItemText(measure, 3) : std::string();
    const std::string c4 = m_nKind == 0 ? m_tree->GetItemText(measure, 4) : std::string();
    // The mode is not stored but read from the filled columns. No column 2 means a point; column 2
    // on the mill, or with radius and direction both empty, a line; radius and direction both
    // present, an arc. If just one of those two is filled, the current mode stays.
    int mode = m_nMeasureMode;
    if (c2.empty()) mode = 1;
    else if (m_nKind != 0 || (!c1.empty() && c3.empty() && c4.empty())) mode = 2;
    else if (!c3.empty() && !c4.empty()) mode = 3;
    m_nMeasureMode = mode;
    m_modes[size_t(mode - 1)]->setChecked(true);
    UpdateFieldStates();
    std::string a[3], b[3];
    SplitFields(c1, a, 3);
    SplitFields(c2, b, 3);
    const char* aNames[] = {"ax", "ay", "az"};
    const char* bNames[] = {"bx", "by", "bz"};
    for (int i = 0; i < 3; ++i) {
        Field(aNames[i])->setText(Q(a[i]));
        Field(bNames[i])->setText(Q(b[i]));
    }
    Field("radius")->setText(Q(c3));
    // An empty or non-numeric text counts as 0 and selects the first entry; the clamp turns a
    // stored 7 into 1, as the box has two entries.
    m_direction->setCurrentIndex(std::clamp(std::atoi(c4.c_str()), 0, 1));
    // Cleared for every kind of row, so deviations of an earlier band do not stay beside a
    // measurement or an axis row.
    for (const char* name : {"ux", "lx", "uy", "ly", "uz", "lz", "mark"}) Field(name)->clear();
    if (row->parent() && row->childCount() > 0) {
        const std::string penalty = m_tree->GetItemText(row, 1);
        const size_t colon = penalty.find(':');
        Field("mark")->setText(Q(colon == std::string::npos ? penalty : penalty.substr(colon + 1)));
        std::vector<std::pair<const char*, const char*>> axes = {{"ux", "lx"}, {"uz", "lz"}};
        if (m_nKind != 0) axes.insert(axes.begin() + 1, {"uy", "ly"});
        for (size_t i = 0; i < axes.size() && int(i) < row->childCount(); ++i) {
            const std::string text = m_tree->GetItemText(row->child(int(i)), 0);
            std::string bounds[2];
            // Drops the axis letter and the colon; a row without anything after them leaves both
            // bounds of that axis to an empty text.
            SplitFields(text.size() > 2 ? text.substr(2) : std::string(), bounds, 2);
            Field(axes[i].first)->setText(Q(bounds[0]));
            Field(axes[i].second)->setText(Q(bounds[1]));
        }
    }
}

CScoreStandard::CScoreStandard(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Q(ServerText("CScoreStandard", "TITLE")));
    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->addTab(Q(ServerText("CScoreStandard", "LATHE")));
    m_tabs->addTab(Q(ServerText("CScoreStandard", "MILL")));
    outer->addWidget(m_tabs);
    m_page = new CScoreOptionsPage(this);
    outer->addWidget(m_page, 1);
    // Connected after the tabs were added and the page created, because adding the first tab
    // already emits currentChanged and the handler needs m_page. The tab index equals the machine
    // kind, 0 lathe and 1 mill.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        const int kind = tab == 0 ? 0 : 1;
        if (kind == m_page->Kind()) return;
        if (!m_page->SwitchKind(kind)) {
            // After Cancel the bar already shows the other tab; it is set back with signals
            // blocked, so the handler does not run again.
            const QSignalBlocker quiet(m_tabs);
            m_tabs->setCurrentIndex(m_page->Kind());
        }
    });
    auto* exit = new QPushButton(Q(ServerText("GENERALMSG", "IDOK")), this);
    connect(exit, &QPushButton::clicked, this, &CScoreStandard::accept);
    auto* last = new QHBoxLayout;
    last->addStretch();
    last->addWidget(exit);
    outer->addLayout(last);
    resize(1100, 720);
}

// Esc and the window's close box both end up here, as QDialog's close event calls reject(). Cancel
// in the save question keeps the dialog open.
void CScoreStandard::reject() {
    if (m_page->AskToSaveChanges()) QDialog::reject();
}

void CScoreStandard::accept() {
    if (m_page->AskToSaveChanges()) QDialog::accept();
}

void RegisterScoreStandardCommand(CServerDoc& document, QWidget* parent) {
    // The dialog is built anew for each call and exec() blocks until it closes. The lambda keeps
    // the bare parent pointer, so that widget must live as long as the command can be run.
    document.RegisterCommand(32798, [parent] {
        CScoreStandard dialog(parent);
        dialog.exec();
    });
}
