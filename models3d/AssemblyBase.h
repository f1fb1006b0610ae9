#pragma once
// A connection type of an assembly file (screws, pins: the base name of its connector parts and how
// many instances all assembly parts need), and the first half of every assembly part. Names and
// tips come from the third language file; IDs compare without regard to letter case. Texts CP936.
#include <string>
#include <vector>

class CAssemblyPart;

class CAssemblyBase {
public:
    CAssemblyBase() = default;
    CAssemblyBase(std::string id, std::string name, std::string tip);
    CAssemblyBase(const CAssemblyBase&) = delete;
    CAssemblyBase& operator=(const CAssemblyBase&) = delete;

    const std::string& GetName() const { return m_name; }
    const std::string& GetID() const { return m_id; }
    const std::string& GetTip() const { return m_tip; }
    // A language switch gives the same record the texts of the new language.
    void SetTexts(std::string name, std::string tip) {
        m_name = std::move(name);
        m_tip = std::move(tip);
    }
    const std::string& GetElementName() const { return m_elementName; }
    void SetElementName(std::string name) { m_elementName = std::move(name); }

    // 1 mounted (connectors fitted), 0 removed.
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }

    // Connector instances of this type over all assembly parts. TakeCount lowers the count and
    // answers 1 only when at least n remain; otherwise 0 and the count is unchanged.
    int GetCount() const { return m_count; }
    void AddCount(int n) { m_count += n; }
    int TakeCount(int n);

    // The assembly parts that use this type, each once, in the order they were added (not owned).
    const std::vector<CAssemblyPart*>& GetUsers() const { return m_users; }
    // 1 when added, 0 when already a user (or null).
    int AddUser(CAssemblyPart* part);
    // The first user for null, the one after the given one, null after the last or for a stranger.
    CAssemblyPart* GetNextUser(const CAssemblyPart* after) const;

protected:
    std::string m_name, m_id, m_tip, m_elementName;
    int m_state = 0;
    int m_count = 0;
    std::vector<CAssemblyPart*> m_users;
};
