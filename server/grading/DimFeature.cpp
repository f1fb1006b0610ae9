/*
 * Stores measuring standards for milling and turning as ini files, one per standard, in a folder
 * chosen by kind and language. An index file, Stnd.ini, lists the standards' names and may hold
 * further sections with lists of their own. LoadTree turns the numbered Measure sections of a
 * standard into rows for a tree, and SaveTree parses such rows back into keys, so the text layout
 * of the columns must stay the same in both. Creating or deleting a standard does not touch the
 * main name list; the caller updates it with WriteIndex.
 */
#include "server/grading/DimFeature.h"

#include "common/IniFile.h"
#include "common/TransferNames.h"
#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/ProfileString.h"
#include "server/core/ServerGlobals.h"
#include "server/core/ServerPaths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Values are read as the platform's 128-byte buffers read them.
constexpr size_t kValueBuffer = 128;

// A missing key reads as empty text, the same as a key with no value.
std::string Read(const std::string& section, const std::string& key, const std::string& path) {
    return kt::GetPrivateProfileString(section, key, "", kValueBuffer, path);
}
// A missing number reads as 0, so a file without counts yields no measurements, bands or names.
int ReadInt(const std::string& section, const std::string& key, const std::string& path) {
    return kt::GetPrivateProfileInt(section, key, 0, path);
}
bool Write(const std::string& section, const std::string& key, const std::string& value, const std::string& path) {
    return kt::WritePrivateProfileString(section, key, value, path);
}
// The format must hold exactly one %d, the only argument passed. Results are cut at 63 characters.
std::string N(const char* format, int n) {
    char text[64];
    std::snprintf(text, sizeof text, format, n);
    return text;
}
std::string Text(const char* section, const char* key) { return ServerText(section, key); }

bool SameNoCase(const std::string& a, const std::string& b) { return kt::Cp936CompareNoCase(a, b) == 0; }

constexpr const char* kIndexSection = "STNDNAME";
// A hand-edited count must not keep the editor reading for hours: far above what a workpiece has.
constexpr int kMaxMeasurements = 1000;
constexpr int kMaxBands = 100;
// The same for the standards an index lists.
constexpr int kMaxStandards = 10000;

}  // namespace

// Fills exactly count slots, whatever the text holds. With three slots "10;;5" gives "10", "" and
// "5", "10" gives "10" and two empty slots, and "1;2;3;4" loses the 4.
void SplitFields(const std::string& text, std::string* slots, int count) {
    size_t from = 0;
    for (int i = 0; i < count; ++i) {
        if (from > text.size()) {
            slots[i].clear();
            continue;
        }
        const size_t semicolon = text.find(';', from);
        slots[i] = text.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
        // One past the size marks the text as used up, and the remaining slots are cleared. A
        // position equal to the size is still valid: it is the empty field after a final
        // semicolon.
        from = semicolon == std::string::npos ? text.size() + 1 : semicolon + 1;
    }
}

// The language is part of the path, so switching g_nLanguage switches to a separate set of
// standards and a separate index.
std::string CKtcncDimFeature::GetFolder(int kind) {
    return (fs::path(GetServerProgramFolder()) / (kind == Milling ? "Standard_mill" : "Standard_turn") /
            (g_nLanguage == 0 ? "chs" : "enu"))
        .string();
}

void CKtcncDimFeature::GetStandardPath(std::string& path, const std::string& name, int kind) {
    path = GetFolder(kind) + "/" + name + ".ini";
}

void CKtcncDimFeature::GetIndexPath(std::string& path, int kind) { path = GetFolder(kind) + "/Stnd.ini"; }

// The name becomes a file name in GetStandardPath, so the methods here that write or delete a
// standard test it first. The colon is refused because it has a meaning of its own in Windows
// paths.
bool CKtcncDimFeature::IsGoodName(const std::string& name) {
    return IsSafeName(name) && name.find(':') == std::string::npos;
}

bool CKtcncDimFeature::CreateStandard(const std::string& name, const std::string& refX, const std::string& refY,
                                      const std::string& refZ) const {
    if (!IsGoodName(name)) return false;
    std::string path;
    GetStandardPath(path, name, m_kind);
    // A count of 0 makes the new standard read as an empty tree. If a file of that name exists,
    // its measurements are hidden from LoadTree in the same way. A failed write stops the chain,
    // and what was written before it stays.
    return Write("Count", "Count", "0", path) && WriteReference(name, refX, refY, refZ);
}

void CKtcncDimFeature::ReadReference(const std::string& name, std::string& refX, std::string& refY,
                                     std::string& refZ) const {
    std::string path;
    GetStandardPath(path, name, m_kind);
    refX = Read("Count", "REFX", path);
    refY = Read("Count", "REFY", path);
    refZ = Read("Count", "REFZ", path);
}

