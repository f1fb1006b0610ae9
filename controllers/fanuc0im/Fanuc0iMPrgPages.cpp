/*
 * Shows NC programs word by word and passes edits on, for a stored program and for an MDI program.
 * Each page owns a CWordEditor and acts as its host, answering its questions about mode, typed
 * text and settings, while CFanuc0iMTextCtrl paints the layout the editor works out. The program
 * page edits the shared g_LumoCFLBuffer_M and writes each stored change through to the file at
 * g_WorkFilePath. The MDI page keeps a text of its own, translates it into tool path points and
 * shows the modal state in fields below it.
 */
#include "controllers/fanuc0im/Fanuc0iMPrgPages.h"

#include "common/GlobalIni.h"
#include "common/IniStore.h"
#include "controllers/fanuc0i/FanucTipCtrl.h"
#include "controllers/fanuc0im/program/MdiTranslation.h"
#include "machining/document/MachiningDocument.h"
#include "nc/LumoCFLBuffer_M.h"
#include "platform/MessageBox.h"
#include "platform/gui/FontMap.h"
#include "state/ControllerGlobals.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "state/ProgramNames.h"
#include "state/StateParams.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdio>

using fanuc0im::CWordEditor;

namespace {

// The fill lies behind a highlighted word, and highlight is the colour of the letters on it.
struct Scheme {
    kt::COLORREF background, text, fill, highlight;
};

// Variants 3, 4 and 5 are light screens and differ in the highlight; any other number gets the
// dark scheme.
Scheme SchemeOf(int variant) {
    if (variant == 3) return {kt::RGB(192, 195, 203), kt::RGB(0, 0, 0), kt::RGB(64, 64, 64), kt::RGB(192, 195, 203)};
    if (variant == 4 || variant == 5) return {kt::RGB(192, 195, 203), kt::RGB(0, 0, 0), kt::RGB(255, 255, 0), kt::RGB(0, 0, 0)};
    return {kt::RGB(64, 64, 64), kt::RGB(255, 255, 20), kt::RGB(255, 255, 255), kt::RGB(64, 64, 64)};
}

QColor ToQColor(kt::COLORREF c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

bool IsMemMode(int mode) { return mode == 1 || mode == 16 || mode == 17; }

// Both pages answer the editor from this one setting; without a controller state the numbers are
// off.
bool SequenceSetting() { return g_pStateParams && g_pStateParams->m_fanucMill.settings[5] != 0; }

// Dialog units of the MDI page's template to pixels: 1.5 across, 1.45 down so the last row stays
// above the key-in line.
QRect Units(int x, int y, int w, int h) { return QRect(x * 3 / 2, y * 29 / 20, w * 3 / 2, h * 29 / 20); }

}  // namespace

// ---- the text control ---------------------------------------------------------------------------

CFanuc0iMTextCtrl::CFanuc0iMTextCtrl(const Fanuc0iMPrgContext& context, bool mdi, QWidget* parent)
    : CColorStaticST(parent), m_context(context), m_mdi(mdi) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont CFanuc0iMTextCtrl::OemFont() {
    // The OEM fixed font: Terminus draws it in 8 x 16 cells.
    QFont font = kt::MappedFont("Terminal", 16);
    // Cells are placed at column times character width, so glyphs of unequal width would drift out
    // of the highlight.
    font.setFixedPitch(true);
    return font;
}

void CFanuc0iMTextCtrl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The context's callbacks may be unset; the control tests each one before calling it and falls
    // back to variant 3 here.
    const int variant = m_context.variant ? m_context.variant() : 3;
    const Scheme s = SchemeOf(variant);
    p.fillRect(rect(), ToQColor(s.background));
    const int mode = g_OperatingMode.load();
    const bool shown = m_context.prgPageShown && m_context.prgPageShown();
    // The background is already filled, so a control that has nothing to show still wipes its old
    // text. An MDI control also draws in the four modes listed, even when the PROG page is not the
    // active one.
    if (!m_editor || !(shown || (m_mdi && (mode == 7 || mode == 13 || mode == 14 || mode == 15)))) return;
    const QFont font = OemFont();
    p.setFont(font);
    const QFontMetrics fm(font);
    const int lineHeight = fm.height() + std::max(0, fm.leading());
    // At least 1, because PaintCharacters divides by it.
    const int charWidth = std::max(1, fm.averageCharWidth());
    // The editor must know the size before it lays out the text. With a height of 130 and lines of
    // 16 there are 130 / 16 = 8 whole rows, unless kMaxRows is less; one character's width is kept
    // free at the right.
    m_editor->SetGeometry(std::min(CWordEditor::kMaxRows, height() / std::max(1, lineHeight)), width() - charWidth, charWidth,
                          variant == 4 || variant == 5);
    if (m_mdi && variant != 4 && variant != 5) {
        PaintCharacters(p, variant, lineHeight, charWidth, fm.ascent());
        return;
    }
    std::string cursor;
    const auto cells = m_editor->Layout(&cursor);
    for (const CWordEditor::Cell& c : cells) {
        int x = c.column * charWidth;
        int len = int(c.text.size());
        const int y = c.row * lineHeight;
        if (c.highlight) {
            // A band reaches one cell further left than its text. For "M30" at column 3 and a
            // width of 8 the fill runs from 16 to 48, while the letters still start at 24.
            if (c.band) x -= charWidth, ++len;
            p.fillRect(QRect(x, y, len * charWidth, lineHeight), ToQColor(s.fill));
            if (c.band) x += charWidth;
        }
        p.setPen(ToQColor(c.highlight ? s.highlight : s.text));
        // Latin-1 makes one character of each byte, so the drawn length agrees with the byte count
        // used for the fill.
        p.drawText(QPoint(c.column * charWidth, y + fm.ascent()), QString::fromLatin1(c.text.c_str()));
    }
    // The tip follows the cursor through painting: a moved cursor reaches it at the next repaint.
    // A control without a tip of its own, as on the MDI page, passes the code to the context's
    // callback.
    if (m_tip) m_tip->UpdateTip(m_context.keyInText ? m_context.keyInText() : std::string(), CWordEditor::GWordCode(cursor), true);
    else if (m_mdi && m_context.showGCodeTip) m_context.showGCodeTip(CWordEditor::GWordCode(cursor), true);
}

