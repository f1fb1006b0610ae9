#include "controllers/sinumerik802s/pages/SIEMENS802SParamPage.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802s/SIEMENS802SCRTDlg.h"
#include "controllers/sinumerik802s/SinumerikPanelLayout.h"
#include "controllers/sinumerik802s/controls/SinumerikValueText.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SEdit.h"
#include "controllers/sinumerik802s/dialogs/gui/SinumerikDialogWindows.h"
#include "controllers/sinumerik802s/pages/ParamPageParts.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/Resources.h"
#include "state/ControllerGlobals.h"
#include "state/OutputMessages.h"
#include "state/StateParams.h"
#include "ui/ColorStaticST.h"

#include <QLabel>

#include <cstdio>
#include <tuple>
#include <vector>

using namespace screen_colours;
using param_page::State;
using param_page::Text;

namespace {

constexpr int kDialogs[] = {C802SLacateToolPage::kTemplateId, C802SToolCalOrg::kTemplateId, C802SCaculateOrg::kTemplateId,
                            C802SToolTableDlg::kTemplateId, C802SOriginSetDlg::kTemplateId};

}  // namespace

CSIEMENS802SParamPage::CSIEMENS802SParamPage(CSIEMENS802SCRTDlg& window) : m_window(window) {}

// ---- creation and placement ----------------------------------------------------------------------

void CSIEMENS802SParamPage::CreateControls() {
    if (m_rFrame) return;
    const QFont* font = &m_window.m_fontA;
    int nextId = 1467;
    auto cell = [&](kt::COLORREF bk, kt::COLORREF text) {
        auto* c = new CColorStaticST(&m_window);
        c->setObjectName(QStringLiteral("pa%1").arg(nextId));
        c->SetDlgCtrlID(nextId++);
        c->SetColorsAndFont(bk, text, font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->hide();
        return c;
    };
    auto line = [&](kt::COLORREF bk, kt::COLORREF text, const char* initial) {
        auto* e = new CSIEMENS802SEdit(&m_window);
        e->setObjectName(QStringLiteral("pa%1").arg(nextId));
        e->SetDlgCtrlID(nextId++);
        e->SetColorsAndFont(bk, text, font);
        e->setAttribute(Qt::WA_TransparentForMouseEvents);
        e->SetText(initial);
        e->Deactivate();
        e->hide();
        return e;
    };
    m_rFrame = cell(kWhite, kBlue);
    m_rTitle = cell(kGrey, kGreen);
    for (int i = 0; i < 14; ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "R%02d", i);
        m_rLabels[size_t(i)] = cell(kWhite, kBlue);
        m_rLabels[size_t(i)]->SetText(label);
        m_rValues[size_t(i)] = line(kGrey, kGreen, "0.000000");
    }
    for (auto& c : m_toolHeader) c = cell(kWhite, kBlue);
    m_toolHeader[0]->SetColors(kGrey, kGreen);
    m_toolHeader[9]->SetText("mm");
    m_toolPicture = new QLabel(&m_window);
    m_toolPicture->setObjectName(QStringLiteral("pa1459"));
    m_toolPicture->setPixmap(kt::LoadBitmapResource(sinumerik::kToolPicture));
    m_toolPicture->setScaledContents(true);
    m_toolPicture->hide();
    for (auto& c : m_toolRows) c = cell(kWhite, kBlue);
    for (auto& l : m_toolLines) l = line(kWhite, kBlue, "0.000");

    for (auto& c : m_settingBoxes) c = cell(kWhite, kBlue);
    for (auto& c : m_settingTitles) c = cell(kGrey, kGreen);
    for (auto& c : m_settingLabels) c = cell(kWhite, kBlue);
    const char* const units[6] = {"mm/min", "rpm", "rpm", "rpm", "rpm", "mm/min"};
    for (int i = 0; i < 6; ++i) {
        m_settingUnits[size_t(i)] = cell(kWhite, kBlue);
        m_settingUnits[size_t(i)]->SetText(units[i]);
    }
    const char* const creation[7] = {"0.000", "0", "1", "1000", "25", "0.000", "0.000"};
    for (int i = 0; i < 7; ++i) m_settingLines[size_t(i)] = line(kGrey, kGreen, creation[i]);

    static const char* const kAxisNames[4] = {"X", "Y", "Z", "SP"};
    m_progZeroFrame = cell(kWhite, kBlue);
    m_progZeroTitle = cell(kGrey, kGreen);
    m_progZeroTitle->SetText(kt::Utf8ToCp936("有效可编程零偏"));
    const char* const headers[4] = {"轴", "零偏", "轴", "旋转"};
    for (int i = 0; i < 4; ++i) {
        m_progZeroHeaders[size_t(i)] = cell(kWhite, kBlue);
        m_progZeroHeaders[size_t(i)]->SetText(kt::Utf8ToCp936(headers[i]));
    }
    for (int i = 0; i < 8; ++i) {
        m_progZeroAxes[size_t(i)] = cell(kWhite, kBlue);
        m_progZeroAxes[size_t(i)]->SetText(kAxisNames[i % 4]);
        m_progZeroLines[size_t(i)] = line(kGrey, kGreen, "0.000");
    }
    m_sumFrame = cell(kWhite, kBlue);
    m_sumTitle = cell(kGrey, kGreen);
    m_sumTitle->SetText(kt::Utf8ToCp936("有效零偏总和"));
    for (int i = 0; i < 4; ++i) {
        m_sumHeaders[size_t(i)] = cell(kWhite, kBlue);
        m_sumHeaders[size_t(i)]->SetText(kt::Utf8ToCp936(headers[i]));
    }
    for (int i = 0; i < 8; ++i) {
        m_sumAxes[size_t(i)] = cell(kWhite, kBlue);
        m_sumAxes[size_t(i)]->SetText(kAxisNames[i % 4]);
        m_sumCells[size_t(i)] = cell(kWhite, kBlue);
        m_sumCells[size_t(i)]->SetText("0.000");
    }
    m_rValues[0]->Activate();
    m_toolLines[0]->Activate();
    ShowRValues();
    ShowTool();
}

