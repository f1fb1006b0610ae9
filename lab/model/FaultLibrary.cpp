/*
 * Reads the fault library into three lists and answers lookups on them and on a separate store of
 * standard values. Loading checks the counts first, then builds the lists aside and swaps them in
 * together, so a rejected file changes only the error text. Reasons are built before faults,
 * because each fault is tied to its reasons by id while it is read. The faults hold plain pointers
 * into the reason list, which owns the reasons.
 */
#include "lab/model/FaultLibrary.h"

#include "common/AppGlobals.h"
#include "platform/Paths.h"

#include <cstdio>

namespace {

// Builds section and key names with a number counted from 0: "FAULT_" and 3 give "FAULT_3".
std::string Numbered(const char* prefix, int n) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%d", prefix, n);
    return text;
}

}  // namespace

std::string CFaultLibrary::FaultLibraryPath() {
    const char* name = g_LanguageIndex != 0 ? "fault_EN.ini" : "fault_CN.ini";
    return kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "lib", name));
}

void CFaultLibrary::LoadFaultLibrary() {
    CIniFile file(FaultLibraryPath());
    // An unreadable file skips LoadLibrary altogether, so an error text from an earlier load stays
    // as well.
    if (file.ReadFile()) LoadLibrary(file);
    m_paramStandards.Reset();
    m_paramStandards.SetPath(kt::ResolvePath(kt::JoinPath(GetAppDirectory(), "Infor", "paramstd.ini")));
    m_paramStandards.ReadFile();
}

bool CFaultLibrary::LoadLibrary(CIniFile& file) {
    int reasonCount = file.GetValueI("GENERAL", "REASONNUM");
    int faultCount = file.GetValueI("GENERAL", "FAULTNUM");
    int paramDevices = file.GetValueI("GENERAL", "PARAMNUM");
    auto damaged = [&](const std::string& what, int count) {
        m_error = "Damaged fault library " + file.GetPath() + ": " + what + " " + std::to_string(count);
        return false;
    };
    // Only the upper bound is checked: a zero or negative count passes and simply gives an empty
    // list.
    if (reasonCount > kMaxEntries) return damaged("REASONNUM", reasonCount);
    if (faultCount > kMaxEntries) return damaged("FAULTNUM", faultCount);
    if (paramDevices > kMaxEntries) return damaged("PARAMNUM", paramDevices);
    // The limit holds for the sum over the devices too: 6000 and then 5000 parameters make 11000,
    // so the second device is reported. Negative counts are left out so that they cannot lower the
    // sum.
    long long paramTotal = 0;
    for (int d = 0; d < paramDevices; ++d) {
        int n = file.GetValueI(Numbered("PARAMDEV_", d), "NUM");
        if (n > 0) paramTotal += n;
        if (n > kMaxEntries || paramTotal > kMaxEntries) return damaged(Numbered("PARAMDEV_", d) + " NUM", n);
    }

    std::vector<std::unique_ptr<CFaultReasonItem>> reasons;
    for (int i = 0; i < reasonCount; ++i) {
        auto reason = std::make_unique<CFaultReasonItem>();
        reason->Read(Numbered("REASON_", i), file);
        reasons.push_back(std::move(reason));
    }
    std::vector<std::unique_ptr<CFaultItem>> faults;
    for (int i = 0; i < faultCount; ++i) {
        auto fault = std::make_unique<CFaultItem>();
        fault->SetIndex(i);
        fault->Read(Numbered("FAULT_", i), file);
        fault->ClearReasons();
        int ids[CFaultItem::kMaxReasons];
        int count = 0;
        fault->GetReasonIds(ids, count);
        // An id that names no reason keeps its place as an empty entry: the entries stay in step
        // with the ids.
        for (int k = 0; k < count; ++k) {
            CFaultReasonItem* found = nullptr;
            // When several reasons share an id the first one wins, as in FindReasonById.
            for (const auto& reason : reasons) {
                if (reason->GetId() == ids[k]) {
                    found = reason.get();
                    break;
                }
            }
            // The stored address outlives the later moves of the list, since these move the owning
            // pointers and not the reasons themselves.
            fault->AddReason(found);
        }
        faults.push_back(std::move(fault));
    }
    std::vector<std::unique_ptr<CFaultParam>> params;
    for (int d = 0; d < paramDevices; ++d) {
        std::string section = Numbered("PARAMDEV_", d);
        std::string system = file.GetValue(section, "NAME");
        int n = file.GetValueI(section, "NUM");
        for (int k = 0; k < n; ++k) {
            auto param = std::make_unique<CFaultParam>();
            param->Set(file.GetValueI(section, Numbered("PAMID_", k)), file.GetValue(section, Numbered("PARAM_", k)),
                       file.GetValue(section, Numbered("PDESC_", k)), system);
            params.push_back(std::move(param));
        }
    }
    // The faults point into the new reasons, so all three lists change together.
    m_faultReasons = std::move(reasons);
    m_faultItems = std::move(faults);
    m_faultParams = std::move(params);
    m_error.clear();
    return true;
}

// The parameters of all devices lie in one list, so an id used by two devices gives the text of
// the earlier one.
std::string CFaultLibrary::GetFaultParamText(int id) const {
    for (const auto& param : m_faultParams)
        if (param->GetId() == id) return param->GetName();
    return {};
}

// The library keeps ownership; the next successful load destroys the reason, so the pointer must
// not be kept across it.
CFaultReasonItem* CFaultLibrary::FindReasonById(int id) const {
    for (const auto& reason : m_faultReasons)
        if (reason->GetId() == id) return reason.get();
    return nullptr;
}

std::string CFaultLibrary::GetParamStandardValue(const std::string& deviceType, const std::string& part1,
                                                 const std::string& part2) {
    std::string key;
    if (deviceType == "SIEMENS802C")
        key = part1 + "::" + part2 + "D";
    else if (deviceType == "7200MA" || deviceType == "TSDA30B_TSB102B27H")
        key = part1 + part2;
    else
        return {};
    return m_paramStandards.GetValue(deviceType, key);
}
