// The assembly file of a model folder and the structure built from it.
#include "models3d/MacViewDoc.h"

#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// "base" or "base_count": the first "_" splits, unless it is the first character. The count is
// read as a decimal; text that is not a number, and a count above the limit, read as none.
struct CountedEntry {
    std::string base;
    int count = 0;
};

// Skips leading blanks, takes an optional sign, then stops at the first character that is not a
// digit: "3x" gives 3, "x" gives 0. A negative result is passed on; the code that uses it tests
// for "below 2", so it counts as a single item.
int ReadCount(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Tested after each digit, so a long run of digits leaves here before value can overflow.
        if (value > CMacViewDoc::kMaxEntryCount) return 0;
    }
    return negative ? -int(value) : int(value);
}

// "NUT_4" gives {"NUT", 4}. In "NUT_4_2" the count text is "4_2", which reads as 4.
CountedEntry SplitCounted(std::string_view value) {
    const size_t at = value.find('_');
    if (at == std::string_view::npos || at == 0) return {std::string(value), 0};
    return {std::string(value.substr(0, at)), ReadCount(value.substr(at + 1))};
}

// n when the name is the prefix followed by the decimal n (as the readers build names), else 0.
int NumberAfter(std::string_view name, std::string_view prefix) {
    // The size test guarantees that digits below has at least one character, so digits[0] is
    // valid. A bare "NAME" gives 0.
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return 0;
    const std::string_view digits = name.substr(prefix.size());
    // Nine digits fit an int without overflow. A leading zero is refused because the names looked
    // up come from std::to_string: "PART07" is never asked for.
    if (digits.size() > 9 || digits[0] == '0') return 0;
    int n = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The highest k for which the section has one of the keys prefix + k.
int HighestKey(CIniFile& ini, const std::string& section, std::initializer_list<std::string_view> prefixes) {
    const int s = ini.FindKey(section);
    if (s < 0) return 0;
    int highest = 0;
    const int count = ini.GetNumValues(section);
    for (int i = 0; i < count; ++i) {
        const std::string name = ini.GetKeyName(s, i);
        // With the keys ELEM1, ELEM2 and CON3 and both prefixes given, the result is 3.
        for (std::string_view prefix : prefixes) highest = std::max(highest, NumberAfter(name, prefix));
    }
    return highest;
}

// Caps the number stated in the file by what is there: 500 stated with 4 present gives 4, 3 stated
// with 6 present gives 3. The loops built on it cannot run far past the existing entries, and a
// negative number runs none.
int Bounded(int count, int present) { return count == -999999 || count < 0 ? 0 : std::min(count, present); }

}  // namespace

// present is the highest section number, not the number of sections: CONN1 and CONN5 alone give 5,
// so a gap does not cut off what follows it.
int CMacViewDoc::AssemblyCount(const char* key, const char* sectionPrefix) {
    int present = 0;
    for (int i = 0; i < m_assemblyFile.GetNumKeys(); ++i)
        present = std::max(present, NumberAfter(m_assemblyFile.GetSectionName(i), sectionPrefix));
    return Bounded(m_assemblyFile.GetValueI("GENERAL", key), present);
}

