/*
 * Maps type strings to table entries and class names to creators, so a device is made in two
 * steps: find its type, then create it through the creator registered for that type's class. Type
 * names ignore ASCII case, class names must match exactly. Creators have to be registered before
 * the first device of their class is requested.
 */
#include "lab/model/LabDeviceRegistry.h"

#include "lab/core/LibElem.h"

#include <cstring>
#include <map>
#include <unordered_map>

namespace {

std::string AsciiLower(std::string text) {
    // Only A to Z change, whatever the locale; the bytes of non-ASCII characters pass through
    // untouched.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Type strings are unique without regard to case, so one index answers every lookup.
const std::unordered_map<std::string, const tag_LabDeviceType*>& TypeIndex() {
    // Built once, on first use, and holding pointers into the type table, so that table must
    // neither move nor change afterwards.
    static const std::unordered_map<std::string, const tag_LabDeviceType*> index = [] {
        std::unordered_map<std::string, const tag_LabDeviceType*> built;
        for (const tag_LabDeviceType& type : CLabDeviceRegistry::GetTypes()) built.emplace(AsciiLower(type.typeName), &type);
        return built;
    }();
    return index;
}

std::map<std::string, CLabDeviceRegistry::Creator>& Creators() {
    static std::map<std::string, CLabDeviceRegistry::Creator> creators;
    return creators;
}

bool IsTableClass(const std::string& className) {
    for (const tag_LabDeviceType& type : CLabDeviceRegistry::GetTypes())
        if (className == type.className) return true;
    return false;
}

}  // namespace

bool tag_LabDeviceType::IsSystem() const {
    // The names are C strings, so their text is compared; == would compare addresses.
    for (const char* name : {"CEDeviceSystemSIEMENS802C", "CEDeviceSystemFanuc0iMateTC", "CEDeviceSystemFanuc0iMateMC",
                             "CEDeviceSystemHNC21T"})
        if (std::strcmp(className, name) == 0) return true;
    return false;
}

const tag_LabDeviceType* CLabDeviceRegistry::FindType(const std::string& typeName) {
    const auto& index = TypeIndex();
    const auto it = index.find(AsciiLower(typeName));
    return it == index.end() ? nullptr : it->second;
}

bool CLabDeviceRegistry::Register(const std::string& className, Creator creator) {
    // An empty creator is refused here because Create calls whatever it finds without testing it.
    if (!creator || !IsTableClass(className)) return false;
    Creators()[className] = std::move(creator);
    return true;
}

void CLabDeviceRegistry::Unregister(const std::string& className) { Creators().erase(className); }

bool CLabDeviceRegistry::IsRegistered(const std::string& className) { return Creators().count(className) != 0; }

std::unique_ptr<CLibElem> CLabDeviceRegistry::Create(const tag_LabDeviceType& type) {
    const auto it = Creators().find(type.className);
    return it == Creators().end() ? nullptr : it->second(type);
}
