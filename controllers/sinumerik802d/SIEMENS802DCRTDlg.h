#pragma once
// The screen of the simulated SINUMERIK 802D mill: a frameless 650 x 645 window in the document
// area with the four operating areas, a row of eight horizontal and a column of eight vertical
// soft keys with their labels, the title, status and message fields and the logo. It is the only
// router: every key of the key pad or the PC keyboard becomes one operation of the active area's
// page. Enter and Esc never close it; a click on its body drags it.
//
// There is one screen at a time, g802DScreen, set and cleared by the component that opens the
// 802D windows (C802DControllerWindows); the key pad and the pages reach the screen through it.
#include "controllers/sinumerik802d/Area802DPage.h"
#include "controllers/sinumerik802d/ScreenKeys802D.h"
#include "controllers/sinumerik802d/BodyDrag.h"
#include "platform/gui/MessageWindow.h"

#include <QDialog>
#include <QFont>
#include <QPoint>

#include <array>
#include <memory>
#include <string>

class CBitmapButton;
class CColorStaticST;
class QLabel;

class CSIEMENS802DCRTDlg : public kt::MessageWindow<QDialog> {
    Q_OBJECT
public:
    static constexpr int kWidth = 650, kHeight = 645;
    static constexpr unsigned kMsgRunStateChanged = 1027;
    static constexpr unsigned kMsgReferenceMark = 1033;
    static constexpr int kFirstVerticalKey = 17358, kFirstHorizontalKey = 17366;
    static constexpr int kLeftExtraKey = 17374, kRightExtraKey = 17375;
    static constexpr int kPageFrameId = 17376, kFirstVerticalLabel = 17377, kFirstHorizontalLabel = 17385;
    static constexpr int kColumnFrameId = 17393, kTitleId = 17394, kStatusId = 17395, kMessageLineId = 17396;
    static constexpr int kLogoId = 17105;

    explicit CSIEMENS802DCRTDlg(QWidget* parent = nullptr);
    ~CSIEMENS802DCRTDlg() override;

    // ---- creation and placement (in this order: Create, a placement, LayoutControls, LoadTexts) ----
    void Create();
    // At (2, 2) of the document area, 650 x 645, shown.
    void PlaceBesideMainWindow();
    // At the point of the document area, 650 x 645, shown.
    void PlaceAt(QPoint point);
    void LayoutControls();
    void LoadTexts();

    // ---- keys --------------------------------------------------------------------------------
    void KeyUp();
    void KeyDown();
    void KeyLeft();
    void KeyRight();
    void KeyPageUp();
    void KeyPageDown();
    void KeySelect();
    void KeyInput();
    void KeyDelete();
    void KeyBackspace();
    void KeyChar(int ch);
    // Soft keys 1..8; a vertical one refreshes the area after its page.
    void OnVerticalSoftKey(int n);
    void OnHorizontalSoftKey(int n);
    // One PC key as the screen takes it.
    void ApplyPcKey(const sinumerik802d::ScreenKey& key);

    // ---- areas -------------------------------------------------------------------------------
    int ActiveArea() const { return m_area; }
    void SetActiveArea(int area) { m_area = area; }
    C802DAreaPage* Page(int area) const { return m_pages[size_t(area)].get(); }
    void RefreshArea();
    void ResetPages();

