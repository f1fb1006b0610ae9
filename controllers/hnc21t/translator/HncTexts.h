#pragma once
// The HNC-21T translator's own message texts in the session's language (CP936), from the
// language files as the screens' texts are. Each is a format for kt::FormatText; the program
// line is always an argument, never the format.
#include <string>

enum class HncTextId {
    CodeError,         // %s: the line
    WordWrong,         // %s: the line, %s: the address
    BracketColumn,     // %s: the line, %d: the column
    BracketsUnpaired,  // %s: the line
    WhileWrong,        // %s: the line
    IfWrong,           // %s: the line
    LineError,         // %s: the line
    CompNoLeadIn,      // %s: the line
    WhileTooDeep,      // %s: the line
    WhileNoEndw,       // %d: the line number
    EndwWrong,         // %s: the line
    ElseWrong,         // %s: the line
    EndifWrong,        // %s: the line
    EndlessLoop,       // %s: the line
    WhileCondition,    // %s: the line
    WhileConditionWhy, // %s: the line, %s: the calculator's text
    WhileEndwError,    // %s: the line
    IfCondition,       // %s: the line
    IfConditionWhy,    // %s: the line, %s: the calculator's text
    IfElseEndifError,  // %s: the line
    SubMissing,        // %s: the line
    SubTooDeep,        // %s: the line
    M99InMain,         // %s: the line
    G74Error,          // %s: the line
    G75Error,          // %s: the line
    G74Retreat,        // %d: the line number, for each of these
    G74Escape,
    G74P,
    G74Q,
    G75Retreat,
    G75Escape,
    G75P,
    G75Q,
    G76Error,          // %s: the line
    G76Q,              // %d: the line number, for both
    G76C,
    G71DepthSmall,     // no argument, for both
    G72DepthSmall,
    CycleError,        // %d: the line number, %d: the cycle's G code
    G70PQ,             // %d: the line number, for each of these
    G70Inside,
    G70NotReached,
    CompNoLine,        // no argument
    CompNoLeadOut,     // %d: the line number, for each of these
    CompArcLeadOut,
    CompNoLeadInLine,
    CompNoMove,
    CompArcLeadIn,
    CompNumberWrong,
    NumberNotValid,    // a table or coordinate entry that is not a number
};

std::string HncText(HncTextId id);
