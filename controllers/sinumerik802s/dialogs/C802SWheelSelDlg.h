#pragma once
// The hand-wheel axis choice of the SINUMERIK screen: one hand wheel and a marker under X, Y or Z.
// The panel copies the chosen axis into its hand-wheel axis on confirmation. Its window is
// C802SWheelSelWindow (template 3316).
class ISinumerikDialogHost;

class C802SWheelSelDlg {
public:
    static constexpr int kTemplateId = 3316;

    void SetHost(ISinumerikDialogHost* host) { m_host = host; }
    // Any value is kept; the marker stands under Z for anything but 0 and 1.
    void SetAxis(int axis);
    // Where the marker stands (window x).
    int MarkerX() const { return m_nAxis == 0 ? 51 : m_nAxis == 1 ? 87 : 125; }

    int m_nAxis = 0;

private:
    ISinumerikDialogHost* m_host = nullptr;
};
