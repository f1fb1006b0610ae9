/*
 * Puts a ladder project sheet on the screen as child controls and moves projects between the sheet
 * and files. The sheet is passed in and may serve two pages: the first to lay out sets up the
 * panel and loads test.plc, a later one just builds its own cells over the same data. Until
 * RefreshLayout has run there are no cells to repaint, while ReadProject and WriteProject work on
 * the sheet itself.
 */
#include "controllers/fanuc0i/ladder/Fanuc0iPagePLCLadder.h"

#include "common/AppGlobals.h"
#include "controllers/fanuc0i/ladder/FunctionElementList.h"
#include "controllers/fanuc0i/ladder/LadderCaptions.h"
#include "controllers/fanuc0i/ladder/PLCEleImageStatic.h"
#include "platform/Paths.h"

#include <filesystem>

CFanuc0iPagePLCLadder::CFanuc0iPagePLCLadder(Host host, CPLCEleList& sheet, QWidget* parent, CPLCEleList* shared)
    : QWidget(parent), m_host(std::move(host)), m_sheet(sheet), m_shared(shared) {
    setObjectName(QStringLiteral("fanuc0iPlcLadderSheet"));
    hide();
}

std::string CFanuc0iPagePLCLadder::TestProjectPath() {
    return kt::JoinPath(GetAppDirectory(), "fanuc0im", "PLC_PROJECT", "test.plc");
}

void CFanuc0iPagePLCLadder::OnInitDialog() {
    ladder::FunctionElements().LoadOnce();
    if (m_shared) m_shared->functionElements = ladder::FunctionElements().Entries();
    displayFlag = 1;
}

void CFanuc0iPagePLCLadder::RefreshLayout() {
    // Later calls return here, so the cells are built once and do not follow a later change of the
    // page's width.
    if (m_laidOut) return;
    m_laidOut = true;
    // Both units share the sheet: the second one to lay out shows the project the first holds.
    if (!m_sheet.HasPanel()) {
        // Integer division rounds down: a page 650 wide gives c = 80, and (80 / 3) * 2 + 3 = 55
        // for the argument after it.
        const int c = (width() - 10) / 8;
        m_sheet.InitPanel(this, 80, c, (c / 3) * 2 + 3, 8, kFirstCellId, 0, 0);
        m_sheet.ClearAll();
        const std::string path = TestProjectPath();
        // The error_code form reports a failed check as false instead of throwing; the sheet then
        // stays cleared.
        std::error_code error;
        if (std::filesystem::exists(path, error)) m_sheet.LoadProjectFile(path);
    }
    BuildCells();
    RepaintCells();
}

void CFanuc0iPagePLCLadder::BuildCells() {
    // Qt would free these children only together with the page, so a rebuild deletes the old ones
    // itself.
    for (CPLCEleImageStatic* cell : m_cells) delete cell;
    m_cells.clear();
    for (int i = 0; i < CPLCEleList::kWindowCells; ++i) {
        CPLCEleImage* data = m_sheet.WindowCell(i);
        // Stopping at the first absent cell keeps m_cells without gaps, so index i is window cell
        // i.
        if (!data) break;
        auto* cell = new CPLCEleImageStatic(m_sheet, i, this);
        cell->setObjectName(QStringLiteral("plcCell%1").arg(kFirstCellId + i));
        cell->setGeometry(data->x, data->y, m_sheet.CellWidth(), m_sheet.CellHeight());
        cell->show();
        m_cells.push_back(cell);
    }
}

void CFanuc0iPagePLCLadder::RepaintCells() {
    for (CPLCEleImageStatic* cell : m_cells) cell->update();
    update();
}

bool CFanuc0iPagePLCLadder::ReadProject(const std::string& path) {
    // A READ that finds no project must not empty the sheet: the next WRITE would carry the
    // empty sheet over a saved project.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || !m_sheet.LoadProjectFile(path, true)) return false;
    RepaintCells();
    return true;
}

bool CFanuc0iPagePLCLadder::WriteProject(const std::string& path) { return m_sheet.SaveProjectFile(path); }

void CFanuc0iPagePLCLadder::RefreshCaptions() {
    const auto& list = displayFlag ? ladder::DisplayCaptionList() : ladder::EditCaptionList();
    // Row 1 starts at entry 5. A row past the end, such as 3 with fifteen entries, leaves the
    // captions as they are, though key 1 is still highlighted.
    const size_t first = size_t(5 * captionRow);
    if (first < list.size() && m_host.setCaption) {
        for (size_t n = 0; n < 5 && first + n < list.size(); ++n)
            m_host.setCaption(int(n) + 1, list[first + n].keyId, displayFlag ? 0 : 1, list[first + n].caption);
    }
    if (m_host.highlightSoftKey) m_host.highlightSoftKey(1);
}
