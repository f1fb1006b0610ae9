/*
 * Builds the tiles of one element kind from the model's library and the part and tool catalogues,
 * lays them out in columns and scrolls them. FillList is the entry: CollectEntries reads the data
 * through the entry readers, then one tile is made for each entry with a count of at least 1. Each
 * tile stores its unscrolled place, and m_vPos, counted in scroll units, shifts them all when
 * ApplyScrollPos or PlaceTiles runs. The unit and highlight methods find tiles by key without
 * regard to case, and pass choices between the tiles and the lab view.
 */
#include "assembly/gui/LibEleListMainDlg.h"

#include "assembly/gui/KTAssemblyView.h"
#include "assembly/gui/LibEleDetailDlg.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "common/IniFile.h"
#include "platform/Paths.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <set>
#include <strings.h>

namespace {

bool Same(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

std::string Upper(std::string s) {
    // The cast matters: bytes of double-byte text can be negative as plain char, and toupper is
    // undefined for such values.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string DataFolder() { return g_pGlobalInfor ? g_pGlobalInfor->GetDataFolder() : std::string(); }

std::string KeyOf(CIniFile& ini, const std::string& item) {
    // IDLIB, where an item has it, takes precedence over ID as the key.
    std::string key = ini.GetValue(item, "IDLIB");
    return key.empty() ? ini.GetValue(item, "ID") : key;
}

}  // namespace

CLibEleListMainDlg::CLibEleListMainDlg(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setMouseTracking(true);
    // Tiles are children of this area, not of the list, so they are clipped to it and cannot cover
    // the scroll bar.
    m_area = new QWidget(this);
    m_area->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_area->setMouseTracking(true);
    m_bar = new QScrollBar(Qt::Vertical, this);
    connect(m_bar, &QScrollBar::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: OnVScroll(SB_LINEDOWN); break;
        case QAbstractSlider::SliderSingleStepSub: OnVScroll(SB_LINEUP); break;
        case QAbstractSlider::SliderPageStepAdd: OnVScroll(SB_PAGEDOWN); break;
        case QAbstractSlider::SliderPageStepSub: OnVScroll(SB_PAGEUP); break;
        case QAbstractSlider::SliderToMinimum: OnVScroll(SB_TOP); break;
        case QAbstractSlider::SliderToMaximum: OnVScroll(SB_BOTTOM); break;
        // At this signal the slider position already holds the dragged place while m_vPos still
        // holds the old one; OnVScroll takes the difference as its step.
        case QAbstractSlider::SliderMove: OnVScroll(SB_THUMBTRACK, m_bar->sliderPosition()); break;
        default: break;
        }
        // The list keeps its own position; the bar only shows it.
        m_bar->setSliderPosition(m_vPos);
    });
    UpdateScrollRange();
}

CLibEleListMainDlg::~CLibEleListMainDlg() { DeleteTiles(); }

// The bar's width is taken off even when there is nothing to scroll; a list narrower than the bar
// gives 0, not a negative width.
int CLibEleListMainDlg::ClientWidth() const { return std::max(0, width() - m_bar->sizeHint().width()); }
int CLibEleListMainDlg::ClientHeight() const { return height(); }

void CLibEleListMainDlg::resizeEvent(QResizeEvent*) {
    const int barWidth = m_bar->sizeHint().width();
    m_bar->setGeometry(width() - barWidth, 0, barWidth, height());
    m_area->setGeometry(0, 0, ClientWidth(), height());
    // The height enters the scroll range, so the range is renewed here. The columns stay as they
    // are until FillList or ArrangeTiles runs.
    UpdateScrollRange();
}

std::string CLibEleListMainDlg::KeyOfName(const std::string& name) {
    // Only the last star counts: "A12*3" gives "A12", "A*B*2" gives "A*B", and a name without a
    // star is its own key.
    const size_t star = name.rfind('*');
    return star == std::string::npos ? name : name.substr(0, star);
}

