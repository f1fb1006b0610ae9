#pragma once
// What the milling and turning colour pages share: two lists of tools, one with the colour of
// each tool's path and one with the colour the workpiece takes where the tool cut; a double-click
// on a row picks its colour, two buttons restore the defaults, and a switch draws rapid moves
// dashed.
#include "sharedlib/dialogs/TabPageKTL.h"

#include "platform/gui/Colors.h"

#include <span>

class CColorListCBox;
class QCheckBox;
class QPushButton;

class LUMO_API CMacColorPage : public CTabPageKTL {
public:
    static constexpr int IDC_WORKPIECE_LIST = 1501;
    static constexpr int IDC_PATH_LIST = 1502;

    CColorListCBox* PathList() const { return m_pathList; }
    CColorListCBox* WorkpieceList() const { return m_workpieceList; }
    QCheckBox* G00Check() const { return m_g00; }  // 1507
    QPushButton* PathDefaultButton() const { return m_pathDefault; }
    QPushButton* WorkpieceDefaultButton() const { return m_workpieceDefault; }

    // A double-click on the row of a list (1501 or 1502): the colour dialog, starting from black;
    // a taken colour goes to that tool. Nothing happens for a row outside the tools.
    void PickRow(int listId, int row);
    void ResetPathColors();
    void ResetWorkpieceColors();

protected:
    CMacColorPage(std::string section, int templateId, std::span<kt::COLORREF> path,
                  std::span<kt::COLORREF> workpiece, int& g00Dashed, QWidget* parent);
    // Places the lists, the two buttons and the G00 switch; the captions of the list labels
    // differ per page.
    void CreateControls(int pathLabelId, const char* pathKey, int workpieceLabelId, const char* workpieceKey);
    void FillLists();
    virtual void SetPathDefaults() = 0;
    virtual void SetWorkpieceDefaults() = 0;
    bool UpdateSwitches(bool saveAndValidate);

private:
    std::span<kt::COLORREF> m_path;
    std::span<kt::COLORREF> m_workpiece;
    int& m_g00Dashed;
    CColorListCBox* m_pathList = nullptr;
    CColorListCBox* m_workpieceList = nullptr;
    QPushButton* m_pathDefault = nullptr;
    QPushButton* m_workpieceDefault = nullptr;
    QCheckBox* m_g00 = nullptr;
};
