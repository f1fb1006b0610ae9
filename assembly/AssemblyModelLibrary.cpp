// The part libraries: the model's own entries, the common and the standard library, and the walk
// over the model's library file that loads them.
#include "assembly/AssemblyModel.h"

#include "assembly/AssemblyMsgSink.h"
#include "assembly/EntryShape.h"
#include "assembly/EntryValues.h"
#include "assembly/LibraryPart.h"
#include "assembly/LibraryRef.h"
#include "common/AppGlobals.h"
#include "common/GlobalInfor.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

namespace KAM {

// The common and the standard library differ only in their folder, their index and the prefix of
// their language sections.
struct AssemblyModel::IndexLibrary {
    // Null when there are no global settings. The pointer is borrowed from them, so this struct is
    // only a short-lived view.
    CIniFile* index;  // the reader of the global settings
    const char* folder;
    const char* textPrefix;
};

namespace {

enum class Source { Self, Common, Standard, None };
// Empty marks a class whose items each state their own group; Other marks one that LoadLibrary
// passes over.
enum class Group { Part, Ref, Empty, Other };

Source SourceOf(const std::string& type) {
    if (SameId(type, "SELF")) return Source::Self;
    if (SameId(type, "COMM")) return Source::Common;
    if (SameId(type, "STD")) return Source::Standard;
    return Source::None;
}

Group GroupOf(const std::string& group) {
    if (group.empty()) return Group::Empty;
    // PART and CONN are loaded in the same way, so the distinction ends here.
    if (SameId(group, "PART") || SameId(group, "CONN")) return Group::Part;
    if (SameId(group, "REF")) return Group::Ref;
    return Group::Other;
}

std::string Numbered(const std::string& prefix, int n) { return prefix + std::to_string(n); }

// Reads the index again from its fixed place.
bool ReadIndexAgain(CIniFile& index, const char* folder) {
    // The folder name also names the index file: "comm" leads to comm.ini inside the folder comm.
    index.SetPath(LabPath({folder, std::string(folder) + ".ini"}));
    return ReadAgain(index);
}

}  // namespace

AssemblyModel::IndexLibrary AssemblyModel::Common() {
    return {g_pGlobalInfor ? &g_pGlobalInfor->CommonPartCatalogue() : nullptr, "comm", "COMMON_"};
}

// The folder string forms both the directory and the index file's name, so changing it moves both.
AssemblyModel::IndexLibrary AssemblyModel::Standard() {
    return {g_pGlobalInfor ? &g_pGlobalInfor->StandardPartCatalogue() : nullptr, "stdandard", "STANDARD_"};
}

// Adds an entry whose file lies in the model's own folder. Returns 0 after reporting a missing
// file; LoadLibrary ignores this and goes on with the next item.
int AssemblyModel::LoadSelfPart(const std::string& item, const std::string& modelName, const std::string&,
                                const std::string&) {
    if (!g_pGlobalInfor) return 0;
    CIniFile& library = g_pGlobalInfor->ModelLibrary();
    const std::string file = library.GetValue(item, "FILE");
    // An empty FILE stays an empty path. Joined to the folder it would name the folder itself, and
    // the check below would no longer be about a file.
    const std::string path = file.empty() ? file : LabPath({modelName, file});
    if (!FileExists(path)) {
        ReportAssemblyError("TIP31", path);
        return 0;
    }
    const std::vector<std::string> sections{UpperName(modelName) + "_LIB_" + item};
    std::string name, tip;
    LibraryTexts(sections, name, tip);
    unsigned colour = 0;
    ReadColour(library, item, "COLOR", colour);
    // The part starts with a null shape, as only the existence of the file is checked here.
    // References differ: their shape is read at once.
    auto part = std::make_unique<LibraryPart>(library.GetValue(item, "ID"), name, path, tip, TopoDS_Shape(), colour,
                                              ReadInt(library, item, "MAT"));
    // Recorded so that RenewTexts can find the texts of this part again.
    part->AddTextSection(sections.front());
    part->PreMultiplyTrsf(ReadTransformList(library, item, "TOOLTRANS", false));
    m_libParts.push_back(std::move(part));
    return 1;
}

// The id comes from the caller, because LoadLibrary chooses it differently for mixed classes and
// for classes of one group.
void AssemblyModel::LoadSelfRef(const std::string& item, const std::string& id, const std::string& modelName) {
    if (!g_pGlobalInfor) return;
    const std::string file = g_pGlobalInfor->ModelLibrary().GetValue(item, "FILE");
    const std::string path = file.empty() ? file : LabPath({modelName, file});
    if (!FileExists(path)) {
        ReportAssemblyError("TIP34", path);
        return;
    }
    const TopoDS_Shape shape = ReadStepShape(path);
    // A file that exists but yields no shape gets its own message, and no reference is added, so
    // entries made here hold a shape.
    if (shape.IsNull()) {
        ReportAssemblyError("TIP35", path);
        return;
    }
    m_libRefs.push_back(std::make_unique<LibraryRef>(id, path, shape));
}

namespace {

struct IndexItem {
    std::string section;  // the item's section
    std::string dir;      // the class's folder of STEP files
};

// The items with that id in the index's classes of the group whose name is the type, in file
// order. Part items are named by the type as the caller spells it, reference items by the
// class's own name.
std::vector<IndexItem> FindIndexItems(CIniFile& index, Group group, const std::string& type, const std::string& id) {
    // For type BOLT and a matching class with NUM=2, the sections BOLT1 and BOLT2 are compared
    // with the id. Every match is returned, not just the first, so that the callers can move on to
    // the next when a file is missing.
    std::vector<IndexItem> items;
    const int classes = ReadCount(index, "GENERAL", "NUM");
    for (int c = 1; c <= classes; ++c) {
        const std::string cls = Numbered("CLASS", c);
        const std::string name = index.GetValue(cls, "NAME");
        if (GroupOf(index.GetValue(cls, "GROUP")) != group || !SameId(name, type)) continue;
        const std::string prefix = group == Group::Part ? type : name;
        const int count = ReadCount(index, cls, "NUM");
        for (int t = 1; t <= count; ++t) {
            std::string section = Numbered(prefix, t);
            if (SameId(index.GetValue(section, "ID"), id)) items.push_back({std::move(section), index.GetValue(cls, "DIR")});
        }
    }
    return items;
}

}  // namespace

// Adds the first match whose file exists and reports those passed over. The result is 1 even when
// nothing was added, so a caller that needs to know must compare the size of m_libParts. The index
// is searched as last read, unlike in LoadIndexRef.
int AssemblyModel::LoadIndexPart(const IndexLibrary& library, const std::string& type, const std::string& id,
                                 std::string name, std::string tip) {
    if (!library.index) return 1;
    CIniFile& index = *library.index;
    for (const IndexItem& item : FindIndexItems(index, Group::Part, type, id)) {
        const std::string& sec = item.section;
        const std::string file = index.GetValue(sec, "FILE");
        // Part files lie in the folder of their class, hence item.dir; the reference files in
        // LoadIndexRef lie directly in the library folder.
        const std::string path = file.empty() ? file : LabPath({library.folder, item.dir, file});
        if (!FileExists(path)) {
            ReportAssemblyError("TIP31", path);
            continue;
        }
        const std::string textSection = library.textPrefix + sec;
        // Only an empty name brings in the index's texts, and then the tip is looked up with it. A
        // name given by the caller keeps the caller's tip, even an empty one.
        if (name.empty()) LibraryTexts({textSection}, name, tip);
        unsigned colour = 0;
        ReadColour(index, sec, "COLOR", colour);
        // The part carries the id that was asked for, not the spelling found in the index.
        auto part = std::make_unique<LibraryPart>(id, name, path, tip, TopoDS_Shape(), colour, ReadInt(index, sec, "MAT"));
        part->AddTextSection(textSection);
        part->PreMultiplyTrsf(ReadTransformList(index, sec, "TOOLTRANS", false));
        m_libParts.push_back(std::move(part));
        return 1;
    }
    return 1;
}

// Reads the index again by itself and returns 0 only if that is impossible; an id that is not
// found still gives 1. The order is id, then type, the reverse of LoadIndexPart; both are strings,
// so a swap would compile.
int AssemblyModel::LoadIndexRef(const IndexLibrary& library, const std::string& id, const std::string& type) {
    if (!library.index || !ReadIndexAgain(*library.index, library.folder)) return 0;
    CIniFile& index = *library.index;
    for (const IndexItem& item : FindIndexItems(index, Group::Ref, type, id)) {
        const std::string file = index.GetValue(item.section, "FILE");
        const std::string path = file.empty() ? file : LabPath({library.folder, file});
        if (!FileExists(path)) {
            ReportAssemblyError("TIP34", path);
            continue;
        }
        const TopoDS_Shape shape = ReadStepShape(path);
        if (shape.IsNull()) {
            ReportAssemblyError("TIP35", path);
            continue;
        }
        m_libRefs.push_back(std::make_unique<LibraryRef>(id, path, shape));
        return 1;
    }
    return 1;
}

int AssemblyModel::LoadCommonPart(const std::string& type, const std::string& id, const std::string& name,
                                  const std::string& tip) {
    // Does not refresh the index, so it must have been read before; LoadCommonRef does that
    // itself.
    return LoadIndexPart(Common(), type, id, name, tip);
}

int AssemblyModel::LoadStandardPart(const std::string& type, const std::string& id, const std::string& name,
                                    const std::string& tip) {
    return LoadIndexPart(Standard(), type, id, name, tip);
}

int AssemblyModel::LoadCommonRef(const std::string& id, const std::string& type) { return LoadIndexRef(Common(), id, type); }

int AssemblyModel::LoadStandardRef(const std::string& id, const std::string& type) {
    return LoadIndexRef(Standard(), id, type);
}

// Walks the classes of the model's library file and sends each item to the loader for its source
// and group. Entries that cannot be loaded are skipped. A result of 0 means that the library file
// or an index could not be read, and what was loaded up to then stays.
int AssemblyModel::LoadLibrary(const std::string& modelName) {
    if (!g_pGlobalInfor) return 0;
    CIniFile& library = g_pGlobalInfor->ModelLibrary();
    if (!ReadAgain(library)) return 0;
    const std::string textPrefix = UpperName(modelName) + "_LIB_";
    const int classes = ReadCount(library, "GENERAL", "NUM");
    for (int i = 1; i <= classes; ++i) {
        const std::string cls = Numbered("CLASS", i);
        const int count = ReadCount(library, cls, "NUM");
        const Group group = GroupOf(library.GetValue(cls, "GROUP"));
        const std::string prefix = library.GetValue(cls, "NAME");
        const Source source = SourceOf(library.GetValue(cls, "TYPE"));
        // An unknown group or source skips the whole class without a message.
        if (group == Group::Other || source == Source::None) continue;
        // For a class of the model's own entries this value is not used; the branches below test
        // the source first.
        const IndexLibrary index = source == Source::Standard ? Standard() : Common();
        // A class of one group reads its index again once; a class of mixed items searches the
        // index as last read.
        if (group != Group::Empty && source != Source::Self && (!index.index || !ReadIndexAgain(*index.index, index.folder)))
            return 0;
        for (int j = 1; j <= count; ++j) {
            // A class named GEAR with NUM=2 has its items in the sections GEAR1 and GEAR2.
            const std::string item = Numbered(prefix, j);
            // IDLIB takes precedence over ID. It is what the index is searched for, and it becomes
            // the id of the entry loaded from there.
            std::string id = library.GetValue(item, "IDLIB");
            if (id.empty()) id = library.GetValue(item, "ID");
            // In a class of one group the items inherit it. In a mixed class an item without a
            // usable group of its own is dropped.
            const Group itemGroup = group == Group::Empty ? GroupOf(library.GetValue(item, "GROUP")) : group;
            if (itemGroup != Group::Part && itemGroup != Group::Ref) continue;
            const std::string type = library.GetValue(item, "TYPE");
            if (itemGroup == Group::Ref) {
                // In a mixed class the reference may be entered under its IDLIB, in a class of one
                // group always under its plain ID.
                if (source == Source::Self) LoadSelfRef(item, group == Group::Empty ? id : library.GetValue(item, "ID"), modelName);
                else LoadIndexRef(index, id, type);
                continue;
            }
            std::string name, tip;
            LibraryTexts({textPrefix + item}, name, tip);
            if (source == Source::Self) {
                LoadSelfPart(item, modelName, group == Group::Empty ? name : std::string(),
                             group == Group::Empty ? tip : std::string());
                continue;
            }
            // The model's own texts of the entry come before the index's.
            const size_t before = m_libParts.size();
            LoadIndexPart(index, type, id, name, tip);
            // The size is compared because LoadIndexPart returns 1 in either case. Without the
            // test, back() could be an earlier, unrelated part, or the vector could be empty.
            if (m_libParts.size() > before) m_libParts.back()->AddTextSection(textPrefix + item, true);
        }
    }
    return 1;
}

// Loads a library.ini from a given folder with a reader of its own. The file has no classes, just
// the numbered sections MODEL1, MODEL2 and so on, then REF1 and up. Entries with a missing file
// are reported and skipped, and the result is still 1.
int AssemblyModel::LoadLibraryFrom(const std::string& folder) {
    CIniFile library(kt::JoinPath(folder, "library.ini"));
    if (folder.empty() || !library.ReadFile()) return 0;
    const int parts = ReadCount(library, "GENERAL", "NUMMODEL");
    for (int i = 1; i <= parts; ++i) {
        const std::string sec = Numbered("MODEL", i);
        const std::string file = library.GetValue(sec, "FILE");
        const std::string path = file.empty() ? file : kt::JoinPath(folder, file);
        if (!FileExists(path)) {
            SendAssemblyError(kt::FormatText(DocText("TIP31"), {path}));
            continue;
        }
        // The texts stand in the file itself, under keys chosen by the current language. No text
        // section is recorded, so a later change of language does not reach these parts through
        // RenewTexts.
        const bool chinese = g_LanguageIndex == 0;
        unsigned colour = 0;
        ReadColour(library, sec, "COLOR", colour);
        auto part = std::make_unique<LibraryPart>(library.GetValue(sec, "ID"), library.GetValue(sec, chinese ? "NAME_CN" : "NAME"),
                                                  path, library.GetValue(sec, chinese ? "TIP_CN" : "TIP"), TopoDS_Shape(),
                                                  colour, ReadInt(library, sec, "MAT"));
        part->PreMultiplyTrsf(ReadTransformList(library, sec, "TOOLTRANS", false));
        m_libParts.push_back(std::move(part));
    }
    const int refs = ReadCount(library, "GENERAL", "NUMREF");
    for (int j = 1; j <= refs; ++j) {
        const std::string sec = Numbered("REF", j);
        const std::string id = library.GetValue(sec, "ID");
        const std::string file = library.GetValue(sec, "FILE");
        const std::string path = file.empty() ? file : kt::JoinPath(folder, file);
        // A reference without a FILE entry is reported like one whose file is missing, here with
        // its id, since the path alone would be empty.
        if (file.empty() || !FileExists(path)) {
            SendAssemblyError(kt::FormatText(DocText("TIP34"), {path, id}));
            continue;
        }
        const TopoDS_Shape shape = ReadStepShape(path);
        if (shape.IsNull()) {
            SendAssemblyError(kt::FormatText(DocText("TIP35"), {path, id}));
            continue;
        }
        m_libRefs.push_back(std::make_unique<LibraryRef>(id, path, shape));
    }
    return 1;
}

}  // namespace KAM
