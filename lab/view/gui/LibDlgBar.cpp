// The device library bar: set-up, the three faces and the layout, picking and dragging devices,
// the wire choices.
#include "lab/view/gui/LibDlgBar.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/OfferedFamilies.h"
#include "lab/core/LabIniKeys.h"
#include "lab/view/EDevicePLine.h"
#include "lab/view/LabWireStyle.h"
#include "lab/view/gui/EDeviceFrame.h"
#include "lab/view/gui/EDeviceView.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "platform/gui/Colors.h"
#include "platform/gui/DialogUnits.h"
#include "platform/gui/MessageWindow.h"
#include "sharedlib/media/PictureCtrl.h"
#include "ui/ButtonCombo.h"
#include "ui/ComboListCtrl.h"
#include "ui/CustomListBox.h"
#include "ui/CustomTextButton.h"
#include "ui/SplitterBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>

#include <algorithm>

using kt::lab::NumberedKey;

namespace {

// Where the template puts the controls that the layout keeps in place (client pixels).
constexpr int kMargin = 6;
constexpr int kChooserTop = 8;
constexpr int kChooserHeight = 44;
// The chooser frame ends at 8 + 44 = 52, so the device list starts 6 pixels below it. Wire mode
// uses the same top: its direction button fills 12 to 32 and its kind box 36 to 56.
constexpr int kListTop = 58;
constexpr int kElementListHeight = 180;

QString Ui(const std::string& cp936) { return kt::FromCp936(cp936); }

}  // namespace

// The bar's client area: it takes the controls' messages (the colour buttons' commands, the
// chooser's choice, the lists' in-place edits) and lays the controls out when it is resized.
class CLibDlgBar::CBody : public kt::MessageWindow<QWidget> {
public:
    explicit CBody(CLibDlgBar& bar) : m_bar(bar) {}

    // The body is the one place where the child controls' messages reach the bar. Only a label
    // edit passes a result on; every other message answers 0.
    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override {
        if (message == kt::WM_COMMAND) {
            // The low 16 bits of wParam hold the control's id; the high word carries the
            // notification code and has to be masked off before the range test.
            const int id = int(wParam & 0xFFFF);
            if (id >= IDC_FIRSTCOLOUR && id <= IDC_LASTCOLOUR) m_bar.m_frame.OnWireColourButton(id);
            return 0;
        }
        if (message == CButtonCombo::kChoiceMessage && int(wParam) == IDC_CHOOSER) {
            m_bar.OnCategoryChosen(int(lParam));
            return 0;
        }
        // Here lParam is a pointer to the edit's data, so a zero must be turned away before it is
        // dereferenced.
        if (message == WM_CLC_CELLEDITED && lParam)
            return m_bar.OnLabelEdited(int(wParam), *reinterpret_cast<const LVDispInfo*>(lParam));
        // The drag has changed the element list's height; the layout reads that height and fits
        // the wire list into what is left.
        if (message == CSplitterBar::kDraggedMessage) m_bar.RecalcLayout();
        return 0;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        m_bar.RecalcLayout();
    }

private:
    CLibDlgBar& m_bar;
};

// A list of the placed elements or of the wires: a row that becomes selected is highlighted in
// the lab; rows are found and removed by their item data (the element or wire id).
class CLibDlgBar::CRowList : public CComboListCtrl {
public:
    CRowList(CLibDlgBar& bar, bool elements, QWidget* parent) : CComboListCtrl(parent), m_bar(bar), m_elements(elements) {}

    // Gives the first row with this id, or -1 when the id is not listed. Callers test for a
    // negative row before they write to it.
    int FindRow(int id) const {
        for (int row = 0; row < GetItemCount(); ++row)
            if (int(GetItemData(row)) == id) return row;
        return -1;
    }
    void RemoveRows(int id) {
        // Runs from the last row to the first: deleting a row moves the later ones up, and a
        // forward loop would skip the row after each deletion. All rows with the id go, not just
        // the first.
        for (int row = GetItemCount() - 1; row >= 0; --row)
            if (int(GetItemData(row)) == id) DeleteItem(row);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The selection is noted before the base class handles the press, because afterwards the
        // old row is lost. Comparing the two keeps a click on the row that is already selected
        // from highlighting it again.
        const int before = GetNextSelected();
        CComboListCtrl::mousePressEvent(event);
        NotifySelection(before);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int before = GetNextSelected();
        CComboListCtrl::keyPressEvent(event);
        NotifySelection(before);
    }
    // A double click on an element's row opens its properties.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        CComboListCtrl::mouseDoubleClickEvent(event);
        if (!m_elements) return;
        const int row = HitTest(event->position().toPoint());
        if (row >= 0) m_bar.OnElementRowDoubleClicked(int(GetItemData(row)));
    }

