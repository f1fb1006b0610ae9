#pragma once
// One parameter of a system device that a teacher can set wrong (section PARAMDEV_n of the
// fault library): its number, its name split into datum number and axis (or group), its text.
#include <string>

class CFaultParam {
public:
    CFaultParam() = default;
    virtual ~CFaultParam() = default;
    virtual const char* GetRuntimeClassName() const { return "CFaultParam"; }

    // Stores the values and splits the name: "MD32000[X]" gives 32000 and X, "MD14512[16]"
    // gives 14512[16] and no axis, "CN-02" gives -02 and the group CN.
    void Set(int id, std::string name, std::string desc, std::string systemName);

    // 1 when the axis text is X (which 0), Y (1), Z (2) or SP (3), ignoring case.
    int IsAxis(int which) const;

    int GetId() const { return m_id; }
    std::string GetNumber() const { return m_number; }
    std::string GetAxis() const { return m_axis; }
    std::string GetName() const { return m_name; }
    std::string GetDesc() const { return m_desc; }
    std::string GetSystemName() const { return m_systemName; }

private:
    int m_id = -1;
    std::string m_number;
    std::string m_axis;
    std::string m_name;
    std::string m_desc;
    std::string m_systemName;
};
