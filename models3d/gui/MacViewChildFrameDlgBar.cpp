/*
 * Switches a side bar between the part lists of a model and lists of documentation entries, and
 * turns clicks and menu choices into calls on the model-view document. SetBarMode comes first: the
 * documentation modes read their rows there, while the part modes only get columns and wait for
 * FillInfoList or FillAssemblyLists, which look at the mode. List messages reach the client area,
 * where eventFilter catches them and OnWindowMessage hands them to the handlers. Rows of the
 * assembly lists carry raw pointers to the document's objects, and a connection's count is kept as
 * the text of its cell.
 */
#include "models3d/gui/MacViewChildFrameDlgBar.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "models3d/AssemblyPart.h"
#include "models3d/DocumentationList.h"
#include "models3d/MacViewDoc.h"
#include "models3d/gui/MacViewChildFrameList.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "state/DataFolder.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTableWidget>

namespace {

// The text comes back as code page 936 bytes, so it has to pass through kt::FromCp936 before it
// reaches a Qt item.
std::string BarText(const char* key) { return g_LangMain.GetValueNoMark("Siemens802C", key); }

// Read-only table with single-row selection. The geometry is a starting value that LayoutBar
// replaces once a mode uses the list.
QTableWidget* MakeEntryList(QWidget* parent, int id) {
    auto* list = new QTableWidget(parent);
    list->setObjectName(QString::number(id));
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setShowGrid(false);
    list->setGeometry(10, 10, 390, 290);
    return list;
}

// Can be called again for the same list: the table owns its header item and deletes the old one
// when a new one is set, so a language change simply replaces the title.
void SetHeader(QTableWidget* list, const std::string& text, int width) {
    list->setColumnCount(1);
    auto* item = new QTableWidgetItem(kt::FromCp936(text));
    item->setTextAlignment(Qt::AlignCenter);
    list->setHorizontalHeaderItem(0, item);
    list->setColumnWidth(0, width);
}

}  // namespace

CMacViewChildFrameDlgBar::CMacViewChildFrameDlgBar(QWidget* parent)
    : CSizingControlBar(parent),
      m_partList(new CMacViewChildFrameList),
      m_connectionList(new CMacViewChildFrameList),
      m_entryList(MakeEntryList(Client(), IDC_ENTRY_LIST)),
      m_procedureList(MakeEntryList(Client(), IDC_PROCEDURE_LIST)) {
    // These two lists are made without a parent. Create gives them the client area both as parent
    // and as the target of their messages, which is why the event filter below sits there.
    for (CMacViewChildFrameList* list : {m_partList, m_connectionList}) {
        list->Create(Client(), list == m_partList ? IDC_PART_LIST : IDC_CONNECTION_LIST);
        list->setGeometry(10, 10, 390, 290);
        list->SetRowHeight(15);
        list->SetListColors(kt::RGB(0, 0, 0), kt::RGB(255, 255, 255), kt::RGB(255, 255, 255), kt::RGB(0, 0, 255));
    }
    // The lists tell the bar through its client area, their parent.
    Client()->installEventFilter(this);
    // Qt delivers mouse events of a table to its viewport, so a filter on the table itself would
    // miss the clicks on entries.
    for (QTableWidget* list : {m_entryList, m_procedureList}) list->viewport()->installEventFilter(this);
}

// The document holds a plain pointer to this bar and would go on reporting counts to a destroyed
// object. The document must therefore still be alive here, or have been replaced through
// SetDocument.
CMacViewChildFrameDlgBar::~CMacViewChildFrameDlgBar() {
    if (m_document) m_document->SetConnectionCountBar(nullptr);
}

// The old document is released before the new one is stored, so at most one document reports to
// the bar. Null detaches it, and passing the same document again ends with the bar registered.
void CMacViewChildFrameDlgBar::SetDocument(CMacViewDoc* document) {
    if (m_document) m_document->SetConnectionCountBar(nullptr);
    m_document = document;
    for (CMacViewChildFrameList* list : {m_partList, m_connectionList}) list->SetDocument(document);
    if (m_document) m_document->SetConnectionCountBar(this);
}

// ---- layout ----

void CMacViewChildFrameDlgBar::OnSize(int cx, int cy) { LayoutBar(); }

