#pragma once
// The power rules of one device type (a trailing "*" in the name makes it match every type that
// contains the rest), and the power pairs collected for it during a wiring check.
#include "lab/core/SocketPowerPairs.h"
#include "lab/core/SocketRule.h"

#include <memory>
#include <string>
#include <vector>

class CEDeviceLinkSocket;

class CSockRuleItem {
public:
    CSockRuleItem() = default;
    virtual ~CSockRuleItem() = default;
    CSockRuleItem(const CSockRuleItem&) = delete;
    CSockRuleItem& operator=(const CSockRuleItem&) = delete;
    virtual const char* GetRuntimeClassName() const { return "CSockRuleItem"; }

    void SetName(const std::string& name);
    const std::string& GetName() const { return m_name; }
    bool IsWildcard() const { return m_wildcard != 0; }
    // Whether the item stands for the device type: a wildcard item when the name without its "*"
    // occurs in the type (case-sensitive), else when the names are equal ignoring case.
    bool MatchesType(const std::string& type) const;

    // The kind follows from the port ("IN" ignoring case) and whether a socket is given.
    void AddRule(const std::string& port, const std::string& device, const std::string& socket);
    void AddPowerPair(CEDeviceLinkSocket* powered, CEDeviceLinkSocket* supplying);
    void ClearRules() { m_rules.clear(); }
    void ClearPowerPairs() { m_pairs.clear(); }
    const std::vector<std::unique_ptr<CSocketRule>>& GetRules() const { return m_rules; }
    const std::vector<std::unique_ptr<CSocketPowerPairs>>& GetPowerPairs() const { return m_pairs; }

    void IncrementCount() { ++m_count; }
    int GetCount() const { return m_count; }

    // The device that must supply the terminal: the first rule for its name, else the first
    // input rule, else "".
    std::string GetPowerDevice(const CEDeviceLinkSocket* terminal) const;
    // Checks the collected pairs of one device: every input terminal supplied, no two terminals
    // fed from the same supplying terminal. 1 when passed (message empty), 0 with the message.
    int CheckWiring(std::string& message, int enabled) const;

private:
    std::vector<std::unique_ptr<CSocketRule>> m_rules;
    std::vector<std::unique_ptr<CSocketPowerPairs>> m_pairs;
    std::string m_name;
    int m_wildcard = 0;
    int m_count = 1;
};
