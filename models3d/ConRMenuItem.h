#pragma once
// One entry of the connection menu: its command id and the assembly part it acts on (not owned).
class CAssemblyPart;

class CConRMenuItem {
public:
    CConRMenuItem(int id, CAssemblyPart* part) : m_id(id), m_part(part) {}
    CConRMenuItem(const CConRMenuItem&) = delete;
    CConRMenuItem& operator=(const CConRMenuItem&) = delete;

    int m_id;
    CAssemblyPart* m_part;
};