// Places only the lists the current mode uses. With a client area 400 wide and 610 high, lists
// start at x 2 and are 398 wide. The column counts are checked because a resize or a mode change
// can get here before any columns exist.
void CMacViewChildFrameDlgBar::LayoutBar() {
    const int l = 0, t = 0, r = Client()->width(), b = Client()->height();
    const int w = r - (l + 2);
    // The height is held at 0 or more, since a very low bar would otherwise give a negative one.
    auto place = [&](QTableWidget* list, int top, int bottom) { list->setGeometry(l + 2, top, r - (l + 2), std::max(bottom - top, 0)); };
    switch (m_mode) {
    case InfoModel:
        place(m_partList, t + 10, b);
        if (m_partList->columnCount() >= 3) {
            m_partList->setColumnWidth(0, int(w * 0.5));
            m_partList->setColumnWidth(1, int(w * 0.25));
            m_partList->setColumnWidth(2, int(w * 0.25));
        }
        break;
    case Assembly:
    case Disassembly: {
        // Upper half parts, lower half connections, each with a gap of 10 above: at height 610, m
        // is 305, the parts run from 10 to 305 and the connections from 315 to 610.
        const int m = int((b - t) * 0.5);
        place(m_partList, t + 10, m);
        place(m_connectionList, m + 10, b);
        if (m_partList->columnCount() >= 3) {
            m_partList->setColumnWidth(0, int(w * 0.5));
            m_partList->setColumnWidth(1, int(w * 0.25));
            m_partList->setColumnWidth(2, int(w * 0.25));
        }
        if (m_connectionList->columnCount() >= 2) {
            m_connectionList->setColumnWidth(0, int(w * 0.7));
            m_connectionList->setColumnWidth(1, int(w * 0.3));
        }
        break;
    }
    case Pneumatic:
    case Hydraulic:
        place(m_entryList, t + 10, b);
        if (m_entryList->columnCount() >= 1) m_entryList->setColumnWidth(0, w);
        break;
    default: {
        // Entries take 60 percent of the space below the top gap. At height 610, s is 600 * 0.6 +
        // 10 = 370, so the entries run from 10 to 370 and the procedures from 375 to 610. A bar
        // with no mode yet (-1) also lands here.
        const int s = int((b - (t + 10)) * 0.6 + (t + 10));
        place(m_entryList, t + 10, s);
        place(m_procedureList, s + 5, b);
        for (QTableWidget* list : {m_entryList, m_procedureList})
            if (list->columnCount() >= 1) list->setColumnWidth(0, w);
        break;
    }
    }
}

// The connection list follows the part list here; SetBarMode hides it again for the info model,
// which has no connections.
void CMacViewChildFrameDlgBar::ShowLists(bool parts, bool entries, bool procedures) {
    m_partList->setVisible(parts);
    m_connectionList->setVisible(parts);
    m_entryList->setVisible(entries);
    m_procedureList->setVisible(procedures);
}

// ---- modes ----

std::string CMacViewChildFrameDlgBar::ReadDocFolder() {
    // Sections are numbered from 1 and the language index from 0, so index 0 reads DIR1. If the
    // file can't be read the folder is empty, and the documentation is then read with that empty
    // folder.
    CIniFile list(kt::ResolvePath(kt::JoinPath(GetDataDirectory(), "lang", "LanTool.ini")));
    if (!list.ReadFile()) return {};
    return list.GetValue("DIR" + std::to_string(g_LanguageIndex + 1), "DOCFOLDER");
}

// Appends rows to the table but replaces the page vector whole. The caller has to empty the table
// first, as SetBarMode does, or old rows would stay in front of the new ones while their pages are
// gone.
void CMacViewChildFrameDlgBar::FillDocumentation(int kind, QTableWidget* list, std::vector<std::string>& pages,
                                                 const std::string& docFolder) {
    DocumentationList read;
    ReadDocumentationList(DocumentationKind(kind), GetAppDirectory(), docFolder,
                          [](const std::string& section, const std::string& key) { return g_LangLab.GetValueNoMark(section, key); },
                          read);
    for (const std::string& row : read.rows) {
        const int at = list->rowCount();
        list->insertRow(at);
        list->setItem(at, 0, new QTableWidgetItem(kt::FromCp936(row)));
    }
    pages = std::move(read.pages);
}

