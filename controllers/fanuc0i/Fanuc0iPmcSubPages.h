#pragma once
// The PMC menu's pages that come from outside its own screens, plugged in as its sub-pages on
// either CRT unit: the ladder list (PMCLAD and the edit row's LADDER), and the I/O module and
// I/O PROGRAM screens with the hidden ladder-sheet page whose project I/O writes and reads.
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

#include <memory>

class CFanuc0iMPagePLCLadder;
class CFanuc0iPagePLCCtrlSys;
class CFanuc0iPagePLCIO;
class CFanuc0iPagePLCIOPrm;
class CFanuc0iPagePLCLadder;
class CPLCEleList;
class QWidget;

namespace fanuc0i {

// The ladder projects' sheet that I/O READ and WRITE work on, and the list the ladder pages
// share: the program's own (made with its globals) once it hands them in; until then (tests) a
// sheet of this library's own and no shared list.
CPLCEleList& PmcProjectSheet();
CPLCEleList* PmcSharedList();
void SetPmcProjectLists(CPLCEleList* sheet, CPLCEleList* shared);

// The ladder list as the menu's ladder page. Given an area, the list is laid out over it with
// the menu's other pages; without, its unit lays it out.
class CLadderSubPage : public IPlcSubPage {
public:
    explicit CLadderSubPage(CFanuc0iMPagePLCLadder& page, QWidget* area = nullptr) : m_page(page), m_area(area) {}
    void SetShown(bool shown) override;
    void OnSoftKey(int n) override;
    void OnSoftKeyReturn() override;
    void OnKey(int key) override;
    void Layout() override;
    void Refresh(int displayFlag) override;
    void UpdateSoftKeys() override;
    int SoftKeyLevel() const override;
    bool SecondRow() const override;
    int HighlightedKey() const override;

private:
    CFanuc0iMPagePLCLadder& m_page;
    QWidget* m_area;
};

// The I/O module page, the I/O PROGRAM page and the hidden sheet page, made over the menu page
// and plugged into its menu; their captions, header and key-in line are the hosting unit's.
class CPmcIoPages {
public:
    CPmcIoPages(IPmcCrt& crt, CFanuc0iPagePLCCtrlSys& menu);
    ~CPmcIoPages();
    CPmcIoPages(const CPmcIoPages&) = delete;
    CPmcIoPages& operator=(const CPmcIoPages&) = delete;

    CFanuc0iPagePLCIO& ModulePage() const { return *m_module; }
    CFanuc0iPagePLCIOPrm& ProgramPage() const { return *m_program; }
    CFanuc0iPagePLCLadder& SheetPage() const { return *m_sheet; }

private:
    class ModuleSub;
    class ProgramSub;
    // The windows are the menu page's children and go with it.
    CFanuc0iPagePLCLadder* m_sheet;
    CFanuc0iPagePLCIO* m_module;
    CFanuc0iPagePLCIOPrm* m_program;
    std::unique_ptr<ModuleSub> m_moduleSub;
    std::unique_ptr<ProgramSub> m_programSub;
};

}  // namespace fanuc0i
