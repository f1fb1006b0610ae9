#pragma once
// The two property dialogs of the wiring lab: an element's number (free text, an axis letter or
// an axis end, by kind and the lab's controller family) and a plain wire's number, cross-section
// and colour beside the texts of its two end terminals. Both change nothing until OK; the lab
// model applies what they give back.
#include "lab/model/LabModelHost.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class CCustomTextButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CEDeviceDevicePropDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_NUMBERLIST = 1698;

    explicit CEDeviceDevicePropDlg(QWidget* parent = nullptr);

    // Kind 0 free text, 1 axis letter, 2 axis end; the read-only device text; the number.
    // Sets up the controls for the values (before the dialog is shown).
    void SetData(int kind, const std::string& deviceText, const std::string& number);
    // The number as the dialog ends (CP936).
    const std::string& GetNumber() const { return m_number; }

    // The choices offered for a kind in a lab of a controller family, in the order they are
    // added; `list` false when the free-text edit shows instead, `both` when the edit and the
    // empty list both show (families from 8 on).
    static std::vector<std::string> Choices(int kind, int systemKind, bool& list, bool& both);

    QLineEdit* NumberEdit() const { return m_edit; }
    QComboBox* NumberList() const { return m_combo; }
    QLineEdit* DeviceEdit() const { return m_device; }
    void OnSelChangeNumber(int index);
    void accept() override;

private:
    void OnInitDialog();
    void FitToTitle();

    int m_kind = 0;
    std::string m_deviceText;
    std::string m_number;
    QLabel* m_deviceLabel = nullptr;
    QLabel* m_numberLabel = nullptr;
    QLineEdit* m_device = nullptr;
    QLineEdit* m_edit = nullptr;
    QComboBox* m_combo = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

class CEDeviceLinePropDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_SECTION = 1698;
    static constexpr int kColourCount = 8;
    // The colour buttons' ids, in the order of the colour table.
    static constexpr std::array<int, kColourCount> kColourIds = {2451, 2454, 2455, 2456, 2457, 2458, 2459, 2460};
    static constexpr int kSectionCount = 5;

    explicit CEDeviceLinePropDlg(QWidget* parent = nullptr);

    // Sets up the controls for the wire's values (before the dialog is shown).
    void SetData(const tag_LineProperties& properties);
    // The values as the dialog ends: the number, the radius of the chosen cross-section and the
    // chosen colour; the terminal texts as they were given.
    const tag_LineProperties& GetData() const { return m_data; }

    // A cross-section as the list shows it ("    0.50 mm2").
    static std::string SectionText(double squareMillimetres);
    // The colour of a colour button; false for another id.
    static bool ColourOfButton(int id, unsigned& colour);

    void OnColorButton(int id);
    void OnSelchangeSection(int index);
    int GetSelectedSection() const { return m_section; }
    unsigned GetSelectedColour() const { return m_colour; }
    QComboBox* SectionList() const { return m_sections; }
    QLineEdit* LineNoEdit() const { return m_lineNo; }
    CCustomTextButton* ColourButton(int id) const;
    void accept() override;

private:
    void OnInitDialog();

    tag_LineProperties m_data;
    int m_section = -1;
    unsigned m_colour = 0;
    QLineEdit* m_lineNo = nullptr;
    QComboBox* m_sections = nullptr;
    std::array<CCustomTextButton*, kColourCount> m_colours{};
    std::array<QGroupBox*, 2> m_groups{};
    std::array<QLineEdit*, 6> m_socketEdits{};
    std::array<QLabel*, 9> m_labels{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
