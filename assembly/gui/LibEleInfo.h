#pragma once
// One library element as its tile shows it: kind (0 part, 1 connector, 2 component, 3 wrench,
// 4 Allen key, 5 hammer), pictures, key, display name (CP936), the units the student can still
// take and the units of the assembly start.
#include <string>

struct LibEleInfo {
    int m_kind = 0;
    std::string m_picture;
    std::string m_icon;
    std::string m_emptyPicture;
    std::string m_key;
    std::string m_name;
    int m_highlight = 0;
    int m_count = 0;
    int m_initialCount = 0;
    int m_enabled = 1;
    int m_startEmpty = 0;

    bool IsTool() const { return m_kind >= 3; }
};
