/*
 * Reads three catalogues from the lib folder into lists the document owns, and answers wiring
 * queries over them. Each loader fills a local list and moves it into the member only after its
 * limit checks have passed, so a failed load leaves the earlier list in use. The constructor runs
 * the three loaders and ignores their results. They share one error text, which a later successful
 * load clears, so it has to be read right after the loader concerned. The queries go from a
 * terminal to its owner's type and from there to a rule item.
 */
#include "lab/view/EDeviceDoc.h"

#include "common/AppGlobals.h"
#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "platform/Paths.h"

#include <strings.h>

#include <cstdio>

namespace {

std::string LibPath(const char* name) { return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "lib", name)); }

// Builds section and key names: Numbered("LAB", 3) gives "LAB3".
std::string Numbered(const char* prefix, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%d", prefix, n);
    return text;
}

std::string Trim(const std::string& text, bool front, bool back) {
    size_t begin = 0, end = text.size();
    if (front)
        while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    if (back)
        while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    return text.substr(begin, end - begin);
}

// A null terminal or one without owner gives an empty type, so the queries below need no null test
// of their own.
std::string OwnerType(const CEDeviceLinkSocket* terminal) {
    const CLibElem* owner = terminal ? terminal->GetOwner() : nullptr;
    return owner ? owner->GetTypeName() : std::string();
}

}  // namespace

CEDeviceDoc::CEDeviceDoc() {
    LoadLabList();
    LoadPowerRules();
    LoadSignalRules();
}

// The result is false in every case, so that a loader can record the text and leave in one
// statement.
bool CEDeviceDoc::Damaged(const std::string& file, const std::string& key, int count) {
    m_error = "Damaged lab catalogue " + file + ": " + key + " " + std::to_string(count);
    return false;
}

bool CEDeviceDoc::LoadLabList() {
    CIniFile file(LibPath("802c_XK713_lab.ini"));
    if (!file.ReadFile()) return false;
    int count = file.GetValueI("GENERAL", "NUM");
    // Tested before the loop, which creates one item per count. A count of zero or less passes,
    // runs no loop and leaves an empty list as a success.
    if (count > kMaxEntries) return Damaged(file.GetPath(), "NUM", count);
    std::vector<std::unique_ptr<CLabItem>> items;
    int devices = 0;
    for (int i = 0; i < count; ++i) {
        std::string section = Numbered("LAB", i);
        auto item = std::make_unique<CLabItem>();
        item->SetDescription(file.GetValue(section, "DESC"));
        item->SetTitle(file.GetValue(section, "TITLE"));
        item->SetFileName(file.GetValue(section, "LABNAME"));
        item->ReadDevices();  // a missing or damaged device list still lists the lab, empty
        devices += item->GetDeviceCount();
        // The running total is tested after each lab. With 4096 devices per lab the fourth lab
        // reaches 16384 and still passes; the fifth makes 20480 and ends the load.
        if (devices > kMaxTotalEntries) return Damaged(file.GetPath(), "devices of the labs up to " + section, devices);
        items.push_back(std::move(item));
    }
    m_labItems = std::move(items);
    m_error.clear();
    return true;
}

bool CEDeviceDoc::LoadPowerRules() {
    CIniFile file(LibPath("802c_XK713_pwrule.ini"));
    if (!file.ReadFile()) return false;
    int count = file.GetValueI("GENERAL", "DEVICENUM");
    if (count > kMaxEntries) return Damaged(file.GetPath(), "DEVICENUM", count);
    int total = 0;
    // This first pass only adds up the rule counts, so that an oversized catalogue is refused
    // before any rule item is built.
    for (int i = 0; i < count; ++i) {
        int rules = file.GetValueI(Numbered("DEVICE", i), "PW_NUM");
        if (rules > kMaxEntries) return Damaged(file.GetPath(), Numbered("DEVICE", i) + " PW_NUM", rules);
        // Negative counts are left out, otherwise they would lower the total and hide large ones
        // elsewhere.
        if (rules > 0) total += rules;
        if (total > kMaxTotalEntries) return Damaged(file.GetPath(), "PW_NUM of the devices up to " + Numbered("DEVICE", i), total);
    }
    std::vector<std::unique_ptr<CSockRuleItem>> items;
    for (int i = 0; i < count; ++i) {
        std::string section = Numbered("DEVICE", i);
        auto item = std::make_unique<CSockRuleItem>();
        item->SetName(file.GetValue(section, "NAME"));
        int rules = file.GetValueI(section, "PW_NUM");
        for (int j = 0; j < rules; ++j) {
            std::string port = file.GetValue(section, Numbered("PW_PORT", j));
            std::string value = Trim(file.GetValue(section, Numbered("PW_DEVICE", j)), true, true);
            // The value is split at its first colon: "PSU : 24V" gives device "PSU" and socket
            // "24V". The outer blanks are already gone, so only the sides next to the colon are
            // trimmed. Without a colon the whole value is the device and the socket stays empty.
            std::string device = value, socket;
            if (size_t colon = value.find(':'); colon != std::string::npos) {
                device = Trim(value.substr(0, colon), false, true);
                socket = Trim(value.substr(colon + 1), true, false);
            }
            item->AddRule(port, device, socket);
        }
        items.push_back(std::move(item));
    }
    m_sockRuleItems = std::move(items);
    m_error.clear();
    return true;
}

