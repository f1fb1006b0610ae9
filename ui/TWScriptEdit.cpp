/*
 * Splits script lines into coloured tokens and re-spells listed words in the document. ScanLine
 * does the splitting and reports re-spellings, which ChangeCaseInBlocks writes back. For an edit,
 * OnContentsChange gathers the touched range in m_editStart and m_editEnd, then OnTextChanged
 * takes it and re-spells those lines. m_colouring is set while the editor changes its own text, so
 * that these slots and the Format calls do nothing then.
 */
#include "ui/TWScriptEdit.h"

#include "platform/Codepage.h"
#include "platform/gui/FontMap.h"
#include "ui/TWScriptHighlighter.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace {

constexpr int kTabStopTwips = 288;

bool IsAsciiLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }
bool IsIdentifierChar(QChar c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_'; }

// Length of the decimal number at i: digits, an optional point with digits, an optional exponent
// (e, E, d or D, a sign, digits).
int NumberLength(const QString& b, int i) {
    const int n = int(b.size());
    int j = i;
    while (j < n && IsDigit(b[j])) ++j;
    if (j < n && b[j] == '.') {
        ++j;
        while (j < n && IsDigit(b[j])) ++j;
    }
    if (j < n && QString("eEdD").contains(b[j])) {
        // k looks ahead, and j moves only if a digit follows: "1.5e-3" has length 6, but "12e" has
        // length 2 and its "e" is scanned as an identifier.
        int k = j + 1;
        if (k < n && (b[k] == '+' || b[k] == '-')) ++k;
        if (k < n && IsDigit(b[k])) {
            while (k < n && IsDigit(b[k])) ++k;
            j = k;
        }
    }
    return j - i;
}

}  // namespace

CTWScriptEdit::CTWScriptEdit(QWidget* parent)
    : MessageWindow<QTextEdit>(parent), m_highlighter(new CTWScriptHighlighter(this)) {
    setAcceptRichText(false);
    setTabChangesFocus(false);
    // contentsChange tells where the text changed, textChanged only that it did, so the first
    // records the range and the second acts on it.
    connect(document(), &QTextDocument::contentsChange, this, &CTWScriptEdit::OnContentsChange);
    connect(this, &QTextEdit::textChanged, this, &CTWScriptEdit::OnTextChanged);
}

CTWScriptEdit::~CTWScriptEdit() = default;

void CTWScriptEdit::Initialize() {
    QFont font = kt::MappedFont("Courier New", 0, 10);
    setFont(font);
    document()->setDefaultFont(font);
    // 1440 twips make an inch, so 288 are 0.2 inch: 19.2 pixels at 96 dpi.
    setTabStopDistance(kTabStopTwips / 1440.0 * logicalDpiX());
}

void CTWScriptEdit::SetCommentChars(char first, char second) {
    // The cast keeps bytes from 0x80 up from turning negative where char is signed. A second
    // character of 0 means that the first alone starts a comment.
    m_comment1 = QChar(static_cast<unsigned char>(first));
    m_comment2 = QChar(static_cast<unsigned char>(second));
}

void CTWScriptEdit::AddKeywords(const std::string& list) {
    m_keywords += QString::fromStdString(list);
    // Rebuilt from the whole list, so offsets found in the search copy also hold in m_keywords,
    // and a changed case setting reaches earlier words at the next add.
    m_keywordSearch = m_caseSensitive ? m_keywords : m_keywords.toLower();
}

void CTWScriptEdit::AddConstants(const std::string& list) {
    m_constants += QString::fromStdString(list);
    m_constantSearch = m_caseSensitive ? m_constants : m_constants.toLower();
}

void CTWScriptEdit::ClearKeywords() {
    m_keywords.clear();
    m_keywordSearch.clear();
}

void CTWScriptEdit::ClearConstants() {
    m_constants.clear();
    m_constantSearch.clear();
}