void CSIEMENS802SParamPage::LayoutControls() {
    if (!m_rFrame) return;
    std::vector<QWidget*> placed;
    auto at = [&placed](QWidget* w, int x, int y, int cx, int cy) {
        if (auto* e = dynamic_cast<CSIEMENS802SEdit*>(w)) e->SetWindowPosSize(x, y, cx, cy);
        else w->setGeometry(x, y, cx, cy);
        w->hide();
        placed.push_back(w);
    };
    at(m_rFrame, 110, 133, 300, 144);
    at(m_rTitle, 110, 133, 300, 16);
    for (int i = 0; i < 14; ++i) {
        const int y = 151 + 18 * (i % 7);
        // Wider to the left than the value lines leave room for, so that "R101" fits.
        at(m_rLabels[size_t(i)], i <= 6 ? 112 : 262, y, 38, 16);
        at(m_rValues[size_t(i)], i <= 6 ? 150 : 300, y, 100, 16);
    }
    static const int kHeader[12][4] = {{110, 133, 200, 16}, {110, 149, 100, 16}, {210, 149, 100, 16},
                                       {110, 165, 100, 27}, {210, 165, 200, 27}, {310, 133, 50, 16},
                                       {360, 133, 50, 16},  {310, 149, 50, 16},  {360, 149, 50, 16},
                                       {197, 193, 70, 16},  {269, 193, 70, 16},  {340, 193, 70, 16}};
    for (int i = 0; i < 12; ++i) at(m_toolHeader[size_t(i)], kHeader[i][0], kHeader[i][1], kHeader[i][2], kHeader[i][3]);
    at(m_toolPicture, 110, 193, 86, 84);
    for (int r = 0; r < 4; ++r) {
        const int y = 210 + 17 * r;
        at(m_toolRows[size_t(r)], 197, y, 70, 16);
        at(m_toolLines[size_t(r)], 269, y, 70, 16);
        at(m_toolLines[size_t(r + 4)], 340, y, 70, 16);
    }
    static const int kBoxes[4][4] = {{110, 133, 149, 100}, {261, 133, 149, 100}, {110, 234, 149, 43}, {261, 234, 149, 43}};
    for (int g = 0; g < 4; ++g) {
        at(m_settingBoxes[size_t(g)], kBoxes[g][0], kBoxes[g][1], kBoxes[g][2], kBoxes[g][3]);
        at(m_settingTitles[size_t(g)], kBoxes[g][0], kBoxes[g][1], kBoxes[g][2], 16);
    }
    static const int kLabels[5][4] = {{110, 153, 149, 16}, {110, 193, 149, 16}, {261, 158, 50, 16}, {261, 183, 50, 16}, {261, 208, 50, 16}};
    for (int i = 0; i < 5; ++i) at(m_settingLabels[size_t(i)], kLabels[i][0], kLabels[i][1], kLabels[i][2], kLabels[i][3]);
    static const int kLines[7][4] = {{130, 173, 70, 16}, {130, 213, 70, 16}, {311, 158, 50, 16}, {311, 183, 50, 16},
                                     {311, 208, 50, 16}, {130, 255, 70, 16}, {281, 255, 70, 16}};
    for (int i = 0; i < 7; ++i) at(m_settingLines[size_t(i)], kLines[i][0], kLines[i][1], kLines[i][2], kLines[i][3]);
    static const int kUnits[6][4] = {{210, 173, 48, 16}, {210, 213, 40, 16}, {371, 158, 30, 16},
                                     {371, 183, 30, 16}, {371, 208, 30, 16}, {210, 255, 48, 16}};
    for (int i = 0; i < 6; ++i) at(m_settingUnits[size_t(i)], kUnits[i][0], kUnits[i][1], kUnits[i][2], kUnits[i][3]);
    for (auto [frame, title, headers, axes] :
         {std::tuple{m_progZeroFrame, m_progZeroTitle, &m_progZeroHeaders, &m_progZeroAxes},
          std::tuple{m_sumFrame, m_sumTitle, &m_sumHeaders, &m_sumAxes}}) {
        at(frame, 110, 133, 300, 144);
        at(title, 110, 133, 300, 16);
        for (int i = 0; i < 4; ++i) at((*headers)[size_t(i)], 130 + 70 * i, 153, 50, 16);
        for (int r = 0; r < 4; ++r) {
            at((*axes)[size_t(r)], 130, 173 + 20 * r, 50, 16);
            at((*axes)[size_t(r + 4)], 270, 173 + 20 * r, 50, 16);
        }
    }
    for (int r = 0; r < 4; ++r) {
        at(m_progZeroLines[size_t(r)], 200, 173 + 20 * r, 50, 16);
        at(m_progZeroLines[size_t(r + 4)], 340, 173 + 20 * r, 50, 16);
        at(m_sumCells[size_t(r)], 200, 173 + 20 * r, 50, 16);
        at(m_sumCells[size_t(r + 4)], 340, 173 + 20 * r, 50, 16);
    }
    // Frames first, so that their contents stand above them.
    for (QWidget* w : placed) w->raise();
}