void CLibEleListMainDlg::DeleteTiles() {
    // A deleted tile takes itself out of m_area, so Qt does not delete it again with the area.
    // Pointers to tiles obtained earlier are invalid after this.
    for (CLibEleDetailDlg* tile : m_tiles) delete tile;
    m_tiles.clear();
}

// Readers of one entry.

bool CLibEleListMainDlg::ReadOwnPartEntry(CIniFile& library, const std::string& item, const std::string& modelName,
                                          Entry& entry) const {
    // The picture falls back to the ID, and the icon to whatever picture was settled on, so the
    // picture must be read before the icon.
    const std::string id = library.GetValue(item, "ID");
    entry.picture = library.GetValue(item, "PNAME");
    if (entry.picture.empty()) entry.picture = id;
    entry.icon = library.GetValue(item, "ICON");
    if (entry.icon.empty()) entry.icon = entry.picture;
    entry.folder = kt::JoinPath(modelName, "parts");
    entry.count = g_pGlobalInfor ? g_pGlobalInfor->CountModelEntries(id, false) : 0;
    const std::string current = g_pGlobalInfor ? g_pGlobalInfor->GetModelName() : std::string();
    // The section is built from the upper-case name of the current model: model "gear" and item
    // "PART3" give "GEAR_LIB_PART3".
    entry.name = g_LangLab.GetValue(Upper(current) + "_LIB_" + item, "NAME");
    return true;
}

bool CLibEleListMainDlg::ReadOwnComponentEntry(CIniFile& library, const std::string& item, const std::string& modelName,
                                               Entry& entry) const {
    // The part reader fills everything first; picture and icon are kept from it, while folder,
    // count and name are replaced below.
    ReadOwnPartEntry(library, item, modelName, entry);
    entry.folder = kt::JoinPath(modelName, "components");
    entry.count = g_pGlobalInfor ? g_pGlobalInfor->CountModelEntries(library.GetValue(item, "ID"), true) : 0;
    // A component marked 1 here starts with no unit: ResetCount gives its tile 0 instead of the
    // initial count.
    entry.startEmpty = library.GetValueI(item, "NEEDASS") == 1 ? 1 : 0;
    // The library file names components in one language; the language file, where it has the
    // name, names them in the student's.
    const std::string current = g_pGlobalInfor ? g_pGlobalInfor->GetModelName() : std::string();
    const std::string section = Upper(current) + "_MODEL_" + item;
    entry.name = g_LangLab.GetValue(section, "NAME");
    if (entry.name.empty()) entry.name = library.GetValue(section, "NAME");
    return true;
}

bool CLibEleListMainDlg::ReadIndexEntry(CIniFile& index, const std::string& key, const std::string& source,
                                        const std::string& itemType, const std::string& group, Entry& entry) const {
    // NUM is capped by the number of keys the file reports, so a wrong large value cannot run the
    // loop far: NUM 5000 with 300 keys makes 300 rounds. The other loops over NUM in this class
    // are capped the same way.
    const int classes = std::min(index.GetValueI("GENERAL", "NUM"), index.GetNumKeys());
    for (int c = 1; c <= classes; ++c) {
        const std::string cls = "CLASS" + std::to_string(c);
        const std::string cName = index.GetValue(cls, "NAME");
        const int m = std::min(index.GetValueI(cls, "NUM"), index.GetNumKeys());
        // Group and class name must both match, and the class must have entries, before its
        // sections are searched.
        if (!Same(index.GetValue(cls, "GROUP"), group) || !Same(cName, itemType) || m <= 0) continue;
        for (int j = 1; j <= m; ++j) {
            // Sections are the class name and a number from 1, such as "BOLT1" and "BOLT2"; the
            // first one with the wanted ID fills the entry and ends the search.
            const std::string section = cName + std::to_string(j);
            if (!Same(index.GetValue(section, "ID"), key)) continue;
            entry.picture = index.GetValue(section, "PNAME");
            if (entry.picture.empty()) entry.picture = key;
            entry.icon = index.GetValue(section, "ICON");
            if (entry.icon.empty()) entry.icon = entry.picture;
            const std::string dir = index.GetValue(cls, "DIR");
            // Only the exact spelling takes the common folder and texts.
            if (source == "COMM") {
                entry.folder = kt::JoinPath(m_commFolder, dir);
                entry.name = g_LangLab.GetValue("COMMON_" + section, "NAME");
            } else {
                entry.folder = kt::JoinPath(m_stdFolder, dir);
                entry.name = g_LangLab.GetValue("STANDARD_" + section, "NAME");
            }
            entry.count = g_pGlobalInfor ? g_pGlobalInfor->CountModelEntries(key, false) : 0;
            return true;
        }
    }
    return false;
}

