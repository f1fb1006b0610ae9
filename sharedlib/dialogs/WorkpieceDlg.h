#pragma once
// The raw blank of the lathe simulation: a bar or a tube (bored through or with a blind bore),
// its material, how the chuck jaws hold it (outside or inside), and the tailstock and steady
// rest. Lengths are millimetres before and after the dialog, display units while it is open.
#include "sharedlib/dialogs/LumoDialog.h"

#include <string>

class QComboBox;
class QLabel;
class QCheckBox;
class QToolButton;

class LUMO_API CWorkpieceDlg : public CLumoDialog {
public:
    static constexpr int IDD = 128;
    enum Picture { kBar = 240, kTube = 241, kBlindBore = 251 };

    explicit CWorkpieceDlg(QWidget* parent = nullptr);

    // Bar when the inner diameter is 0, else a tube; the picture follows the bore depth's text.
    void ApplyBarTubeRule(double inner);
    // The fixture buttons 1268 (outside, 0) and 1269 (inside, 1).
    void SelectFixture(int type);
    // Check box 1272.
    void OnTailstock(bool checked);
    // Button 1275: reads length, diameter, inner diameter and bore depth from a workpiece file.
    void OnLoadWorkpieceFile();
    // OK: the blank, the clamping and the tailstock are checked in turn; the first refusal is
    // shown and the dialog stays open.
    void accept() override;

    double m_dLength = 0, m_dBoreDepth = 0, m_dDiameter = 0, m_dInner = 0;
    double m_dTailRadius = -1;
    int m_nChangeWp = 1;
    int m_nSteadyRest = 0;
    int m_nMaterial = 0;
    int m_nFixture = 0;
    int m_nTube = 0;
    bool m_bTailstock = false;
    int m_nTailRadiusHidden = 0;
    std::string m_strFile;  // file system encoding

    int ShownPicture() const { return m_shownPicture; }
    QLineEdit* Edit(int id) const;
    QComboBox* MaterialList() const { return m_material; }
    QToolButton* FixtureButton(int type) const { return type == 0 ? m_outside : m_inside; }
    int FixtureImage(int type) const { return type == 0 ? m_outsideImage : m_insideImage; }

protected:
    bool OnInitDialog() override;

private:
    bool ReadControls();
    void WriteControls();
    void ShowPicture(int id);

    QLabel* m_picture;
    QComboBox* m_material;
    QToolButton* m_outside;
    QToolButton* m_inside;
    QCheckBox* m_change;
    QCheckBox* m_tailstock;
    QCheckBox* m_steadyRest;
    int m_shownPicture = 0;
    int m_outsideImage = 0, m_insideImage = 0;
};