// ---- texts, visibility ----------------------------------------------------------------------------

void CSIEMENS802SParamPage::RefreshTexts() {
    m_rTitle->SetText(Text("LABRVAR", "802DDLG"));
    const char* const header[9] = {"LABELTOOLOFFSET", "LABELTOOLEDGENUM", nullptr, "LABELTOOLEDGENO", nullptr,
                                   "LABELTOOLTYPE", nullptr, "LABELTOOLNO", nullptr};
    for (int i = 0; i < 9; ++i)
        if (header[i]) m_toolHeader[size_t(i)]->SetText(Text(header[i]));
    m_toolHeader[10]->SetText(Text("LABELGEOMETRY"));
    m_toolHeader[11]->SetText(Text("LABELWEAR"));
    m_toolRows[0]->SetText(Text("LABELLENG1"));
    m_toolRows[1]->SetText(Text("LABELLENG2"));
    m_toolRows[2]->SetText(Text("LABELLENG3"));
    m_toolRows[3]->SetText(Text("RADIUS", "C802SCaculateOrg"));
    m_settingTitles[0]->SetText("  " + Text("LABELJOGDATA"));
    m_settingTitles[1]->SetText(" " + Text("LABSPDLDATA", "802DDLG"));
    m_settingTitles[2]->SetText("  " + Text("LABELDRYRUNFEED"));
    m_settingTitles[3]->SetText("  " + Text("LABELSTARTANGLE"));
    const char* const labels[5] = {"LABELJOGFEEDRATE", "LABELSPINDLEROV", "LABELMININUM", "LABELMAXINUM", "LABELPROGRAM"};
    for (int i = 0; i < 5; ++i) m_settingLabels[size_t(i)]->SetText("  " + Text(labels[i]));
    m_progZeroTitle->SetText(Text("LABELPRGZERO"));
    m_sumTitle->SetText(Text("LABELACTOFSSUM"));
    const char* const headers[4] = {"LABELAXIS", "LABELZEROOFS", "LABELAXIS", "LABELROTATE"};
    for (int i = 0; i < 4; ++i) {
        m_progZeroHeaders[size_t(i)]->SetText(Text(headers[i]));
        m_sumHeaders[size_t(i)]->SetText(Text(headers[i]));
    }
}

