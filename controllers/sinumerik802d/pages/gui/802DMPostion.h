#pragma once
// The page of the 802D POSITION area: the status strip (run state, the six program-control
// indicators, the program name), the position display and, below it, the lower page of the mode
// (the hand-wheel selection, the block display, the block search and its search, the MDA page,
// the JOG settings and the tool and workpiece measuring here). Every key of the area goes to the manager of the operating
// mode; the page refreshes after it, and writes the mode into the screen's title.
#include "controllers/sinumerik802d/Area802DPage.h"
#include "controllers/sinumerik802d/pages/gui/Area802DManager.h"

#include <QFont>

#include <array>
#include <memory>

class C802DBlockPrgDlg;
class C802DJOGSettingDlg;
class C802DMDADlg;
class C802DMeasureToolDlg;
class C802DMeasureWPDlg;
class C802DPostionDlg;
class C802DPrgBlkSearchDlg;
class C802DPrgSearchDlg;
class C802DWheelSelDlg;
class CColorStaticST;
class CSIEMENS802DCRTDlg;

class C802DMPostion : public C802DAreaPage {
public:
    static constexpr int kStripFrame = 17419, kRunState = 17424, kStatus1 = 17427, kStatus2 = 17425;
    static constexpr int kProgramName = 17426, kFirstIndicator = 17463;

    explicit C802DMPostion(CSIEMENS802DCRTDlg& screen);
    ~C802DMPostion() override;

    void KeyUp() override { ToManager(&C802DAreaManager::KeyUp); }
    void KeyDown() override { ToManager(&C802DAreaManager::KeyDown); }
    void KeyLeft() override { ToManager(&C802DAreaManager::KeyLeft); }
    void KeyRight() override { ToManager(&C802DAreaManager::KeyRight); }
    void KeyPageUp() override { ToManager(&C802DAreaManager::KeyPageUp); }
    void KeyPageDown() override { ToManager(&C802DAreaManager::KeyPageDown); }
    void KeyInput() override { ToManager(&C802DAreaManager::KeyInput); }
    void KeyDelete() override { ToManager(&C802DAreaManager::KeyDelete); }
    void KeyBackspace() override { ToManager(&C802DAreaManager::KeyBackspace); }
    // JOG and AUTO only.
    void KeySelect() override;
    void KeyChar(int ch) override;
    void VerticalSoftKey(int n) override;
    void HorizontalSoftKey(int n) override;
    void RefreshPage() override;
    void ResetPage() override;
    void LayoutPage() override;
    void LoadTexts() override;
    void SetProgramName(const std::string& name) override;
    void SetRunStateText(const std::string& text) override;
    void RepaintStatusIndicators() override;
    void OnReferenceMark(int axis) override;
    void ClearReferenceMarks() override;
    void RepaintPositionDisplay() override;
    void ShowMeasuringTool(int tool, int edge) override;
    void ResetProgramCursor() override;
    void MarkProgramLine(int line) override;
    void SetBlockLine(int line) override;
    std::string MdaText() const override;
    void ResetMdaCursor() override;

    void Refresh();
    void RefreshModeText();
    // The manager of mode 0 JOG, 1 AUTO or 3 MDA (others: none); the page owns it.
    void SetManager(int mode, std::unique_ptr<C802DAreaManager> manager);
    C802DAreaManager* ManagerOfMode(int mode) const;

    C802DPostionDlg* PositionDisplay() const { return m_display; }
    C802DWheelSelDlg* WheelSelection() const { return m_wheel; }
    C802DPrgBlkSearchDlg* BlockSearch() const { return m_blockSearch; }
    C802DPrgSearchDlg* SearchDialog() const { return m_search; }
    C802DBlockPrgDlg* BlockDisplay() const { return m_blockDisplay; }
    C802DMDADlg* MdaPage() const { return m_mdaPage; }
    C802DJOGSettingDlg* JogSettings() const { return m_jogSettings; }
    C802DMeasureToolDlg* ToolMeasuring() const { return m_measureTool; }
    C802DMeasureWPDlg* WorkpieceMeasuring() const { return m_measureWorkpiece; }
    CColorStaticST* Indicator(int n) const { return m_indicators[size_t(n)]; }
    CColorStaticST* RunStateField() const { return m_runState; }
    CColorStaticST* ProgramNameField() const { return m_programName; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CColorStaticST* Strip(int id, const char* text);
    // The key to the manager of the operating mode.
    void ToManager(void (C802DAreaManager::*key)());

    CSIEMENS802DCRTDlg& m_screen;
    QFont m_font;
    QFont m_indicatorFont;
    CColorStaticST* m_frame = nullptr;
    CColorStaticST* m_runState = nullptr;
    CColorStaticST* m_status1 = nullptr;
    CColorStaticST* m_status2 = nullptr;
    CColorStaticST* m_programName = nullptr;
    std::array<CColorStaticST*, 6> m_indicators{};
    std::unique_ptr<C802DAreaManager> m_jog, m_mda, m_auto;
    C802DPostionDlg* m_display = nullptr;
    C802DWheelSelDlg* m_wheel = nullptr;
    C802DPrgBlkSearchDlg* m_blockSearch = nullptr;
    C802DPrgSearchDlg* m_search = nullptr;
    C802DBlockPrgDlg* m_blockDisplay = nullptr;
    C802DMDADlg* m_mdaPage = nullptr;
    C802DJOGSettingDlg* m_jogSettings = nullptr;
    C802DMeasureToolDlg* m_measureTool = nullptr;
    C802DMeasureWPDlg* m_measureWorkpiece = nullptr;
};