CTWScriptEdit::Format CTWScriptEdit::FormatOf(TokenKind kind) const {
    switch (kind) {
    case TokenKind::Comment: return m_commentFormat;
    case TokenKind::Number: return m_numberFormat;
    case TokenKind::String: return m_stringFormat;
    case TokenKind::Keyword: return m_keywordFormat;
    case TokenKind::Constant: return m_constantFormat;
    case TokenKind::Plain: break;
    }
    return {kt::RGB(0, 0, 0), false};
}

int CTWScriptEdit::FindWord(const QString& searchList, const QString& identifier) const {
    // The blanks make a word match only whole, so the list needs a blank before its first word and
    // after its last. In " IF THEN " the word "then" is found at 3, the blank before it.
    const QString word = QLatin1Char(' ') + (m_caseSensitive ? identifier : identifier.toLower()) + QLatin1Char(' ');
    return int(searchList.indexOf(word));
}

std::vector<CTWScriptEdit::Token> CTWScriptEdit::ScanLine(const QString& line, std::vector<CaseChange>* changes) const {
    std::vector<Token> tokens;
    QString b = line;  // the comment keyword rewrites its copy
    const int n = int(b.size());
    const bool respell = changes && !m_caseSensitive && m_changeCase;
    auto startsComment = [&](int i) {
        return b[i] == m_comment1 && (m_comment2.isNull() || (i + 1 < n && b[i + 1] == m_comment2));
    };
    for (int i = 0; i < n;) {
        const QChar c = b[i];
        // The order of the tests matters: a string is skipped as a whole, so a comment mark inside
        // it does not count, and a comment takes the rest of the line.
        if (startsComment(i)) {
            tokens.push_back({i, n - i, TokenKind::Comment});
            break;
        }
        if (IsStringQuote(c)) {
            const int close = int(b.indexOf(c, i + 1));
            // Each line is scanned by itself, so a string without a closing quote ends with its
            // line.
            const int end = close < 0 ? n : close + 1;
            tokens.push_back({i, end - i, TokenKind::String});
            i = end;
            continue;
        }
        if (IsDigit(c)) {
            const int len = NumberLength(b, i);
            tokens.push_back({i, len, TokenKind::Number});
            i += len;
            continue;
        }
        if (IsAsciiLetter(c) || c == '_') {
            int j = i;
            while (j < n && IsIdentifierChar(b[j])) ++j;
            const QString identifier = b.mid(i, j - i);
            // Keywords are looked up first; a word in both lists counts as a keyword.
            if (int at = FindWord(m_keywordSearch, identifier); at >= 0) {
                // at is the blank before the word, so the listed spelling starts at at + 1 and is
                // as long as the identifier.
                if (respell) changes->push_back({i, m_keywords.mid(at + 1, j - i)});
                if (!m_commentKeyword.isEmpty() && identifier.compare(m_commentKeyword, Qt::CaseInsensitive) == 0) {
                    // Overwriting in place keeps all offsets valid. With "/" twice as the mark,
                    // "REM x" becomes "//M x" and the whole rest turns into a comment. A
                    // one-letter keyword has no room for the second character, so the one after it
                    // must already match.
                    b[i] = m_comment1;
                    if (j - i > 1 && !m_comment2.isNull()) b[i + 1] = m_comment2;
                    if (startsComment(i)) {
                        tokens.push_back({i, n - i, TokenKind::Comment});
                        break;
                    }
                    ++i;  // the comment characters do not make a comment here: skip
                    continue;
                }
                tokens.push_back({i, j - i, TokenKind::Keyword});
            } else if (int at2 = FindWord(m_constantSearch, identifier); at2 >= 0) {
                if (respell) changes->push_back({i, m_constants.mid(at2 + 1, j - i)});
                tokens.push_back({i, j - i, TokenKind::Constant});
            }
            i = j;
            continue;
        }
        // Other characters, like identifiers in neither list, get no token.
        ++i;
    }
    return tokens;
}