bool CSIEMENS802SParamPage::Visible() const {
    return State() && State()->IsPowerOn() && m_nActive && m_window.m_nArea == kParameter && m_window.m_bScreenShown;
}

void CSIEMENS802SParamPage::ShowControl(QWidget* control, bool show) {
    if (control && control->isHidden() == show) control->setVisible(show);
}

void CSIEMENS802SParamPage::ShowGroup(int subScreen, bool show) {
    auto all = [this, show](auto& controls) {
        for (QWidget* w : controls) ShowControl(w, show);
    };
    switch (subScreen) {
    case kRParams:
        ShowControl(m_rFrame, show);
        ShowControl(m_rTitle, show);
        all(m_rLabels);
        all(m_rValues);
        break;
    case kToolOffsets:
        all(m_toolHeader);
        ShowControl(m_toolPicture, show);
        all(m_toolRows);
        all(m_toolLines);
        break;
    case kSettingData:
        all(m_settingBoxes);
        all(m_settingTitles);
        all(m_settingLabels);
        all(m_settingUnits);
        all(m_settingLines);
        break;
    case kProgZero:
        ShowControl(m_progZeroFrame, show);
        ShowControl(m_progZeroTitle, show);
        all(m_progZeroHeaders);
        all(m_progZeroAxes);
        all(m_progZeroLines);
        break;
    case kZeroSum:
        ShowControl(m_sumFrame, show);
        ShowControl(m_sumTitle, show);
        all(m_sumHeaders);
        all(m_sumAxes);
        all(m_sumCells);
        break;
    default: break;
    }
}

void CSIEMENS802SParamPage::HideAll() {
    for (int s : {kRParams, kToolOffsets, kSettingData, kProgZero, kZeroSum}) ShowGroup(s, false);
}

void CSIEMENS802SParamPage::SetActive(int active) {
    m_nActive = active;
    Refresh();
}

