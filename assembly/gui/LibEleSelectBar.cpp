/*
 * Builds two panels, each switching between three library lists, and routes the lab's unit counts,
 * takes and returns to the list that holds a key. The select bar keeps its lists in an array whose
 * index is the element kind, so a request either names a kind or tries the lists in order 0, 1, 2.
 * The tool panel does the same with kinds 3 to 5, shifted down by 3. Both are filled after
 * construction, place their tiles and then run Layout(), which arranges them for the current
 * width. Clearing the choice and setting the cursor go through the shared lab view, which may be
 * absent.
 */
#include "assembly/gui/LibEleSelectBar.h"

#include "assembly/gui/AssemblyEleDlg.h"
#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LibEleListMainDlg.h"
#include "assembly/gui/LabPictures.h"

#include <QEvent>
#include <QLabel>

namespace {

// Qt fills a child widget with its Window colour only when autoFillBackground is on, so the
// palette change alone would not show.
void WhiteBackground(QWidget* widget) {
    widget->setAutoFillBackground(true);
    QPalette white = widget->palette();
    white.setColor(QPalette::Window, Qt::white);
    widget->setPalette(white);
}

}  // namespace

// The element select bar.

CLibEleSelectBar::CLibEleSelectBar(QWidget* parent) : QWidget(parent) {
    WhiteBackground(this);
    setMouseTracking(true);
    std::array<QWidget*, 3> pages{};
    // The tab strip wants its pages in its constructor, so the lists are made without a parent
    // first and handed to the strip once it exists.
    for (int kind = 0; kind < 3; ++kind) pages[kind] = m_lists[kind] = new CLibEleListMainDlg;
    m_tabs = new CAssemblyEleDlg(pages, this);
    for (CLibEleListMainDlg* list : m_lists) list->setParent(m_tabs);
    WhiteBackground(m_tabs);
    // QWidget::setParent() hides a widget, so the starting list must be shown explicitly after the
    // move.
    m_lists[0]->show();
    m_lists[1]->hide();
    m_lists[2]->hide();
    Layout();
}

// The lists are Qt children and are destroyed later, in the QWidget destructor, so they can still
// be called here.
CLibEleSelectBar::~CLibEleSelectBar() {
    for (CLibEleListMainDlg* list : m_lists) list->DeleteTiles();
}

void CLibEleSelectBar::resizeEvent(QResizeEvent*) { Layout(); }

// Does nothing until the lists exist. At the size hint of 410 x 600 each list gets 400 x 566 at
// (4, 4), which leaves 30 pixels below it. ArrangeTiles() comes last because it needs the client
// width that follows from the new geometry.
void CLibEleSelectBar::Layout() {
    if (!m_lists[0]) return;
    const int w = width(), h = height();
    m_tabs->setGeometry(0, 0, w, h);
    for (CLibEleListMainDlg* list : m_lists) list->setGeometry(4, 4, std::max(1, w - 10), std::max(1, h - 34));
    m_tabs->LayoutButtons();
    for (CLibEleListMainDlg* list : m_lists) list->ArrangeTiles(list->ClientWidth());
}

void CLibEleSelectBar::mouseMoveEvent(QMouseEvent* event) {
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) view->ApplyElementCursor(this);
    QWidget::mouseMoveEvent(event);
}

// A negative count means that the list does not know the key and the next one is asked; a count of
// 0 ends the search. A key unknown to all three also gives 0, so the result cannot tell it from a
// used-up element.
int CLibEleSelectBar::GetElementCount(const std::string& key) const {
    for (CLibEleListMainDlg* list : m_lists)
        if (const int count = list->GetCount(key); count >= 0) return count;
    return 0;
}

// The first list that gives a unit ends the search, so one call takes at most one unit. A
// component's tile is also disabled once it is taken, which ReturnElement() has to undo.
int CLibEleSelectBar::TakeElement(const std::string& key) {
    if (m_lists[0]->TakeUnit(key) || m_lists[1]->TakeUnit(key)) return 1;
    if (!m_lists[2]->TakeUnit(key)) return 0;
    DisableElement(key, 2);
    return 1;
}

int CLibEleSelectBar::ReturnElement(const std::string& key) {
    if (m_lists[0]->ReturnUnit(key) || m_lists[1]->ReturnUnit(key)) return 1;
    // Components go back through ReturnTakenUnit(), not ReturnUnit(), because TakeElement()
    // disabled their tile. The tiles are placed again only if a unit did go back.
    const int returned = m_lists[2]->ReturnTakenUnit(key);
    if (returned) m_lists[2]->PlaceTiles();
    return returned;
}

// Adds the unit to the list of the given kind without searching the others. List() gives null
// outside 0 to 2; nothing is added then, yet the result is still 1.
int CLibEleSelectBar::ReturnByKind(const std::string& key, int kind) {
    if (CLibEleListMainDlg* list = List(kind)) list->AddUnit(key);
    return 1;
}

int CLibEleSelectBar::DisableElement(const std::string& key, int kind) {
    if (CLibEleListMainDlg* list = List(kind)) list->DisableTile(key, 1);
    return 1;
}

int CLibEleSelectBar::GetElementKind(const std::string& name) const {
    for (CLibEleListMainDlg* list : m_lists)
        if (const int kind = list->GetKindOf(name); kind >= 0) return kind;
    return -1;
}