private:
    void NotifySelection(int before) {
        const int after = GetNextSelected();
        // A selection that has just been cleared (-1) is not reported, so the lab keeps its
        // highlight as it was.
        if (after >= 0 && after != before) m_bar.OnRowSelected(m_elements, after);
    }

    CLibDlgBar& m_bar;
    bool m_elements;
};

// The device list: a device dragged from it into the lab view is placed there; the view shows
// the factory's preview while the drag moves over it.
class CLibDlgBar::CDeviceList : public QListWidget {
public:
    CDeviceList(CLibDlgBar& bar, QWidget* parent) : QListWidget(parent), m_bar(bar) {
        setSelectionMode(QAbstractItemView::SingleSelection);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // The base class goes first so that the press selects the row. The selection signal then
        // fills the bar's picked key, which the drag reads later.
        QListWidget::mousePressEvent(event);
        m_pressAt = event->position().toPoint();
        // Only a left press on a row arms a drag. Any other button, or a press on empty space,
        // leaves null here and the moves go to the base class.
        m_pressItem = event->button() == Qt::LeftButton ? itemAt(m_pressAt) : nullptr;
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // A drag needs the left button held, an armed row, place mode and a move of at least the
        // platform's drag distance. In wire mode the same list shows cables, which are not
        // dragged.
        if (!(event->buttons() & Qt::LeftButton) || !m_pressItem || m_bar.GetMode() != kPlaceMode ||
            (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance()) {
            QListWidget::mouseMoveEvent(event);
            return;
        }
        QListWidgetItem* item = m_pressItem;
        // Disarmed before the drag starts: exec runs its own event loop and the release may not
        // come back to this widget, so a stale row would start a second drag.
        m_pressItem = nullptr;
        // Selecting the row runs OnDeviceListSelection at once, which sets the picked key that the
        // next line tests.
        if (!item->isSelected()) setCurrentItem(item);
        if (m_bar.GetPickedKey().empty()) return;
        auto* mime = new QMimeData;
        mime->setData(kDeviceMimeType, QByteArray::fromStdString(m_bar.GetPickedKey()));
        auto* drag = new QDrag(this);
        // The drag takes ownership of the mime data, so it is not deleted here.
        drag->setMimeData(mime);
        drag->setPixmap(DragPicture(item->text()));
        // A negative hot spot puts the picture 12 pixels to the right of and below the pointer,
        // where it does not hide the drop position.
        drag->setHotSpot(QPoint(-12, -12));
        drag->exec(Qt::CopyAction);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_pressItem = nullptr;
        QListWidget::mouseReleaseEvent(event);
    }

private:
    // The device's name beside the pointer while it is dragged.
    QPixmap DragPicture(const QString& text) const {
        const QFontMetrics metrics(font());
        // The margins are 6 pixels on the left and right and 3 above and below: a text 80 wide and
        // 16 high gives a picture of 92 x 22.
        QPixmap picture(metrics.horizontalAdvance(text) + 12, metrics.height() + 6);
        picture.fill(QColor(255, 255, 225));
        QPainter p(&picture);
        p.setPen(QColor(96, 96, 96));
        // With a one-pixel pen drawRect paints its right and bottom edges one pixel outside the
        // rectangle, so it is shrunk by one to keep them in the picture.
        p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawText(picture.rect(), Qt::AlignCenter, text);
        return picture;
    }

    CLibDlgBar& m_bar;
    QPoint m_pressAt;
    QListWidgetItem* m_pressItem = nullptr;
};

CLibDlgBar::CLibDlgBar(CEDeviceFrame& frame) : m_frame(frame) {
    setObjectName(QStringLiteral("CLibDlgBar"));
    setAllowedAreas(Qt::LeftDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
}

CLibDlgBar::~CLibDlgBar() = default;

// Second stage of construction: the constructor makes no controls, so the other methods need a
// successful Create first. Returns 0 and changes nothing for a missing host or another template
// id. The host becomes the Qt parent and so deletes the bar with itself.
int CLibDlgBar::Create(QMainWindow* host, int templateId, int id, int keepSize) {
    if (!host || templateId != kTemplate) return 0;
    setParent(host);
    setProperty("controlBarId", id);
    CreateControls();
    // The template's size: 135 x 275 dialog units.
    const QSize size(kt::DluToPixelsX(135), kt::DluToPixelsY(275));
    m_dockedWidth = m_floatWidth = size.width();
    m_dockedHeight = m_floatHeight = size.height();
    m_keepSize = keepSize;
    m_body->setMinimumSize(size.width(), 200);
    resize(size);
    OnInitDialog();
    return 1;
}

void CLibDlgBar::CreateControls() {
    m_body = new CBody(*this);
    setWidget(m_body);
    // At this point the lists, the prompt and the direction button do not exist yet, so
    // ApplyCaption sets the window title and returns early. The column titles come later from
    // SetUpLists.
    ApplyCaption();

    m_direction = new QPushButton(m_body);
    m_chooserFrame = new QFrame(m_body);
    m_chooserFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    m_categoryName = new QLabel(m_chooserFrame);
    m_categoryName->setWordWrap(true);
    m_devices = new CDeviceList(*this, m_body);
    m_wireKind = new QComboBox(m_body);
    m_wireTypes = new CCustomListBox(m_body);
    m_picture = new CPictureCtrl(m_body);
    for (int i = 0; i < int(m_colours.size()); ++i) {
        auto* button = new CCustomTextButton(m_body);
        // The ids run on from IDC_FIRSTCOLOUR in array order. ColourButton relies on this when it
        // turns an id back into an index by subtraction.
        button->SetDlgCtrlID(IDC_FIRSTCOLOUR + i);
        button->SetButtonStyle(CCustomButton::BS_AUTORADIOBUTTON);
        // Only the first button starts a group, which puts all the colours into one radio group
        // where checking one releases the others.
        button->SetGroupStart(i == 0);
        button->resize(20, 20);
        m_colours[size_t(i)] = button;
    }
    m_prompt = new QLabel(m_body);
    m_label = new QLineEdit(m_body);
    m_elements = new CRowList(*this, true, m_body);
    m_links = new CRowList(*this, false, m_body);
    m_elements->SetDlgCtrlID(IDC_ELEMENTS);
    m_links->SetDlgCtrlID(IDC_LINKS);
    m_splitter = new CSplitterBar(m_body);

    connect(m_direction, &QPushButton::clicked, this, [this] { OnDirectionButton(); });
    connect(m_devices, &QListWidget::itemSelectionChanged, this, [this] { OnDeviceListSelection(); });
    // The activated signal comes only from a choice by the user. The preselection in SetUpWireMode
    // therefore does not switch the bar into wire mode.
    connect(m_wireKind, &QComboBox::activated, this, [this] { OnWireKindChanged(); });
    connect(m_wireTypes, &QListWidget::itemSelectionChanged, this, [this] { OnWireTypeSelection(); });
}

std::string CLibDlgBar::BarText(const char* key) const { return g_LangLab.GetValueNoMark("CLibDlgBar", key); }

// ---- dialog initialisation ---------------------------------------------------------------------

namespace {

// The lists' columns, left to right: the list (elements 0, wires 1), the title's key, the width.
struct ListColumn {
    int list;
    const char* title;
    int width;
};
// The order within each list is the column order. SetUpLists and ApplyCaption both walk this
// table, so a new column needs one entry here, but the fixed column numbers used for row texts and
// read-only columns must be kept in step.
constexpr ListColumn kListColumns[] = {
    {0, "ELEMTYPE", 80}, {0, "ELEMLABEL", 80}, {0, "ELEMNAME", 150}, {1, "LINKTYPE", 80},
    {1, "LINKLABEL", 80}, {1, "LINKSOCKET1", 150}, {1, "LINKSOCKET2", 150},
};

}  // namespace

void CLibDlgBar::ApplyCaption() {
    setWindowTitle(Ui(BarText("CAPTION")));
    if (m_categoryName) ShowCategoryName();
    // The lists' headers and the kind of each row are the bar's texts as well, once they are made.
    if (!m_elements || !m_links || !m_prompt || !m_direction) return;
    // One running column number for each list. LINKLABEL is the fifth entry of the table but the
    // second of the wire list, so it becomes column 1 there.
    int columns[2] = {0, 0};
    for (const ListColumn& c : kListColumns) (c.list ? m_links : m_elements)->SetColumnTitle(columns[c.list]++, BarText(c.title));
    for (int row = 0; row < m_elements->GetItemCount(); ++row) m_elements->SetItemText(row, 0, BarText("TYPE"));
    for (int row = 0; row < m_links->GetItemCount(); ++row) m_links->SetItemText(row, 0, BarText("LINK"));
    // Select mode has no label field, so the prompt keeps its old text until ShowForMode sets it
    // for another mode.
    if (m_mode == kPlaceMode) m_prompt->setText(Ui(BarText("ELEMLABEL")));
    else if (m_mode == kWireMode) m_prompt->setText(Ui(BarText("LINKLABEL")));
    UpdateDirectionCaption();
}

void CLibDlgBar::OnInitDialog() {
    // While this flag is set RecalcLayout and OnCategoryChosen return at once. Half-made controls
    // are not laid out, and a choice made by the set-up itself does not fill the device list.
    m_initialising = true;
    UpdateDirectionCaption();
    m_programFolder = GetAppDirectory();
    CLabLibraryFiles::LibraryFileOfLabKind(g_LabControllerKind.load(), m_programFolder, m_iniPath);

    m_categories = CLabLibraryFiles::ReadCategories(m_iniPath);
    const int count = m_categories.count;
    // Rounds the offered categories up to whole rows of four: 10 categories with 1 disabled give
    // (10 - 1 - 1) / 4 + 1 = 3 rows, and exactly 8 offered ones give 2, not 3.
    const int rows = (count - int(m_categories.disabled.size()) - 1) / 4 + 1;
    m_chooser = new CButtonCombo(m_chooserFrame);
    const int chooserWidth = 32 + CButtonCombo::kArrowWidth + 10;
    const QRect inside = m_chooserFrame->contentsRect();
    if (!m_chooser->Create(QRect(inside.left(), inside.top(), chooserWidth, kChooserHeight - 4), m_chooserFrame,
                           IDC_CHOOSER, 4, std::max(rows, 1), kCategoryStrip, count, 32, m_categories.listText, m_body)) {
        // Without its pictures there is no chooser; the first category still lists its devices.
        delete m_chooser;
        // The null pointer is what RecalcLayout tests before it places the category name beside
        // the chooser.
        m_chooser = nullptr;
    } else {
        m_chooser->SetLeftOutItems(m_categories.disabled);
        if (count > 0) m_chooser->TakeChoice(0, 0);
    }
    ShowCategoryName();

    SetUpWireMode();
    SetUpLists();
    m_prompt->hide();
    m_label->hide();
    // Must be cleared before the layout call, which would otherwise return without placing
    // anything.
    m_initialising = false;
    RecalcLayout();
}

void CLibDlgBar::SetUpWireMode() {
    m_wireKinds = CLabLibraryFiles::OfferedWireKinds(SiemensFamilyOffered.load() != 0, FanucFamilyOffered.load() != 0,
                                                     HncFamilyOffered.load() != 0, g_LanguageIndex);
    // The kind is stored as the item's data because the offered families decide which rows exist.
    // A row's index therefore says nothing about its kind, and SelectedWireKind reads the data
    // instead.
    for (const int kind : m_wireKinds) m_wireKind->addItem(Ui(CLabLibraryFiles::WireKindText(kind)), kind);
    m_wireKind->setCurrentIndex(m_wireKind->findData(int(CLabLibraryFiles::kWire)));
    for (int i = 0; i < int(m_colours.size()); ++i) {
        unsigned colour = 0;
        CLabWireStyle::ColourOfButton(IDC_FIRSTCOLOUR + i, colour);
        m_colours[size_t(i)]->SetTextStyle(colour, colour, kt::RGB(255, 255, 255));
    }
    // This id must lie between IDC_FIRSTCOLOUR and IDC_LASTCOLOUR: ColourButton gives null outside
    // that range and the result is used directly.
    ColourButton(1908)->SetCheck(CCustomButton::BST_CHECKED);
    m_wireTypes->SetLineColor(kt::RGB(255, 0, 0));
}

void CLibDlgBar::SetUpLists() {
    for (const ListColumn& c : kListColumns) {
        CRowList* list = c.list ? m_links : m_elements;
        list->InsertColumn(list->GetColumnCount(), BarText(c.title), LVCFMT_LEFT, c.width);
    }
    for (CRowList* list : {m_elements, m_links}) {
        list->ModifyStyle(0, LVS_EDITLABELS | LVS_SHOWSELALWAYS);
        list->SetComboVScroll(true);
        // With columns 0 and 2 locked here and column 3 of the wire list below, only the label in
        // column 1 can be edited in place. OnLabelEdited accepts that column alone.
        list->SetReadOnlyColumn(0, true);
        list->SetReadOnlyColumn(2, true);
    }
    m_links->SetReadOnlyColumn(3, true);
    // Only the height set here lasts: the layout in select mode keeps it as the split position and
    // replaces the left edge, top and width.
    m_elements->setGeometry(kMargin, 12, 200, kElementListHeight);
    m_splitter->Create(QRect(0, 0, 0, 8), m_body, IDC_SPLITTER, true);
    m_splitter->SetPanes(m_elements, m_links);
}

// ---- the three faces ---------------------------------------------------------------------------

void CLibDlgBar::ShowForMode(int mode) {
    // The device list serves two faces, devices in place mode and cables in wire mode, so its old
    // rows must go before the new mode fills it.
    m_devices->clear();
    m_wireTypes->clear();
    m_entries.clear();
    m_mode = mode;
    m_minimised = 0;
    const bool place = mode == kPlaceMode, wire = mode == kWireMode, select = mode == kSelectMode;
    m_splitter->setVisible(select);
    m_elements->setVisible(select);
    m_links->setVisible(select);
    m_chooserFrame->setVisible(place);
    m_devices->setVisible(place);
    // The wire controls are all hidden first. ShowWireMode then brings back just those that suit
    // the selected kind, so nothing of the earlier face or kind stays on view.
    m_wireTypes->hide();
    m_wireKind->setVisible(false);
    m_direction->setVisible(false);
    m_picture->hide();
    SetColourButtonsVisible(false);
    m_prompt->hide();
    m_label->hide();
    if (place) {
        m_prompt->setText(Ui(BarText("ELEMLABEL")));
        // The category is remembered across mode changes, so coming back to place mode lists the
        // same category again.
        FillDeviceList(m_currentCategory);
    } else if (wire) {
        ShowWireMode();
    }
    RecalcLayout();
    // The first cable's picture was laid out before the bar gave the picture its place.
    if (wire && m_picture->isVisibleTo(this) && m_picture->Picture().HasPicture())
        m_picture->SetPicture(m_picture->geometry(), QRect(0, 0, 16, 16), QString());
    m_body->update();
}

// A cable kind shows the device list with a picture under it; the other kinds show the wire types,
// the colour buttons and the label field. The lists have been emptied by ShowForMode, since
// FillWireTypeList only appends.
void CLibDlgBar::ShowWireMode() {
    const int kind = SelectedWireKind();
    const bool cable = CLabLibraryFiles::IsCableKind(kind);
    m_prompt->setText(Ui(BarText("LINKLABEL")));
    m_wireKind->show();
    m_direction->show();
    m_wireTypes->setVisible(!cable);
    m_picture->setVisible(cable);
    m_devices->setVisible(cable);
    SetColourButtonsVisible(!cable);
    m_prompt->setVisible(!cable);
    m_label->setVisible(!cable);
    FillWireTypeList();
}

void CLibDlgBar::SetColourButtonsVisible(bool visible) {
    for (CCustomTextButton* button : m_colours) button->setVisible(visible);
}

CCustomTextButton* CLibDlgBar::ColourButton(int id) const {
    if (id < IDC_FIRSTCOLOUR || id > IDC_LASTCOLOUR) return nullptr;
    return m_colours[size_t(id - IDC_FIRSTCOLOUR)];
}

QListWidget* CLibDlgBar::WireTypeList() const { return m_wireTypes; }
QListWidget* CLibDlgBar::DeviceList() const { return m_devices; }
CComboListCtrl* CLibDlgBar::ElementList() const { return m_elements; }
CComboListCtrl* CLibDlgBar::LinkList() const { return m_links; }
QWidget* CLibDlgBar::Body() const { return m_body; }

int CLibDlgBar::SelectedWireKind() const {
    const QVariant kind = m_wireKind->currentData();
    // With nothing chosen in the box the answer is -1, which the cable methods treat as no cable.
    return kind.isValid() ? kind.toInt() : -1;
}

// ---- the device list ---------------------------------------------------------------------------

void CLibDlgBar::FillDeviceList(int category) {
    m_programFolder = GetAppDirectory();
    m_devices->clear();
    m_entries.clear();
    // The path member is shared with wire mode, where FillWireTypeList points it at the wire file.
    // It has to be set back to the library file before the entries are read.
    CLabLibraryFiles::LibraryFileOfLabKind(g_LabControllerKind.load(), m_programFolder, m_iniPath);
    CEDeviceView* view = m_frame.GetView();
    // The view's model looks up the component names. Without a view the lookup gives an empty
    // text, and the list is still read.
    auto name = [view](const std::string& section, const std::string& key) {
        return view ? view->GetModel().ReadComponentNames(section, key) : std::string();
    };
    m_entries = CLabLibraryFiles::ReadEntries(m_iniPath, category, name);
    for (const tag_LibraryEntry& entry : m_entries) m_devices->addItem(Ui(entry.displayName));
}

void CLibDlgBar::OnCategoryChosen(int index) {
    if (m_initialising || index < 0) return;
    m_devices->clear();
    m_wireTypes->clear();
    m_entries.clear();
    // The chooser counts from 0 and the library's categories from 1, so choice 2 lists category 3.
    m_currentCategory = index + 1;
    FillDeviceList(m_currentCategory);
    ShowCategoryName();
    // A placement begun from the earlier category is dropped, as its list is no longer shown.
    if (CEDeviceView* view = CEDeviceView::GetActive()) view->DropPendingPlacement();
}

void CLibDlgBar::ShowCategoryName() {
    std::string name = g_LangLab.GetValue("LIB_ELEMENT_ELEMENT", NumberedKey("DISPLAY", m_currentCategory));
    m_categoryName->setText(m_categories.count > 0 ? Ui(name) : QString());
}

void CLibDlgBar::OnDeviceListSelection() {
    QListWidgetItem* item = m_devices->currentItem();
    // Qt can keep a current item after the selection is cleared, so both are tested. This also
    // ends the call that ClearPick causes when it clears the selection.
    if (!item || !item->isSelected()) return;
    if (m_mode == kWireMode) {
        LoadCablePicture(m_devices->row(item));
        return;
    }
    m_picture->hide();
    const std::string text = kt::ToCp936(item->text());
    // The entry is found by its displayed text, ignoring case, and not by its row. If two entries
    // of a category show the same name, the first one is picked.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const tag_LibraryEntry& e) {
        return kt::Cp936CompareNoCase(e.displayName, text) == 0;
    });
    if (entry == m_entries.end()) return;
    m_pickedKey = CLabLibraryFiles::PickedKey(entry->key);
    // The label field is hidden until a device is picked. This layout shortens the list and shows
    // the field, which then gets the focus so that a label can be typed straight away.
    if (m_label->isHidden()) RecalcLayout();
    if (CEDeviceView* view = CEDeviceView::GetActive()) view->SetPlacingAllowed(1);
    m_label->setFocus();
}