void CTWScriptEdit::ChangeCaseInBlocks(int from, int to) {
    if (m_caseSensitive || !m_changeCase) return;
    QTextDocument* doc = document();
    QTextBlock block = doc->findBlock(std::max(from, 0));
    // A position past the end gives an invalid block, and the loop then runs through the last one;
    // FormatAll relies on this.
    const QTextBlock last = doc->findBlock(std::max(to, 0));
    std::vector<std::pair<int, QString>> edits;  // document position, spelling
    for (; block.isValid(); block = block.next()) {
        std::vector<CaseChange> changes;
        const QString text = block.text();
        ScanLine(text, &changes);
        // Text already in the listed case makes no edit, so the function can return without
        // touching the undo history.
        for (const CaseChange& c : changes)
            if (text.mid(c.start, c.text.size()) != c.text) edits.emplace_back(block.position() + c.start, c.text);
        if (block == last) break;
    }
    if (edits.empty()) return;
    // The insertions below emit the same signals as typing; without this flag they would be
    // recorded as new edits and re-spelled again.
    m_colouring = true;
    // Saved as plain numbers because the insertions can shift a live cursor. Each spelling is as
    // long as the text it replaces, so these positions and those in edits stay valid, and setting
    // anchor before position keeps the selection's direction.
    const QTextCursor user = textCursor();
    const int anchor = user.anchor(), position = user.position();
    QTextCursor cursor(doc);
    cursor.joinPreviousEditBlock();  // undone together with the edit that caused it
    for (const auto& [at, spelling] : edits) {
        cursor.setPosition(at);
        cursor.setPosition(at + int(spelling.size()), QTextCursor::KeepAnchor);
        cursor.insertText(spelling);
    }
    cursor.endEditBlock();
    QTextCursor restored(doc);
    restored.setPosition(anchor);
    restored.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(restored);
    m_colouring = false;
}

void CTWScriptEdit::FormatTextRange(int start, int end) {
    if (start >= end) return;
    FormatTextLines(start, end);
}

void CTWScriptEdit::FormatTextLines(int from, int to) {
    if (m_colouring) return;
    // Re-spelling comes first, so that the highlighter works on the final text.
    ChangeCaseInBlocks(from, to);
    QTextBlock block = document()->findBlock(std::max(from, 0));
    const QTextBlock last = document()->findBlock(std::max(to, 0));
    for (; block.isValid(); block = block.next()) {
        m_highlighter->rehighlightBlock(block);
        if (block == last) break;
    }
}

void CTWScriptEdit::FormatAll() {
    if (m_colouring) return;
    ChangeCaseInBlocks(0, document()->characterCount());
    m_highlighter->rehighlight();
}

void CTWScriptEdit::SetWindowText(const std::string& text) {
    setPlainText(kt::FromCp936(text));
    FormatAll();
}

void CTWScriptEdit::OnContentsChange(int position, int, int added) {
    if (m_colouring) return;
    const int end = position + added;
    // Several changes can come before one textChanged, so the ranges are merged: 3 characters
    // added at 10, then 2 at 4, give 4 to 13. A pure deletion adds 0 and still marks its line.
    m_editStart = m_editStart < 0 ? position : std::min(m_editStart, position);
    m_editEnd = std::max(m_editEnd, end);
}

void CTWScriptEdit::OnTextChanged() {
    // The highlighter has recoloured the touched lines; re-spelling follows the edit.
    if (m_colouring || m_editStart < 0) return;
    // The last valid position is characterCount() - 1, as the count includes the final paragraph
    // separator; a reported range can reach beyond it.
    const int from = m_editStart, to = std::min(m_editEnd, document()->characterCount() - 1);
    m_editStart = m_editEnd = -1;
    ChangeCaseInBlocks(from, to);
}

void CTWScriptEdit::keyPressEvent(QKeyEvent* event) {
    // Tab is a character of the script, also in a dialog; Ctrl+Tab is left to the default.
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        !(event->modifiers() & Qt::ControlModifier)) {
        // Shift+Tab arrives as Key_Backtab and inserts a tab too. A selection is replaced by the
        // tab.
        textCursor().insertText(QStringLiteral("\t"));
        event->accept();
        return;
    }
    MessageWindow<QTextEdit>::keyPressEvent(event);
}
