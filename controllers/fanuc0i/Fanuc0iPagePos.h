#pragma once
// The POS page of the FANUC 0i T unit: three displays (absolute, relative, all) stepped by
// PAGE UP/DOWN, POS and its soft keys ABS, REL, ALL, and the axis chosen for a relative preset.
// The position lists come with the position page.
#include "controllers/fanuc0i/Fanuc0iScreenPage.h"

#include <string>

class CFanuc0iPagePos : public CFanuc0iScreenPage {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 8102;
    static constexpr int kDisplays = 3;

    CFanuc0iPagePos(IFanuc0iScreen& screen, QWidget* parent) : CFanuc0iScreenPage(screen, kTemplateId, parent) {}

    int Display() const { return m_display; }
    const std::string& SelectedAxis() const { return m_axis; }
    // Display 0, no axis, empty key-in line.
    void Reset();

    void UpdateTitle() override;
    int UpdateSoftKeys() override;
    void SoftKey(int n) override;
    void NextDisplay() override;
    void PreviousDisplay() override;
    void SelectFirstAxis(const char* axis) override { m_axis = axis; }
    void SelectSecondAxis(const char* axis) override { m_axis = axis; }
    void ResetSelection() override { m_axis.clear(); }

private:
    int m_display = 0;
    std::string m_axis;
};