void CFanuc0iMTextCtrl::PaintCharacters(QPainter& p, int variant, int lineHeight, int charWidth, int ascent) {
    using Glyph = CWordEditor::Glyph;
    // Letters white, numbers and signs yellow, the end of block green; the cursor word dark on
    // white. The light MC screen draws them dark so they stay readable on it.
    const bool light = variant == 3;
    const QColor letter = light ? QColor(0, 0, 0) : QColor(255, 255, 255);
    const QColor other = light ? QColor(0, 0, 128) : QColor(255, 255, 0);
    const QColor end = light ? QColor(0, 110, 0) : QColor(0, 255, 0);
    const QColor cursorFill = light ? QColor(64, 64, 64) : QColor(255, 255, 255);
    const QColor cursorText = light ? QColor(192, 195, 203) : QColor(64, 64, 64);
    std::string cursor;
    // A width of 300 with characters of 8 gives 37 - 1 = 36 columns. The column left out makes
    // room for the 2-pixel margin at the left.
    const int columns = std::max(1, width() / charWidth - 1);
    for (const Glyph& g : m_editor->CharacterLayout(columns, &cursor)) {
        const int x = 2 + g.column * charWidth, y = g.row * lineHeight;
        QColor pen = g.kind == Glyph::kLetter ? letter : g.kind == Glyph::kOther ? other : end;
        // The cursor word is filled cell by cell, so it may run on over a line end.
        if (g.kind == Glyph::kCursor) {
            p.fillRect(QRect(x, y, charWidth, lineHeight), cursorFill);
            pen = cursorText;
        }
        p.setPen(pen);
        p.drawText(QPoint(x, y + ascent), QString(QLatin1Char(g.c)));
    }
    if (m_context.showGCodeTip) m_context.showGCodeTip(CWordEditor::GWordCode(cursor), true);
}