void CLibEleListMainDlg::ReadToolEntry(CIniFile& tools, const std::string& section, const std::string& dir, Entry& entry) const {
    entry.picture = tools.GetValue(section, "PNAME");
    if (entry.picture.empty()) entry.picture = tools.GetValue(section, "ID");
    entry.icon = tools.GetValue(section, "ICON");
    if (entry.icon.empty()) entry.icon = entry.picture;
    entry.folder = kt::JoinPath(m_toolsFolder, dir);
    entry.name = g_LangLab.GetValue("TOOL_" + section, "NAME");
    // Tools are not counted in the model; the fixed 1 keeps FillList from leaving them out.
    entry.count = 1;
}

std::vector<CLibEleListMainDlg::Entry> CLibEleListMainDlg::CollectEntries(const std::string& modelName, int kind) const {
    std::vector<Entry> entries;
    if (!g_pGlobalInfor) return entries;
    CIniFile& library = g_pGlobalInfor->ModelLibrary();
    const int classes = std::min(library.GetValueI("GENERAL", "NUM"), library.GetNumKeys());
    if (kind >= 0 && kind <= 2) {
        const std::string wanted = kind == 0 ? "PART" : kind == 1 ? "CONN" : "COMP";
        for (int c = 1; c <= classes; ++c) {
            const std::string cls = "CLASS" + std::to_string(c);
            const std::string group = library.GetValue(cls, "GROUP"), prefix = library.GetValue(cls, "NAME"),
                              source = library.GetValue(cls, "TYPE");
            // A class that names a group settles it for all its items. A class without one is let
            // through, and each item's own GROUP is then tested in the inner loop.
            if (!group.empty() && !Same(group, wanted)) continue;
            const int n = std::min(library.GetValueI(cls, "NUM"), library.GetNumKeys());
            for (int i = 1; i <= n; ++i) {
                const std::string item = prefix + std::to_string(i);
                if (group.empty() && !Same(library.GetValue(item, "GROUP"), wanted)) continue;
                // The item's TYPE is the class name to look for in the common or standard
                // catalogue; the model's own items do not need it.
                const std::string itemType = library.GetValue(item, "TYPE"), key = KeyOf(library, item);
                Entry entry;
                bool found = false;
                if (Same(source, "SELF"))
                    found = kind == 2 ? ReadOwnComponentEntry(library, item, modelName, entry) : ReadOwnPartEntry(library, item, modelName, entry);
                else if (Same(source, "COMM"))
                    found = ReadIndexEntry(g_pGlobalInfor->CommonPartCatalogue(), key, source, itemType, wanted, entry);
                else if (Same(source, "STD"))
                    found = ReadIndexEntry(g_pGlobalInfor->StandardPartCatalogue(), key, source, itemType, wanted, entry);
                // An unknown class TYPE, or a key its catalogue does not hold, gives no entry.
                if (!found) continue;
                entry.key = key;
                if (kind != 2) entry.startEmpty = 0;
                entries.push_back(std::move(entry));
            }
        }
    } else if (kind >= 3 && kind <= 5) {
        // Indexed by kind minus 3, so 3 is WRENCH, 4 ALLENKEY and 5 HAMMER; the order must follow
        // the kind numbers.
        static const char* const kTypes[] = {"WRENCH", "ALLENKEY", "HAMMER"};
        CIniFile& tools = g_pGlobalInfor->ToolCatalogue();
        std::set<std::string> expanded;
        for (int c = 1; c <= classes; ++c) {
            const std::string cls = "CLASS" + std::to_string(c);
            if (!Same(library.GetValue(cls, "GROUP"), "TOOL")) continue;
            const std::string prefix = library.GetValue(cls, "NAME");
            const int n = std::min(library.GetValueI(cls, "NUM"), library.GetNumKeys());
            for (int i = 1; i <= n; ++i) {
                const std::string toolType = library.GetValue(prefix + std::to_string(i), "TYPE");
                // One item of a tool type brings in the whole catalogue class of that type. The
                // set keeps it to one time: with three WRENCH items in the library, the first
                // expands the class and the other two are skipped, whatever their case.
                if (!Same(toolType, kTypes[kind - 3]) || !expanded.insert(Upper(toolType)).second) continue;
                const int toolClasses = std::min(tools.GetValueI("GENERAL", "NUM"), tools.GetNumKeys());
                for (int t = 1; t <= toolClasses; ++t) {
                    const std::string tcls = "CLASS" + std::to_string(t);
                    if (!Same(tools.GetValue(tcls, "NAME"), toolType)) continue;
                    const std::string dir = tools.GetValue(tcls, "DIR");
                    const int m = std::min(tools.GetValueI(tcls, "NUM"), tools.GetNumKeys());
                    for (int j = 1; j <= m; ++j) {
                        const std::string section = toolType + std::to_string(j);
                        Entry entry;
                        ReadToolEntry(tools, section, dir, entry);
                        entry.key = tools.GetValue(section, "ID");
                        entries.push_back(std::move(entry));
                    }
                }
            }
        }
    }
    return entries;
}