bool CKtcncDimFeature::WriteReference(const std::string& name, const std::string& refX, const std::string& refY,
                                      const std::string& refZ) const {
    if (!IsGoodName(name)) return false;
    std::string path;
    GetStandardPath(path, name, m_kind);
    return Write("Count", "REFX", refX, path) && Write("Count", "REFY", refY, path) && Write("Count", "REFZ", refZ, path);
}

bool CKtcncDimFeature::WriteScore(const std::string& score, const std::string& name) const {
    if (!IsGoodName(name)) return false;
    std::string path;
    GetStandardPath(path, name, m_kind);
    // The score has its own section, which SaveTree does not write, so saving the measurements
    // keeps it.
    return Write("SCORE", "SCORE", score, path);
}

void CKtcncDimFeature::ReadScore(std::string& score, const std::string& name) const {
    std::string path;
    GetStandardPath(path, name, m_kind);
    score = Read("SCORE", "SCORE", path);
}

void CKtcncDimFeature::DeleteStandard(const std::string& name, int kind) const {
    if (!IsGoodName(name)) return;
    std::string path;
    // A negative kind stands for the kind of this object.
    GetStandardPath(path, name, kind < 0 ? m_kind : kind);
    std::error_code error;
    // The error code keeps a missing or locked file from throwing; the caller is not told of it.
    fs::remove(kt::ResolvePath(path), error);
}

void CKtcncDimFeature::DeleteAllStandards() const {
    const std::string folder = kt::ResolvePath(GetFolder(m_kind));
    for (const std::string& leaf : ListFolder(folder, "ini")) {
        // A new error for each file: one that cannot be removed does not stop the rest.
        std::error_code error;
        fs::remove(fs::path(folder) / leaf, error);
    }
}

// Asks the index, not the disk: a standard's file that is not listed leaves its name free. Case is
// ignored, so "Shaft" is taken once "shaft" is listed.
int CKtcncDimFeature::IsNameFree(const std::string& name) const {
    std::vector<std::string> names;
    GetNames(names, m_kind);
    for (const std::string& listed : names)
        if (SameNoCase(listed, name)) return 0;
    return 1;
}

void CKtcncDimFeature::GetNames(std::vector<std::string>& names, int kind) const {
    names.clear();
    std::string path;
    GetIndexPath(path, kind);
    const int count = std::min(ReadInt(kIndexSection, "COUNT", path), kMaxStandards);
    // A missing NameN key adds an empty name, so positions in the vector keep matching the key
    // numbers.
    for (int i = 0; i < count; ++i) names.push_back(Read(kIndexSection, N("Name%d", i), path));
}

bool CKtcncDimFeature::WriteIndex(const std::vector<std::string>& names) const {
    std::string path;
    GetIndexPath(path, m_kind);
    // Written as the names are read, sections and keys without regard to case and in the file's
    // own spelling: the settings class (case-sensitive, merging repeated sections) left a
    // "[stndname]" list as it was beside a new one, and moved names out of a damaged list.
    std::vector<std::pair<std::string, std::string>> entries{{"COUNT", std::to_string(names.size())}};
    for (size_t i = 0; i < names.size(); ++i) entries.emplace_back(N("Name%d", int(i)), names[i]);
    return kt::WritePrivateProfileStrings(kIndexSection, entries, path);
}

void CKtcncDimFeature::DeleteListedStandards(const std::string& section, int kind) const {
    // The index's own list is every standard of the kind, never an examinee's.
    if (SameNoCase(section, kIndexSection)) return;
    std::string path;
    GetIndexPath(path, kind);
    CIniFile index;
    index.SetPath(kt::ResolvePath(path));
    if (!index.ReadFile()) return;
    const int count = std::min(index.GetValueI(section, "COUNT"), kMaxStandards);
    if (count <= 0) return;
    // The names must be read before the section is dropped below. DeleteStandard skips a name that
    // IsGoodName refuses, and the others are still deleted.
    for (int i = 0; i < count; ++i) DeleteStandard(index.GetValue(section, N("Name%d", i)), kind);
    index.DeleteKey(section);
    // Until this call the section is gone from the copy in memory alone.
    index.WriteFile();
}

