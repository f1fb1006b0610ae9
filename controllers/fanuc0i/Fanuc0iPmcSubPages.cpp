/*
 * Adapts the ladder list and the I/O pages to the sub-page interface of the PMC menu, so that the
 * menu can show them, lay them out and send them keys without knowing their classes. CPmcIoPages
 * builds the I/O windows and the ladder sheet over the menu page, links them through callbacks and
 * plugs two adapters into the menu. The I/O PROGRAM page writes and reads projects through that
 * sheet. The project lists are looked up when CPmcIoPages is built, so they have to be set before
 * that.
 */
#include "controllers/fanuc0i/Fanuc0iPmcSubPages.h"

#include "controllers/fanuc0i/Fanuc0iPagePLCIO.h"
#include "controllers/fanuc0i/Fanuc0iPagePLCIOPrm.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/ladder/Fanuc0iMPagePLCLadder.h"
#include "controllers/fanuc0i/ladder/Fanuc0iPagePLCLadder.h"
#include "controllers/fanuc0i/ladder/PLCEleList.h"
#include "controllers/fanuc0i/pmcscreens/gui/Fanuc0iPagePLCCtrlSys.h"

#include <filesystem>

namespace fanuc0i {

namespace {
// Borrowed pointers: nothing here deletes them, so the lists must outlive every page that uses
// them.
CPLCEleList* g_programSheet = nullptr;
CPLCEleList* g_programShared = nullptr;
}  // namespace

CPLCEleList& PmcProjectSheet() {
    if (g_programSheet) return *g_programSheet;
    // Built at the first call that finds no sheet handed in, and the same object is returned at
    // each later call of that kind.
    static CPLCEleList sheet;
    return sheet;
}

CPLCEleList* PmcSharedList() { return g_programShared; }

// Replaces both pointers at once; a null sheet brings back the fallback sheet. A CPmcIoPages that
// already exists does not look the lists up again.
void SetPmcProjectLists(CPLCEleList* sheet, CPLCEleList* shared) {
    g_programSheet = sheet;
    g_programShared = shared;
}

// ---- the ladder list -----------------------------------------------------------------------------

void CLadderSubPage::SetShown(bool shown) {
    m_page.setVisible(shown);
    // The menu's pages share one area, so being visible is not enough; the page must also lie
    // above its siblings.
    if (shown) m_page.raise();
}

// Key 6 is the rightmost key, for which the page has its own call; other numbers pass through
// unchanged.
void CLadderSubPage::OnSoftKey(int n) { n == 6 ? m_page.OnSoftKeyNext() : m_page.OnSoftKey(n); }

void CLadderSubPage::OnSoftKeyReturn() { m_page.OnSoftKeyReturn(); }

void CLadderSubPage::OnKey(int key) {
    switch (key) {
    case kKeyUp: m_page.OnKeyUp(); break;
    case kKeyDown: m_page.OnKeyDown(); break;
    case kKeyPageUp: m_page.OnPageUp(); break;
    case kKeyPageDown: m_page.OnPageDown(); break;
    case kKeyLeft: m_page.OnCursorLeft(); break;
    case kKeyRight: m_page.OnCursorRight(); break;
    case kKeyInput: m_page.OnKeyInput(); break;
    default: break;
    }
}

void CLadderSubPage::Layout() {
    if (m_area) m_page.Layout(0, 0, m_area->width(), m_area->height());
}

void CLadderSubPage::Refresh(int displayFlag) {
    // Set before the refresh so that the redraw already uses the new mode.
    m_page.SetDisplayMode(displayFlag);
    m_page.Refresh();
}

void CLadderSubPage::UpdateSoftKeys() { m_page.UpdateSoftKeys(); }

int CLadderSubPage::SoftKeyLevel() const { return m_page.Model().keyLevel; }

bool CLadderSubPage::SecondRow() const { return m_page.Model().moreKeys != 0; }

int CLadderSubPage::HighlightedKey() const { return m_page.HighlightedKey(); }

// ---- the I/O pages -------------------------------------------------------------------------------

namespace {

void ShowOnTop(QWidget& page, bool shown) {
    page.setVisible(shown);
    if (shown) page.raise();
}

}  // namespace

// Only the page and the up and down keys arrive as key codes here. INPUT and search come through
// OnInput and OnSearch, and LEFT and RIGHT have no effect.
class CPmcIoPages::ModuleSub : public IPlcSubPage {
public:
    ModuleSub(CFanuc0iPagePLCIO& page, QWidget& area) : m_page(page), m_area(area) {}
    void SetShown(bool shown) override { ShowOnTop(m_page, shown); }
    void OnKey(int key) override {
        switch (key) {
        case kKeyPageUp: m_page.OnPageUp(); break;
        case kKeyPageDown: m_page.OnPageDown(); break;
        case kKeyUp: m_page.MoveRowUp(); break;
        case kKeyDown: m_page.MoveRowDown(); break;
        default: break;
        }
    }
    void Layout() override {
        m_page.setGeometry(m_area.rect());
        // Filled again after the resize so that the rows match the new size.
        m_page.FillList();
    }
    void OnInput() override { m_page.OnInputModule(); }
    void OnSearch() override { m_page.OnSearch(); }

private:
    CFanuc0iPagePLCIO& m_page;
    QWidget& m_area;
};

class CPmcIoPages::ProgramSub : public IPlcSubPage {
public:
    ProgramSub(CFanuc0iPagePLCIOPrm& page, CFanuc0iPagePLCLadder& sheet, IPmcCrt& crt, QWidget& area)
        : m_page(page), m_sheet(sheet), m_crt(crt), m_area(area) {}
    void SetShown(bool shown) override { ShowOnTop(m_page, shown); }
    // Key 1 executes, key 2 cancels and keys 3 to 5 choose, with the key number telling the page
    // which choice was meant. Other numbers are ignored.
    void OnSoftKey(int n) override {
        if (n == 1) m_page.OnExec();
        else if (n == 2) m_page.OnCancelExec();
        else if (n >= 3 && n <= 5) m_page.OnChoose(n);
    }
    void OnKey(int key) override {
        switch (key) {
        case kKeyUp: m_page.OnCursorUp(); break;
        case kKeyDown: m_page.OnCursorDown(); break;
        case kKeyLeft: m_page.OnCursorLeft(); break;
        case kKeyRight: m_page.OnCursorRight(); break;
        case kKeyInput: m_page.OnInput(); break;
        case kKeyCan:
        // CAN and DEL both empty the whole key-in line here; neither removes just one character.
        case kKeyDel: m_crt.ClearKeyIn(); break;
        default: break;
        }
    }
    // The sheet is laid out with the menu's pages (its project loaded the first time).
    void Layout() override {
        m_sheet.setGeometry(m_area.rect());
        m_sheet.RefreshLayout();
        m_page.setGeometry(m_area.rect());
        m_page.DrawList();
    }
    void UpdateHeader() override { m_page.UpdateHeader(); }
    void UpdateSoftKeys() override { m_page.UpdateSoftKeys(); }

private:
    CFanuc0iPagePLCIOPrm& m_page;
    CFanuc0iPagePLCLadder& m_sheet;
    IPmcCrt& m_crt;
    QWidget& m_area;
};

CPmcIoPages::CPmcIoPages(IPmcCrt& crt, CFanuc0iPagePLCCtrlSys& menu) {
    // Takes the typed text and empties the line in one step, so an entry is used only once. The
    // text is copied before the clear. The lambda holds a reference to crt, which must therefore
    // outlive the pages.
    auto takeKeyIn = [&crt] {
        std::string text = crt.KeyInText();
        crt.ClearKeyIn();
        return text;
    };
    // Made first because the project callbacks further down work on this sheet.
    m_sheet = new CFanuc0iPagePLCLadder({}, PmcProjectSheet(), &menu, PmcSharedList());
    m_sheet->OnInitDialog();
    m_module = new CFanuc0iPagePLCIO({takeKeyIn}, &menu);
    m_module->hide();
    m_module->OnInitDialog();
    CFanuc0iPagePLCIOPrm::Host program;
    // Its captions only while it shows: it redraws on every layout too.
    program.setCaption = [this, &crt](int n, const std::string& caption) {
        // The page is hidden before its OnInitDialog runs, so captions set during that call do not
        // overwrite those of the screen on display.
        if (!m_program->isHidden()) crt.SetCaption(n, caption);
    };
    program.setHeader = [&crt](const std::string& title, const std::string& number, const std::string& sequence) {
        crt.SetTitle(title);
        crt.SetProgramNumber(number);
        crt.SetSequenceNumber(sequence);
    };
    program.takeKeyIn = takeKeyIn;
    program.project.writeProject = [this](const std::string& path) {
        std::error_code error;
        // The error_code overload does not throw, and its result is dropped on purpose: for
        // "work/pmc/a.prj" it makes "work/pmc" if needed, and a failure shows in what WriteProject
        // returns.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        return m_sheet->WriteProject(path);
    };
    program.project.readProject = [this](const std::string& path) { return m_sheet->ReadProject(path); };
    m_program = new CFanuc0iPagePLCIOPrm(std::move(program), &menu);
    m_program->hide();
    m_program->OnInitDialog();
    m_moduleSub = std::make_unique<ModuleSub>(*m_module, menu);
    m_programSub = std::make_unique<ProgramSub>(*m_program, *m_sheet, crt, menu);
    // The menu gets plain pointers to adapters owned by this object, so this object must live as
    // long as the menu may call them.
    menu.SetIoModulePage(m_moduleSub.get());
    menu.SetIoProgramPage(m_programSub.get());
}

// Defaulted here because ModuleSub and ProgramSub are complete types only in this file.
CPmcIoPages::~CPmcIoPages() = default;

}  // namespace fanuc0i
