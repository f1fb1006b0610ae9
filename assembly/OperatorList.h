#pragma once
// One operation record kept as one section of a settings file: an id, a type (device, device
// input, line, ordered line, parameter), up to two names and a description. The integer values
// stay in memory and are not written.
#include <string>

class CIniFile;

class COperatorList {
public:
    static constexpr int kMaxValues = 10;

    COperatorList() = default;
    virtual ~COperatorList() = default;

    // Both always answer 1. A TYPE that is none of the five texts keeps the type held before.
    int Read(const std::string& section, CIniFile& ini);
    int Write(const std::string& section, CIniFile& ini) const;

    std::string GetTypeName() const;  // "OTHER" for a type outside 0-4
    // Keeps at most ten values; a non-zero line flag makes the record a line, else a device.
    int SetValues(const int* values, int count, int line);
    int GetValues(int* out) const;  // 0 when no values are held
    int GetType() const { return m_type; }
    int IsLine() const { return m_type == 2 ? 1 : 0; }
    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    std::string GetName1() const { return m_name1; }
    std::string GetName2() const { return m_name2; }
    std::string GetDesc() const { return m_desc; }

private:
    int m_id = 0;
    int m_values[kMaxValues] = {};
    int m_type = 0;
    int m_count = 0;
    std::string m_name1;
    std::string m_name2;
    std::string m_desc;
};

struct OperatorPoint2D {
    double x;
    double y;
};

// The Euclidean distance of two points in the plane.
double PointDistance2D(OperatorPoint2D a, OperatorPoint2D b);