// ---- the program text page ----------------------------------------------------------------------

CFanuc0iMPrgPage::CFanuc0iMPrgPage(Fanuc0iMPrgContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context)), m_text(g_LumoCFLBuffer_M) {
    setObjectName(QStringLiteral("fanuc0iMPrgPage"));
    m_editor = std::make_unique<CWordEditor>(m_text, *this, false);
    // The control keeps a reference to the context, so it must get the page's member and not the
    // parameter, which has been moved from by now.
    m_ctrl = new CFanuc0iMTextCtrl(m_context, false, this);
    m_ctrl->setObjectName(QStringLiteral("fanuc0iMPrgCtrl"));
    m_tip = new CFanucTipCtrl(this);
    m_tip->UseMillingTable();
    m_tip->SetColors(kt::RGB(64, 64, 64), kt::RGB(0, 255, 0));
    // The control gets plain pointers; the editor still belongs to the page, and the tip to its Qt
    // parent.
    m_ctrl->Attach(m_editor.get(), m_tip);
    Layout();
}

CFanuc0iMPrgPage::~CFanuc0iMPrgPage() = default;

void CFanuc0iMPrgPage::Layout() {
    m_ctrl->setGeometry(5, 5, 290, 130);
    m_ctrl->show();
    // The tip starts where the text ends, at 5 + 130 = 135; a change of one height moves the
    // other.
    m_tip->setGeometry(5, 135, 290, 28);
    m_tip->show();
    m_tip->ShowTip(-1, false);
}

// With text typed in, the cursor keys search for it instead of moving by a line. KeyInText calls
// its callback untested, so the context must supply keyInText.
void CFanuc0iMPrgPage::CursorUp() {
    if (!KeyInText().empty()) m_editor->SearchBackward();
    else m_editor->LineUp();
}

void CFanuc0iMPrgPage::CursorDown() {
    if (!KeyInText().empty()) m_editor->SearchForward();
    else m_editor->LineDown();
}

void CFanuc0iMPrgPage::RewindCursor() {
    if (InEditMode()) m_editor->SetExecutingBlock(-2);
    m_editor->SetExecutingBlock(-100);
    Repaint();
}

void CFanuc0iMPrgPage::ShowGCodeTip(int code, bool shortForm) { m_tip->UpdateTip(KeyInText(), code, shortForm); }

void CFanuc0iMPrgPage::ResetCursor() {
    m_editor->ResetCursor();
    Repaint();
}

bool CFanuc0iMPrgPage::SequenceNumbersOn() const { return SequenceSetting(); }
bool CFanuc0iMPrgPage::InMemMode() const { return IsMemMode(g_OperatingMode.load()); }
bool CFanuc0iMPrgPage::InEditMode() const { return g_OperatingMode.load() == 25; }
// A path of blanks counts as no file, the same test StoreChange makes before writing.
bool CFanuc0iMPrgPage::HasProgramFile() { return !TrimText(g_WorkFilePath).empty(); }

void CFanuc0iMPrgPage::NoProgramMessage() {
    const std::string text = g_LangFanucPages.GetValueNoMark("FILE", "REGISTEROFILE");
    AddOutputWarning(text, 1, 0);
    kt::MessageBox(text);
}

bool CFanuc0iMPrgPage::WriteProgramFile(const std::string& path, const std::string& text) {
    // Written beside the file and renamed over it: a failed write leaves the old program whole.
    return kt::WriteWholeFile(path, text);
}

