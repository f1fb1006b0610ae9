#pragma once
// The choice of the edge finder mounted on the milling spindle: three eccentric models and the
// optical finder, each with its picture (metric or inch) from "tools/mill/edge_finder" of the
// "common" folder and a short description with its precision in the library's unit system. The
// list is sorted, so index 0 is "ME-1020", 1 "ME-420", 2 "ME-610" and 3 the optical finder.
#include "sharedlib/dialogs/LumoDialog.h"

#include <string>

class CPictureCtrl;
class QLabel;
class QListWidget;

class LUMO_API CEdgeFinderDlg : public CLumoDialog {
public:
    static constexpr int IDD = 1528;

    explicit CEdgeFinderDlg(QWidget* parent = nullptr);

    // The "common" folder for a program folder: the grandparent's when it has one, else the
    // parent's; empty when neither has one.
    static std::string FindPictureFolder(const std::string& programFolder);
    // The picture of a finder index in the unit system (metric: true).
    static std::string PictureFile(const std::string& folder, int index, bool metric);

    int m_nIndex = 0;
    // Where the running program lies (set before the dialog opens; the program's by default).
    std::string m_strProgramFolder;

    QListWidget* List() const { return m_list; }          // 1560
    CPictureCtrl* PictureControl() const { return m_picture; }  // 1562
    QString Description() const;                           // 1581
    const std::string& PictureFolder() const { return m_strFolder; }
    const std::string& ShownPicture() const { return m_strShown; }

    // The selection-change notification of the list.
    void OnSelchangeList();

protected:
    bool OnInitDialog() override;

private:
    void ShowFinder();

    QListWidget* m_list;
    CPictureCtrl* m_picture;
    QLabel* m_description;
    std::string m_strFolder;
    std::string m_strShown;
};