std::vector<StandardRow> CKtcncDimFeature::LoadTree(const std::string& name) const {
    std::vector<StandardRow> rows;
    std::string path;
    GetStandardPath(path, name, m_kind);
    const bool milling = m_kind != Turning;
    const char* captions = milling ? "CUserMsgDlg" : "CKtcncDimFeature";
    const std::string tolerance = Text(captions, "Tolerance"), penalty = Text(captions, "Penalty");
    const int count = std::min(ReadInt("Count", "Count", path), kMaxMeasurements);
    for (int i = 0; i < count; ++i) {
        const std::string section = N("Measure%d", i);
        const int points = ReadInt(section, "Ptnum", path);
        // Turning allows a third form, with a radius; milling stops at two points. A section
        // outside the range is skipped, so a row's position can be lower than its Measure number,
        // and SaveTree then numbers the rows afresh.
        if (points < 1 || points > (milling ? 2 : 3)) continue;
        StandardRow row;
        row.columns[0] = Text("CKtcncDimFeature", N("hTmp%d", points).c_str());
        // At most two points have coordinates. The form with three uses columns 3 and 4 instead of
        // another point.
        for (int j = 0; j < std::min(points, 2); ++j) {
            const std::string y = milling ? Read(section, N("pty%d", j), path) : std::string();
            // The Y place stays in the text for turning as well, as in "12;;-5", so SaveTree can
            // split both kinds into the same three fields.
            row.columns[size_t(j) + 1] = Read(section, N("ptx%d", j), path) + ";" + y + ";" + Read(section, N("ptz%d", j), path);
        }
        if (points == 3) {
            row.columns[3] = Read(section, "Rdus", path);
            row.columns[4] = Read(section, "dct", path);
        }
        const int bands = std::min(ReadInt(section, "Itemnum", path), kMaxBands);
        for (int m = 0; m < bands; ++m) {
            StandardRow band;
            band.columns[0] = tolerance + std::to_string(m + 1);
            band.columns[1] = penalty + ":" + Read(section, N("mark%d", m), path);
            // One child per axis in the order x, y, z, or x, z for turning. For band 0 the X line
            // reads itemxu0 and itemxd0 and looks like "X:0.02;-0.01".
            for (const char axis : std::string(milling ? "xyz" : "xz")) {
                StandardRow line;
                const std::string upper = std::string("item") + axis + "u%d", lower = std::string("item") + axis + "d%d";
                line.columns[0] = std::string(1, char(axis - 'a' + 'A')) + ":" + Read(section, N(upper.c_str(), m), path) +
                                  ";" + Read(section, N(lower.c_str(), m), path);
                band.children.push_back(std::move(line));
            }
            row.children.push_back(std::move(band));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The reverse of LoadTree. Each write depends on ok, so the first failure stops the saving, while
// the values already written stay in the file.
bool CKtcncDimFeature::SaveTree(const std::vector<StandardRow>& rows, const std::string& name) const {
    if (!IsGoodName(name)) return false;
    std::string path;
    GetStandardPath(path, name, m_kind);
    const bool milling = m_kind != Turning;
    bool ok = Write("Count", "Count", std::to_string(rows.size()), path);
    for (size_t i = 0; i < rows.size() && ok; ++i) {
        const StandardRow& row = rows[i];
        const std::string section = N("Measure%d", int(i));
        // The number of points is not stored in a row but derived from its filled columns. A
        // turning row needs columns 2, 3 and 4 filled to count as three; with the radius empty it
        // is saved as two.
        int points = row.columns[2].empty() ? 1 : 2;
        if (!milling && !row.columns[2].empty() && !row.columns[3].empty() && !row.columns[4].empty()) points = 3;
        ok = ok && Write(section, "Ptnum", std::to_string(points), path);
        for (int j = 0; j < std::min(points, 2); ++j) {
            std::string fields[3];
            SplitFields(row.columns[size_t(j) + 1], fields, 3);
            ok = ok && Write(section, N("ptx%d", j), fields[0], path);
            if (milling) ok = ok && Write(section, N("pty%d", j), fields[1], path);
            ok = ok && Write(section, N("ptz%d", j), fields[2], path);
        }
        if (points == 3)
            ok = ok && Write(section, "rdus", row.columns[3], path) && Write(section, "dct", row.columns[4], path);
        // Numbers the bands written so far and becomes Itemnum at the end, so LoadTree does not
        // look for bands that were dropped.
        int taken = 0;
        for (const StandardRow& band : row.children) {
            // A band without axis rows ends the list.
            if (band.children.empty()) break;
            const std::string& penaltyText = band.columns[1];
            const size_t colon = penaltyText.find(':');
            // Strips the caption LoadTree put in front: the caption, a colon and "5" give "5".
            // Text without a colon is taken whole as the mark.
            ok = ok && Write(section, N("mark%d", taken), colon == std::string::npos ? penaltyText : penaltyText.substr(colon + 1), path);
            const std::string axes = milling ? "xyz" : "xz";
            // The axis comes from the child's position, not from the letter in its text, so the
            // children must keep the order LoadTree gave them.
            for (size_t a = 0; a < axes.size() && a < band.children.size(); ++a) {
                const std::string& text = band.children[a].columns[0];
                std::string fields[2];
                // Skips the axis letter and the colon: "X:0.02;-0.01" gives "0.02" and "-0.01".
                // Text of two characters or fewer writes two empty limits.
                SplitFields(text.size() > 2 ? text.substr(2) : std::string(), fields, 2);
                ok = ok && Write(section, N((std::string("item") + axes[a] + "u%d").c_str(), taken), fields[0], path) &&
                     Write(section, N((std::string("item") + axes[a] + "d%d").c_str(), taken), fields[1], path);
            }
            ++taken;
        }
        ok = ok && Write(section, "Itemnum", std::to_string(taken), path);
    }
    return ok;
}
