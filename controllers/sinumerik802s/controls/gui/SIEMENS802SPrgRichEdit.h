#pragma once
// The part-program window of the SINUMERIK screens (the program page's editor, the machine page's
// program display): eight lines of the global program buffer in the OEM fixed font with a cursor
// band and caret, an optional marked range and the current-block band. The owning page turns the
// panel's keys into the view's operations (SinumerikProgramView.h), which repaint this window.
#include "controllers/sinumerik802s/controls/CycleCallText.h"
#include "controllers/sinumerik802s/controls/SinumerikProgramView.h"
#include "ui/ColorStaticST.h"

#include <array>
#include <functional>
#include <span>

class CLumoCFLBuffer;
class CSIEMENS802SComboBox;

class CSIEMENS802SPrgRichEdit : public CColorStaticST, public sinumerik::SinumerikProgramView {
public:
    // Over the global program buffer unless another is given.
    explicit CSIEMENS802SPrgRichEdit(QWidget* parent = nullptr, CLumoCFLBuffer* buffer = nullptr);

    // Stores the text rectangle's size, then places the window.
    void SetWindowPosSize(int x, int y, int cx, int cy);
    void Redraw() override {
        update();
        if (m_redrawn) m_redrawn();
    }
    // Told after every change of the text, the cursor or the view (the owner's own cells follow).
    void SetRedrawnSink(std::function<void()> sink) { m_redrawn = std::move(sink); }

    using SinumerikProgramView::InsertCycleCall802D;
    // A row chosen from a list takes the text of its own selection field (null: empty).
    void InsertCycleCall802D(int code, std::span<const double> values,
                             const std::array<const CSIEMENS802SComboBox*, sinumerik::kCycle802DRows>& form);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_redrawn;
};
