#pragma once
// The 79 parameters of the TECO 7200CX digital operator (220 V class values), their value texts
// by divisor, the fault texts and the operator's parameter file (section SPEECON_TECO_7200CX in
// the program folder). Names and units are CP936 bytes.
#include <array>
#include <string>

struct tag_Teco7200CXParam {
    int needConnection = 0;
    int class220 = 1;
    int defaultValue = 0;
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    double divisor = -1.0;  // -1: none
    std::string unit;
    std::string name;
};

class CTeco7200CXParams {
public:
    static constexpr int kCount = 79;
    static constexpr const char* kSection = "SPEECON_TECO_7200CX";

    CTeco7200CXParams();

    // The value text of entry n by its divisor ("%04d" without one; "%05.3f", "%05.2f",
    // "%05.1f" above 999, 99 and 9; "%0.0f" below): entry 2 gives 060.0. n above 78 (or below
    // 0) gives "0"; otherwise n becomes the current entry.
    std::string FormatParamValue(int n);
    // entry < 0: the current entry; 79 and up: nothing.
    void SetParamValue(int value, int entry);
    static std::string GetFaultText(int code);
    // Files in the program folder; Load keeps the table as it was when the file is unreadable.
    int SaveParams(const std::string& name) const;
    int LoadParams(const std::string& name);

    const tag_Teco7200CXParam& Entry(int n) const { return m_params[size_t(n)]; }
    int GetCurrentEntry() const { return m_current; }

private:
    std::array<tag_Teco7200CXParam, kCount> m_params;
    int m_current = 0;
};
