/*
 * Draws the program lines around the running block and sets the program name and run time beside
 * them. SetCurrentLine hands the line and the program's line count to m_lines, which supplies the
 * first line and first column to show. A paint then fetches the cut lines through ShownLines and
 * draws the bar over the current one. ShownLines also keeps its last result, which stands in for
 * the program buffer while the document is compiling. The page places the controls and passes
 * calls on to the window.
 */
#include "controllers/sinumerik802d/pages/gui/802DBlockPrgDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/translator/LumoCFLBuffer_802DM.h"
#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "machining/document/MachiningDocument.h"
#include "state/StateParams.h"

#include <QPainter>

namespace {
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kBlue = kt::RGB(30, 80, 130);
const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kBlack = kt::RGB(0, 0, 0);
const kt::COLORREF kLineText = kt::RGB(48, 100, 150);
const kt::COLORREF kBarText = kt::RGB(48, 48, 48);

std::string Text(const char* key) { return g_LangMain.GetValueNoMark("802DDLG", key); }
}  // namespace

// ---- the block window ----------------------------------------------------------------------------

C802DBlkPrgWnd::C802DBlkPrgWnd(QWidget* parent) : CColorStaticST(parent) {
    SetDlgCtrlID(C802DBlockPrgDlg::kWindow);
    SetColors(kGrey, kBlue);
}

void C802DBlkPrgWnd::SetPlacement(int x, int y, int width, int height) {
    m_width = width;
    m_height = height;
    setGeometry(x, y, width, height);
}

// Without a program buffer the line count passed on is 0. The update call is what brings the new
// line to the screen.
void C802DBlkPrgWnd::SetCurrentLine(int n) {
    const CLumoCFLBuffer_802DM* buffer = Get802DProgramBuffer();
    m_lines.SetCurrentLine(n, buffer ? buffer->GetLineCount() : 0);
    update();
}

std::vector<std::string> C802DBlkPrgWnd::ShownLines(int charsPerLine, int* bar) const {
    const CMachiningDocument* doc = CMachiningDocument::Current();
    // The kept lines are used only for the same width, since they were cut to m_lastChars when
    // they were stored.
    if (doc && doc->Compiling() && charsPerLine == m_lastChars) {
        if (bar) *bar = m_lastBar;
        return m_lastLines;
    }
    std::vector<std::string> lines;
    if (bar) *bar = -1;
    const CLumoCFLBuffer_802DM* buffer = Get802DProgramBuffer();
    if (!buffer) return lines;
    const int count = buffer->GetLineCount();
    const int first = m_lines.first;
    for (int i = 0; i < sinumerik802d::BlockWindowLines::kVisibleLines && first + i <= count - 1; ++i) {
        std::string text;
        if (!buffer->GetLineText(text, first + i)) break;
        lines.push_back(sinumerik802d::CutBlockLine(text, m_lines.firstColumn, charsPerLine));
    }
    const int current = m_lines.current;
    // The bar is an index into the window and not a program line: first 3 and current 5 give 2. A
    // current line outside the five shown, or an empty program, gives -1.
    const int shownBar = current >= first && current <= first + 4 && buffer->GetLength() > 0 ? current - first : -1;
    if (bar) *bar = shownBar;
    // Keeps text, bar and width together so that a later call during compiling returns a matching
    // set. The members are mutable because painting goes through this const method.
    m_lastLines = lines, m_lastBar = shownBar, m_lastChars = charsPerLine;
    return lines;
}