void CLibEleListMainDlg::RenewNames() {
    // The entries are read again for the model and kind of the last FillList, and only the names
    // are taken over; counts, highlight and enabled state of the tiles stay.
    const std::vector<Entry> entries = CollectEntries(m_modelName, m_kind);
    for (CLibEleDetailDlg* tile : m_tiles)
        for (const Entry& e : entries)
            if (e.key == tile->Info().m_key) {
                tile->SetName(e.name);
                break;
            }
}

void CLibEleListMainDlg::FillList(int, const std::string& modelName, int kind, int show) {
    // The old tiles go before the check below, so without the global object the list ends up empty
    // instead of showing the previous model.
    DeleteTiles();
    m_kind = kind;
    m_modelName = modelName;
    if (!g_pGlobalInfor) return;
    const std::vector<Entry> entries = CollectEntries(modelName, kind);
    const std::string data = DataFolder();
    const std::string empty = kt::JoinPath(data, "pictures", "default.bmp");
    m_rows = 0;
    // A list narrower than one tile still shows its tiles, in one column.
    m_columns = std::max(1, ClientWidth() / m_tileWidth);
    int x = 0, y = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i % size_t(m_columns) == 0) {
            ++m_rows;
            x = m_marginX;
            if (m_rows > 1) y += m_tileHeight + m_marginY;
        }
        const Entry& e = entries[i];
        if (e.count < 1) continue;
        auto* tile = new CLibEleDetailDlg(this, m_area);
        // show works twice: only 1 makes the tile visible, and the same value becomes its enabled
        // state further down.
        tile->setVisible(show == 1);
        tile->SetPosition(x, y);
        LibEleInfo info;
        info.m_kind = kind;
        // For a model's own part this gives <data>/pictures/<model>/parts/<picture>.bmp; the icon
        // lies in an "icon" folder beside the picture.
        info.m_picture = kt::JoinPath(data, "pictures", e.folder, e.picture + ".bmp");
        info.m_icon = kt::JoinPath(data, "pictures", e.folder, "icon", e.icon + ".bmp");
        info.m_emptyPicture = empty;
        info.m_key = e.key;
        info.m_name = e.name;
        info.m_initialCount = e.count;
        info.m_enabled = show;
        info.m_startEmpty = kind == 2 ? e.startEmpty : 0;
        // SetElement must come before ResetCount: it replaces the tile's whole info, whose count
        // is still 0, and ResetCount then works from the initial count and the start-empty flag in
        // it.
        tile->SetElement(info);
        x += m_marginX + m_tileWidth;
        // Tools always start with their one unit. Other kinds start full for assembly and at 0 for
        // disassembly: a part used four times shows 4 or 0.
        tile->ResetCount(kind >= 3 ? 1 : !(g_pGlobalInfor && g_pGlobalInfor->IsDisassemblyMode()));
        m_tiles.push_back(tile);
    }
    // The list returns to the top. ApplyScrollPos is also what first moves the new tiles to their
    // stored places, and the range can be worked out only now that m_rows is final.
    m_hPos = m_vPos = 0;
    ApplyScrollPos();
    UpdateScrollRange();
}

