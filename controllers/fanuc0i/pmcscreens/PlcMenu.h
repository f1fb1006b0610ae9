#pragma once
// The PMC control-system menu of the SYSTEM key: its soft-key levels (the first row PMCLAD,
// PMCDGN, PMCPRM; the second row with EDIT and its edit rows), which PMC screen is visible and
// gets the keys, the captions and the header of the hosting CRT unit.
#include "controllers/fanuc0i/pmcscreens/PlcPrmScreen.h"
#include "controllers/fanuc0i/pmcscreens/PlcStatusScreen.h"
#include "controllers/fanuc0i/pmcscreens/PlcTitleScreen.h"

namespace fanuc0i {

class IPmcCrt;
class IPlcSubPage;

class PlcMenu {
public:
    enum Level { kIdle = 0, kMenu = 1, kLadder = 2, kDiagnosis = 3, kParameters = 4 };
    enum SubPage { kNone = 0, kTitlePage = 1, kLadderPage = 2, kIoProgramPage = 3, kMessagePage = 4 };
    // What a refresh leaves visible. The menu list keeps its visibility on levels 2-4.
    struct View {
        bool menuList = false;
        bool edit = false, title = false, status = false, prm = false;
        bool ladder = false, ioModule = false, ioProgram = false, message = false;
    };

    PlcMenu(IPmcCrt& crt, CPlcSignalTable& table);

    // The pages that come with the ladder: the ladder list (PMCLAD and the edit row's LADDER),
    // the I/O module and the I/O program page. Unset, their keys do nothing.
    void SetLadderPage(IPlcSubPage* page) { m_ladder = page; }
    void SetIoModulePage(IPlcSubPage* page) { m_ioModule = page; }
    void SetIoProgramPage(IPlcSubPage* page) { m_ioProgram = page; }
    IPlcSubPage* LadderPage() const { return m_ladder; }
    IPlcSubPage* IoModulePage() const { return m_ioModule; }
    IPlcSubPage* IoProgramPage() const { return m_ioProgram; }

    int GetLevel() const { return m_level; }
    int MoreKeys() const { return m_moreKeys; }
    int EditMode() const { return m_editMode; }
    int EditStep() const { return m_editStep; }
    int EditMore() const { return m_editMore; }
    int GetSubPage() const { return m_subPage; }
    const View& Shown() const { return m_view; }
    PlcStatusScreen& Status() { return m_status; }
    PlcTitleScreen& Title() { return m_title; }
    PlcPrmScreen& Prm() { return m_prm; }

    void ResetCursor();
    // Captions, then which page shows, each shown page redrawn.
    void Refresh();
    void UpdateHeader();
    void UpdateSoftKeyCaptions();
    // Soft keys 1-5.
    void OnSoftKey(int n);
    void OnSoftKeyNext();
    void OnSoftKeyReturn();
    // PAGE UP/DOWN, the cursor keys, INPUT, CAN and DELETE by fanuc0i::Key.
    void OnKey(int key);
    // The SYSTEM group's leftmost key: true when it leaves the PMC page (after the menu's own
    // return, when that runs).
    bool OnGroupReturn();

private:
    void Dispatch(int n);
    // The I/O module page (EDIT, "+", MODULE) has the screen and its keys.
    bool IoModuleShown() const { return m_editMode == 1 && m_editStep == 2 && m_editMore == 1; }
    IPlcSubPage* ForwardTarget();

    IPmcCrt& m_crt;
    PlcStatusScreen m_status;
    PlcTitleScreen m_title;
    PlcPrmScreen m_prm;
    IPlcSubPage* m_ladder = nullptr;
    IPlcSubPage* m_ioModule = nullptr;
    IPlcSubPage* m_ioProgram = nullptr;
    int m_level = kIdle;
    int m_moreKeys = 0;
    int m_editMode = 0;
    int m_editStep = 0;
    int m_editMore = 0;
    int m_subPage = kNone;
    View m_view;
};

}  // namespace fanuc0i
