#pragma once
// The HNC-21T monitor page: the running program (file name, block list with the current block)
// with the machine and remaining positions; in other modes the command, actual and remaining
// positions side by side, or one position pair with feed and speed in large characters.
#include "controllers/hnc21t/pages/HncMonitorValues.h"
#include "controllers/hnc21t/panels/gui/HncPanels.h"

#include <QWidget>

#include <functional>
#include <map>

class CColorStaticST;
class CHNC21BlkCtrl;

class CHNC21PageMnt : public QWidget {
public:
    static constexpr int kTemplateId = 20804;
    // What a refresh reads: the positions and frames, the window's display value kind and
    // coordinate system, feed and speed.
    using InputSource = std::function<hnc21t::MonitorInputs()>;

    CHNC21PageMnt(QWidget* parent, const hnc21t::HncFonts& fonts, InputSource inputs);

    void ShowTextMode() { ShowMode(0); }
    void ShowLargeMode() { ShowMode(1); }
    void ShowGraphicsMode() { ShowMode(2); }
    void ShowCombinedMode() { ShowMode(3); }
    void NextMode() { ShowMode(std::min(m_mode + 1, 3)); }
    int Mode() const { return m_mode; }
    bool IsDark() const { return m_dark; }
    void Refresh();
    // The large mode's title from the window's kind and system, then a refresh.
    void ShowValueTitle();
    void SetFileName(const std::string& text);
    // The run program's name, then a refresh.
    void ShowRunProgram();
    void SetCurrentLine(int line);
    CHNC21BlkCtrl* BlockList() const { return m_blocks; }
    CColorStaticST* Control(int id) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowMode(int mode);
    CColorStaticST* Add(int id, QRect r, const char* utf8, std::int64_t bk, std::int64_t ink, const QFont* font,
                        Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

    InputSource m_inputs;
    std::map<int, CColorStaticST*> m_controls;
    CHNC21BlkCtrl* m_blocks = nullptr;
    int m_mode = 0;
    bool m_dark = false;
};
