#include "ui/TWScriptHighlighter.h"

#include "ui/TWScriptEdit.h"

namespace {

QTextCharFormat CharFormat(const CTWScriptEdit::Format& f) {
    QTextCharFormat format;
    format.setForeground(kt::ToQColor(f.colour));
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    return format;
}

}  // namespace

CTWScriptHighlighter::CTWScriptHighlighter(CTWScriptEdit* editor)
    : QSyntaxHighlighter(editor->document()), m_editor(editor) {}

void CTWScriptHighlighter::highlightBlock(const QString& text) {
    setFormat(0, int(text.size()), CharFormat(m_editor->FormatOf(CTWScriptEdit::TokenKind::Plain)));
    for (const CTWScriptEdit::Token& t : m_editor->ScanLine(text, nullptr))
        setFormat(t.start, t.length, CharFormat(m_editor->FormatOf(t.kind)));
}
