#pragma once
// How the milling workpiece is held on the table: strap clamps directly on the table, strap clamps
// on a process plate, or a machine vice. The clamp arrangement is chosen from five pictures; the
// plate's size is typed; in the vice the workpiece is moved up and sideways with two spin buttons
// on the schematic.
#include "sharedlib/dialogs/LumoDialog.h"

#include <array>

class CPincersClampPic;
class CUpDownCtrl;
class QLabel;
class QRadioButton;
class QToolButton;

class LUMO_API CClampDefineDlg : public CLumoDialog {
public:
    static constexpr int IDD = 137;
    enum Kind { kDirect = 0, kPlate = 1, kVice = 2 };

    explicit CClampDefineDlg(QWidget* parent = nullptr);

    // The kind radios 1100..1102 and the arrangement pictures 1120..1124.
    void SelectKind(int kind);
    void SelectArrangement(int arrangement);
    // A click on spin 1127 (vertical) or 1128 (horizontal) with the control's delta.
    void OnSpinVertical(int delta);
    void OnSpinHorizontal(int delta);
    // Button 1131: both offsets back to 0.
    void OnResetOffsets();
    // OK: the plate's size is checked against the workpiece; the offsets come from the picture.
    void accept() override;

    int m_nKind = 0;
    int m_nArrangement = 0;
    double m_dWpLength = 100, m_dWpWidth = 100, m_dWpHeight = 50;
    double m_dPlateLength = 0, m_dPlateWidth = 0, m_dPlateHeight = 0;
    double m_dViceLength = 150, m_dViceWidth = 120, m_dViceHeight = 70, m_dBedHeight = 20;
    double m_dOffsetV = 10, m_dOffsetH = 10;  // mm

    CPincersClampPic* Picture() const { return m_vice; }
    QLabel* KindPicture() const { return m_kindPicture; }
    QToolButton* ArrangementButton(int k) const { return m_arrangements[size_t(k)]; }
    QLineEdit* Edit(int id) const;

protected:
    bool OnInitDialog() override;

private:
    void ShowEdits(double length, double width, double height, bool enabled);
    int PlateMessage(const char* key, std::initializer_list<kt::FormatArg> args = {}) const;

    QLabel* m_kindPicture;
    CPincersClampPic* m_vice;
    CUpDownCtrl* m_spinV;
    CUpDownCtrl* m_spinH;
    std::array<QToolButton*, 5> m_arrangements{};
    std::array<QRadioButton*, 3> m_kinds{};
};