void CLibEleListMainDlg::ArrangeTiles(int width) {
    if (m_tiles.empty()) return;
    // Tiles have a fixed width of 125, so a width of 400 gives three columns, and five tiles then
    // fill two rows. A width below one tile leaves the present layout untouched.
    const int columns = width / m_tiles.front()->width();
    if (columns < 1) return;
    m_columns = columns;
    m_rows = 0;
    int x = m_marginX, y = m_marginY;
    for (size_t c = 0; c < m_tiles.size(); ++c) {
        if (c % size_t(columns) == 0) {
            ++m_rows;
            x = m_marginX;
            if (m_rows > 1) y += m_tileHeight + m_marginY;
        }
        m_tiles[c]->SetPosition(x, y);
        m_tiles[c]->setGeometry(x, y, m_tileWidth, m_tileHeight);
        // Tiles that FillList created hidden become visible here.
        m_tiles[c]->show();
        m_tiles[c]->update();
        x += m_marginX + m_tileWidth;
    }
    m_hPos = m_vPos = 0;
    ApplyScrollPos();
    UpdateScrollRange();
}

void CLibEleListMainDlg::PlaceTiles() {
    for (CLibEleDetailDlg* tile : m_tiles) {
        tile->update();
        // Hidden tiles are left where they are, unlike in ApplyScrollPos, which moves every tile.
        if (!tile->isHidden()) {
            tile->setGeometry(tile->Position().x(), tile->Position().y() - kScrollUnit * m_vPos, m_tileWidth, m_tileHeight);
            tile->show();
        }
    }
}

void CLibEleListMainDlg::ApplyScrollPos() {
    // Each place is worked out from the stored position, which scrolling never changes, so
    // repeated scrolling adds up no error.
    for (CLibEleDetailDlg* tile : m_tiles)
        tile->move(tile->Position().x(), tile->Position().y() - kScrollUnit * m_vPos);
    m_bar->setSliderPosition(m_vPos);
}

void CLibEleListMainDlg::UpdateScrollRange() {
    const int h = ClientHeight();
    // The part of the content below the window, in whole scroll units. With 3 rows of 130 pixels,
    // a height of 200 and a unit of 10 it is (390 - 200) / 10 = 19. It is negative when all rows
    // fit well inside, and the range then becomes 0.
    m_vMax = m_rows > 0 ? (m_rows * (m_tileHeight + m_marginY) - h) / kScrollUnit : -1;
    m_vRange = std::max(0, m_vMax);
    // A shorter range pulls the position back into it; OnVScroll relies on m_vPos lying between 0
    // and m_vRange.
    m_vPos = std::min(m_vPos, m_vRange);
    m_bar->setRange(0, m_vRange);
    m_bar->setPageStep(std::max(1, BarPage()));
    m_bar->setSingleStep(std::max(1, LineStep()));
    m_bar->setSliderPosition(m_vPos);
}