void CSIEMENS802SParamPage::Refresh() {
    if (!m_rFrame) return;
    RefreshTexts();
    if (!Visible()) {
        HideAll();
        for (int id : kDialogs) m_window.ShowOrHideWindow(id, 0);
        return;
    }
    for (int id : {C802SLacateToolPage::kTemplateId, C802SToolCalOrg::kTemplateId, C802SCaculateOrg::kTemplateId})
        m_window.ShowOrHideWindow(id, 0);
    const int s = m_nSubScreen;
    const int shownGroup = s == kRParams || s == kToolOffsets || s == kSettingData || s == kProgZero || s == kZeroSum ? s : -1;
    for (int g : {kRParams, kToolOffsets, kSettingData, kProgZero, kZeroSum})
        if (g != shownGroup) ShowGroup(g, false);
    if (s == kNewTool || s == kDeleteTool || s == kNewEdge) {
        const int kind = s == kNewTool ? C802SToolTableDlg::kNewTool : s == kDeleteTool ? C802SToolTableDlg::kDeleteTool
                                                                                        : C802SToolTableDlg::kNewEdge;
        if (m_window.ToolTable().m_nMode != kind) m_window.ToolTable().SetMode(kind, m_toolOffsets.tool);
        m_window.ShowOrHideWindow(C802SToolTableDlg::kTemplateId, 1);
    } else {
        m_window.ShowOrHideWindow(C802SToolTableDlg::kTemplateId, 0);
    }
    m_window.ShowOrHideWindow(C802SOriginSetDlg::kTemplateId, s == kZeroOffsets);
    if (s == kProgZero) ShowProgZero();
    if (s == kZeroSum) ShowZeroSum();
    // The R parameters may have changed while the list was hidden (the controller's files read at
    // its placement, a run, the other SINUMERIK screen): it shows the state's values when it appears.
    if (shownGroup == kRParams && m_rFrame->isHidden()) ShowRValues();
    if (shownGroup >= 0) ShowGroup(shownGroup, true);
    if (s == kLocateTool) {
        m_window.ShowOrHideWindow(C802SLacateToolPage::kTemplateId, 1);
        m_window.LocateTool().RefreshPosition();
    } else if (s == kToolCalOrigin) {
        m_window.ShowOrHideWindow(C802SToolCalOrg::kTemplateId, 1);
    } else if (s == kCalcOrigin) {
        m_window.ShowOrHideWindow(C802SCaculateOrg::kTemplateId, 1);
        m_window.CalcOrigin().RefreshPosition();
    }
}

void CSIEMENS802SParamPage::SetCaptions(const std::array<std::string, 5>& captions) {
    for (int k = 0; k < 5; ++k) m_window.SetSoftKeyText(k + 1, captions[size_t(k)]);
}

void CSIEMENS802SParamPage::UpdateSoftKeys() {
    switch (m_nSubScreen) {
    case kRParams: SetCaptions({Text("ITEMRPARAM"), Text("ITEMTOOLOFS"), Text("ITEMSETDATA"), Text("ITEMZEROOFS"), ""}); break;
    case kToolOffsets:
        if (m_toolOffsets.extended)
            SetCaptions({Text("ITEMCLEAREDGE"), Text("ITEMNEWEDGE"), Text("ITEMDELTOOL"), Text("ITEMNEWTOOL"), Text("ITEMLOCATETOOL")});
        else
            SetCaptions({"<< D", "D >>", "<< T", "T >>", Text("ITEMSEARCH")});
        break;
    case kNewTool: case kDeleteTool: case kNewEdge: case kToolCalOrigin: SetCaptions({"", "", "", "", Text("BTNOK")}); break;
    case kSettingData:
        SetCaptions({Text("ITEMJOGDATA"), Text("ITEMSPDLEDATA"), Text("ITEMDRYRUNFEED"), Text("ITEMSTARTANGLE"), ""});
        break;
    case kZeroOffsets: m_window.OriginSet().SetSoftKeys(); break;
    case kProgZero: SetCaptions({Text("LABELPRGABLEZERO"), "", "", "", ""}); break;
    case kZeroSum: SetCaptions({Text("ITEMZEROSUM"), "", "", "", ""}); break;
    case kLocateTool: SetCaptions({"", Text("ITEMAXISPLUS"), "", Text("ITEMCALCULATE"), Text("ITEMOK")}); break;
    case kCalcOrigin:
        SetCaptions({Text("ITEMNEXTFRAME"), Text("ITEMAXISPLUS"), "", Text("ITEMCALCULATE"), Text("ITEMOK")});
        break;
    default: break;
    }
}

void CSIEMENS802SParamPage::Reset() { m_nSubScreen = kRParams; }

