/*
 * Feeds the script editor through SetWindowText, simulated keys and the clipboard, then checks its
 * text, the colours and the focus. The colour checks find a character with Find or a fixed
 * position and read the highlighter's formats there with Look. Keyword and constant lists are
 * passed as words with a space on both sides, and they must be set before the text whose colours
 * are checked. The last case needs a shown dialog, because it is about where Tab goes.
 */
#include "ui/TWScriptEdit.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Kind = CTWScriptEdit::TokenKind;

// Colour and weight the highlighter gave the character at a document position.
std::pair<QColor, bool> Look(const CTWScriptEdit& e, int position) {
    // Format ranges count from the start of their block, so the document position is made relative
    // first: in "IF\nba", position 4 is offset 1 of the second block.
    const QTextBlock block = e.document()->findBlock(position);
    const int at = position - block.position();
    // A character outside all ranges keeps this default, so unformatted text and text explicitly
    // set to black look the same to the tests.
    std::pair<QColor, bool> look{QColor(0, 0, 0), false};
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (at >= r.start && at < r.start + r.length)
            look = {r.format.foreground().color(), r.format.fontWeight() == QFont::Bold};
    return look;
}

// Gives the first match, with case respected, or -1. Callers search the text after re-spelling,
// hence "THEN b" is found although "then b" was set.
int Find(const CTWScriptEdit& e, const char* text) { return int(e.toPlainText().indexOf(QString::fromUtf8(text))); }

// REM is given twice on purpose: as the comment keyword and in the keyword list.
// CommentKeywordNeedsToBeAKeyword shows that the first alone starts no comment.
void Configure(CTWScriptEdit& e) {
    e.Initialize();
    e.SetCommentChars('/', '/');
    e.SetCommentKeyword("REM");
    e.AddKeywords(" IF THEN ELSE REM ");
    e.AddConstants(" TRUE PI ");
}

TEST(TWScriptEdit, ColoursASampleProgram) {
    CTWScriptEdit e;
    Configure(e);
    e.SetWindowText("if a_1 > 3x then b = \"done // not a comment\" // check\n"
                    "x = 2e5 + 2d5 + 1.5 + pi\n"
                    "rem the rest is a comment IF\n"
                    "s = \"open string\n"
                    "THENX HE");
    const std::string text = e.toPlainText().toStdString();
    EXPECT_EQ(text.substr(0, 2), "IF");                          // re-spelled as listed
    EXPECT_NE(text.find("PI\n"), std::string::npos);
    EXPECT_NE(text.find("REM the rest"), std::string::npos);

    const QColor blue(0, 0, 255), magenta(255, 0, 255), green(0, 128, 0), black(0, 0, 0);
    struct Case { const char* at; int offset; QColor colour; bool bold; };
    // The offset counts from the start of the searched snippet: 13 in the "not a comment" row is
    // the closing quote, and 11 in the "open row is the last letter of the unclosed string. THENX
    // and HE guard against partial matches, since one contains a keyword and the other lies inside
    // THEN.
    const Case cases[] = {
        {"IF a_1", 0, blue, false},      {"a_1", 0, black, false},   {"a_1", 2, black, false},
        {"3x", 0, magenta, false},       {"3x", 1, black, false},    {"THEN b", 0, blue, false},
        {"\"done", 0, magenta, false},   {"not a comment\"", 13, magenta, false},
        {"// check", 3, green, false},   {"2e5", 2, magenta, false}, {"2d5", 2, magenta, false},
        {"1.5", 2, magenta, false},      {"PI", 1, black, true},     {"REM the", 0, green, false},
        {"comment IF", 8, green, false}, {"\"open", 11, magenta, false}, {"x = 2e5", 0, black, false},
        {"THENX", 0, black, false},      {" HE", 1, black, false},
    };
    for (const Case& c : cases) {
        const int pos = Find(e, c.at);
        // Must end the test on failure: for -1 there is no valid block, and Look would follow a
        // null layout.
        ASSERT_GE(pos, 0) << c.at;
        auto [colour, bold] = Look(e, pos + c.offset);
        EXPECT_EQ(colour, c.colour) << c.at << " +" << c.offset;
        EXPECT_EQ(bold, c.bold) << c.at << " +" << c.offset;
    }
    // The open string stops at the end of its line.
    EXPECT_EQ(Look(e, Find(e, "THENX")).first, black);
}