bool CEDeviceDoc::LoadSignalRules() {
    CIniFile file(LibPath("rule.ini"));
    if (!file.ReadFile()) return false;
    int count = file.GetValueI("GENERAL", "SIGNALNUM");
    if (count > kMaxEntries) return Damaged(file.GetPath(), "SIGNALNUM", count);
    std::vector<std::string> signals;
    // The count stands in GENERAL, the names themselves in NOBOTHLINK.
    for (int i = 0; i < count; ++i) signals.push_back(file.GetValue("NOBOTHLINK", Numbered("SIGNAL", i)));
    m_noBothLinkSignals = std::move(signals);
    m_error.clear();
    return true;
}

// The first match in file order wins. The list keeps ownership, so the pointer is good only until
// the rules are reloaded or cleared.
CSockRuleItem* CEDeviceDoc::FindRuleItem(const std::string& type) const {
    for (const auto& item : m_sockRuleItems)
        if (item->MatchesType(type)) return item.get();
    return nullptr;
}

// There is no early exit: every item is checked with the same message, even after one has failed.
// An empty list passes.
int CEDeviceDoc::CheckAllRuleItems(std::string& message) const {
    int passed = 1;
    for (const auto& item : m_sockRuleItems)
        if (!item->CheckWiring(message, 1)) passed = 0;
    return passed;
}

void CEDeviceDoc::ClearPowerPairs() {
    for (const auto& item : m_sockRuleItems) item->ClearPowerPairs();
}

int CEDeviceDoc::IsNoBothLinkSignal(const std::string& name) const {
    for (const std::string& signal : m_noBothLinkSignals)
        if (::strcasecmp(signal.c_str(), name.c_str()) == 0) return 1;
    return 0;
}

// The type is taken from the owner's unique name here, not from its type name as in the other
// queries. The first rule that matches records the pair and ends the search, so a call adds at
// most one pair.
int CEDeviceDoc::RecordPowerPair(CEDeviceLinkSocket* powered, CEDeviceLinkSocket* supplying) {
    if (!powered) return 0;
    const CLibElem* owner = powered->GetOwner();
    CSockRuleItem* item = FindRuleItem(owner ? CSocketRule::TypeOfUniqueName(owner->GetUniqueName()) : std::string());
    if (!item) return 0;
    for (const auto& rule : item->GetRules()) {
        if (rule->Matches(powered, supplying)) {
            item->AddPowerPair(powered, supplying);
            return 1;
        }
    }
    return 0;
}

// Raises every matching item, while GetRuleDeviceCount reads only the first match.
void CEDeviceDoc::CountRuleDevice(const CEDeviceLinkSocket* terminal) {
    std::string type = OwnerType(terminal);
    for (const auto& item : m_sockRuleItems)
        if (item->MatchesType(type)) item->IncrementCount();
}

int CEDeviceDoc::GetRuleDeviceCount(const CEDeviceLinkSocket* terminal) const {
    CSockRuleItem* item = FindRuleItem(OwnerType(terminal));
    return item ? item->GetCount() : 0;
}

// Compares the item's name itself, ignoring case, instead of asking MatchesType. A device type
// without an item of its own passes with 1 and an empty message.
int CEDeviceDoc::CheckDeviceWiring(const CLibElem* device, std::string& message) const {
    message.clear();
    std::string type = device ? device->GetTypeName() : std::string();
    for (const auto& item : m_sockRuleItems)
        if (::strcasecmp(item->GetName().c_str(), type.c_str()) == 0) return item->CheckWiring(message, 1);
    return 1;
}

std::string CEDeviceDoc::GetPowerDevice(const CEDeviceLinkSocket* terminal) const {
    CSockRuleItem* item = FindRuleItem(OwnerType(terminal));
    return item ? item->GetPowerDevice(terminal) : std::string();
}
