#pragma once
// A plain bar blank of the lathe simulation: length, diameter and material.
#include "sharedlib/dialogs/LumoDialog.h"

#include <string>

class QComboBox;

class LUMO_API CWorkpieceBarDlg : public CLumoDialog {
public:
    static constexpr int IDD = 129;

    explicit CWorkpieceBarDlg(QWidget* parent = nullptr);

    // Button 1275: reads a bar's length and diameter from a workpiece file.
    void OnLoadWorkpieceFile();
    // OK: the diameter must lie between 5 and 120 mm.
    void accept() override;

    double m_dLength = 0, m_dDiameter = 0;
    int m_nMaterial = 0;
    int m_nUnused = 0;  // kept for the caller, no effect
    std::string m_strFile;

    QLineEdit* Edit(int id) const;
    QComboBox* MaterialList() const { return m_material; }

protected:
    bool OnInitDialog() override;

private:
    QComboBox* m_material;
};
