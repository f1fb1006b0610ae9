#pragma once
// One fault reason of the fault library (section REASON_n): what kind of fault it is, up to two
// terminal names it refers to, and its text.
#include <string>

class CIniFile;

class CFaultReasonItem {
public:
    enum Kind { kDevice = 0, kDeviceIn = 1, kLine = 2, kLineOrder = 3, kParam = 4 };

    CFaultReasonItem() = default;
    virtual ~CFaultReasonItem() = default;
    virtual const char* GetRuntimeClassName() const { return "CFaultReasonItem"; }

    // Fills the record from one section; always 1 (missing keys read as 0 or empty).
    int Read(const std::string& section, CIniFile& library);

    int GetId() const { return m_id; }
    int GetKind() const { return m_kind; }
    std::string GetName1() const { return m_name1; }
    std::string GetName2() const { return m_name2; }
    std::string GetDesc() const { return m_desc; }

private:
    int m_id = 0;
    int m_kind = kDevice;
    std::string m_name1;
    std::string m_name2;
    std::string m_desc;
};
