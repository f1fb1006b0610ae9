#pragma once
// The machine area of the SINUMERIK 802S/802C screen: the axis positions in the machine or the
// work coordinate system with the distance to go, feed and spindle with their overrides, the
// active tool and edge, and the current program blocks (the MDA input line in MDA mode). Below it
// three sub-screens reached by soft keys: program control (Auto), block search (Auto) and the
// hand-wheel axis (Jog). The page is also the background of the area menu.
#include "controllers/sinumerik802s/SinumerikAreaPage.h"

#include <QPixmap>

#include <array>
#include <map>
#include <string>

class C802SBlkPrgWnd;
class CColorStaticST;
class CSIEMENS802SEdit;
class CSIEMENS802SPrgRichEdit;
class QLabel;

class CSIEMENS802SMachinePage : public CSinumerikAreaPage {
public:
    enum SubScreen : int { kMainView = 0, kProgramControl = 1, kBlockSearch = 2, kHandWheel = 3 };
    static constexpr int kBlockDisplayId = 1448;
    static constexpr int kMdaInputId = 1449;
    static constexpr int kSpindlePositionId = 7015;

    explicit CSIEMENS802SMachinePage(CSIEMENS802SCRTDlg& window);
    ~CSIEMENS802SMachinePage() override;

    // ---- what the panel calls --------------------------------------------------------------------
    void CreateControls() override;
    void LayoutControls() override;
    void SetActive(int active) override;
    void Refresh() override { ShowPage(); }
    void UpdateSoftKeys() override;
    void Reset() override { ResetSubScreen(); }
    void OnSoftKey(int key) override;
    void CursorUp() override;
    void CursorDown() override;
    void CursorLeft() override;
    void CursorRight() override;
    void Delete() override;
    void TypeChar(char c) override;
    void Select() override;
    void Input() override { Select(); }
    void Extend() override;
    void Recall() override;
    void ShowReferenceMark(int axis, int referenced) override;
    void ShowSpindleAngle(double degrees) override;
    std::string GetMdaText() const override;
    void ClearMdaInput() override;
    void ResetProgramCursor() override { ClearMdaInput(); }
    bool GetSpindleSpeedText(int which, std::string& text) const override;

    void ShowPage();
    void UpdatePositions();
    void UpdateFeedSpindle();
    void UpdateBlockDisplay();
    void InvalidatePositions();
    void ResetSubScreen();
    void SetAxisReferenced(int axis) { ShowReferenceMark(axis, 1); }
    void SetAxisNotReferenced(int axis) { ShowReferenceMark(axis, 0); }
    void ClearReferenceMarks();

    // ---- what tests read -------------------------------------------------------------------------
    CColorStaticST* Field(int id) const;
    QLabel* ReferenceMark(int row) const { return row >= 0 && row < 4 ? m_marks[size_t(row)] : nullptr; }
    C802SBlkPrgWnd* BlockDisplay() const { return m_block; }
    CSIEMENS802SEdit* MdaInput() const { return m_mda; }
    CSIEMENS802SPrgRichEdit* ProgramView() const { return m_programView; }
    CSIEMENS802SEdit* SearchInput() const { return m_searchInput; }
    // 1 where the mark shows the referenced picture.
    int IsMarkReferenced(int row) const { return row >= 0 && row < 4 ? m_markReferenced[size_t(row)] : 0; }

    int m_nActive = 1;
    int m_nCoordinate = 0;  // 0 MCS, 1 WCS
    int m_nSearchState = 0;  // 0 search menu, 1 text entry
    std::string m_strSearchText;
    int m_bExtend = 0;
    int m_nSubScreen = kMainView;
    int m_nPrevSubScreen = kMainView;

private:
    bool Visible() const;
    bool ReferenceView() const;
    void Leave(bool hideRecall);
    void Enter(int subScreen);
    void Changed();  // UpdateSoftKeys, then ShowPage
    void ShowMainView(bool show, bool referenceView);
    void ShowSearchControls(bool show);
    void PlacePositionFields(bool referenceView);
    void SetFieldText(int id, const std::string& text);
    void SetCaptions(const std::array<std::string, 5>& captions);
    void SearchSoftKey(int key);
    void HandWheelSoftKey(int key);
    void ProgramControlSoftKey(int key);

    CSIEMENS802SCRTDlg& m_window;
    std::map<int, CColorStaticST*> m_fields;
    std::array<QLabel*, 4> m_marks{};
    std::array<int, 4> m_markReferenced{};
    C802SBlkPrgWnd* m_block = nullptr;
    CSIEMENS802SEdit* m_mda = nullptr;
    CSIEMENS802SPrgRichEdit* m_programView = nullptr;
    CColorStaticST* m_searchTitle = nullptr;
    CColorStaticST* m_searchKeyLabel = nullptr;
    CColorStaticST* m_searchCharLabel = nullptr;
    CColorStaticST* m_searchFrame = nullptr;
    CSIEMENS802SEdit* m_searchInput = nullptr;
    QPixmap m_notReferencedPicture;
    QPixmap m_referencedPicture;
};
