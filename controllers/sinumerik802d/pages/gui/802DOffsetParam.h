/*
 * Declares a page that is both a widget of the screen and the host its own models call back. Key
 * events arrive through the public overrides and meet in Key, which passes them to m_model; the
 * model reaches the page models and the screen again through the private host overrides. The page
 * state lives in the model alone, so changing it does not move a window until Refresh runs.
 * Getters expose the models and windows to other areas, such as POSITION after a measurement.
 */
#pragma once
// The page of the 802D OFFSET/PARAM area: its model (OffsetParam802D) keeps the page state and
// turns each key into one page operation; this page holds the pages' windows, shows the one of
// the state with its soft keys, and does what the model asks of the screen (measuring in the
// POSITION area, messages).
#include "controllers/sinumerik802d/Area802DPage.h"
#include "controllers/sinumerik802d/pages/OffsetParam802D.h"
#include "controllers/sinumerik802d/pages/ToolEdge802D.h"
#include "controllers/sinumerik802d/pages/ToolList802D.h"
#include "controllers/sinumerik802d/pages/ZeroOffsets802D.h"

#include <memory>

class C802DDeleteToolDlg;
class C802DNewToolDlg;
class C802DOrgOfsDlg;
class C802DRParamDlg;
class C802DSetDataDlg;
class C802DTTableExtDlg;
class C802DTimerDlg;
class C802DToolTableDlg;
class C802DWorkSectDlg;
class CSIEMENS802DCRTDlg;