// The pick survives this call: the key is reduced to its type in place and stays set until
// ClearPick, so the same device can be placed again. With no pick the caller's text is left as it
// was.
int CLibDlgBar::TakePickedDeviceType(std::string& type) {
    if (m_pickedKey.empty()) return 0;
    CLabLibraryFiles::ExtractTypeKey(m_pickedKey);
    type = m_pickedKey;
    return 1;
}

void CLibDlgBar::ClearPick() {
    m_pickedKey.clear();
    m_devices->clearSelection();
    m_devices->setCurrentItem(nullptr);
    // With nothing selected the layout hides the label field and gives its strip back to the
    // device list.
    RecalcLayout();
}

// ---- wire mode ---------------------------------------------------------------------------------

void CLibDlgBar::UpdateDirectionCaption() {
    // Without an active view the button keeps its present text.
    if (!CEDeviceView::GetActive()) return;
    m_direction->setText(Ui(BarText(g_orthoWiring ? "BTN_LINK_CHOICE2" : "BTN_LINK_CHOICE1")));
}

void CLibDlgBar::OnDirectionButton() {
    // The direction is a global flag, not a member of the bar. The caption is set from it
    // afterwards so that the button shows the new state.
    g_orthoWiring = g_orthoWiring ? 0 : 1;
    UpdateDirectionCaption();
}