// Modes outside 0 to 5 become the info model, so 9 gives 0. A real change throws away the rows of
// the lists the new mode uses.
void CMacViewChildFrameDlgBar::SetBarMode(int mode) {
    if (mode < InfoModel || mode > Hydraulic) mode = InfoModel;
    // The same mode again keeps its lists, unless the language changed since they were made.
    if (mode == m_mode && m_modeLanguage == g_LanguageIndex) return;
    // Mode and language are stored before anything else runs, because LayoutBar and SetupPartLists
    // both read m_mode.
    m_mode = mode;
    m_modeLanguage = g_LanguageIndex;
    // Stays false in the part modes; the documentation modes set it as they fill their lists.
    m_loaded = false;
    LayoutBar();
    if (mode == Pneumatic || mode == Hydraulic) {
        SetDragSwitch(false);
        ShowLists(false, true, false);
        m_loaded = true;
        m_entryList->setRowCount(0);
        m_entryPages.clear();
        const std::string docFolder = ReadDocFolder();
        // The width given here is provisional: the LayoutBar call at the end stretches the column
        // to the width of the bar.
        SetHeader(m_entryList, BarText(mode == Pneumatic ? "LABELAIRELEMENT" : "LABELHYDELEMENT"), 500);
        FillDocumentation(int(mode == Pneumatic ? DocumentationKind::Pneumatic : DocumentationKind::Hydraulic), m_entryList,
                          m_entryPages, docFolder);
    } else if (mode == MeasureStandards) {
        SetDragSwitch(false);
        ShowLists(false, true, true);
        m_loaded = true;
        m_entryList->setRowCount(0);
        m_procedureList->setRowCount(0);
        m_entryPages.clear();
        m_procedurePages.clear();
        const std::string docFolder = ReadDocFolder();
        SetHeader(m_entryList, BarText("LABELMEASURESTD"), 100);
        SetHeader(m_procedureList, BarText("LABELMEASUREFLOW"), 100);
        FillDocumentation(int(DocumentationKind::Standards), m_entryList, m_entryPages, docFolder);
        FillDocumentation(int(DocumentationKind::Procedures), m_procedureList, m_procedurePages, docFolder);
    } else {
        SetDragSwitch(true);
        ShowLists(true, false, false);
        // Must come after ShowLists, which has just made the connection list visible together with
        // the part list.
        m_connectionList->setVisible(mode != InfoModel);
        SetupPartLists();
    }
    // Second layout: the column widths could not be set by the first one, because the columns were
    // made in between.
    LayoutBar();
}

// Leaves both lists with fresh columns and no rows. Rows and check states are cleared together,
// since a state belongs to a row by its position.
void CMacViewChildFrameDlgBar::SetupPartLists() {
    for (CMacViewChildFrameList* list : {m_partList, m_connectionList}) {
        list->ClearList();
        list->DeleteAllColumns();
    }
    const bool info = m_mode == InfoModel;
    m_partList->InsertColumn(0, BarText(info ? "LISTITEMNAME" : "LABELPARTNAME"), 120);
    m_partList->InsertColumn(1, BarText(info ? "LABELSHOW" : "LABELASSEMED"), 40);
    m_partList->InsertColumn(2, BarText("LABELTRANS"), 40);
    m_partList->SetListRole(m_mode, 0);
    m_connectionList->SetListRole(m_mode, 1);
    // Columns 1 and 2 are drawn as boxes, and the count of 2 gives each of them a store for its
    // states: column 1 uses index 0, column 2 uses index 1.
    m_partList->SetCheckColumn(1, true);
    m_partList->SetCheckColumn(2, true);
    m_partList->SetCheckColumnCount(2);
    m_partList->SetToggleAll(1);
    if (!info) {
        m_connectionList->InsertColumn(0, "Name", 120);
        m_connectionList->InsertColumn(1, BarText("LABELCONNAME"), 40);
        // In the assembly modes a click must not flip the mounted box in column 1. It changes in
        // OnPartAction once the document has accepted the step; transparency in column 2 still
        // toggles by click.
        m_partList->SetToggleAll(0);
        m_connectionList->SetToggleAll(0);
    }
}

