#pragma once
// What the device library bar reads of its files: the device library of the lab kind
// ("lib/lib_*.ini": categories and their devices) and the wire file ("lib/line.ini": wire and
// cable types per wire kind). Both are read the way the platform's profile functions read them:
// file, section and key names without regard to case, texts cut at 260 characters, a missing
// number read as 0. The language texts come from the lab language file (g_LangLab, exact).
#include <functional>
#include <string>
#include <vector>

// The categories of a library file, as the category chooser takes them.
struct tag_LibraryCategories {
    std::string listText;       // each category's name followed by ";"
    int count = 0;              // items of the chooser
    std::vector<int> disabled;  // 0-based indexes of the categories typed "UNUSED"
};

// One line of the device list: the component key and the text the list shows.
struct tag_LibraryEntry {
    std::string key;
    std::string displayName;
};

// One line of a wire kind's list: its text, and for the cables its picture file (in the folder
// lib) and the cable it hands out.
struct tag_WireLine {
    std::string text;
    std::string image;
    std::string name;
};

class CLabLibraryFiles {
public:
    // Profile texts of at most 260 characters.
    static constexpr size_t kTextBuffer = 261;
    // Counts beyond these are read only this far (a damaged file must not hold the bar).
    static constexpr int kMaxCategories = 256;
    static constexpr int kMaxEntries = 10000;
    // Wire kinds: 0 to 2 the cables of the SINUMERIK, FANUC 0i and HNC-21 systems, 3 the plain
    // wire, 4 the gas pipe.
    enum WireKind : int { kSiemensCable = 0, kFanucCable = 1, kHncCable = 2, kWire = 3, kGasPipe = 4 };

    // The library file of a lab kind under the program folder; false (path unchanged) for a kind
    // that has none.
    static bool LibraryFileOfLabKind(int labKind, const std::string& programFolder, std::string& path);
    static std::string WireFile(const std::string& programFolder);

    // The chooser's categories: names from the language texts DISPLAY<n> of LIB_ELEMENT_ELEMENT.
    // A negative NUM lists no category and counts as one item.
    static tag_LibraryCategories ReadCategories(const std::string& path);
    // The section of category n (1-based): NAME<n> of ELEMENT.
    static std::string CategorySection(const std::string& path, int n);
    // The device list of category n. A keyed entry shows what componentName gives for (section,
    // key); an entry without a key takes its text and key from the language text ELEM<k> of
    // LIB_ELEMENT_<section>. Entries without a name are left out.
    using ComponentName = std::function<std::string(const std::string& section, const std::string& key)>;
    static std::vector<tag_LibraryEntry> ReadEntries(const std::string& path, int n, const ComponentName& componentName);
    // A language text "A:B[:C]" lists "A:B[:C]" with the key B; false for a text without a colon
    // after its first character.
    static bool EntryFromLanguageText(const std::string& text, tag_LibraryEntry& entry);

    // The picked key of an entry key: "-", "." and "/" become "_", except a "-" at the end.
    static std::string PickedKey(const std::string& key);
    // A key holding a colon becomes the text after the first colon, up to the next one.
    static void ExtractTypeKey(std::string& key);

    // The wire kinds the bar offers, in combo order.
    static std::vector<int> OfferedWireKinds(bool siemens, bool fanuc, bool hnc, int languageIndex);
    // The combo's text of a kind (texts of LABMODEL in the main language file).
    static std::string WireKindText(int kind);
    static bool IsCableKind(int kind) { return kind == kSiemensCable || kind == kFanucCable || kind == kHncCable; }
    // The wire file's section of a kind (the gas pipe's for kinds 0, 4 and none).
    static const char* WireSection(int kind);
    // The lines of a kind; an empty TYPE<k> shows the language text TYPE<k> of LINK_<section>.
    static std::vector<tag_WireLine> ReadWireLines(const std::string& path, int kind);
};