// Changing the kind may swap wires for cables, so the whole face is built again: lists emptied,
// controls shown or hidden, layout redone.
void CLibDlgBar::OnWireKindChanged() { ShowForMode(kWireMode); }

void CLibDlgBar::FillWireTypeList() {
    m_programFolder = GetAppDirectory();
    // From here the shared path names the wire file. LoadCablePicture and GetPickedCable read from
    // it later and depend on this call having come first.
    m_iniPath = CLabLibraryFiles::WireFile(m_programFolder);
    const int kind = SelectedWireKind();
    const bool cable = kind == CLabLibraryFiles::kFanucCable || kind == CLabLibraryFiles::kHncCable;
    const std::vector<tag_WireLine> lines = CLabLibraryFiles::ReadWireLines(m_iniPath, kind);
    QListWidget* list = cable ? static_cast<QListWidget*>(m_devices) : m_wireTypes;
    for (const tag_WireLine& line : lines) list->addItem(Ui(line.text));
    // An empty list has no first line to choose (and no picture to show).
    if (lines.empty()) return;
    // Keeps the choice of the first line silent until the function ends. For wires the frame would
    // otherwise be told of a type nobody picked; for cables the picture would be loaded by the
    // signal as well as by the call below.
    const QSignalBlocker quiet(list);
    list->setCurrentRow(0);
    if (cable && m_mode == kWireMode) LoadCablePicture(0);
}