void C802DBlkPrgWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kGrey));
    if (!isVisible()) return;
    const sinumerik::OemMetrics m = sinumerik::OemFontMetrics();
    // Twenty pixels are kept free of text, so 455 pixels and characters 8 wide give 435 / 8 = 54
    // characters. A character width of 0 gives 0 instead of a division by zero.
    const int charsPerLine = m.charWidth > 0 ? (m_width - 20) / m.charWidth : 0;
    int bar = -1;
    const std::vector<std::string> lines = ShownLines(charsPerLine, &bar);
    p.setFont(sinumerik::OemFixedFont());
    p.setPen(kt::ToQColor(kLineText));
    for (size_t i = 0; i < lines.size(); ++i)
        sinumerik::DrawColumns(p, 12, int(i) * m.lineHeight, lines[i], m.charWidth, m.lineHeight);
    if (bar < 0) return;
    // The bar covers text that is already drawn, so the current line has to be drawn again on top
    // of it in the bar's own colour.
    p.fillRect(12, bar * m.lineHeight + 1, m_width - 24, m.lineHeight - 1, kt::ToQColor(kWhite));
    // ShownLines breaks off when a line cannot be read, so the bar may point past the lines it
    // returned.
    if (size_t(bar) < lines.size()) {
        p.setPen(kt::ToQColor(kBarText));
        sinumerik::DrawColumns(p, 12, bar * m.lineHeight, lines[size_t(bar)], m.charWidth, m.lineHeight);
    }
}

// ---- the page ------------------------------------------------------------------------------------

C802DBlockPrgDlg::C802DBlockPrgDlg(QWidget* parent) : QWidget(parent) {
    // The font is set up before the cells because each of them is given its address.
    m_font = Font802D(15);
    m_font.setWeight(QFont::Medium);
    auto cell = [this](int id, kt::COLORREF bk, kt::COLORREF text, const char* initial) {
        auto* c = new CColorStaticST(this);
        c->SetDlgCtrlID(id);
        c->SetColorsAndFont(bk, text, &m_font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        c->SetText(initial);
        return c;
    };
    m_title = cell(kTitle, kGrey, kBlue, "");
    m_programName = cell(kProgramName, kWhite, kBlack, "DEMO.MPF");
    m_runTime = cell(kRunTime, kGrey, kBlue, "");
    // The run time stands behind its leading blanks; against the right edge the whole of it shows
    // whatever the blanks' width in this face.
    m_runTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_window = new C802DBlkPrgWnd(this);
}

// Returns null for an id that belongs to none of the four controls.
CColorStaticST* C802DBlockPrgDlg::Field(int id) const {
    switch (id) {
    case kTitle: return m_title;
    case kProgramName: return m_programName;
    case kRunTime: return m_runTime;
    case kWindow: return m_window;
    default: return nullptr;
    }
}

void C802DBlockPrgDlg::LayoutControls() {
    m_title->setGeometry(0, 0, 455, 16);
    m_programName->setGeometry(250, 1, 150, 14);
    // The title spans the full width beneath the name, so the name has to be raised to stay
    // visible.
    m_programName->raise();
    // The window ends at 16 + 92 = 108 and the run time starts at 109, which leaves a one pixel
    // line of the page's background between them.
    m_window->SetPlacement(0, 16, 455, 92);
    m_runTime->setGeometry(0, 109, 455, 14);
    RefreshRunTime();
}

void C802DBlockPrgDlg::LoadTexts() {
    m_title->SetText(" " + Text("TITLEBLOCKSHOW"));
    // Puts a zero time in place until RefreshRunTime writes the real one.
    m_runTime->SetText(Text("TITLECYCLETIME") + ":0000H 00M 00S");
}

void C802DBlockPrgDlg::SetProgramName(const std::string& name) { m_programName->SetText(name); }

void C802DBlockPrgDlg::RefreshRunTime() {
    // Without a controller state the run time is shown as zero seconds.
    const double seconds = g_pStateParams ? g_pStateParams->GetTotalRunTime() : 0.0;
    m_runTime->SetText(sinumerik802d::BlockRunTimeText(Text("TITLECYCLETIME"), seconds));
}

void C802DBlockPrgDlg::SetCurrentLine(int n) { m_window->SetCurrentLine(n); }

void C802DBlockPrgDlg::ResetCursor() { m_window->ResetCursor(); }

void C802DBlockPrgDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kt::ToQColor(kt::RGB(80, 80, 80)));
}
