#pragma once
// The grading-standard editor (189): a tab per machine (lathe, mill) over one page (191) with the
// standards of that machine, the shown standard's reference point and its measurements and bands
// in a tree-list. Measurements and bands are stored by Save; everything else at once.
#include "server/grading/DimFeature.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <string>

class CServerDoc;
class CTreeListCtrl;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidgetItem;

class CScoreOptionsPage : public QWidget {
public:
    explicit CScoreOptionsPage(QWidget* parent = nullptr);

    // Edits the standards of machine kind 0 (lathe) or 1 (mill). False when the teacher kept
    // unsaved changes by cancelling.
    bool SwitchKind(int kind);
    int Kind() const { return m_nKind; }
    // Asks MSG_SAVESTD when the tree changed since it was loaded or saved; false on Cancel.
    bool AskToSaveChanges();

    CTreeListCtrl* Tree() const { return m_tree; }
    QListWidget* Standards() const { return m_list; }
    QComboBox* Direction() const { return m_direction; }
    QLineEdit* Field(const char* name) const;  // "name", "refx", "refy", "refz", "ax" ... "bz", "radius",
                                               // "ux", "lx", "uy", "ly", "uz", "lz", "mark"
    QRadioButton* ModeButton(int mode) const { return m_modes[size_t(mode - 1)]; }
    bool Dirty() const { return m_dirty; }

    void OnNewStandard();
    void OnDeleteStandard();
    void OnDeleteAllStandards();
    void OnStandardChosen();
    void SetMode(int mode);
    void OnAddMeasure();
    void OnModifyMeasure();
    void OnDeleteMeasure();
    void OnDeleteAllMeasures();
    // MSG_TOLNULL, MSG_TOL1, MSG_TOL2, MSG_TOL3 in that order; true when the band passes.
    bool ValidateBand();
    void OnAddBand();
    void OnDeleteBand();
    void OnModifyBand();
    void OnModifyMark();
    void OnSave();
    void ShowSelection(QTreeWidgetItem* row);

private:
    std::string Text(const char* key) const;
    std::string Name() const;
    void ReloadStandards();
    void LoadShown();
    void UpdateFieldStates();
    void WriteIndexFromList();
    std::vector<StandardRow> TreeRows() const;
    void FillTree(const std::vector<StandardRow>& rows);
    QTreeWidgetItem* Selected() const;
    void SetColumns();

    CKtcncDimFeature m_feature;
    int m_nKind = 0;
    int m_nMeasureMode = 1;
    bool m_dirty = false;
    std::string m_shownName, m_totalScore;
    CTreeListCtrl* m_tree = nullptr;
    QListWidget* m_list = nullptr;
    QComboBox* m_direction = nullptr;
    QLabel* m_picture = nullptr;
    std::array<QRadioButton*, 3> m_modes{};
    std::vector<QWidget*> m_millOnly, m_latheOnly;
};

class CScoreStandard : public QDialog {
public:
    explicit CScoreStandard(QWidget* parent = nullptr);
    CScoreOptionsPage* Page() const { return m_page; }
    QTabBar* Tabs() const { return m_tabs; }
    // Leaving asks to save unsaved changes first.
    void reject() override;
    void accept() override;

private:
    CScoreOptionsPage* m_page = nullptr;
    QTabBar* m_tabs = nullptr;
};

// Command 32798 opens the editor.
void RegisterScoreStandardCommand(CServerDoc& document, QWidget* parent);