// The array index serves as the kind here, so FillLists() must keep filling list n with kind n.
int CLibEleSelectBar::GetElementKindByName(const std::string& name) const {
    for (int kind = 0; kind < 3; ++kind)
        if (m_lists[kind]->HasDisplayName(name)) return kind;
    return -1;
}

void CLibEleSelectBar::ResetLists() {
    for (CLibEleListMainDlg* list : m_lists) list->PresentForDisassembly();
    setFocus();
    ReleaseViewChoice();
}

void CLibEleSelectBar::ResetListsForAssembly() {
    for (CLibEleListMainDlg* list : m_lists) list->PresentForAssembly();
    setFocus();
    ReleaseViewChoice();
}

// Without a lab view there is nothing to release. If the view's kind is not 0 to 2, List() gives
// null and no tile highlight is touched.
void CLibEleSelectBar::ReleaseViewChoice() {
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    if (!view) return;
    view->ClearChosenElement();
    view->ClearTool();
    if (CLibEleListMainDlg* list = List(view->ElementKind())) list->SyncHighlight(view->ElementId(), 0);
}

void CLibEleSelectBar::FillLists(const std::string& modelName) {
    m_lists[0]->FillList(2, modelName, 0, 1);
    // Connectors come from the shared standard library whatever the model.
    m_lists[1]->FillList(2, {}, 1, 1);
    m_lists[2]->FillList(2, modelName, 2, 1);
    for (CLibEleListMainDlg* list : m_lists) list->PlaceTiles();
    Layout();
    update();
}

void CLibEleSelectBar::RenewNames() {
    for (CLibEleListMainDlg* list : m_lists) list->RenewNames();
}

// The tool select dialog.

CLibEleToolSelectDlg::CLibEleToolSelectDlg(QWidget* parent) : QWidget(parent) {
    WhiteBackground(this);
    setMouseTracking(true);
    // The switches are plain labels without a click signal, so the event filter installed here
    // turns a mouse release on them into OnCommand().
    for (int i = 0; i < 3; ++i) {
        m_switches[i] = new QLabel(this);
        m_switches[i]->setAlignment(Qt::AlignCenter);
        m_switches[i]->setCursor(Qt::PointingHandCursor);
        m_switches[i]->installEventFilter(this);
        m_lists[i] = new CLibEleListMainDlg(this);
        m_lists[i]->SetToolMode(1);
        m_lists[i]->setVisible(i == 0);
    }
    Layout();
    // The same numbers OnCommand() works out for the first switch: 725 + 2 * i, plus 1 for the
    // active one, gives 726, 727 and 729.
    SetBitmapPicture(m_switches[0], 726);
    SetBitmapPicture(m_switches[1], 727);
    SetBitmapPicture(m_switches[2], 729);
}

CLibEleToolSelectDlg::~CLibEleToolSelectDlg() {
    for (CLibEleListMainDlg* list : m_lists) list->DeleteTiles();
}

void CLibEleToolSelectDlg::resizeEvent(QResizeEvent*) { Layout(); }

// The lists end at b - 28 and the switches start at b - 26, at x = 2, 47 and 92. The lists share
// one rectangle, since one at a time is visible.
void CLibEleToolSelectDlg::Layout() {
    if (!m_lists[0]) return;
    const int r = width(), b = height();
    for (CLibEleListMainDlg* list : m_lists) list->setGeometry(2, 2, std::max(1, r - 4), std::max(1, b - 30));
    for (int i = 0; i < 3; ++i) m_switches[i]->setGeometry(2 + 45 * i, b - 26, 40, 24);
    for (CLibEleListMainDlg* list : m_lists) list->ArrangeTiles(list->ClientWidth());
}

// Tools do not depend on a model, so the model name stays empty. Filling also brings the panel
// back to the wrenches, whichever switch was active before.
void CLibEleToolSelectDlg::FillTools() {
    for (int i = 0; i < 3; ++i) m_lists[i]->FillList(0, {}, 3 + i, 1);
    OnCommand(ID_WRENCHES);
    for (CLibEleListMainDlg* list : m_lists) list->PlaceTiles();
    Layout();
    update();
}

void CLibEleToolSelectDlg::RenewNames() {
    for (CLibEleListMainDlg* list : m_lists) list->RenewNames();
}

// Ids outside the three switches are ignored. For 736 the index is 1: the second list shows and
// the pictures become 725, 728 and 729.
void CLibEleToolSelectDlg::OnCommand(int id) {
    const int index = id - ID_WRENCHES;
    if (index < 0 || index > 2) return;
    m_active = id;
    for (int i = 0; i < 3; ++i) {
        m_lists[i]->setVisible(i == index);
        SetBitmapPicture(m_switches[i], 725 + 2 * i + (i == index ? 1 : 0));
    }
}

void CLibEleToolSelectDlg::mouseMoveEvent(QMouseEvent* event) {
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) view->ApplyElementCursor(this);
    QWidget::mouseMoveEvent(event);
}

// The release is acted on but not consumed: the base filter returns false, so the label still
// receives its event.
bool CLibEleToolSelectDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < 3; ++i)
            if (watched == m_switches[i]) OnCommand(ID_WRENCHES + i);
    return QWidget::eventFilter(watched, event);
}
