#pragma once
// Arithmetic and condition evaluator of the part-program interpreters: SINUMERIK R-parameter
// expressions and jump conditions, FANUC macro expressions with #n variables and their IF/WHILE
// conditions, HNC-21T macro expressions.
//
// An infix text is turned into postfix form with an operator-priority stack and evaluated on a
// stack of doubles. Names that stand for values are substituted textually before parsing, from a
// definitions text ("R1=5.000;R10=-2.000") or from the #n variable array.
//
// Failure is reported by a non-empty error text (from section "CNCCODE" of g_LangMain; the key
// itself when the language file lacks it). Callers test the text, not the value; the value is then
// 0, -1 after a definition or unknown-word error, or, when an operator refused an argument ("1/0"),
// the value computed with that operator counted as 0.
//
// Texts are CP936 bytes. Expressions and conditions longer than 999 characters are refused.
// A calculator is used by one thread at a time.
#include "state/ExprOperators.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CExprCalculator {
public:
    static constexpr size_t kMaxTextLength = 999;
    static constexpr int kMaxMacroIndex = 7999;
    static constexpr int kVariableCount = 1000;  // #0 .. #999 can be substituted

    CExprCalculator();
    ~CExprCalculator();
    CExprCalculator(const CExprCalculator&) = delete;
    CExprCalculator& operator=(const CExprCalculator&) = delete;

    // definitions: "name=value" items separated by ";"; null keeps the previous call's definitions.
    double Evaluate(std::string_view expression, const char* definitions, std::string& error);
    // 1 when the condition ("<>", ">=", "<=", ">", "<", "==") holds, 0 when not or on error.
    int EvaluateCondition(std::string_view condition, const char* definitions, std::string& error);

    // FANUC macro form: #n takes variables[n] (written so that it reads back exactly), #[expr] is an indirect
    // variable (index rounded, 0..7999), PI is 3.1415926. Result 0 on error.
    double EvaluateMacro(std::string_view expression, std::span<const double> variables, std::string& error);
    // Keywords "NE", "GE", "LE", "GT", "LT", "EQ"; both sides through EvaluateMacro.
    int EvaluateMacroCondition(std::string_view condition, std::span<const double> variables, std::string& error);

    // HNC-21T: as the two above with SIN, COS and TAN in radians, for this evaluation only.
    double EvaluateMacroRadians(std::string_view expression, std::span<const double> variables, std::string& error);
    int EvaluateMacroConditionRadians(std::string_view condition, std::span<const double> variables,
                                      std::string& error);
    // HNC-21T IF/WHILE: the operators "<>", ">=", "<=", ">", "<", "==" with both sides through
    // EvaluateMacroRadians.
    int EvaluateConditionVars(std::string_view condition, std::span<const double> variables, std::string& error);

    // Forgets the definitions and the error text.
    void Reset();

    const std::string& GetErrorText() const { return m_error; }

    // Comparison operators, numbered 1..6: "<>", ">=", "<=", ">", "<", "==".
    // The first of the operators (in that order) whose first occurrence lies after the first
    // character is taken; 0 when none is. The sides come without trailing / leading white space.
    static int SplitCondition(std::string_view text, std::string& left, std::string& right);
    static int SplitMacroCondition(std::string_view text, std::string& left, std::string& right);

    // Brackets each negative value of a definitions text: R1=-5;R2=3 gives R1=(0-5);R2=3.
    static std::string WrapNegativeValues(std::string_view definitions);
    // A definition value that can stand in an expression: not empty, and (trimmed) without capital
    // letters, blanks, '+', '*' or '/'.
    static bool IsPlainValue(std::string_view value);
    // In texts longer than 3 characters, each "PI" without an ASCII letter or digit beside it
    // becomes 3.1415926.
    static void ReplacePi(std::string& text);

private:
    struct PostfixToken {
        double value;
        const ExprOperator* op;  // null for a number
    };
    enum class Step { Ok, BracketError, WordError, Malformed };

    void ClearErrors();
    void SetError(const char* key);
    void SetWordError(std::string_view word);

    double EvaluateText(std::string_view expression, const char* definitions);
    bool PrepareBrackets();
    bool ApplyDefinitions();
    Step ToPostfix();
    bool EvaluatePostfix(double& result);

    bool FindIndirection(std::string& text, std::span<const double> variables);
    bool EvaluateMacroIndex(std::string_view text, std::span<const double> variables, int& index);
    void SubstituteVariables(std::string_view text, std::span<const double> variables, std::string& out) const;
    double MacroValue(std::string_view expression, std::span<const double> variables);

    using SplitFunction = int (*)(std::string_view, std::string&, std::string&);
    template <typename SideEvaluator>
    int EvaluateSides(std::string_view condition, SplitFunction split, SideEvaluator evaluate, std::string& error);

    const std::span<const ExprOperator> m_table;
    std::string m_error;
    std::string m_expression;
    std::string m_definitions;
    std::string m_scratch;
    std::vector<const ExprOperator*> m_operatorStack;
    std::vector<PostfixToken> m_postfix;
    std::vector<double> m_numberStack;
};
