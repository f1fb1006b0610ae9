#pragma once
// The two scoring windows of a fault exercise over the lab model of the lab view: the student's
// check with the result (CFaultCheckDlg) and the teacher's fault scores (CFaultSettingDlg).
#include "lab/model/FaultScoreSheets.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;
class QLineEdit;
class QTabWidget;
class QTableWidget;

// Texts of section FAULTINFO of the main language file.
std::string FaultInfoText(const char* key);

class CFaultCheckDlg : public QDialog {
    Q_OBJECT
public:
    // Fills everything from the model once (no model: empty lists and zeros).
    explicit CFaultCheckDlg(CEDeviceLabModel* model, QWidget* parent = nullptr);
    void SelectTab(int tab);
    void SelectDevice(int index);
    const tag_FaultCheckSheet& Sheet() const { return m_sheet; }
    QTableWidget* List(int tab) const { return m_lists[size_t(tab)]; }
    QComboBox* DeviceCombo() const { return m_combo; }
    // Total, model, time and economy score as shown.
    std::array<QString, 4> ShownScores() const;
    QTabWidget* Tabs() const { return m_tabs; }

private:
    CEDeviceLabModel* m_model;
    tag_FaultCheckSheet m_sheet;
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_combo = nullptr;
    std::array<QTableWidget*, 3> m_lists{};
    std::array<QLineEdit*, 4> m_scores{};
};

class CFaultSettingDlg : public QDialog {
    Q_OBJECT
public:
    explicit CFaultSettingDlg(CEDeviceLabModel& model, QWidget* parent = nullptr);
    ~CFaultSettingDlg() override;

    void OnSelchangeTab(int tab);
    void OnSelchangeDevice(int index);
    // A click on a row of the shown list.
    void OnClickRow(int row);
    void OnSetScore();
    void OnDeleteFault();
    // Stores the deductions and ends, unless a planted fault has no points (then tells which).
    void OnBnClickedOk();

    CFaultScoreSettings& Settings() { return *m_settings; }
    QTableWidget* List(int tab) const { return m_lists[size_t(tab)]; }
    QComboBox* DeviceCombo() const { return m_combo; }
    QLineEdit* NumberBox() const { return m_number; }
    QLineEdit* ScoreBox() const { return m_score; }
    QLineEdit* DeductionBox(int i) const { return m_deductions[size_t(i)]; }
    // Device, wire, parameter counts and sums, then the count and sum of all, as shown.
    std::array<QString, 8> ShownTotals() const;
    QTabWidget* Tabs() const { return m_tabs; }

private:
    void FillLists();
    void FillParamList();
    void UpdateTotals();
    void OnParamCellChanged(int row, int column);
    // The device or wire number as the box shows it, typed or taken from a clicked row.
    void TakeTypedNumber();

    CEDeviceLabModel& m_model;
    std::unique_ptr<CFaultScoreSettings> m_settings;
    std::vector<tag_FaultSheetRow> m_rows[3];
    QTabWidget* m_tabs = nullptr;
    QComboBox* m_combo = nullptr;
    std::array<QTableWidget*, 3> m_lists{};
    QLineEdit* m_number = nullptr;
    QLineEdit* m_score = nullptr;
    std::array<QLineEdit*, 3> m_deductions{};
    std::array<QLineEdit*, 8> m_totals{};
    bool m_filling = false;
};
