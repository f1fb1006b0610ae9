/*
 * Edits the shared program buffer through a text window and saves it after each change. An editing
 * method runs the window's own operation and then AfterEdit, which flags the document as modified
 * and calls Write. Write saves only while m_editedPath equals g_WorkFilePath, and AdoptProgramFile
 * sets that path once file and buffer agree, so a newly opened program has to be adopted, as
 * ResetEditor does, before edits reach its file. The line cell follows the cursor through the
 * window's redraw callback.
 */
#include "controllers/sinumerik802d/pages/gui/802DPrgEditorDlg.h"

#include "common/GlobalIni.h"
#include "controllers/sinumerik802d/controls/gui/Fonts802D.h"
#include "controllers/sinumerik802d/core/CycleEditor802D.h"
#include "controllers/sinumerik802d/pages/gui/802DProgram.h"
#include "controllers/sinumerik802s/controls/gui/OemText.h"
#include "controllers/sinumerik802s/controls/gui/SIEMENS802SPrgRichEdit.h"
#include "machining/document/MachiningDocument.h"
#include "nc/LumoCFLBuffer.h"
#include "platform/TextFormat.h"
#include "platform/gui/WaitCursor.h"
#include "state/OutputMessages.h"
#include "state/ProgramLink.h"
#include "ui/ColorStaticST.h"

#include <QPainter>

namespace {
const kt::COLORREF kGrey = kt::RGB(192, 192, 192);
const kt::COLORREF kWhite = kt::RGB(255, 255, 255);
const kt::COLORREF kBlack = kt::RGB(0, 0, 0);

std::string Text(const char* section, const char* key) { return g_LangMain.GetValueNoMark(section, key); }

// One callback serves all editors. The static inside the function is built on first use, so it can
// be set before any editor exists.
std::function<void()>& NcFileSavedSink() {
    static std::function<void()> sink;
    return sink;
}
}  // namespace

void C802DPrgEditorDlg::SetNcFileSavedSink(std::function<void()> sink) { NcFileSavedSink() = std::move(sink); }

