#pragma once
// The lab document: the catalogues the wiring lab reads at start-up, from the program's "lib"
// folder: the list of labs with their device lists, the power rules of the device types and the
// signals that must not be wired at both ends; with the queries over the two rule lists. The lab
// model with its devices and wires belongs to the lab view, not to this document.
#include "lab/core/LabItem.h"
#include "lab/core/SockRuleItem.h"

#include <memory>
#include <string>
#include <vector>

class CEDeviceLinkSocket;
class CLibElem;

class CEDeviceDoc {
public:
    // Counts above this in a catalogue make it a damaged file.
    static constexpr int kMaxEntries = 4096;
    // So does a total above this over the lists its entries name (the devices of all labs, the
    // rules of all device types): each count may be within its limit while their product is not.
    static constexpr int kMaxTotalEntries = 16384;

    // Loads the lab list, the power rules and the signal rules; a missing file leaves its list
    // empty and never makes the construction fail.
    CEDeviceDoc();
    virtual ~CEDeviceDoc() = default;
    CEDeviceDoc(const CEDeviceDoc&) = delete;
    CEDeviceDoc& operator=(const CEDeviceDoc&) = delete;

    // Each loader replaces its list when the file was read and is sound. A file that cannot be
    // read keeps the list as it was and gives false with no error text; a damaged count or total
    // gives false with an error text (GetErrorText) and also keeps the list.
    bool LoadLabList();
    bool LoadPowerRules();
    bool LoadSignalRules();

    void ClearLabItems() { m_labItems.clear(); }
    void ClearSockRuleItems() { m_sockRuleItems.clear(); }
    void ClearNoBothLinkSignals() { m_noBothLinkSignals.clear(); }

    const std::vector<std::unique_ptr<CLabItem>>& GetLabItems() const { return m_labItems; }
    const std::vector<std::unique_ptr<CSockRuleItem>>& GetSockRuleItems() const { return m_sockRuleItems; }
    const std::vector<std::string>& GetNoBothLinkSignals() const { return m_noBothLinkSignals; }
    const std::string& GetErrorText() const { return m_error; }

    // Queries over the rule lists (the rule item of a device type: CSockRuleItem::MatchesType).
    int CheckAllRuleItems(std::string& message) const;
    void ClearPowerPairs();
    int IsNoBothLinkSignal(const std::string& name) const;
    int RecordPowerPair(CEDeviceLinkSocket* powered, CEDeviceLinkSocket* supplying);
    void CountRuleDevice(const CEDeviceLinkSocket* terminal);
    int GetRuleDeviceCount(const CEDeviceLinkSocket* terminal) const;
    int CheckDeviceWiring(const CLibElem* device, std::string& message) const;
    std::string GetPowerDevice(const CEDeviceLinkSocket* terminal) const;

private:
    CSockRuleItem* FindRuleItem(const std::string& type) const;
    bool Damaged(const std::string& file, const std::string& key, int count);

    std::vector<std::unique_ptr<CLabItem>> m_labItems;
    std::vector<std::unique_ptr<CSockRuleItem>> m_sockRuleItems;
    std::vector<std::string> m_noBothLinkSignals;
    std::string m_error;
};