void CSIEMENS802SParamPage::Go(int subScreen) {
    m_nSubScreen = subScreen;
    Refresh();
    UpdateSoftKeys();
}

void CSIEMENS802SParamPage::WarnNotJog() {
    const std::string text = Text("WARNINGMODEJOG");
    AddOutputWarning(text, 1, 2);
    kt::MessageBox(text, {}, kt::MB_OK);
}

// ---- soft keys, recall, extend ------------------------------------------------------------------

void CSIEMENS802SParamPage::OnSoftKey(int key) {
    const bool jog = g_OperatingMode.load() == 0;
    switch (m_nSubScreen) {
    case kRParams:
        if (key == 2) {
            m_window.ShowRecallIndicator(1);
            m_window.ShowContinueIndicator(1);
            OpenToolOffsets();
        } else if (key == 3) {
            m_window.ShowRecallIndicator(1);
            ShowSettingData();
            Go(kSettingData);
        } else if (key == 4) {
            m_window.ShowRecallIndicator(1);
            m_window.OriginSet().RefreshValues();
            Go(kZeroOffsets);
        }
        break;
    case kToolOffsets: ToolSoftKey(key); break;
    case kNewTool: case kDeleteTool: case kNewEdge:
        if (key == 5) ConfirmToolTable();
        break;
    case kSettingData:
        if (key >= 1 && key <= 4 && m_settingData.group != key - 1) {
            for (CSIEMENS802SEdit* line : m_settingLines) line->Deactivate();
            m_settingData.group = key - 1;
            m_settingData.field = 0;
            m_settingLines[size_t(SettingFirst(m_settingData.group))]->Activate();
        }
        break;
    case kZeroOffsets:
        if (key == 2) {
            if (!jog) {
                WarnNotJog();
                return;
            }
            m_window.ShowRecallIndicator(1);
            m_window.ShowContinueIndicator(0);
            m_window.ToolCalOrigin().Setup(m_window.OriginSet().m_nPage, m_window.OriginSet().m_nActive);
            Go(kToolCalOrigin);
        } else if (key == 4) {
            Go(kProgZero);
        } else if (key == 5) {
            Go(kZeroSum);
        }
        break;
    case kLocateTool:
        if (key == 2) m_window.LocateTool().NextAxis();
        else if (key == 4) m_window.LocateTool().Calculate();
        else if (key == 5) {
            m_window.LocateTool().StoreResult();
            m_window.ShowRecallIndicator(1);
            m_window.ShowContinueIndicator(1);
            ShowTool();
            Go(kToolOffsets);
        }
        break;
    case kToolCalOrigin:
        if (key == 5) {
            m_window.ShowRecallIndicator(1);
            m_window.ShowContinueIndicator(0);
            int offset = 54, axis = 0;
            const int index = m_window.ToolCalOrigin().CheckTool(offset, axis);
            if (index < 0) return;
            m_window.CalcOrigin().Open(index, offset, axis);
            Go(kCalcOrigin);
        }
        break;
    case kCalcOrigin:
        if (key == 1) m_window.CalcOrigin().NextOffset();
        else if (key == 2) m_window.CalcOrigin().NextAxis();
        else if (key == 4) m_window.CalcOrigin().Calculate();
        else if (key == 5) {
            m_window.CalcOrigin().Apply();
            m_window.ShowRecallIndicator(1);
            m_window.ShowContinueIndicator(1);
            m_window.OriginSet().RefreshValues();
            Go(kZeroOffsets);
        }
        break;
    default: break;
    }
}

