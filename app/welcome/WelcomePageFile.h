#pragma once
// The welcome page's page file ("image/welcome/images.ini" of the data folder, its binary form
// "images.bin" when the outside exam platform started the program, "oem_images.ini" for the
// pictures of the customer edition) and the records the page builds from it.
//
// Lookup rule: in Chinese a text is read from the "CN" section first and from the plain section
// when that is empty; other languages read the plain section only. Counts have no fallback: the
// item count is COUNT (other languages) or COUNTCN (Chinese).
#include "common/IniFile.h"

#include <cstdint>
#include <string>
#include <vector>

// One item (top-level button) or sub-item of the page.
struct tag_Id {
    int32_t commandId = 0;  // 7135 + item position, or 7151 + sub-item position
    int32_t parent = -1;    // -1 for an item, the owning item's command id for a sub-item
    int32_t kind = 0;       // the kind of its keyword (KindFromKeyword)
    int32_t index = 0;      // position in the item list (items only)
};

enum WelcomeKind : int {
    KIND_MACHINE = 0,
    KIND_ELECT = 1,
    KIND_FAULT = 2,
    KIND_PRESSURE = 3,
    KIND_CNC = 4,
    KIND_EXIT = 5,
};

inline constexpr int kFirstItemId = 7135;
inline constexpr int kLastItemId = 7143;  // the last item command that is routed
inline constexpr int kItemSlots = 10;      // item buttons of the page
inline constexpr int kFirstSubItemId = 7151;
inline constexpr int kLastSubItemId = 7160;
inline constexpr int kSubItemSlots = kLastSubItemId - kFirstSubItemId + 1;
inline constexpr int kMissingCount = -999999;

// The kind of a keyword (white space around it removed, compared exactly); any text not in the
// table is kind 5, like "TITLE_EXIT". Keywords of a SINUMERIK, FANUC or HNC device also mark that
// family as offered (common/OfferedFamilies.h).
int KindFromKeyword(const std::string& keyword);

// What a button shows: the picture file (relative to the welcome folder) and the text id of its
// tooltip.
struct WelcomeButtonSpec {
    std::string picture;
    std::string textId;
};

class CWelcomePageFile {
public:
    // The welcome folder of the data folder.
    static std::string Folder();
    // The file the records are built from: images.bin with the platform-launch flag, else images.ini.
    static std::string RecordsPath(bool platformLaunch);
    // The file of the button pictures and counts: oem_images.ini in the customer edition.
    static std::string PicturesPath(bool customerEdition, bool platformLaunch);

    // Reads the file (binary form for a ".bin" name); false when it is missing or damaged, and the
    // page file is then empty.
    bool Load(const std::string& path);

    // A text by the lookup rule.
    std::string Lookup(const std::string& section, const std::string& key, bool chinese);
    // COUNT or COUNTCN; kMissingCount when missing.
    int ItemCount(bool chinese);
    // Sub-item count of item n (1-based) as the records read it: in Chinese SUB_CNTCN when it is 0
    // or more, else SUB_CNT.
    int RecordSubItemCount(int n, bool chinese);
    // Sub-item count as the open item reads it: SUB_CNTCN (Chinese) or SUB_CNT, and SUB_CNT when
    // that is below 1.
    int ShownSubItemCount(int n, bool chinese);

    // Picture and text id of item n (1-based) and of sub-item m (1-based) of item n.
    WelcomeButtonSpec ItemButton(int n, bool chinese);
    WelcomeButtonSpec SubItemButton(int n, int m, bool chinese);

private:
    CIniFile m_ini;
};

// Every record of a page file: the items in file order, then the sub-items of all items. Counts
// are bounded by the button slots (further items and sub-items have no button to show them).
struct WelcomeRecords {
    std::vector<tag_Id> items;
    std::vector<tag_Id> subItems;
    int itemCount = 0;  // as read (0 when missing or negative), bounded by kItemSlots
};

WelcomeRecords BuildWelcomeRecords(CWelcomePageFile& file, bool chinese);
