#pragma once
// A script editor that colours comments, strings, numbers, keywords and constants as the user
// types, and can re-spell keywords and constants in the case in which they were listed. Word
// lists are one string of blank-separated words ("IF THEN ELSE"); a word matches only whole.
#include "platform/gui/Colors.h"
#include "platform/gui/MessageWindow.h"

#include <QTextEdit>

#include <string>
#include <vector>

class CTWScriptHighlighter;

class CTWScriptEdit : public kt::MessageWindow<QTextEdit> {
    Q_OBJECT
public:
    enum class TokenKind { Plain, Comment, Number, String, Keyword, Constant };
    struct Token {
        int start;
        int length;
        TokenKind kind;
    };
    struct CaseChange {
        int start;
        QString text;
    };
    struct Format {
        kt::COLORREF colour;
        bool bold;
    };

    explicit CTWScriptEdit(QWidget* parent = nullptr);
    ~CTWScriptEdit() override;

    // Once the window exists: tab stops every 288 twips, 10-point fixed face.
    void Initialize();
    void SetCommentChars(char first, char second = 0);
    void SetCaseSensitive(bool on) { m_caseSensitive = on; }
    void SetChangeCase(bool on) { m_changeCase = on; }
    void SetKeywordColor(kt::COLORREF colour, bool bold) { m_keywordFormat = {colour, bold}; }
    void SetConstantColor(kt::COLORREF colour, bool bold) { m_constantFormat = {colour, bold}; }
    void SetCommentColor(kt::COLORREF colour, bool bold) { m_commentFormat = {colour, bold}; }
    void SetNumberColor(kt::COLORREF colour, bool bold) { m_numberFormat = {colour, bold}; }
    void SetStringColor(kt::COLORREF colour, bool bold) { m_stringFormat = {colour, bold}; }
    // Case sensitivity applies to the words added after it is set.
    void AddKeywords(const std::string& list);
    void AddConstants(const std::string& list);
    void ClearKeywords();
    void ClearConstants();
    // Effective only when the word is also a keyword.
    void SetCommentKeyword(const std::string& word) { m_commentKeyword = QString::fromStdString(word); }
    void SetStringQuotes(const std::string& quotes) { m_stringQuotes = QString::fromStdString(quotes); }

    // Replaces the text (CP936) and colours all of it.
    void SetWindowText(const std::string& text);
    void FormatAll();
    void FormatTextLines(int from, int to);
    // Colours the lines that hold the range (positions are characters of the text).
    void FormatTextRange(int start, int end);

    // The tokens of one line; with `changes`, also the re-spellings the listed case asks for.
    std::vector<Token> ScanLine(const QString& line, std::vector<CaseChange>* changes) const;
    Format FormatOf(TokenKind kind) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int FindWord(const QString& searchList, const QString& identifier) const;
    bool IsStringQuote(QChar c) const { return !m_stringQuotes.isEmpty() && m_stringQuotes.contains(c); }
    void ChangeCaseInBlocks(int from, int to);
    void OnContentsChange(int position, int removed, int added);
    void OnTextChanged();

    bool m_caseSensitive = false;
    bool m_changeCase = true;
    QChar m_comment1 = QChar(1);
    QChar m_comment2 = QChar(0);
    QString m_commentKeyword;
    QString m_stringQuotes = QStringLiteral("\"");
    QString m_keywords, m_keywordSearch;
    QString m_constants, m_constantSearch;
    Format m_commentFormat{kt::RGB(0, 128, 0), false};
    Format m_numberFormat{kt::RGB(255, 0, 255), false};
    Format m_stringFormat{kt::RGB(255, 0, 255), false};
    Format m_keywordFormat{kt::RGB(0, 0, 255), false};
    Format m_constantFormat{kt::RGB(0, 0, 0), true};
    bool m_colouring = false;
    int m_editStart = -1;
    int m_editEnd = -1;
    CTWScriptHighlighter* m_highlighter;
};