TEST(TWScriptEdit, TypingAKeywordRespellsItAsListed) {
    struct Case { bool caseSensitive, changeCase; const char* typed; const char* shown; bool blue; };
    for (Case c : {Case{false, true, "then", "THEN", true}, Case{false, false, "then", "then", true},
                   Case{true, true, "then", "then", false}, Case{true, true, "THEN", "THEN", true}}) {
        CTWScriptEdit e;
        e.Initialize();
        e.SetCaseSensitive(c.caseSensitive);
        e.SetChangeCase(c.changeCase);
        e.AddKeywords(" IF THEN ");
        e.show();
        // The leading "x " puts the word at position 2, where Look reads it, and the space after
        // it ends the word.
        QTest::keyClicks(&e, QString("x ") + c.typed + " y");
        EXPECT_EQ(e.toPlainText(), QString("x ") + c.shown + " y") << c.typed;
        EXPECT_EQ(Look(e, 2).first == QColor(0, 0, 255), c.blue) << c.typed;
        EXPECT_EQ(e.textCursor().position(), int(e.toPlainText().size()));  // the caret stays at the end
    }
}

TEST(TWScriptEdit, CommentKeywordNeedsToBeAKeyword) {
    CTWScriptEdit e;
    e.SetCommentChars('\'');
    e.SetCommentKeyword("REM");
    e.AddKeywords(" IF ");
    // Position 4 is the 1 of 12 and position 9 the 3 of 34. Without the quote at 7, that 3 would
    // be coloured as a number too.
    e.SetWindowText("rem 12 ' 34");
    EXPECT_EQ(Look(e, 4).first, QColor(255, 0, 255));  // REM is no keyword: 12 is a number
    EXPECT_EQ(Look(e, 9).first, QColor(0, 128, 0));    // the comment character still works
    const auto tokens = e.ScanLine("IF 1", nullptr);
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].kind, Kind::Keyword);
    EXPECT_EQ(tokens[1].kind, Kind::Number);
}

TEST(TWScriptEdit, CutAndPasteRecolourBothLines) {
    CTWScriptEdit e;
    e.AddKeywords(" IF ");
    e.SetWindowText("aIF\nb");
    QTextCursor c = e.textCursor();
    // textCursor() returns a copy, so moving it selects the "a" only once setTextCursor hands it
    // back.
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    e.setTextCursor(c);
    e.cut();  // "IF" is now a word on its own
    EXPECT_EQ(Look(e, 0).first, QColor(0, 0, 255));
    c.setPosition(int(e.toPlainText().size()));
    e.setTextCursor(c);
    e.paste();  // "ba"
    EXPECT_EQ(e.toPlainText(), "IF\nba");
    EXPECT_EQ(Look(e, 0).first, QColor(0, 0, 255));
}

TEST(TWScriptEdit, TabStaysInTheEditorInADialog) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* e = new CTWScriptEdit(&dialog);
    // Gives Tab somewhere to go. With no second field the focus check could pass even if the
    // editor let Tab through.
    auto* other = new QLineEdit(&dialog);
    layout->addWidget(e);
    layout->addWidget(other);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(e->toPlainText(), "\t");
    EXPECT_EQ(dialog.focusWidget(), e);
    // With Ctrl held, Tab must not add a second tab character.
    QTest::keyClick(e, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(e->toPlainText(), "\t");
}

}  // namespace