// Writes the whole buffer, not just the changed word. The document and the controller state are
// marked as edited before the path is looked at, so a program without a file is marked too.
void CFanuc0iMPrgPage::StoreChange() {
    Repaint();
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetProgramModified(1);
    if (g_pStateParams) g_pStateParams->m_fanucMill.programEdited = 1;
    const std::string path = TrimText(g_WorkFilePath);
    if (path.empty()) return;
    const bool written = WriteProgramFile(path, g_LumoCFLBuffer_M.CopyText());
    // The application keeps a program that could not be written and offers it for saving.
    ReportProgramWrite(path, written, [] { return g_LumoCFLBuffer_M.CopyText(); });
    // Until it reaches the file, the edit and not the file's text is the program that runs.
    g_LumoCFLBuffer_M.SetUnwrittenFile(written ? std::string() : path);
    // The flag is cleared on success alone; after a failure it keeps its value.
    if (written) {
        g_ProgramChanged = 0;
    } else {
        // The change stays in the editor, flagged as not saved.
        AddOutputWarning(g_LangFanucPages.GetValueNoMark("FILE", "SAVEOFILEERR"), 1, 1);
    }
}

void CFanuc0iMPrgPage::Repaint() { m_ctrl->update(); }

// ---- the MDI page -------------------------------------------------------------------------------

CFanuc0iMMdiPage::CFanuc0iMMdiPage(Fanuc0iMPrgContext context, QWidget* parent) : QWidget(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("fanuc0iMMdiPage"));
    m_editor = std::make_unique<CWordEditor>(m_text, *this, true);
    m_ctrl = new CFanuc0iMTextCtrl(m_context, true, this);
    m_ctrl->setObjectName(QStringLiteral("fanuc0iMMdiPrgCtrl"));
    // No tip here, so the G code under the cursor goes out through showGCodeTip.
    m_ctrl->Attach(m_editor.get(), nullptr);
    m_font = kt::MappedFont("White Rabbit", 9);
    auto field = [this](QRect at, Qt::Alignment align) {
        auto* f = new CColorStaticST(this);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        f->setGeometry(at);
        f->setAlignment(align | Qt::AlignVCenter);
        f->setFont(m_font);
        return f;
    };
    // Two rows of eight, filled column by column: even fields above, odd ones below. For j = 3
    // these are fields 6 and 7, both at x 65 * 3 / 2 = 97, with y 94 and 108.
    for (int j = 0; j < 8; ++j) {
        m_gFields[size_t(2 * j)] = field(Units(5 + 20 * j, 65, 20, 8), Qt::AlignHCenter);
        m_gFields[size_t(2 * j + 1)] = field(Units(5 + 20 * j, 75, 20, 8), Qt::AlignHCenter);
    }
    // F, S, M, T, H, D: label and value places.
    static constexpr int kPlaces[6][4] = {{5, 110, 25, 110}, {55, 110, 75, 110}, {151, 90, 160, 90},
                                          {5, 100, 25, 100}, {121, 90, 130, 90}, {121, 100, 130, 100}};
    static constexpr const char* kLabels[6] = {"F", "S", "M", "T", "H", "D"};
    // The order F, S, M, T, H, D is shared with ShowModalState and FieldText, which use the bare
    // index.
    for (size_t i = 0; i < 6; ++i) {
        m_labels[i] = field(Units(kPlaces[i][0], kPlaces[i][1], 10, 8), Qt::AlignHCenter);
        m_labels[i]->SetText(kLabels[i]);
        // Feed and speed get 28 units, 42 pixels; the shorter numbers get 18 units, 27 pixels.
        m_values[i] = field(Units(kPlaces[i][2], kPlaces[i][3], i == 0 || i == 1 ? 28 : 18, 8), Qt::AlignRight);
    }
    Layout();
    // Must come after all fields are made, since it goes through every one of them and fills in
    // their texts as well.
    ApplyColors();
}

CFanuc0iMMdiPage::~CFanuc0iMMdiPage() = default;

void CFanuc0iMMdiPage::Layout() {
    m_ctrl->setGeometry(0, 0, 300, 66);
    m_ctrl->show();
}