void CLibEleListMainDlg::OnVScroll(int code, int thumb) {
    const int h = ClientHeight();
    int step = 0;
    switch (code) {
    case SB_LINEUP: step = -LineStep(); break;
    case SB_LINEDOWN: step = LineStep(); break;
    case SB_PAGEUP: step = -h / kScrollUnit; break;
    case SB_PAGEDOWN: step = h / kScrollUnit; break;
    // Only this code uses thumb, which is an absolute position; the others give a relative step.
    case SB_THUMBTRACK: step = thumb - m_vPos; break;
    case SB_TOP: step = -m_vPos; break;
    case SB_BOTTOM: step = m_vRange - m_vPos; break;
    default: break;
    }
    // The step is cut so that the position stays within the range. At 17 of 19, a page of 20 down
    // becomes 2; at 3, a page of 20 up becomes -3.
    step = std::max(-m_vPos, std::min(step, m_vRange - m_vPos));
    // Setting the bar's slider can report a move back to this method. Its target is then m_vPos
    // itself, the step is 0 and the exchange ends here.
    if (step == 0) return;
    m_vPos += step;
    ApplyScrollPos();
}

void CLibEleListMainDlg::wheelEvent(QWheelEvent* event) {
    // Only a plain wheel turn pages.
    if (event->modifiers() == Qt::NoModifier && event->buttons() == Qt::NoButton) {
        // Only the sign counts, so each wheel event moves one page whatever its size; a purely
        // sideways turn gives 0 and moves nothing.
        const int delta = event->angleDelta().y();
        if (delta < 0) OnVScroll(SB_PAGEDOWN);
        if (delta > 0) OnVScroll(SB_PAGEUP);
    }
    // The event is accepted even when it is not used, so no parent window scrolls in its place.
    event->accept();
}

void CLibEleListMainDlg::mousePressEvent(QMouseEvent* event) {
    setFocus();
    // Presses on the bare area between tiles arrive here, since the area passes them up. Any
    // button clears the chosen element; only the right one also clears the tool.
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    if (!view) return;
    view->ClearChosenElement();
    if (event->button() == Qt::RightButton) view->ClearTool();
    SyncHighlight(view->ElementId(), 0);
}

void CLibEleListMainDlg::mouseMoveEvent(QMouseEvent* event) {
    if (CKTAssemblyView* view = CKTAssemblyView::LabView()) view->ApplyElementCursor(this);
    QWidget::mouseMoveEvent(event);
}

// Units.

int CLibEleListMainDlg::CountAvailable() const {
    // Counts tiles, not units: enabled tiles with 4, 0 and 2 units give 2.
    return int(std::count_if(m_tiles.begin(), m_tiles.end(), [](const CLibEleDetailDlg* t) { return t->Info().m_enabled && t->Info().m_count >= 1; }));
}

void CLibEleListMainDlg::PresentForDisassembly() {
    // All tiles become enabled with 0 units and lose their highlight.
    for (CLibEleDetailDlg* tile : m_tiles) tile->PresentForDisassembly(1);
}

void CLibEleListMainDlg::PresentForAssembly() {
    // All tiles become enabled and go back to their initial counts, except that elements which
    // start empty get 0.
    for (CLibEleDetailDlg* tile : m_tiles) tile->PresentForAssembly(1);
}

CLibEleDetailDlg* CLibEleListMainDlg::FirstEnabled(const std::string& key) const {
    // Several tiles may share a key; the first enabled one serves it. GetCount, TakeUnit and
    // ReturnUnit all go through here, so to them a disabled tile does not exist.
    for (CLibEleDetailDlg* tile : m_tiles)
        if (tile->Info().m_enabled && Same(tile->GetKey(), key)) return tile;
    return nullptr;
}

int CLibEleListMainDlg::GetCount(const std::string& key) const {
    const CLibEleDetailDlg* tile = FirstEnabled(key);
    // -1 means that no enabled tile has the key, which is different from 0, an enabled tile with
    // nothing left.
    return tile ? tile->Info().m_count : -1;
}

int CLibEleListMainDlg::TakeUnit(const std::string& key) {
    CLibEleDetailDlg* tile = FirstEnabled(key);
    // 0 covers both an absent or disabled tile and one without units.
    return tile ? tile->TakeUnit() : 0;
}