// The host overrides are private, so they are called through the host interfaces and not on the
// page itself. The models keep working with this object as host, so it must outlive them, which
// holding them as members ensures.
class C802DOffsetParam : public C802DAreaPage,
                         public sinumerik802d::OffsetParamHost,
                         public sinumerik802d::ToolListHost,
                         public sinumerik802d::ZeroOffsetsHost {
public:
    // The screen is kept as a reference and must live longer than the page.
    explicit C802DOffsetParam(CSIEMENS802DCRTDlg& screen);
    ~C802DOffsetParam() override;

    void KeyUp() override { Key(sinumerik802d::AreaKey::kUp); }
    void KeyDown() override { Key(sinumerik802d::AreaKey::kDown); }
    void KeyLeft() override { Key(sinumerik802d::AreaKey::kLeft); }
    void KeyRight() override { Key(sinumerik802d::AreaKey::kRight); }
    void KeyPageUp() override { Key(sinumerik802d::AreaKey::kPageUp); }
    void KeyPageDown() override { Key(sinumerik802d::AreaKey::kPageDown); }
    void KeySelect() override { Key(sinumerik802d::AreaKey::kSelect); }
    void KeyInput() override { Key(sinumerik802d::AreaKey::kInput); }
    void KeyDelete() override { Key(sinumerik802d::AreaKey::kDelete); }
    void KeyBackspace() override { Key(sinumerik802d::AreaKey::kBackspace); }
    // The one key that carries a character; the other overrides leave ch at its default of 0.
    void KeyChar(int ch) override { Key(sinumerik802d::AreaKey::kChar, ch); }
    void VerticalSoftKey(int n) override;
    void HorizontalSoftKey(int n) override;
    void RefreshPage() override { Refresh(); }
    // Resets only the state in the model; the windows follow at the next Refresh.
    void ResetPage() override { m_model->ResetPageState(); }
    void LayoutPage() override;
    void LoadTexts() override;

    void Refresh();
    // The POSITION area's JOG menu hands over to a page state (0 tool list, 6 zero offsets).
    void SetPageState(int state) { m_model->m_pageState = state; }
    // The references returned here and below are valid only as long as the page exists.
    sinumerik802d::OffsetParam802D& Model() { return *m_model; }
    sinumerik802d::ToolList802D& ToolList() { return *m_toolList; }
    C802DToolTableDlg* ToolListWindow() const { return m_tools; }
    sinumerik802d::ToolEdge802D& ToolEdge() { return *m_toolEdge; }
    C802DTTableExtDlg* ToolEdgeWindow() const { return m_edgeWindow; }
    // The tool table changed outside the pages (a tool measured): the tool pages show it again.
    void RefreshToolPages();
    sinumerik802d::ZeroOffsets802D& ZeroOffsets() { return *m_zero; }
    C802DOrgOfsDlg* ZeroOffsetsWindow() const { return m_orgOfs; }
    C802DRParamDlg* RParamWindow() const { return m_rParams; }
    C802DSetDataDlg* SetDataWindow() const { return m_setData; }
    C802DTimerDlg* TimerWindow() const { return m_timer; }
    C802DWorkSectDlg* WorkAreaWindow() const { return m_workArea; }
    C802DNewToolDlg* NewToolWindow() const { return m_strip; }
    C802DDeleteToolDlg* DeleteToolWindow() const { return m_deleteStrip; }

private:
    // OffsetParamHost
    std::string Text(const char* key) const override;
    void ToolPageDo(sinumerik802d::ToolPage page, sinumerik802d::ToolPageOp op, sinumerik802d::AreaKey key,
                    int ch) override;
    // Lets the model learn which tool the list's cursor is on without knowing the list itself.
    int ListToolIndex() const override { return m_toolList->ToolIndex(); }
    bool ZeroOffsetsEdited() const override { return m_zero->Edited(); }
    // The tables come from SharedToolPageTables and not from a member, so adding or deleting a
    // tool here also reaches other users of those tables.
    void ToolDeleted(int index) override { sinumerik802d::SharedToolPageTables().ToolDeleted(index); }
    void ToolAdded(int index) override { sinumerik802d::SharedToolPageTables().ToolAdded(index); }
    // ToolListHost
    std::string Text(const char* section, const char* key) const override;
    void Message(const std::string& text) override;
    // Two host interfaces name their error report differently; both end in the same output line
    // and message box.
    void Error(const std::string& text) override { ReportError(text); }
    void Warning(const std::string& text) override;
    void ProgramModified() override;
    // ZeroOffsetsHost
    std::array<double, 3> CurrentPosition() const override;
    std::array<double, 3> MachinePosition() const override;
    void SetCurrentPosition(const std::array<double, 3>& xyz) override;
    void OpenToolMeasuring(int tool, int edge) override;
    void OpenWorkpieceMeasuring() override;
    void ReportError(const std::string& text) override;
    void ReportWarning(const std::string& text) override;

    // ch has a meaning only together with kChar.
    void Key(sinumerik802d::AreaKey key, int ch = 0);
    void ToolEdgeDo(sinumerik802d::ToolPageOp op, sinumerik802d::AreaKey key, int ch);
    void ZeroOffsetsDo(sinumerik802d::ToolPageOp op, sinumerik802d::AreaKey key, int ch);
    void UpdateSoftKeys();
    void ShowValues();
    // The POSITION area in JOG with its menu state.
    void ToPositionJog(int menuState);

    CSIEMENS802DCRTDlg& m_screen;
    // The windows are plain pointers because they are children of this page and Qt deletes them
    // with it.
    C802DToolTableDlg* m_tools = nullptr;
    C802DTTableExtDlg* m_edgeWindow = nullptr;
    C802DOrgOfsDlg* m_orgOfs = nullptr;
    C802DRParamDlg* m_rParams = nullptr;
    C802DSetDataDlg* m_setData = nullptr;
    C802DTimerDlg* m_timer = nullptr;
    C802DWorkSectDlg* m_workArea = nullptr;
    C802DNewToolDlg* m_strip = nullptr;
    C802DDeleteToolDlg* m_deleteStrip = nullptr;
    // Owned here and bound to fields inside the windows above, so a window must not be replaced
    // without binding its model again.
    std::unique_ptr<sinumerik802d::OffsetParam802D> m_model;
    std::unique_ptr<sinumerik802d::ToolList802D> m_toolList;
    std::unique_ptr<sinumerik802d::ToolEdge802D> m_toolEdge;
    std::unique_ptr<sinumerik802d::ZeroOffsets802D> m_zero;
};