void CLibDlgBar::LoadCablePicture(int line) {
    const int kind = SelectedWireKind();
    std::string image;
    if (kind == CLabLibraryFiles::kFanucCable || kind == CLabLibraryFiles::kHncCable)
        image = kt::GetPrivateProfileString(CLabLibraryFiles::WireSection(kind), NumberedKey("IMAGE", line + 1), "",
                                            CLabLibraryFiles::kTextBuffer, m_iniPath);
    const std::string path = kt::ResolvePath(kt::JoinPath(m_programFolder, "lib", image));
    m_picture->Picture().Load(QString::fromStdString(path));
    long width = 0, height = 0;
    m_picture->GetImageSize(width, height);
    m_picture->SetPicture(m_picture->geometry(), QRect(0, 0, 16, 16), QString());
    m_picture->show();
    m_picture->update();
}

int CLibDlgBar::GetPickedCable(std::string& cable) {
    const int kind = SelectedWireKind();
    if (m_mode != kWireMode || (kind != CLabLibraryFiles::kFanucCable && kind != CLabLibraryFiles::kHncCable)) return 0;
    // Without a selected line there is no cable to hand out.
    const int line = m_devices->currentRow();
    // A current row may remain without being selected, so the row number alone is not enough. On
    // every return of 0 the caller's text is untouched.
    if (line < 0 || !m_devices->currentItem()->isSelected()) return 0;
    cable = kt::GetPrivateProfileString(CLabLibraryFiles::WireSection(kind), NumberedKey("NAME", line + 1), "",
                                        CLabLibraryFiles::kTextBuffer, m_iniPath);
    return 1;
}

