#pragma once
// The measuring companion of the machining view: the measured point of the cut blank in a chosen
// coordinate system, the material height there and the roughness of its cutting marks; a typed
// point is located as the new section. Modeless, made hidden with the view.
#include "app/documents/SectionMeasure.h"

#include <QDialog>

#include <functional>

class CMillingWorkpiece;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CViewSectionDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDialogId = 363;
    static constexpr unsigned kRefreshMessage = 1036;
    // Plan point of the blank to a coordinate mode (SectionCoordinateMode) and back.
    using Convert = std::function<void(int mode, double x, double y, double& outX, double& outY)>;

    explicit CViewSectionDlg(QWidget* parent = nullptr);
    ~CViewSectionDlg() override;
    // The blank measured, the conversions, and what redraws the view after a locate (it also
    // compiles the plan and the sections again when the section moved).
    void Bind(CMillingWorkpiece* workpiece, Convert toSystem, Convert fromSystem, std::function<void(bool moved)> redraw);

    // A click of the section view at (a, b) in its centred frame.
    void SetPointFromView(double a, double b);
    // The locate button: the typed point becomes the section and the measured point.
    void OnLocate();
    // The texts of the current point (message 1036).
    void RefreshTexts();
    // The blank changed: the current point is read again (a point outside keeps its reading);
    // the edits are left as they are.
    void MeasureAgain();
    // The chosen system may have moved (a work offset set, another controller chosen): the
    // point's coordinates are converted again and the edits rewritten only when they changed.
    // Another machine kind refills the list first.
    void FollowSystem();
    void OnSystemChanged(int entry);
    // Texts and the list for the language now set; entry 0 is chosen.
    void Relabel();
    void OnHide();
    // The plan point converted to the chosen system.
    void ToShown(double x, double y, double& outX, double& outY) const;

    bool AllDimensions() const;
    int m_shown = 0;
    int m_level = 5;
    float m_roughness = 0.0f;
    double m_pointX = 0.0, m_pointY = 0.0;
    double m_shownX = 0.0, m_shownY = 0.0;
    double m_height = 0.0;
    int m_systemIndex = 0;
    double m_inputX = 0.0, m_inputY = 0.0;
    double m_locateX = 0.0, m_locateY = 0.0;

    QComboBox* Systems() const { return m_systems; }
    QLineEdit* EditX() const { return m_editX; }
    QLineEdit* EditY() const { return m_editY; }
    QLabel* HeightText() const { return m_heightText; }
    QLabel* LevelText() const { return m_levelText; }
    QLabel* RoughnessText() const { return m_roughnessText; }
    QCheckBox* AllDimensionsBox() const { return m_allDimensions; }

signals:
    void AllDimensionsChanged();
    // The student hid the dialog with its button: the measuring it belongs to ends.
    void HideChosen();

private:
    void Measure();
    SectionTexts Texts() const;
    void ShowReading(const SectionTexts& texts);
    // The list of the machine kind now set.
    void FillSystems();

    CMillingWorkpiece* m_workpiece = nullptr;
    Convert m_toSystem, m_fromSystem;
    std::function<void(bool)> m_redraw;
    QComboBox* m_systems;
    QLineEdit* m_editX;
    QLineEdit* m_editY;
    QLabel* m_heightText;
    QLabel* m_levelText;
    QLabel* m_roughnessText;
    QLabel* m_roughnessCaption;
    QLabel* m_originCaption;
    QLabel* m_heightCaption;
    QPushButton* m_locate;
    QCheckBox* m_allDimensions;
    QPushButton* m_hide;
    int m_languageListener = -1;
    int m_systemsKind = 0;  // the machine kind the list was filled for
};
