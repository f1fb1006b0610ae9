#pragma once
// The operator table of the expression evaluator and the value functions behind it.
//
// Each function takes up to three operands by pointer (unused ones are null) in the order the
// evaluator pushed them: a is the left or first argument, b the one pushed last. Functions that
// refuse an argument return 0 and leave the key of their "CNCCODE" language text in the operator
// error (see ExprOperatorError); evaluation then goes on.
#include <cstdint>
#include <span>

using ExprFunction = double (*)(const double* a, const double* b, const double* c);

struct ExprOperator {
    char name[50];
    std::uint16_t priority;      // 0 for brackets and the comma
    std::uint16_t operandCount;  // 0 for brackets and the comma, which are never applied
    ExprFunction function;       // null for brackets and the comma
    bool infix;                  // written between its operands ("+", "*", "/", "OR", "XOR", "AND")
};

// The 28 rows in their fixed lookup order; the first row whose name is a prefix of the text wins.
std::span<const ExprOperator> ExprOperatorTable();

// Angle mode of SIN, COS and TAN: 0 degrees (the default), any other value radians. It belongs
// to the calling thread, so an evaluation on one thread never changes another's.
void SetExprAngleMode(int mode);
int GetExprAngleMode();

// Restores the previous angle mode when it goes out of scope.
class ScopedExprAngleMode {
public:
    explicit ScopedExprAngleMode(int mode) : m_previous(GetExprAngleMode()) { SetExprAngleMode(mode); }
    ~ScopedExprAngleMode() { SetExprAngleMode(m_previous); }
    ScopedExprAngleMode(const ScopedExprAngleMode&) = delete;
    ScopedExprAngleMode& operator=(const ScopedExprAngleMode&) = delete;

private:
    int m_previous;
};

// Key of the last refusal since the last clear ("MATHERROR1" ...), or null. Per thread.
const char* ExprOperatorError();
void ClearExprOperatorError();

// Value functions.
double ExprAdd(const double* a, const double* b, const double* c);
double ExprNegate(const double* a, const double* b, const double* c);
double ExprMultiply(const double* a, const double* b, const double* c);
double ExprDivide(const double* a, const double* b, const double* c);  // MATHERROR1 when |b| < 1e-7
double ExprSin(const double* a, const double* b, const double* c);
double ExprCos(const double* a, const double* b, const double* c);
double ExprTan(const double* a, const double* b, const double* c);
double ExprSqrt(const double* a, const double* b, const double* c);  // MATHERROR5 when a < 0
// a to the power b. MATHERROR4 when |a| < 1e-6 and b < 0, or a < 0 and b is not whole.
double ExprPow(const double* a, const double* b, const double* c);
// Logarithm of a to base b. MATHERROR2 when a <= 0 or b < 0, else MATHERROR3 when b - 1 < 1e-6.
double ExprLog(const double* a, const double* b, const double* c);
double ExprAbs(const double* a, const double* b, const double* c);
double ExprTrunc(const double* a, const double* b, const double* c);  // toward zero
double ExprAsin(const double* a, const double* b, const double* c);   // degrees; MATHERROR6 when |a| > 1
double ExprAcos(const double* a, const double* b, const double* c);   // degrees; MATHERROR7 when |a| > 1
double ExprAtan(const double* a, const double* b, const double* c);   // degrees in either angle mode
double ExprLn(const double* a, const double* b, const double* c);     // MATHERROR2 when a <= 0
double ExprFup(const double* a, const double* b, const double* c);    // ceiling
double ExprFix(const double* a, const double* b, const double* c);    // floor
double ExprRound(const double* a, const double* b, const double* c);  // half away from zero
double ExprExp(const double* a, const double* b, const double* c);
// Bitwise operators on the operands cut toward zero to 32-bit integers (saturated at the range).
double ExprOr(const double* a, const double* b, const double* c);
double ExprXor(const double* a, const double* b, const double* c);
double ExprAnd(const double* a, const double* b, const double* c);
