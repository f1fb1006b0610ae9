/*
 * Supplies the operator table and the arithmetic behind it; a caller finds a row by name and calls
 * its function with pointers to the operands. A refusal does not stop anything: the function
 * returns 0 through Refuse, which leaves a key for ExprOperatorError. That key stays until
 * ClearExprOperatorError, so it has to be cleared before an evaluation whose errors matter. The
 * angle mode and the key are both kept per thread.
 */
#include "state/ExprOperators.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr double kDegree = 0.017453292519943295;  // pi / 180

thread_local int t_angleMode = 0;
thread_local const char* t_operatorError = nullptr;

// Stores the pointer, not a copy, so key must outlive the evaluation, as string literals do. A
// later refusal replaces an earlier one.
double Refuse(const char* key) {
    t_operatorError = key;
    return 0.0;
}

// In mode 0, 90 becomes about 1.5708; in any other mode x passes through unchanged.
double ToRadians(double x) { return t_angleMode == 0 ? x * kDegree : x; }

// Cut toward zero to a 32-bit integer; out-of-range values saturate, NaN gives 0.
std::int32_t ToInt32(double x) {
    // NaN and the range limits are handled before the cast, because converting such a double to an
    // integer is undefined.
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (x <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(x);
}

// The row starts zeroed and at most 49 characters are copied, so the 50-byte name always ends with
// a zero.
constexpr ExprOperator Row(const char* name, std::uint16_t priority, std::uint16_t operands, ExprFunction fn,
                           bool infix = false) {
    ExprOperator op{};
    for (int i = 0; name[i] != '\0' && i < 49; ++i) op.name[i] = name[i];
    op.priority = priority;
    op.operandCount = operands;
    op.function = fn;
    op.infix = infix;
    return op;
}

// Order matters, since lookup takes the first name that begins the text: a new "SINH" would have
// to stand before "SIN". Keep the size equal to the number of rows, because a leftover zeroed row
// has an empty name, which is a prefix of any text. "-" has one operand because NormalizeExprSigns
// turns 7-2 into 7+-2.
const std::array<ExprOperator, 28> kTable = {
    Row("+", 1, 2, ExprAdd, true),
    Row("-", 5, 1, ExprNegate),
    Row("*", 3, 2, ExprMultiply, true),
    Row("/", 3, 2, ExprDivide, true),  // one level with "*", grouping from the left
    Row("(", 0, 0, nullptr),
    Row(")", 0, 0, nullptr),
    Row("[", 0, 0, nullptr),
    Row("]", 0, 0, nullptr),
    Row("SIN", 5, 1, ExprSin),
    Row("COS", 5, 1, ExprCos),
    Row("TAN", 5, 1, ExprTan),
    Row("SQRT", 5, 1, ExprSqrt),
    Row("POW", 5, 2, ExprPow),
    Row("LOG", 5, 2, ExprLog),
    Row("ABS", 5, 1, ExprAbs),
    Row("TRUNC", 5, 1, ExprTrunc),
    Row("ASIN", 5, 1, ExprAsin),
    Row("ACOS", 5, 1, ExprAcos),
    Row("ATAN", 5, 1, ExprAtan),
    Row("LN", 5, 1, ExprLn),
    Row("FUP", 5, 1, ExprFup),
    Row("FIX", 5, 1, ExprFix),
    Row("ROUND", 5, 1, ExprRound),
    Row("EXP", 5, 1, ExprExp),
    Row("OR", 6, 2, ExprOr, true),
    Row("XOR", 6, 2, ExprXor, true),
    Row("AND", 6, 2, ExprAnd, true),
    Row(",", 0, 0, nullptr),
};

}  // namespace

// The table has static storage, so the span stays valid while the program runs.
std::span<const ExprOperator> ExprOperatorTable() { return kTable; }

void SetExprAngleMode(int mode) { t_angleMode = mode; }
int GetExprAngleMode() { return t_angleMode; }

const char* ExprOperatorError() { return t_operatorError; }
void ClearExprOperatorError() { t_operatorError = nullptr; }

double ExprAdd(const double* a, const double* b, const double*) { return *a + *b; }
double ExprNegate(const double* a, const double*, const double*) { return -*a; }
double ExprMultiply(const double* a, const double* b, const double*) { return *a * *b; }

double ExprDivide(const double* a, const double* b, const double*) {
    if (std::fabs(*b) < 1e-7) return Refuse("MATHERROR1");
    return *a / *b;
}

double ExprSin(const double* a, const double*, const double*) { return std::sin(ToRadians(*a)); }
double ExprCos(const double* a, const double*, const double*) { return std::cos(ToRadians(*a)); }
double ExprTan(const double* a, const double*, const double*) { return std::tan(ToRadians(*a)); }

double ExprSqrt(const double* a, const double*, const double*) {
    if (*a < 0) return Refuse("MATHERROR5");
    return std::sqrt(*a);
}

double ExprPow(const double* a, const double* b, const double*) {
    if (std::fabs(*a) < 1e-6 && *b < 0) return Refuse("MATHERROR4");
    // A negative base has no real power with a fractional exponent.
    if (*a < 0 && std::trunc(*b) != *b) return Refuse("MATHERROR4");
    return std::pow(*a, *b);
}

double ExprLog(const double* a, const double* b, const double*) {
    // Zero has no logarithm either; letting it through would return minus infinity as a value.
    if (*a <= 0 || *b < 0) return Refuse("MATHERROR2");
    if (*b - 1 < 1e-6) return Refuse("MATHERROR3");
    // Change of base: for a = 8 and b = 2 this is ln 8 / ln 2 = 3.
    return std::log(*a) / std::log(*b);
}

double ExprAbs(const double* a, const double*, const double*) { return std::fabs(*a); }
double ExprTrunc(const double* a, const double*, const double*) { return std::trunc(*a); }

double ExprAsin(const double* a, const double*, const double*) {
    if (std::fabs(*a) > 1) return Refuse("MATHERROR6");
    // Dividing by kDegree turns radians into degrees whatever the angle mode: 0.5 gives 30.
    return std::asin(*a) / kDegree;
}

double ExprAcos(const double* a, const double*, const double*) {
    if (std::fabs(*a) > 1) return Refuse("MATHERROR7");
    return std::acos(*a) / kDegree;
}

double ExprAtan(const double* a, const double*, const double*) { return std::atan(*a) / kDegree; }

double ExprLn(const double* a, const double*, const double*) {
    if (*a <= 0) return Refuse("MATHERROR2");
    return std::log(*a) / std::log(2.718281828459045);
}

// Toward plus infinity: 1.2 gives 2 and -1.5 gives -1.
double ExprFup(const double* a, const double*, const double*) { return std::ceil(*a); }
// Toward minus infinity: -1.5 gives -2, where ExprTrunc gives -1.
double ExprFix(const double* a, const double*, const double*) { return std::floor(*a); }
double ExprRound(const double* a, const double*, const double*) { return std::round(*a); }
double ExprExp(const double* a, const double*, const double*) { return std::exp(*a); }

// Fractions are cut off first: 5.9 OR 2 is 5 | 2 = 7.
double ExprOr(const double* a, const double* b, const double*) {
    return static_cast<double>(ToInt32(*a) | ToInt32(*b));
}
// 6 XOR 3 is 5, since only the bits that differ remain.
double ExprXor(const double* a, const double* b, const double*) {
    return static_cast<double>(ToInt32(*a) ^ ToInt32(*b));
}
// 6 AND 3 is 2, the one bit they share.
double ExprAnd(const double* a, const double* b, const double*) {
    return static_cast<double>(ToInt32(*a) & ToInt32(*b));
}
