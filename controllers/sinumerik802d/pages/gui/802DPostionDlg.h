#pragma once
// The upper half of the 802D POSITION area: X, Y, Z and SP in the chosen coordinate system, the
// second column of the mode (distance to go, repositioning offset or the reference symbols), the
// axis feeds, and at the right the tool, edge, feed and spindle data, the active G functions or the
// last M function. It only shows: nothing on it is edited. The area managers set the coordinate
// system and the three display flags, then refresh.
#include "controllers/sinumerik802d/pages/PositionTexts802D.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <map>

class CColorStaticST;
class CSIEMENS802DCRTDlg;
class QLabel;

class C802DPostionDlg : public QWidget {
public:
    static constexpr int kWidth = 455, kHeight = 136;
    static constexpr int kFirstListLine = 17399, kAuxBox = 17398;
    static constexpr int kSystemHeader = 17428, kSecondHeader = 17429, kThirdHeader = 17430, kTechHeader = 17431;
    static constexpr int kFeedHeader = 17420, kFirstAxisFeed = 17421, kFirstName = 17432, kFirstValue = 17436;
    static constexpr int kFirstSecondValue = 17473, kFirstUnit = 17440, kFirstSymbol = 17458, kPanel = 17462;
    static constexpr int kToolNumber = 17445, kEdgeNumber = 17447, kFeedLine1 = 17449, kFeedOverride = 17450;
    static constexpr int kFeedLine2 = 17451, kSpindleLine1 = 17454, kSpindleOverride = 17455, kSpindleLine2 = 17456;

    C802DPostionDlg(CSIEMENS802DCRTDlg& screen, QWidget* parent);

    void LayoutControls();
    void LoadTexts();
    void RefreshAxes();
    void RefreshFunctionList();
    void RefreshFeed();
    void RefreshSpindle();
    void RefreshToolEdge();
    void RefreshAuxFunction();
    void RefreshAuxValue();
    void ShowGFunctions(int on);
    void ShowAuxFunctions(int on);
    void FunctionListPageUp();
    void FunctionListPageDown();
    void MarkReferenced(int axis);
    void ClearReferenceMarks();
    void InvalidateValues();

    // Set by the area managers, then RefreshAxes.
    int m_coordinateSystem = sinumerik802d::kMcs;
    int m_gFunctions = 0;
    int m_auxFunctions = 0;
    int m_axisFeeds = 0;
    int FunctionListPage() const { return m_page; }

    // The field of a control id (null for another id).
    CColorStaticST* Field(int id) const;
    std::string FieldText(int id) const;
    // 1 while the reference symbol of axis 0..3 shows the referenced picture.
    int SymbolReferenced(int axis) const { return m_symbolOn[size_t(axis)]; }
    bool IsShownHere(int id) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    CColorStaticST* Make(int id, const char* text, const QFont& font, bool white);
    void Place(int id, int x, int y, int w, int h);
    void Show(int id, bool show);
    void SetText(int id, const std::string& text);
    void SetFont(int id, const QFont& font);
    void RepaintSymbols();
    sinumerik802d::PositionSources Sources() const;

    CSIEMENS802DCRTDlg& m_screen;
    QFont m_fontA, m_fontB, m_fontC;
    std::map<int, CColorStaticST*> m_fields;
    std::array<QLabel*, 4> m_symbols{};
    std::array<int, 4> m_symbolOn{};
    QPixmap m_notReferenced, m_referenced;
    int m_page = 0;
};