void CSIEMENS802SParamPage::Recall() {
    switch (m_nSubScreen) {
    case kToolOffsets:
        m_window.ShowRecallIndicator(0);
        m_window.ShowContinueIndicator(0);
        Go(kRParams);
        break;
    case kNewTool: case kDeleteTool: case kNewEdge:
        m_window.ShowRecallIndicator(1);
        m_window.ShowContinueIndicator(1);
        m_window.ToolTable().ResetInputs();
        m_window.ToolTable().SetMode(C802SToolTableDlg::kClosed, 0);
        Go(kToolOffsets);
        break;
    case kSettingData: case kZeroOffsets:
        m_window.ShowRecallIndicator(0);
        Go(kRParams);
        break;
    case kProgZero: case kZeroSum: Go(kZeroOffsets); break;
    case kLocateTool:
        m_window.ShowRecallIndicator(1);
        m_window.ShowContinueIndicator(1);
        Go(kToolOffsets);
        break;
    case kToolCalOrigin: case kCalcOrigin:
        m_window.ShowRecallIndicator(1);
        m_window.ShowContinueIndicator(1);
        Go(kZeroOffsets);
        break;
    default: break;
    }
}

void CSIEMENS802SParamPage::Extend() {
    if (m_nSubScreen != kToolOffsets) return;
    m_toolOffsets.extended = m_toolOffsets.extended ? 0 : 1;
    UpdateSoftKeys();
}

void CSIEMENS802SParamPage::Select() {
    if (m_nSubScreen == kCalcOrigin) m_window.CalcOrigin().NextSign();
}

// ---- keys ---------------------------------------------------------------------------------------

void CSIEMENS802SParamPage::CursorUp() {
    switch (m_nSubScreen) {
    case kRParams: {
        RParameterScreen& r = m_rParams;
        if (m_window.m_bShiftKey) RMove(r.cell, r.row > 6 ? r.row - 7 : r.row);
        else if (r.cell >= 1) RMove(r.cell - 1, r.row);
        else if (r.row > 6) RMove(13, r.row - 7);
        else RMove(r.cell, r.row);
        break;
    }
    case kToolOffsets:
        if (m_toolOffsets.field > 0) ToolMove(m_toolOffsets.field - 1);
        break;
    case kNewTool: m_window.ToolTable().FocusNumber(); break;
    case kSettingData:
        if (m_settingData.field > 0) SettingMove(m_settingData.field - 1);
        break;
    case kZeroOffsets: m_window.OriginSet().MoveUp(); break;
    case kProgZero:
        if (m_progZero.field > 0) {
            auto* left = m_progZeroLines[size_t(m_progZero.field)];
            left->Deactivate();
            --m_progZero.field;
            ShowProgZero();
            m_progZeroLines[size_t(m_progZero.field)]->Activate();
        }
        break;
    case kLocateTool: m_window.LocateTool().MoveUp(); break;
    case kCalcOrigin: m_window.CalcOrigin().MoveUp(); break;
    default: break;
    }
}

void CSIEMENS802SParamPage::CursorDown() {
    switch (m_nSubScreen) {
    case kRParams: {
        RParameterScreen& r = m_rParams;
        if (m_window.m_bShiftKey) RMove(r.cell, r.row <= 42 ? r.row + 7 : r.row);
        else if (r.cell <= 12 && r.First() + r.cell <= 298) RMove(r.cell + 1, r.row);
        else if (r.cell == 13 && r.row <= 42) RMove(0, r.row + 7);
        else RMove(r.cell, r.row);
        break;
    }
    case kToolOffsets:
        if (m_toolOffsets.field < 7) ToolMove(m_toolOffsets.field + 1);
        break;
    case kNewTool: m_window.ToolTable().FocusType(); break;
    case kSettingData:
        if (m_settingData.field < SettingCount(m_settingData.group) - 1) SettingMove(m_settingData.field + 1);
        break;
    case kZeroOffsets: m_window.OriginSet().MoveDown(); break;
    case kProgZero:
        if (m_progZero.field < 7) {
            m_progZeroLines[size_t(m_progZero.field)]->Deactivate();
            ++m_progZero.field;
            ShowProgZero();
            m_progZeroLines[size_t(m_progZero.field)]->Activate();
        }
        break;
    case kLocateTool: m_window.LocateTool().MoveDown(); break;
    case kCalcOrigin: m_window.CalcOrigin().MoveDown(); break;
    default: break;
    }
}