    // ---- services of the pages, managers and panel -------------------------------------------
    static int ShowChild(QWidget* window, int show);
    void HighlightHorizontalSoftKey(int n);
    void HighlightVerticalSoftKey(int n, int on, int clearOthers);
    bool HorizontalHighlighted(int n) const { return m_horizontalHighlight[size_t(n - 1)] != 0; }
    bool VerticalHighlighted(int n) const { return m_verticalHighlight[size_t(n - 1)] != 0; }
    void UpdateStatusIndicators();
    void SetProgramName(const std::string& name);
    void SetRunState(const std::string& text, int state);
    int RunState() const { return m_runState; }
    void SetMessageLine(const std::string& text);
    const std::string& MessageText() const { return m_messageText; }
    void SetCurrentPosition(const std::array<double, 3>& xyz);
    void SetWorkPosition(const std::array<double, 3>& xyz) { m_workPosition = xyz; }
    void SetMachinePosition(const std::array<double, 3>& xyz) { m_machinePosition = xyz; }
    // The line marked in the position page's program window: the largest int gives 0, anything
    // else is kept within the 802D program buffer's lines (0 while it has none).
    void SetProgramLine(int n);
    void SetBlockLine(int n);
    void ResetProgramCursors();
    void ClearReferenceMarks();
    void ShowAuxValue();

    // Message 1027 (also called directly): registers saved, back to the POSITION area.
    void OnRunStateChanged();
    // Message 1033: the axis is marked referenced.
    void OnReferenceMark(int axis);

    CColorStaticST* Title() const { return m_title; }
    CColorStaticST* StatusField() const { return m_status; }
    CColorStaticST* MessageLine() const { return m_messageLine; }
    CColorStaticST* VerticalLabel(int n) const { return m_verticalLabels[size_t(n - 1)]; }
    CColorStaticST* HorizontalLabel(int n) const { return m_horizontalLabels[size_t(n - 1)]; }
    CBitmapButton* VerticalSoftKey(int n) const { return m_verticalKeys[size_t(n - 1)]; }
    CBitmapButton* HorizontalSoftKey(int n) const { return m_horizontalKeys[size_t(n - 1)]; }
    const std::array<double, 3>& CurrentPosition() const { return m_currentPosition; }
    const std::array<double, 3>& PreviousPosition() const { return m_previousPosition; }
    const std::array<double, 3>& WorkPosition() const { return m_workPosition; }
    const std::array<double, 3>& MachinePosition() const { return m_machinePosition; }
    double AuxValue() const { return m_auxValue; }
    const QFont& FontA() const { return m_fontA; }
    const QFont& FontB() const { return m_fontB; }
    const QFont& FontC() const { return m_fontC; }

    kt::LRESULT OnWindowMessage(unsigned message, kt::WPARAM wParam, kt::LPARAM lParam) override;

public slots:
    void accept() override {}
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    C802DAreaPage* ActivePage() const { return Page(m_area); }
    void SetLabelHighlight(CColorStaticST* label, int& flag, int on);

    int m_runState = 0;
    std::array<std::unique_ptr<C802DAreaPage>, 4> m_pages;
    int m_area = 0;
    std::array<CBitmapButton*, 8> m_verticalKeys{};
    std::array<CBitmapButton*, 8> m_horizontalKeys{};
    CBitmapButton* m_leftExtra = nullptr;
    CBitmapButton* m_rightExtra = nullptr;
    QFont m_fontA, m_fontB, m_fontC;
    CColorStaticST* m_pageFrame = nullptr;
    std::array<CColorStaticST*, 8> m_verticalLabels{};
    CColorStaticST* m_columnFrame = nullptr;
    std::array<CColorStaticST*, 8> m_horizontalLabels{};
    CColorStaticST* m_title = nullptr;
    CColorStaticST* m_status = nullptr;
    CColorStaticST* m_messageLine = nullptr;
    QLabel* m_logo = nullptr;
    std::string m_messageText;
    std::array<double, 3> m_previousPosition{0, 0, 0};
    std::array<double, 3> m_currentPosition{-400, -200, 0};
    std::array<double, 3> m_workPosition{-400, -200, 0};
    std::array<double, 3> m_machinePosition{0, 0, 0};
    double m_auxValue = 0;
    std::array<int, 8> m_horizontalHighlight{};
    std::array<int, 8> m_verticalHighlight{};
    bool m_created = false;
    CBodyDrag m_drag;
};

// The one 802D screen, or null while none is open.
extern CSIEMENS802DCRTDlg* g802DScreen;
