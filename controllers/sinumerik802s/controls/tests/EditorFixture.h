#pragma once
// A program editor over a buffer of its own, counting the repaints it asks for.
#include "controllers/sinumerik802s/controls/SinumerikProgramView.h"
#include "nc/LumoCFLBuffer.h"

#include <memory>
#include <string>

namespace editortest {

// Ten lines: N10 ... N100, of different lengths.
inline const char* const kTenLines =
    "N10 G90 G54\n"        // 0: 11
    "N20 T1 D1\n"          // 1: 9
    "N30 G00 X100 Z50\n"   // 2: 16
    "N40 M03 S800\n"       // 3: 12
    "N50 G01 X20 F0.2\n"   // 4: 16
    "N60 Z-30\n"           // 5: 8
    "N70 X40\n"            // 6: 7
    "N80 G00 X100\n"       // 7: 12
    "N90 M05\n"            // 8: 7
    "N100 M30";            // 9: 8

class CountingView : public sinumerik::SinumerikProgramView {
public:
    using SinumerikProgramView::SinumerikProgramView;
    int redraws = 0;

protected:
    void Redraw() override { ++redraws; }
};

struct Editor {
    std::unique_ptr<CLumoCFLBuffer> buffer = std::make_unique<CLumoCFLBuffer>();
    CountingView view{*buffer};

    explicit Editor(const std::string& text = kTenLines) { buffer->SetText(text); }
    void Place(int top, int line, int column) {
        view.m_nTopLine = top;
        view.m_nCursorLine = line;
        view.m_nCursorColumn = column;
        view.redraws = 0;
    }
    std::string Line(int n) const {
        std::string s;
        buffer->GetLine(s, n);
        return s;
    }
    // Marking as the page starts it: anchor and mark end at the cursor.
    void StartMarking() {
        view.m_bMark = 1;
        view.m_nAnchorLine = view.m_nMarkEndLine = view.m_nCursorLine;
        view.m_nAnchorColumn = view.m_nMarkEndColumn = view.m_nCursorColumn;
    }
};

}  // namespace editortest