// The variant is read at the time of the call, so the fields take on a new variant's colours when
// this is called again.
void CFanuc0iMMdiPage::ApplyColors() {
    const int variant = m_context.variant ? m_context.variant() : 3;
    const bool light = variant == 3 || variant == 4 || variant == 5;
    const kt::COLORREF background = light ? kt::RGB(192, 195, 203) : kt::RGB(64, 64, 64);
    const kt::COLORREF label = light ? kt::RGB(0, 0, 0) : kt::RGB(0, 155, 155);
    const kt::COLORREF value = light ? kt::RGB(0, 0, 0) : kt::RGB(255, 255, 255);
    for (CColorStaticST* f : m_gFields) f->SetColors(background, value);
    for (CColorStaticST* f : m_labels) f->SetColors(background, label);
    for (CColorStaticST* f : m_values) f->SetColors(background, value);
    // Without this Qt would not paint the palette's window colour behind the fields.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(background));
    setPalette(pal);
    ShowModalState();
}

// Expects n from 0 to 21 and does not check it: 18 gives m_values[2], the M field.
std::string CFanuc0iMMdiPage::FieldText(int n) const {
    if (n < 16) return m_gFields[size_t(n)]->text().toStdString();
    return m_values[size_t(n - 16)]->text().toStdString();
}

// Without a controller state the fields keep their last texts.
void CFanuc0iMMdiPage::ShowModalState() {
    const CStateParams* state = g_pStateParams;
    if (!state) return;
    const FanucModalState& m = state->m_fanucMill.modal;
    char text[32];
    for (size_t i = 0; i < 16; ++i) {
        std::snprintf(text, sizeof text, "G%02d", int(m.gCodes[i]));
        m_gFields[i]->SetText(text);
    }
    const CMachiningDocument* doc = CMachiningDocument::Current();
    // At the start of both programs, with nothing running and no MDI program translated so far,
    // the values stay blank; the G codes above are shown regardless. With no document the values
    // are shown.
    if (doc && doc->m_nCurPoint == 0 && doc->m_nMdiPoint == 0 && !g_RunFlag.load() && !m_ranOnce) {
        for (CColorStaticST* v : m_values) v->SetText(" ");
        return;
    }
    auto number = [](const char* format, int value) {
        char b[32];
        std::snprintf(b, sizeof b, format, value);
        return std::string(b);
    };
    // Feed and speed lose their decimals: 120.7 shows as 120.
    m_values[0]->SetText(number("%d", int(m.feed)));
    m_values[1]->SetText(number("%d", int(m.spindleSpeed)));
    // A negative M number means none here, and M 0 shows as 00. H and D treat 0 as none and go
    // blank, while T shows its 0.
    m_values[2]->SetText(m.m < 0 ? std::string(" ") : number("%02d", m.m));
    m_values[3]->SetText(number("%d", int(m.t)));
    m_values[4]->SetText(m.h == 0 ? std::string(" ") : number("%d", int(m.h)));
    m_values[5]->SetText(m.d == 0 ? std::string(" ") : number("%d", int(m.d)));
}

// The text is emptied before the cursor is reset, so the cursor is set on the new text. m_ranOnce
// is kept, and the modal values stay visible.
void CFanuc0iMMdiPage::Reset() {
    m_text.Reset();
    m_editor->ResetCursor();
    Repaint();
}

int CFanuc0iMMdiPage::PrepareRun(ToolPathPointStore& points) {
    CStateParams* state = g_pStateParams;
    if (state) {
        // Translating can work on registers and offsets ahead of the run, so both are saved before
        // it and loaded after it. A return between the two would skip the loading.
        state->SaveRegisters();
        state->SaveFanucMillOffsets();
    }
    const int result = fanuc0im::TranslateMdiProgram(m_text.Text(), points);
    if (state) {
        state->LoadRegisters();
        state->LoadFanucMillOffsets();
    }
    // A result of 0 leaves the mark as it was, so an empty MDI program does not bring up the modal
    // values.
    if (result) m_ranOnce = true;
    return result;
}

bool CFanuc0iMMdiPage::SequenceNumbersOn() const { return SequenceSetting(); }

// Redraws the program control alone; the modal fields change through ShowModalState.
void CFanuc0iMMdiPage::Repaint() { m_ctrl->update(); }