// For a documentation mode SetBarMode does the work, and it does nothing if the language is still
// the one the lists were made in. With no mode set yet there are no titles to change.
void CMacViewChildFrameDlgBar::RetitleLists() {
    if (m_mode > Disassembly) {
        SetBarMode(m_mode);
        return;
    }
    if (m_mode < InfoModel) return;
    const bool info = m_mode == InfoModel;
    // Changes the text of the existing header item, so width and alignment stay. A column without
    // a header item is skipped.
    const auto title = [](CMacViewChildFrameList* list, int column, const std::string& text) {
        if (QTableWidgetItem* item = list->horizontalHeaderItem(column)) item->setText(kt::FromCp936(text));
    };
    title(m_partList, 0, BarText(info ? "LISTITEMNAME" : "LABELPARTNAME"));
    title(m_partList, 1, BarText(info ? "LABELSHOW" : "LABELASSEMED"));
    title(m_partList, 2, BarText("LABELTRANS"));
    // Column 0 of the connection list has a fixed title, so column 1 is the one to translate.
    if (!info) title(m_connectionList, 1, BarText("LABELCONNAME"));
    RenameRows();
}

void CMacViewChildFrameDlgBar::RenameRows() {
    if (!m_document) return;
    // The document has to load the texts of the new language first, as the names are taken from
    // its objects below.
    m_document->ReadPartTexts();
    // Only the name column: the ticks, counts and item data are the student's work.
    if (m_mode == InfoModel) {
        // Info rows carry no item data and are matched by position, in the order FillInfoList
        // added them. The loop stops at the shorter of the two.
        const std::vector<ModelPart>& parts = m_document->GetParts();
        for (int row = 0; row < m_partList->GetItemCount() && row < int(parts.size()); ++row)
            m_partList->SetItemText(row, 0, parts[size_t(row)].GetName());
        return;
    }
    // Assembly rows are matched through their item data, so the objects behind the pointers must
    // still exist. Rows without data keep their text.
    for (int row = 0; row < m_partList->GetItemCount(); ++row)
        if (const auto* part = static_cast<const CAssemblyPart*>(m_partList->GetItemData(row)))
            m_partList->SetItemText(row, 0, part->GetName());
    for (int row = 0; row < m_connectionList->GetItemCount(); ++row)
        if (const auto* type = static_cast<const CAssemblyBase*>(m_connectionList->GetItemData(row)))
            m_connectionList->SetItemText(row, 0, type->GetName());
}

// ---- lists ----

void CMacViewChildFrameDlgBar::FillInfoList(const std::vector<ModelPart>& parts) {
    // One row per part, whatever the list held before.
    m_partList->ClearList();
    // States are stored in the order they are added, so each row gets its own right after it is
    // inserted at the end. Both boxes start unticked.
    for (const ModelPart& part : parts) {
        const int row = m_partList->InsertItem(m_partList->GetItemCount(), part.GetName());
        m_partList->AddCellCheck(row, 1, 0);
        if (m_mode == InfoModel) m_partList->AddCellCheck(row, 2, 0);
    }
}

// Assembly starts with nothing mounted and the full number of connectors free; disassembly starts
// with each part mounted and none free. A connection whose GetCount is 4 thus shows 4 in assembly
// and 0 in disassembly.
void CMacViewChildFrameDlgBar::FillAssemblyLists(const std::vector<std::unique_ptr<CAssemblyPart>>& parts,
                                                 const std::vector<std::unique_ptr<CAssemblyBase>>& connections) {
    ClearPartLists();
    for (const auto& part : parts) {
        const int row = m_partList->InsertItem(m_partList->GetItemCount(), part->GetName());
        // The row borrows the pointer and the unique_ptr keeps ownership. It is stored as void*,
        // so readers must cast it back to the same type: CAssemblyPart here, CAssemblyBase for
        // connections.
        m_partList->SetItemData(row, part.get());
        m_partList->AddCellCheck(row, 1, m_mode == Assembly ? 0 : 1);
        m_partList->AddCellCheck(row, 2, 0);
    }
    for (const auto& connection : connections) {
        const int row = m_connectionList->InsertItem(m_connectionList->GetItemCount(), connection->GetName());
        m_connectionList->SetItemText(row, 1, m_mode == Assembly ? std::to_string(connection->GetCount()) : "0");
        m_connectionList->SetItemData(row, connection.get());
    }
}