int CLibEleListMainDlg::ReturnUnit(const std::string& key) {
    CLibEleDetailDlg* tile = FirstEnabled(key);
    return tile ? tile->ReturnUnit() : 0;
}

int CLibEleListMainDlg::ReturnTakenUnit(const std::string& key) {
    // An enabled tile is preferred even if a disabled one with the same key stands before it. Only
    // when all of them are disabled is the first enabled again to take the unit.
    if (CLibEleDetailDlg* tile = FirstEnabled(key)) return tile->ReturnUnit();
    for (CLibEleDetailDlg* tile : m_tiles) {
        if (!Same(tile->GetKey(), key)) continue;
        tile->SetEnabledState(1);
        return tile->ReturnUnit();
    }
    return 0;
}

void CLibEleListMainDlg::AddUnit(const std::string& key) {
    for (CLibEleDetailDlg* tile : m_tiles)
        if (Same(tile->GetKey(), key)) {
            tile->AddCount();
            break;
        }
    PlaceTiles();
}

// With two tiles of one key, the first disabled and the second enabled, a set firstOnly leaves the
// second enabled, while 0 disables it.
void CLibEleListMainDlg::DisableTile(const std::string& key, int firstOnly) {
    for (CLibEleDetailDlg* tile : m_tiles) {
        if (!Same(tile->GetKey(), key)) continue;
        // With firstOnly the first matching tile decides alone; otherwise the first enabled one.
        if (firstOnly || tile->Info().m_enabled) {
            tile->SetEnabledState(0);
            return;
        }
    }
}

// All tiles of a list share its kind. Not found must be -1, because 0 is the valid kind of a part.
int CLibEleListMainDlg::GetKindOf(const std::string& name) const { return HasKey(name) ? m_kind : -1; }

int CLibEleListMainDlg::HasKey(const std::string& name) const {
    // A name with a star suffix is accepted: "BOLT*2" is looked up as "BOLT".
    const std::string key = KeyOfName(name);
    return std::any_of(m_tiles.begin(), m_tiles.end(), [&](const CLibEleDetailDlg* t) { return Same(t->GetKey(), key); }) ? 1 : 0;
}

int CLibEleListMainDlg::HasDisplayName(const std::string& name) const {
    // Compares the full display name, not the shortened caption, and strips no star suffix.
    return std::any_of(m_tiles.begin(), m_tiles.end(), [&](const CLibEleDetailDlg* t) { return Same(t->Info().m_name, name); }) ? 1 : 0;
}

void CLibEleListMainDlg::SyncHighlight(const std::string& key, int select) {
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    for (CLibEleDetailDlg* tile : m_tiles) {
        const bool match = Same(tile->GetKey(), key);
        // Selecting highlights every tile with the key, records the choice in the view and takes
        // the highlight from the others. Without select only the matching tile is touched, and its
        // DropHighlight(1) also clears the view's chosen element. In both cases a highlighted tile
        // with no unit left is passed over and keeps its mark.
        if (select) {
            if (match) {
                tile->SetHighlight();
                if (view) view->RecordChoice(m_kind, key, tile->Info().m_name);
            } else if (tile->Info().m_highlight && tile->Info().m_count >= 1) {
                tile->DropHighlight(0);
            }
        } else if (match && tile->Info().m_highlight && tile->Info().m_count >= 1) {
            tile->DropHighlight(1);
        }
    }
}

void CLibEleListMainDlg::ReleaseChoice(const std::string& key, int select, int dropAll) {
    CKTAssemblyView* view = CKTAssemblyView::LabView();
    // Dropping all ignores key and select: the view lets go of element and tool, and the tiles are
    // then matched against the id the view reports after that. Without a view nothing happens.
    if (dropAll) {
        if (view) {
            view->ClearChosenElement();
            view->ClearTool();
            SyncHighlight(view->ElementId(), 0);
        }
        return;
    }
    SyncHighlight(key, select);
}
