#pragma once
// The raw workpiece of the milling simulation and its machining origin: shape (box or cylinder),
// size, material, and the work-offset registers shown as the position of the origin on the
// workpiece. Lengths are millimetres before and after the dialog, display units while it is open.
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/MillingOrigin.h"

#include <array>
#include <string>

class QComboBox;
class QLabel;
class QRadioButton;
class QCheckBox;

// The caller's record of the workpiece file: the file last chosen, then three flags. The first and
// the third are set when the dialog ends with OK, the second when a file was read.
struct WorkpieceFileRecord {
    std::string strFile;
    int nAccepted = 0;
    int nFileRead = 0;
    int nUpdated = 0;
};

class LUMO_API CMillingSettingDlg : public CLumoDialog {
public:
    static constexpr int IDD = 132;
    static constexpr int kRegisterSlots = 7;

    explicit CMillingSettingDlg(QWidget* parent = nullptr);

    // Register list entries: 0 G53/G500, 1..4 G54..G57, 5 G58 (FANUC) or the fixed point
    // (SIEMENS), 6 G59 (FANUC only). The slot of an entry, -1 for none (entry 0 and entries
    // outside the list).
    static int SlotOfEntry(int entry, bool siemens);
    int EntryCount() const;

    // The shape radios (0 box, else cylinder): the controls are read, the layout switched.
    void SelectShape(int shape);
    // The register list's selection changed to the entry.
    void SelectRegister(int entry);
    // The list is opened: the origin shown goes into the register selected so far.
    void StoreShownOrigin();
    // Reads a workpiece file into the dimensions and the material (button 1039).
    void OnReadWorkpieceFile();

    lumo::MillingPlacement m_placement;
    WorkpieceFileRecord m_record;  // the dialog's copy; the export hands it back on OK
    std::array<lumo::Vec3, kRegisterSlots> m_registers{};
    double m_dHeight = 0, m_dLength = 0, m_dWidth = 0;
    double m_dOriginX = 0, m_dOriginY = 0, m_dOriginZ = 0;
    int m_nRegister = 0;
    int m_nReplace = 1;
    int m_nActivate = 0;
    double m_dDiameter = 0, m_dCylHeight = 0;
    int m_nMaterial = 0;
    int m_nShape = 0;

    QLineEdit* Edit(int id) const;
    QComboBox* RegisterList() const { return m_registerList; }
    QComboBox* MaterialList() const { return m_materialList; }
    QLabel* Picture() const { return m_picture; }

    // OK: checks the sizes, stores the origin shown and ends the dialog (stays open on a refusal).
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    bool ReadControls();
    void WriteControls();
    void ApplyShapeLayout();
    void ShowOriginOf(int entry);
    void StoreOriginInto(int entry);
    double ShownHeight() const;

    QLabel* m_picture;
    QComboBox* m_registerList;
    QComboBox* m_materialList;
    QRadioButton* m_box;
    QRadioButton* m_cylinder;
    QCheckBox* m_activate;
    QCheckBox* m_replace;
};