// Has to run before the document's parts and connections are destroyed, since the rows point at
// them. Columns and titles stay.
void CMacViewChildFrameDlgBar::ClearPartLists() {
    m_partList->ClearList();
    m_connectionList->ClearList();
    update();
}

// Finds the row by object identity and clears its mounted box without calling the document. A part
// that isn't listed changes nothing.
void CMacViewChildFrameDlgBar::MarkPartRemoved(const CAssemblyPart* part) {
    for (int row = 0; row < m_partList->GetItemCount(); ++row)
        if (m_partList->GetItemData(row) == part) {
            m_partList->SetCellCheck(row, 0, 0);
            return;
        }
}

void CMacViewChildFrameDlgBar::AdjustConnectionCount(const std::string& connectionId, int delta) {
    // Rows show the type's name: the row is found by its record's ID.
    for (int row = 0; row < m_connectionList->GetItemCount(); ++row) {
        const auto* type = static_cast<const CAssemblyBase*>(m_connectionList->GetItemData(row));
        // A row without a record is compared by its text instead. Case is ignored, and the first
        // match is the one adjusted.
        const std::string id = type ? type->GetID() : m_connectionList->GetItemText(row, 0);
        if (kt::Cp936CompareNoCase(id, connectionId) != 0) continue;
        // The cell text is the counter itself: text 4 with delta -1 becomes 3.
        m_connectionList->SetItemText(row, 1, std::to_string(kt::AtoI(m_connectionList->GetItemText(row, 1)) + delta));
        return;
    }
}

// ---- messages ----

kt::LRESULT CMacViewChildFrameDlgBar::OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) {
    switch (message) {
    case CMacViewChildFrameList::WM_BULK_ACTION: OnBulkAction(int(lParam)); return 0;
    case CMacViewChildFrameList::WM_CELL_CLICK: OnCellClick(int(wParam), int(lParam)); return 0;
    // wParam carries the address of the list that sent the message, which lets OnPartAction tell
    // which list it came from.
    case CMacViewChildFrameList::WM_PART_ACTION: OnPartAction(reinterpret_cast<CMacViewChildFrameList*>(wParam), int(lParam)); return 0;
    case CMacViewChildFrameList::WM_CONNECTION_ENTRY: OnConnectionEntry(int(wParam), int(lParam)); return 0;
    default: return 0;
    }
}

bool CMacViewChildFrameDlgBar::eventFilter(QObject* watched, QEvent* event) {
    // The lists send their messages to their parent, the client area.
    if (watched == Client() && event->type() == kt::WindowMessageEvent::Type()) {
        auto* message = static_cast<kt::WindowMessageEvent*>(event);
        message->result = OnWindowMessage(message->message, message->wParam, message->lParam);
        // The message is answered through its result field and goes no further than this filter.
        return true;
    }
    // Mouse events are only observed and still go on to the base class. The position is relative
    // to the viewport, which is what rowAt expects.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == m_entryList->viewport()) OnEntryClick(false, point);
        else if (watched == m_procedureList->viewport()) OnEntryClick(true, point);
    }
    return CSizingControlBar::eventFilter(watched, event);
}

void CMacViewChildFrameDlgBar::OnEntryClick(bool procedures, QPoint point) {
    QTableWidget* list = procedures ? m_procedureList : m_entryList;
    const int row = list->rowAt(point.y());
    QObject* owner = m_owner ? m_owner : parent();
    // Below the last row rowAt gives -1. The cast through the signed LPARAM widens it with its
    // sign, so a receiver that casts back gets -1 again.
    if (owner) kt::SendMessage(owner, procedures ? WM_PROCEDURE_PAGE : WM_ENTRY_PAGE, kt::WPARAM(kt::LPARAM(row)), 0);
}

// The list has already set its own boxes when this arrives, so only the document has to follow.
// The action numbers are those sent by OnCommand of the list.
void CMacViewChildFrameDlgBar::OnBulkAction(int action) {
    if (m_mode != InfoModel || !m_document) return;
    switch (action) {
    case 1:
        // Parts are loaded before they are shown, and the ticked transparencies are applied last,
        // when the parts are there to take them.
        m_document->LoadAllParts();
        m_document->ShowPart(1, "ALL");
        for (int row = 0; row < m_partList->GetItemCount(); ++row) KeepTickedTransparency(row);
        break;
    case 2: m_document->SetPartTransparency(1, "ALL"); break;
    case 3: m_document->ShowPart(0, "ALL"); break;
    case 4: m_document->SetPartTransparency(0, "ALL"); break;
    default: break;
    }
}