int CMacViewDoc::LoadAssembly(const std::string& folder, int mode) {
    std::string family, model;
    if (!SplitModelFolder(folder, family, model)) return 0;
    if (g_pGlobalInfor) g_pGlobalInfor->SetModelName(model);
    const std::string prefix = "STRUCT_ASSEM_" + family + "_" + model + "_";

    // A folder that does not split has already returned 0, with the loaded structure untouched.
    // LoadModel has to fill the part list before the assembly file is used, since BuildElement
    // looks its parts up there.
    ClearAssembly();
    LoadModel(folder);

    m_assemblyFile.Reset();
    m_assemblyFile.SetPath(kt::JoinPath(folder, "assem.ini"));
    if (m_assemblyFile.ReadFile()) {
        // The order matters: BuildElement searches the connection types, and the groups search the
        // finished assembly parts.
        const int types = AssemblyCount("CONNNUM", "CONN");
        for (int n = 1; n <= types; ++n) {
            const std::string section = "CONN" + std::to_string(n);
            auto type = std::make_unique<CAssemblyBase>(m_assemblyFile.GetValue(section, "ID"),
                                                        g_LangLab.GetValueNoMark(prefix + section, "NAME"),
                                                        g_LangLab.GetValueNoMark(prefix + section, "TIP"));
            type->SetElementName(m_assemblyFile.GetValue(section, "ELEM"));
            // A number without a section still gets a record, so record i belongs to section i +
            // 1, as ReadAssemblyTexts expects.
            m_connections.push_back(std::move(type));
        }
        const int parts = AssemblyCount("PARTNUM", "PART");
        for (int n = 1; n <= parts; ++n) {
            const std::string section = "PART" + std::to_string(n);
            auto part = std::make_unique<CAssemblyPart>(m_assemblyFile.GetValue(section, "ID"),
                                                        g_LangLab.GetValueNoMark(prefix + section, "NAME"),
                                                        g_LangLab.GetValueNoMark(prefix + section, "TIP"));
            const int entries = Bounded(m_assemblyFile.GetValueI(section, "NUM"), HighestKey(m_assemblyFile, section, {"ELEM", "CON"}));
            for (int k = 1; k <= entries; ++k)
                BuildElement(*part, m_assemblyFile.GetValue(section, "ELEM" + std::to_string(k)),
                             m_assemblyFile.GetValue(section, "CON" + std::to_string(k)));
            // BuildElement has stored this record's address in the parts it claimed. Moving the
            // unique_ptr leaves the record where it is, so those pointers stay valid.
            m_assemblyParts.push_back(std::move(part));
        }
        const int groups = AssemblyCount("ASSENUM", "ASSE");
        for (int n = 1; n <= groups; ++n) {
            const std::string section = "ASSE" + std::to_string(n);
            // NAME is the base and NAME1, NAME2 and so on are mounted on it. With NAME=A, NAME1=B,
            // NAME2=C, A gets the dependents B and C, and each of these gets A as prerequisite.
            // Unknown names are passed over.
            CAssemblyPart* base = FindAssemblyPart(m_assemblyFile.GetValue(section, "NAME"));
            if (!base) continue;
            const int mounted = Bounded(m_assemblyFile.GetValueI(section, "NUM"), HighestKey(m_assemblyFile, section, {"NAME"}));
            for (int k = 1; k <= mounted; ++k) {
                CAssemblyPart* on = FindAssemblyPart(m_assemblyFile.GetValue(section, "NAME" + std::to_string(k)));
                if (!on) continue;
                base->AddDependent(on);
                on->AddPrerequisite(base);
            }
        }
        const int state = mode == kAssemblyExercise ? 0 : 1;
        // Set last, when all links between the parts exist.
        for (const auto& part : m_assemblyParts) part->SetState(*this, state, true);
    }
    m_currentPart = nullptr;
    return 1;
}

void CMacViewDoc::ReadAssemblyTexts(const std::string& family, const std::string& model) {
    // LoadAssembly made one record per numbered section, in order.
    const std::string prefix = "STRUCT_ASSEM_" + family + "_" + model + "_";
    const auto read = [&](auto& records, const char* sectionPrefix) {
        for (size_t i = 0; i < records.size(); ++i) {
            const std::string section = prefix + sectionPrefix + std::to_string(i + 1);
            records[i]->SetTexts(g_LangLab.GetValueNoMark(section, "NAME"), g_LangLab.GetValueNoMark(section, "TIP"));
        }
    };
    read(m_connections, "CONN");
    read(m_assemblyParts, "PART");
}

// A later claim replaces an earlier one, so a part named by two entries ends with the last owner
// and group.
void CMacViewDoc::ClaimPart(ModelPart& part, CAssemblyPart& owner, std::string_view group) {
    part.m_owned = 1;
    part.m_owner = &owner;
    part.SetGroup(group);
}