void CLibDlgBar::GetWireTypeIndex(int& index) const {
    QListWidgetItem* item = m_wireTypes->currentItem();
    // Answers -1 when no wire type is selected, even if a row is still current.
    index = item && item->isSelected() ? m_wireTypes->row(item) : -1;
}

void CLibDlgBar::OnWireTypeSelection() {
    int row = -1;
    GetWireTypeIndex(row);
    if (row >= 0) m_frame.OnWireTypeSelected(row);
}

void CLibDlgBar::SetWireListColour(unsigned colour) {
    m_wireTypes->SetLineColor(colour);
    // The rows are painted on the viewport, so that is the widget to repaint for the new colour to
    // show.
    m_wireTypes->viewport()->update();
}

// ---- layout ------------------------------------------------------------------------------------

void CLibDlgBar::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    RecalcLayout();
}

void CLibDlgBar::RecalcLayout() {
    if (!m_body || m_initialising) return;
    const QRect client = m_body->rect();
    // QRect's right and bottom are the last pixels inside, so 1 is added to get the edges: a body
    // 270 wide has right() = 269 and R = 270.
    const int L = client.left(), T = client.top(), R = client.right() + 1, B = client.bottom() + 1;
    m_chooserFrame->setGeometry(L + kMargin, T + kChooserTop, R - L - 2 * kMargin, kChooserHeight);
    if (m_chooser) {
        const QRect chooser = m_chooser->geometry();
        m_categoryName->setGeometry(chooser.right() + 6, 2, m_chooserFrame->width() - chooser.right() - 10,
                                    kChooserHeight - 4);
    }
    const int left = kMargin;
    if (m_mode == kPlaceMode) {
        const bool picked = m_devices->currentItem() && m_devices->currentItem()->isSelected();
        // A picked device costs the list 22 pixels at the bottom for the label strip. In a body
        // 500 high the list ends at 475 and the strip runs from 477 to 498; without a pick the
        // list ends at 497.
        m_devices->setGeometry(left, kListTop, R - 3 - left, (picked ? B - 25 : B - 3) - kListTop);
        m_prompt->setVisible(picked);
        m_label->setVisible(picked);
        if (picked) {
            m_prompt->setGeometry(left, B - 23, 40, 21);
            m_label->setGeometry(left + 42, B - 23, R - 3 - (left + 42), 21);
            m_label->setFocus();
        }
    } else if (m_mode == kWireMode) {
        m_direction->setGeometry(L + 6, T + 12, R - L - 12, 20);
        m_wireKind->setGeometry(L + 6, T + 36, R - L - 12, 20);
        if (CLabLibraryFiles::IsCableKind(SelectedWireKind())) {
            // The picture takes the lowest part at a fixed height of 120, from B - 123 to B - 3.
            // The cable list ends 2 pixels above it and takes all the growth of the bar.
            m_devices->setGeometry(left, kListTop, R - 3 - left, B - 125 - kListTop);
            m_picture->setGeometry(left, B - 123, R - 3 - left, 120);
            m_prompt->hide();
            m_label->hide();
        } else {
            // The list reaches down to the colour buttons as the bar grows.
            m_wireTypes->setGeometry(left, kListTop, R - 3 - left, B - 54 - kListTop);
            m_wireTypes->viewport()->update();
            m_prompt->setGeometry(left, B - 27, 40, 25);
            m_label->setGeometry(left + 42, B - 27, R - 3 - (left + 42), 25);
            m_prompt->show();
            m_label->show();
            // Spreads the spare width as gaps, never under 3 pixels. A body 270 wide gives (270 -
            // 160) / 11 = 10, so the buttons start at 20 and step by 30; one 180 wide gives 1,
            // raised to 3, so they start at 6 and step by 23.
            const int o = std::max((R - L - 160) / 11, 3);
            for (int k = 0; k < int(m_colours.size()); ++k) {
                m_colours[size_t(k)]->setGeometry(L + 2 * o + k * (20 + o), B - 50, 20, 20);
                m_colours[size_t(k)]->update();
            }
            m_label->setFocus();
        }
    } else if (m_mode == kSelectMode) {
        m_splitter->UpdateLimits();
        // The element list's own height is the split position. With a height of 180 and T = 0 it
        // covers 12 to 192, the splitter 192 to 196, and the wire list the rest down to B - 3.
        const int h = m_elements->height();
        m_elements->setGeometry(L + 6, T + 12, R - L - 12, h);
        m_splitter->setGeometry(L + 6, T + 12 + h, R - L - 12, 4);
        m_links->setGeometry(L + 6, T + 16 + h, R - L - 12, B - 3 - (T + 16 + h));
    }
}