// A part not loaded yet when its transparency was ticked could not take it: it takes it when shown.
void CMacViewChildFrameDlgBar::KeepTickedTransparency(int row) {
    // Index 1 is the transparency box in column 2. Callers must have checked m_document.
    if (m_partList->GetCellCheck(row, 1)) m_document->SetPartTransparency(1, m_document->GetPartKey(row));
}

void CMacViewChildFrameDlgBar::OnCellClick(int column, int row) {
    if (!m_document || m_partList->FirstSelectedRow() < 0) return;
    const std::string key = m_document->GetPartKey(row);
    // The list toggles before it sends, so this is the new state. Columns count from 1 and state
    // indexes from 0, hence the subtraction.
    const int checked = m_partList->GetCellCheck(row, column - 1);
    if (column == 1 && m_mode == InfoModel) {
        m_document->ShowPart(checked, key);
        if (checked) KeepTickedTransparency(row);
    } else if (column == 2 && m_mode == InfoModel) {
        m_document->SetPartTransparency(checked, key);
    } else if (column == 2 && (m_mode == Assembly || m_mode == Disassembly)) {
        m_document->SetAssemblyPartTransparency(checked, static_cast<CAssemblyPart*>(m_partList->GetItemData(m_partList->FirstSelectedRow())));
    }
}

// Mounts or dismounts a part from the context menu. The document decides, and the box changes only
// if it answers Done.
void CMacViewChildFrameDlgBar::OnPartAction(CMacViewChildFrameList* list, int row) {
    if (list != m_partList || !m_document) return;
    auto* part = static_cast<CAssemblyPart*>(m_partList->GetItemData(row));
    const std::string id = part ? part->GetID() : std::string();
    const std::string name = part ? part->GetName() : std::string();
    CAssemblyPart* current = m_document->GetCurrentPart();
    // While one part is still in progress a different one is refused, but acting on the same part
    // again is allowed.
    if (current && current != part) {
        kt::MessageBox(current->GetName() + BarText("WARNUNFINISHEDCANNTASSOTHERPART"), {}, kt::MB_OK);
        return;
    }
    const int mounted = m_partList->GetCellCheck(row, 0);
    // Asks for the opposite of the present state: a mounted part (1) is asked to become 0. The
    // refusal text is chosen from the same old state.
    if (m_document->TickAssemblyPart(id, mounted ? 0 : 1) != CMacViewDoc::PartTick::Done) {
        kt::MessageBox(name + BarText(mounted ? "LABELCANNTDISASSEM" : "LABELCANNTASSEM"), {}, kt::MB_OK);
        return;
    }
    m_partList->SetCellCheck(row, 0, mounted ? 0 : 1);
}

void CMacViewChildFrameDlgBar::OnConnectionEntry(int entryId, int row) {
    if (!m_document) return;
    const auto* connection = static_cast<const CAssemblyBase*>(m_connectionList->GetItemData(row));
    const std::string id = connection ? connection->GetID() : std::string();
    const std::string name = connection ? connection->GetName() : std::string();
    // Read before the call, because the new text is worked out from this value and overwrites the
    // cell.
    const int oldCount = kt::AtoI(m_connectionList->GetItemText(row, 1));
    int count = 0, fitting = 1, busy = 0;
    if (m_document->ApplyConnection(id, entryId, count, fitting, busy)) {
        // Fitting uses up free connectors and removing gives them back: from 6 with a count of 2,
        // fitting leaves 4 and removing gives 8.
        m_connectionList->SetItemText(row, 1, std::to_string(fitting ? oldCount - count : oldCount + count));
        return;
    }
    // A busy document is no refusal, so no message box appears and the count stays.
    if (busy) return;
    kt::MessageBox(name + BarText(fitting ? "LABELCANNTASSEM" : "LABELCANNTDISASSEM"), {}, kt::MB_OK);
}