void CSIEMENS802SParamPage::CursorLeft() {
    switch (m_nSubScreen) {
    case kRParams: m_rValues[size_t(m_rParams.cell)]->CursorLeft(); break;
    case kToolOffsets: m_toolLines[size_t(m_toolOffsets.field)]->CursorLeft(); break;
    case kNewTool: m_window.ToolTable().CursorLeft(); break;
    case kSettingData: m_settingLines[size_t(SettingFirst(m_settingData.group) + m_settingData.field)]->CursorLeft(); break;
    case kZeroOffsets: m_window.OriginSet().CursorLeft(); break;
    case kProgZero: m_progZeroLines[size_t(m_progZero.field)]->CursorLeft(); break;
    case kLocateTool: m_window.LocateTool().CursorLeft(); break;
    case kToolCalOrigin: m_window.ToolCalOrigin().CursorLeft(); break;
    case kCalcOrigin: m_window.CalcOrigin().CursorLeft(); break;
    default: break;
    }
}

void CSIEMENS802SParamPage::CursorRight() {
    switch (m_nSubScreen) {
    case kRParams: m_rValues[size_t(m_rParams.cell)]->CursorRight(); break;
    case kToolOffsets: m_toolLines[size_t(m_toolOffsets.field)]->CursorRight(); break;
    case kNewTool: m_window.ToolTable().CursorRight(); break;
    case kSettingData: m_settingLines[size_t(SettingFirst(m_settingData.group) + m_settingData.field)]->CursorRight(); break;
    case kZeroOffsets: m_window.OriginSet().CursorRight(); break;
    case kProgZero: m_progZeroLines[size_t(m_progZero.field)]->CursorRight(); break;
    case kLocateTool: m_window.LocateTool().CursorRight(); break;
    case kToolCalOrigin: m_window.ToolCalOrigin().CursorRight(); break;
    case kCalcOrigin: m_window.CalcOrigin().CursorRight(); break;
    default: break;
    }
}

void CSIEMENS802SParamPage::Delete() {
    switch (m_nSubScreen) {
    case kRParams:
        m_rValues[size_t(m_rParams.cell)]->DeleteChar();
        RStore();
        break;
    case kToolOffsets:
        m_toolLines[size_t(m_toolOffsets.field)]->DeleteChar();
        ToolCommit();
        break;
    case kNewTool: m_window.ToolTable().DeleteChar(); break;
    case kSettingData: {
        const int n = SettingFirst(m_settingData.group) + m_settingData.field;
        m_settingLines[size_t(n)]->DeleteChar();
        SettingStore(n);
        break;
    }
    case kZeroOffsets: m_window.OriginSet().DeleteChar(); break;
    case kLocateTool: m_window.LocateTool().DeleteChar(); break;
    case kToolCalOrigin: m_window.ToolCalOrigin().DeleteChar(); break;
    case kCalcOrigin: m_window.CalcOrigin().DeleteChar(); break;
    default: break;
    }
}

void CSIEMENS802SParamPage::TypeChar(char c) {
    switch (m_nSubScreen) {
    case kRParams:
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) return;
        m_rValues[size_t(m_rParams.cell)]->InsertChar(c);
        RStore();
        break;
    case kToolOffsets:
        m_toolLines[size_t(m_toolOffsets.field)]->InsertChar(c);
        ToolCommit();
        break;
    case kNewTool:
        if (c >= '0' && c <= '9') m_window.ToolTable().InputChar(c);
        break;
    case kSettingData: {
        const int n = SettingFirst(m_settingData.group) + m_settingData.field;
        m_settingLines[size_t(n)]->InsertChar(c);
        SettingStore(n);
        break;
    }
    case kZeroOffsets: m_window.OriginSet().InputChar(c); break;
    case kLocateTool: m_window.LocateTool().InputChar(c); break;
    case kToolCalOrigin: m_window.ToolCalOrigin().InputChar(c); break;
    case kCalcOrigin: m_window.CalcOrigin().InputChar(c); break;
    default: break;
    }
}