// ---- the element and wire lists ----------------------------------------------------------------

std::string CLibDlgBar::LabelFieldText() const {
    return kt::ToCp936(m_label->text().trimmed());
}

void CLibDlgBar::AddElementRow(int id, const std::string& label, const std::string& name) {
    std::string text = label;
    // A label given by the caller wins. Only an empty one is replaced by the text of the visible
    // label field, and that text is also written to the model so that the row and the element
    // agree.
    if (!m_label->isHidden() && text.empty()) {
        text = LabelFieldText();
        if (CEDeviceView* view = CEDeviceView::GetActive()) view->GetModel().SetElementTip(id, text);
    }
    const int row = m_elements->InsertItem(m_elements->GetItemCount(), BarText("TYPE"));
    m_elements->SetItemText(row, 1, text);
    m_elements->SetItemText(row, 2, name);
    m_elements->SetItemData(row, std::uintptr_t(id));
    // Empties the field so that the next device placed does not inherit this label.
    if (m_mode == kPlaceMode) m_label->clear();
}

void CLibDlgBar::AddLinkRow(int id, const std::string& label, const std::string& first, const std::string& second,
                            int noField) {
    // The text goes through QString for trimming, which then works on whole characters and not on
    // the single bytes of a double-byte code page.
    std::string text = kt::ToCp936(Ui(label).trimmed());
    if (noField == 0 && text.empty()) {
        text = LabelFieldText();
        if (CEDeviceView* view = CEDeviceView::GetActive()) view->GetModel().GetLineNameById(id, text);
    }
    int row = m_links->FindRow(id);
    // A wire that is already listed has its row rewritten, so adding the same id twice leaves one
    // row. AddElementRow, by contrast, appends each time.
    if (row < 0) row = m_links->InsertItem(m_links->GetItemCount(), BarText("LINK"));
    m_links->SetItemText(row, 0, BarText("LINK"));
    m_links->SetItemText(row, 1, text);
    m_links->SetItemText(row, 2, first);
    m_links->SetItemText(row, 3, second);
    m_links->SetItemData(row, std::uintptr_t(id));
    // A non-zero noField keeps the label field out of it: its text is neither used for this row
    // nor cleared.
    if (noField == 0 && m_mode == kWireMode) m_label->clear();
}