C802DPrgEditorDlg::C802DPrgEditorDlg(C802DProgram* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {
    m_font = Font802D(15);
    auto cell = [this](kt::COLORREF bk, const char* text) {
        auto* c = new CColorStaticST(this);
        c->SetColorsAndFont(bk, kBlack, &m_font);
        c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        c->SetText(text);
        return c;
    };
    m_title = cell(kGrey, "");
    m_line = cell(kGrey, "1");
    m_mark = cell(kWhite, "");
    m_text = new CSIEMENS802SPrgRichEdit(this);
    m_text->SetColorsAndFont(kWhite, kBlack, &m_font);
    // Every change of the text window (a key, a search, a reset) brings the line cell along.
    m_text->SetRedrawnSink([this] { ShowCursorLine(); });
}

void C802DPrgEditorDlg::Layout() {
    m_title->setGeometry(0, 0, 455, 18);
    // The mark cell is wide enough for its text ("Unmarked") in either language.
    m_line->setGeometry(318, 2, 40, 14);
    m_mark->setGeometry(360, 2, 93, 14);
    // Both cells lie inside the title's 455 by 18 area and would be hidden behind it unless
    // raised.
    m_line->raise();
    m_mark->raise();
    m_text->SetWindowPosSize(0, 18, 455, 271);
    const int lineHeight = sinumerik::OemFontMetrics().lineHeight;
    // Whole lines only: a line height of 15 gives 271 / 15 = 18 lines, and the last pixel stays
    // empty. A height of 0 would divide by zero, so the line count is then left alone.
    if (lineHeight > 0) m_text->SetVisibleLines(271 / lineHeight);
}

void C802DPrgEditorDlg::SetProgramTitle(const std::string& name) {
    // The name is kept so that LoadTexts can build the title again with newly read texts.
    m_programName = name;
    m_title->SetText(kt::FormatText("%s:     %s", {Text("802DDLG", "TITLEPARTPRGEDIT"), name}));
}

void C802DPrgEditorDlg::LoadTexts() {
    SetProgramTitle(m_programName);
    m_mark->SetText(Text("802DDLG", "LABUNSELECTED"));
}

std::string C802DPrgEditorDlg::TitleText() const { return m_title->GetText(); }
std::string C802DPrgEditorDlg::MarkCellText() const { return m_mark->GetText(); }
std::string C802DPrgEditorDlg::LineCellText() const { return m_line->GetText(); }

void C802DPrgEditorDlg::ShowCursorLine() {
    const std::string line = std::to_string(m_text->m_nCursorLine + 1);
    if (m_line->GetText() != line) m_line->SetText(line);
}

void C802DPrgEditorDlg::PageUp() { m_text->LineUp(1); }
void C802DPrgEditorDlg::PageDown() { m_text->LineDown(1); }
void C802DPrgEditorDlg::LineUp() { m_text->LineUp(0); }
void C802DPrgEditorDlg::LineDown() { m_text->LineDown(0); }
void C802DPrgEditorDlg::CursorLeft() { m_text->CursorLeft(); }
void C802DPrgEditorDlg::CursorRight() { m_text->CursorRight(); }

void C802DPrgEditorDlg::ToggleMark() {
    if (m_text->m_bMark) {
        m_text->m_bMark = 0;
    } else {
        // Anchor and end both start at the cursor, so a new mark is empty and nothing is left of
        // an earlier one.
        m_text->m_nAnchorLine = m_text->m_nMarkEndLine = m_text->m_nCursorLine;
        m_text->m_nAnchorColumn = m_text->m_nMarkEndColumn = m_text->m_nCursorColumn;
        m_text->m_bMark = 1;
    }
    m_text->Redraw();
}

void C802DPrgEditorDlg::CopyBlock() {
    if (!m_text->m_bMark) return;
    m_text->Copy();
    // PasteBlock refuses to work while a mark is on, so ending it here lets the copied text be
    // pasted next.
    m_text->m_bMark = 0;
    m_text->Redraw();
}

void C802DPrgEditorDlg::PasteBlock() {
    if (m_text->m_bMark || m_text->m_strClipboard.empty()) return;
    // Taken before Paste, which may move the cursor.
    const int line = m_text->m_nCursorLine, column = m_text->m_nCursorColumn;
    m_text->Paste();
    // The cursor stays where the text went in.
    m_text->m_nCursorLine = line;
    m_text->m_nCursorColumn = column;
    m_text->Redraw();
    AfterEdit();
}

void C802DPrgEditorDlg::DeleteBlock() {
    if (!m_text->m_bMark) return;
    m_text->DeleteSelection();
    m_text->m_bMark = 0;
    AfterEdit();
}

void C802DPrgEditorDlg::NewLine() {
    m_text->InsertNewLine();
    AfterEdit();
}

void C802DPrgEditorDlg::Backspace() {
    m_text->Backspace();
    AfterEdit();
}

void C802DPrgEditorDlg::DeleteChar() { Backspace(); }

void C802DPrgEditorDlg::InsertChar(int ch) {
    m_text->InsertChar(char(ch));
    AfterEdit();
}

void C802DPrgEditorDlg::InsertCycleCall(const sinumerik::CycleEditor802D& form) {
    if (form.Form() && form.Form()->insertsCall)
        m_text->InsertCycleCall802D(form.m_nCycle, form.m_values,
                                    [&form](int row) { return form.m_choices[size_t(row)].GetCurText(); });
    AfterEdit();
}

void C802DPrgEditorDlg::ResetEditor() {
    m_text->ClearSelection();
    m_text->m_bMark = 0;
    m_text->ResetCursor();
    ShowCursorLine();
    // Has to come before AfterEdit: until the open file is adopted, Write returns without saving.
    AdoptProgramFile();
    AfterEdit();
}

// Goes straight to Write, so unlike the editing methods it does not set the document's modified
// flag.
void C802DPrgEditorDlg::Renumber() {
    kt::WaitCursor wait;
    m_text->Redraw();
    Write();
}

void C802DPrgEditorDlg::OpenSearch() {
    if (m_owner) m_owner->SetLevel(9);
}

// Compares the file on disk with the buffer before taking its path. If the buffer still holds
// program A while g_WorkFilePath names B, the texts differ, m_editedPath stays at A and Write
// leaves B alone. An unreadable file changes nothing either.
void C802DPrgEditorDlg::AdoptProgramFile() {
    if (g_WorkFilePath.empty() || g_WorkFilePath == m_editedPath) return;
    std::string text, error;
    if (!CLumoCFLBuffer::ReadTextFile(g_WorkFilePath, text, error)) return;
    if (text != m_text->Buffer().GetText()) return;
    m_editedPath = g_WorkFilePath;
    // A failure with the previous file must not silence the first one with this file.
    m_saveFailed = false;
}

void C802DPrgEditorDlg::AfterEdit() {
    // Without a document only the flag is skipped; the file is still written.
    if (CMachiningDocument* doc = CMachiningDocument::Current()) doc->SetProgramModified(1);
    Write();
}

void C802DPrgEditorDlg::Write() {
    // The buffer holds another file's text (a load that failed keeps the one before): never
    // written over this file.
    if (m_editedPath.empty() || m_editedPath != g_WorkFilePath) return;
    // The application keeps a program that could not be written and offers it for saving.
    if (SaveProgramBufferReported(m_editedPath)) {
        m_saveFailed = false;
        if (NcFileSavedSink()) NcFileSavedSink()();
        return;
    }
    // Edits come key by key, so only the first failure of a row is reported: three failed saves
    // give one message, and the next message needs a successful save or a newly adopted file in
    // between.
    if (m_saveFailed) return;
    m_saveFailed = true;
    AddOutputError(kt::FormatText(Text("CSIEMENS802SPRGPage", "SAVEFAILED"), {m_editedPath}), 1, 1);
}

void C802DPrgEditorDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(80, 80, 80));
}
