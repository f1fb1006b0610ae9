/*
 * Shows the program editor as a page, with a row of labels above and the editor widget below. The
 * methods hand keys and block commands to the widget's ProgramEditor, which does the work on text
 * and cursor, and then call Redraw, Modified or both. The file name label is set from
 * g_HncEditProgramPath at each Redraw and whenever the page is shown. Saving and opening go
 * through g_pStateParamsHNC21T and report 0 while it is null.
 */
#include "controllers/hnc21t/pages/gui/HNC21PageEdit.h"

#include "controllers/hnc21t/core/LumoCFLBuffer_HNC21.h"
#include "controllers/hnc21t/core/StateParams_HNC21T.h"
#include "controllers/hnc21t/pages/gui/HNC21PrgRichEdit.h"
#include "controllers/hnc21t/texts/HncScreenText.h"
#include "platform/Codepage.h"
#include "ui/ColorStaticST.h"

#include <filesystem>

using namespace hnc21t;

CHNC21PageEdit::CHNC21PageEdit(QWidget* parent, const HncFonts& fonts) : QWidget(parent) {
    setObjectName(QStringLiteral("hncPage%1").arg(kTemplateId));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    resize(337, 231);
    constexpr kt::COLORREF kGrey = kt::RGB(110, 110, 110);
    // The ids become the keys of m_labels. UpdateCursorInfo and ShowFileName reach 20521, 20523
    // and 20525 with operator[], so dropping one of these rows would leave them a null pointer to
    // call through.
    const struct {
        int id;
        QRect r;
        const char* text;
        kt::COLORREF ink;
    } labels[] = {
        {20520, {0, 0, 50, 16}, "文件名:", kGreen},   {20521, {50, 0, 95, 16}, "", kYellow},
        {20522, {145, 0, 34, 16}, "LINE:", kGreen},   {20523, {179, 0, 30, 16}, "1", kYellow},
        {20524, {209, 0, 30, 16}, "COL:", kGreen},    {20525, {239, 0, 28, 16}, "0", kYellow},
        {20526, {267, 0, 32, 16}, "OVR", kGrey},      {20527, {299, 0, 38, 16}, "CAPS", kGrey},
        {20528, {0, 16, 337, 2}, "", kWhite},
    };
    for (const auto& l : labels) m_labels[l.id] = MakeStatic(this, l.id, l.r, ScreenText(l.text), kBlack, l.ink, fonts.text);
    m_editor = new CHNC21PrgRichEdit(this);
    // Starts below the labels and the thin line, which end at 18, and fills the rest of the page:
    // 19 + 212 = 231.
    m_editor->setGeometry(0, 19, 337, 212);
    m_editor->SetColorsAndFont(kBlack, kYellow, fonts.edit);
}

CColorStaticST* CHNC21PageEdit::Control(int id) const {
    // Looked up with find, as operator[] would add an empty entry for an unknown id.
    const auto it = m_labels.find(id);
    return it == m_labels.end() ? nullptr : it->second;
}

void CHNC21PageEdit::Redraw() {
    ShowEditProgram();
    m_editor->update();
}

void CHNC21PageEdit::ShowEditProgram() {
    // The program's folder and its own name, as "HNC21/O0001.cnc".
    const std::filesystem::path path(g_HncEditProgramPath);
    const std::string folder = path.parent_path().filename().string();
    const std::string name = path.filename().string();
    // A path without a folder, such as "O0001.cnc", shows the bare name, and an empty path clears
    // the label.
    ShowFileName(name.empty() ? std::string() : folder.empty() ? name : folder + "/" + name);
}

void CHNC21PageEdit::showEvent(QShowEvent* event) {
    ShowEditProgram();
    QWidget::showEvent(event);
}

void CHNC21PageEdit::CursorRight() {
    m_editor->Editor().CursorRight();
    Redraw();
}

void CHNC21PageEdit::CursorLeft() {
    m_editor->Editor().CursorLeft();
    Redraw();
}

void CHNC21PageEdit::CursorUp(bool page) {
    m_editor->Editor().LineUp(page);
    Redraw();
}

void CHNC21PageEdit::CursorDown(bool page) {
    m_editor->Editor().LineDown(page);
    Redraw();
}

void CHNC21PageEdit::InsertChar(char c) {
    m_editor->Editor().InsertChar(c);
    Modified();
}

void CHNC21PageEdit::InsertNewLine() {
    m_editor->Editor().InsertNewLine();
    Modified();
}

void CHNC21PageEdit::DeleteChar() {
    m_editor->Editor().DeleteChar();
    Modified();
}

void CHNC21PageEdit::Backspace() {
    m_editor->Editor().Backspace();
    Modified();
}

void CHNC21PageEdit::DeleteLine() {
    m_editor->Editor().DeleteLine();
    Modified();
}

int CHNC21PageEdit::CutBlock() {
    const int ok = m_editor->Editor().CutBlock();
    // A cut that finds no block returns 0 and leaves the text unchanged, so it does not count as a
    // modification.
    if (ok) Modified();
    Redraw();
    return ok;
}

int CHNC21PageEdit::CopyBlock() {
    const int ok = m_editor->Editor().CopyBlock();
    if (ok) Modified();
    Redraw();
    return ok;
}

int CHNC21PageEdit::PasteBlock() {
    const int ok = m_editor->Editor().PasteBlock();
    if (ok) Modified();
    Redraw();
    return ok;
}

void CHNC21PageEdit::DefineBlockHead() {
    m_editor->Editor().DefineBlockHead();
    Redraw();
}

void CHNC21PageEdit::DefineBlockTail() {
    m_editor->Editor().DefineBlockTail();
    Redraw();
}

void CHNC21PageEdit::UpdateCursorInfo() {
    m_labels[20523]->SetText(std::to_string(m_editor->Editor().CursorLine()));
    m_labels[20525]->SetText(std::to_string(m_editor->Editor().CursorColumn()));
}

void CHNC21PageEdit::ResetEditor() {
    m_editor->Editor().ResetCursor();
    // Marks left standing would refer to positions in the earlier text. The clipboard survives, so
    // a block copied from one program can be pasted into another.
    m_editor->Editor().ClearBlock();
    Redraw();
}

int CHNC21PageEdit::SaveProgram(std::string& name) {
    // Changes that could not be written are still unsaved: the next save or exit offers them again.
    const int saved = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->SaveEditProgram(name) : 0;
    if (saved) m_modified = 0;
    return saved;
}

// The flag is tested first, so the buffer is compared with its file only after a change. Text
// typed and deleted again leaves no difference and needs no saving.
int CHNC21PageEdit::HasUnsavedChanges() const { return m_modified && g_HncEditBuffer.DiffersFromFile() ? 1 : 0; }

int CHNC21PageEdit::OpenRunningProgram() {
    const int ok = g_pStateParamsHNC21T ? g_pStateParamsHNC21T->EditRunningProgram() : 0;
    // Brings the name of the opened program into the label. Cursor and marks are not reset by this
    // method; ResetEditor does that.
    Redraw();
    return ok;
}

void CHNC21PageEdit::ShowFileName(const std::string& name) { m_labels[20521]->SetText(name); }