// Gives the newest row its final id and label, so it must follow the AddElementRow it belongs to
// before another row is added. An empty list is left alone.
void CLibDlgBar::SetLastElementRow(int id, const std::string& label) {
    const int row = m_elements->GetItemCount() - 1;
    if (row < 0) return;
    m_elements->SetItemData(row, std::uintptr_t(id));
    m_elements->SetItemText(row, 1, label);
}

void CLibDlgBar::SetElementRowLabel(int id, const std::string& label) {
    if (const int row = m_elements->FindRow(id); row >= 0) m_elements->SetItemText(row, 1, label);
}

void CLibDlgBar::SetLinkRowLabel(int id, const std::string& label) {
    if (const int row = m_links->FindRow(id); row >= 0) m_links->SetItemText(row, 1, label);
}

void CLibDlgBar::RemoveElementRows(int id) { m_elements->RemoveRows(id); }

// Works on the wire list: the id is a wire's id here. Element rows are removed through
// RemoveElementRows.
void CLibDlgBar::RemoveElementItem(int id) { m_links->RemoveRows(id); }

void CLibDlgBar::OnRowSelected(bool elementList, int row) {
    CRowList* list = elementList ? m_elements : m_links;
    if (row < 0 || row >= list->GetItemCount()) return;
    // The second argument tells the view which kind of id it gets, 1 for an element and 0 for a
    // wire. The id comes from the row's data, since row numbers shift when rows are removed.
    if (CEDeviceView* view = CEDeviceView::GetActive()) view->HighlightItem(int(list->GetItemData(row)), elementList ? 1 : 0);
}

void CLibDlgBar::OnElementRowDoubleClicked(int id) {
    if (CEDeviceView* view = CEDeviceView::GetActive()) {
        view->GetModel().EditDeviceProperties(id);
        // The dialog may have changed what the lab shows for the device, so the view is drawn
        // again afterwards.
        view->Redraw();
    }
}

int CLibDlgBar::OnLabelEdited(int listId, const LVDispInfo& edit) {
    // Edits without a row or outside the label column are ignored. The answer is 1 on every path,
    // whether or not the text was taken.
    if (edit.item < 0 || edit.subItem != 1) return 1;
    CRowList* list = listId == IDC_ELEMENTS ? m_elements : listId == IDC_LINKS ? m_links : nullptr;
    if (!list || edit.item >= list->GetItemCount()) return 1;
    const std::string text = kt::ToCp936(Ui(edit.text).trimmed());
    // The trimmed text is put into the row by hand, so typing "  K1 " leaves "K1" in the list.
    list->SetItemText(edit.item, 1, text);
    const int id = int(list->GetItemData(edit.item));
    if (CEDeviceView* view = CEDeviceView::GetActive()) {
        if (list == m_elements)
            view->GetModel().SetElementTip(id, text);
        else
            view->GetModel().GetLineNameById(id, text);
        view->Redraw();
    }
    return 1;
}
