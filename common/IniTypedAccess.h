#pragma once
// Lookups and typed getters over an INI store, shared by the program's and the shared library's
// INI classes: the store, the error text and the language selector belong to the INI object.
#include "common/GLMaterial.h"
#include "common/IniStore.h"

#include <string>

namespace kt {

class IniTypedAccess {
public:
    IniTypedAccess(const IniStore& store, std::string& error, int lang) : m_store(store), m_error(error), m_lang(lang) {}

    std::string GetValue(const std::string& section, const std::string& name);
    std::string GetName(const std::string& section, const std::string& value);
    // The value, or nullptr with the error text set. valueStyleError: the section error text of
    // GetValue (GetValueI, the colour and material getters), else that of the other typed getters.
    const std::string* TypedValue(const std::string& section, const std::string& name, bool valueStyleError);

    int GetValueI(const std::string& section, const std::string& name, int missing);
    double GetValueF(const std::string& section, const std::string& name);
    unsigned GetValueRGB(const std::string& section, const std::string& name);
    int GetValueRGBA(const std::string& section, const std::string& name, float rgba[4]);
    int GetValue2V(const std::string& section, const std::string& name, double v[2]);
    int GetValue3V(const std::string& section, const std::string& name, double v[3]);
    int GetValue4V(const std::string& section, const std::string& name, double v[4]);
    int GetValue2F(const std::string& section, const std::string& name, float v[2]);
    int GetValue3I(const std::string& section, const std::string& name, int v[3]);
    int GetValue3IComma(const std::string& section, const std::string& name, int v[3]);
    int GetValue4I(const std::string& section, const std::string& name, int v[4]);
    int GetValue4IRecord(const std::string& section, const std::string& name, int v[4]);
    int GetValue6I(const std::string& section, const std::string& name, int v[6]);
    int GetValueElemSpec(const std::string& section, const std::string& name, int ints[5], std::string& w1, std::string& w2);
    int GetValueLinkSpec(const std::string& section, const std::string& name, int ints[3], std::string& w1, std::string& w2);
    int GetValueWordSpec(const std::string& section, const std::string& name, int ints[2], std::string& w1, std::string& w2);
    int GetValueMaterial(const std::string& section, const std::string& name, CGLMaterial& material);

private:
    static std::string Cut(const std::string& value, size_t maxLength);

    const IniStore& m_store;
    std::string& m_error;
    int m_lang;
};

// The value lines the typed setters write.
namespace IniFormat {
std::string Int(int v);                     // "%d"
std::string Exp(double v);                  // "%e": 1.500000e+000
std::string Rgb(unsigned colour);           // "%03d %03d %03d", red first
std::string Floats(const float* v, int n);  // "%f %f ..."
std::string Doubles(const double* v, int n);
std::string Ints(const int* v, int n);      // "%d %d ..."
std::string LinkSpec(const int ints[3], const std::string& w1, const std::string& w2);
std::string ElemSpec(const int ints[5], const std::string& w1, const std::string& w2);
}  // namespace IniFormat

}  // namespace kt