// Claims the connectors for the owner, grouped under the type's ID. The type's count grows by the
// number asked for, whether or not the parts are found. Without an element the connectors are
// still claimed, just not linked.
void CMacViewDoc::ResolveConnectors(CAssemblyPart& owner, CAssemblyBase& type, const std::string& base, int count,
                                    ModelPartConn* element) {
    auto resolve = [&](const std::string& name, const char* line) {
        ModelPart* connector = FindPart(name);
        std::printf(line, name.c_str(), connector ? 1 : 0);
        if (!connector) return;
        ClaimPart(*connector, owner, type.GetID());
        if (element) element->AddConnector(connector);
    };
    // Counts of 0 and 1 both mean the plain name; numbering starts with 2. Base "HOLE" with count
    // 1 looks for "HOLE", with count 3 for "HOLE1" to "HOLE3".
    if (count < 2) {
        type.AddCount(1);
        resolve(base, "HaveConn- singleConn %20s- %d \n");
        return;
    }
    type.AddCount(count);
    for (int j = 1; j <= count; ++j) resolve(base + std::to_string(j), "HaveConn- multiConn %20s- %d \n");
}

void CMacViewDoc::BuildElement(CAssemblyPart& part, std::string_view elementEntry, std::string_view connectionEntry) {
    const CountedEntry element = SplitCounted(elementEntry);
    const CountedEntry connection = SplitCounted(connectionEntry);
    auto addElement = [&](const std::string& name) -> ModelPartConn* {
        ModelPart* found = FindPart(name);
        if (!found) return nullptr;
        ClaimPart(*found, part, element.base);
        auto conn = std::make_unique<ModelPartConn>(found);
        ModelPartConn* added = conn.get();
        part.AddElement(std::move(conn));
        return added;
    };

    // Without a known connection type the elements are added alone, with no connectors.
    CAssemblyBase* type = FindConnection(connection.base);
    if (!type) {
        if (element.count < 2) addElement(element.base);
        else
            for (int i = 1; i <= element.count; ++i) addElement(element.base + std::to_string(i));
        return;
    }
    type->AddUser(&part);
    const std::string& connector = type->GetElementName();
    // Besides choosing matching names, this makes the substr below valid: a connector that
    // contains the base is at least as long.
    if (connector.find(element.base) == std::string::npos) return;
    if (element.count < 2) {
        ModelPartConn* added = addElement(element.base);
        ResolveConnectors(part, *type, connector, connection.count, added);
        return;
    }
    // Element "BOLT_2" with connector "BOLTHOLE" leaves the suffix "HOLE". A connection count of 3
    // then looks for BOLT1HOLE1 to BOLT1HOLE3 and BOLT2HOLE1 to BOLT2HOLE3, and adds 3 to the type
    // for each bolt found.
    const std::string suffix = connector.substr(element.base.size());
    for (int i = 1; i <= element.count; ++i) {
        const std::string name = element.base + std::to_string(i);
        ModelPartConn* added = addElement(name);
        if (added) ResolveConnectors(part, *type, name + suffix, connection.count, added);
    }
}

// Compares without regard to case; of several records with one ID the first is returned.
CAssemblyPart* CMacViewDoc::FindAssemblyPart(std::string_view id) {
    for (const auto& part : m_assemblyParts)
        if (kt::Cp936CompareNoCase(part->GetID(), id) == 0) return part.get();
    return nullptr;
}

CAssemblyBase* CMacViewDoc::FindConnection(std::string_view id) {
    for (const auto& type : m_connections)
        if (kt::Cp936CompareNoCase(type->GetID(), id) == 0) return type.get();
    return nullptr;
}

// Returns the parts to their unowned state but keeps them in the list. Owner pointers are reset
// before the records they point to are destroyed.
void CMacViewDoc::DropAssemblyStructure() {
    for (ModelPart& part : m_parts) {
        part.m_owned = 0;
        part.m_placed = 0;
        part.m_owner = nullptr;
        part.SetGroup({});
    }
    m_menuItems.clear();
    // Links are cleared in a pass of their own, while all the records they may lead to still
    // exist.
    for (const auto& part : m_assemblyParts) part->ClearLinks();
    m_assemblyParts.clear();
    m_connections.clear();
    m_currentPart = nullptr;
    m_namedUnloadable.clear();
}

void CMacViewDoc::ClearAssembly() {
    m_parts.clear();
    DropAssemblyStructure();
}
