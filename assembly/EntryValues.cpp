/*
 * Turns the text of INI values into numbers, colours, vectors, transforms, id lists and paths, and
 * looks up the lab's texts in two language readers. A vector, colour or placement entry that fails
 * to parse goes to RejectEntry, which sends a message; the reader then reports no value, or a
 * transform list moves on to its next entry. Nothing is cached here: the functions work on the
 * reader passed in and on the globals g_pGlobalInfor, g_LangMain and g_LangLab.
 */
#include "assembly/EntryValues.h"

#include "assembly/AssemblyMsgSink.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "common/IniFile.h"
#include "models3d/PlacementEntry.h"
#include "platform/Codepage.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace KAM {
namespace {

// ReadInt takes this result of GetValueI as "no value", so a key that really holds -999999 reads
// as 0 too.
constexpr int kMissing = -999999;

// Reads count integers or reals one after the other; false when one is missing.
template <typename T>
bool ReadNumbers(std::string_view text, int count, T* out) {
    // The loop skips no separators itself; it moves on by what each parse consumed, so the parser
    // has to step over the blanks before a number. Text after the last number is ignored.
    size_t at = 0;
    for (int i = 0; i < count; ++i) {
        size_t used = 0;
        if constexpr (std::is_same_v<T, double>) {
            used = kt::ParseDoublePrefix(text.substr(at), out[i]);
            // One infinite or NaN number would spoil every transform computed from it, so it
            // counts as unreadable.
            if (used && !std::isfinite(out[i])) return false;
        } else {
            long long v = 0;
            used = kt::ParseIntPrefix(text.substr(at), v);
            out[i] = T(v);
        }
        // A failure leaves the numbers before it already stored in out, so callers parse into a
        // local array and copy only on success.
        if (used == 0) return false;
        at += used;
    }
    return true;
}

}  // namespace

bool SameId(std::string_view a, std::string_view b) { return kt::Cp936CompareNoCase(a, b) == 0; }

std::string UpperName(std::string_view text) {
    std::string out(text);
    for (size_t i = 0; i < out.size(); ++i) {
        // Where char is signed, bytes above 0x7F would be negative; the cast keeps the range tests
        // correct.
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (kt::IsCp936LeadByte(c)) {
            ++i;  // the trail byte may look like a letter
            continue;
        }
        if (c >= 'a' && c <= 'z') out[i] = char(c - 'a' + 'A');
    }
    return out;
}

int ReadInt(CIniFile& ini, const std::string& section, const std::string& key) {
    const int value = ini.GetValueI(section, key);
    return value == kMissing ? 0 : value;
}

int ReadCount(CIniFile& ini, const std::string& section, const std::string& key) {
    // In a file with 5 sections a count of 40 reads as 5 and -3 as 0, which bounds any loop over
    // the result.
    return std::clamp(ReadInt(ini, section, key), 0, ini.GetNumKeys());
}

std::string LabPath(std::initializer_list<std::string_view> parts) {
    // A missing settings object counts as having no data folder.
    const std::string data = g_pGlobalInfor ? g_pGlobalInfor->GetDataFolder() : std::string();
    if (data.empty()) return {};
    std::string path = kt::JoinPath(data, "model");
    for (std::string_view part : parts) path = kt::JoinPath(path, part);
    return path;
}

bool FileExists(const std::string& path) {
    if (path.empty()) return false;
    const std::string resolved = kt::ResolvePath(path);
    return kt::PathExists(resolved) && !kt::IsDirectory(resolved);
}

bool ReadAgain(CIniFile& ini) {
    ini.Reset();
    return ini.ReadFile();
}

std::vector<std::string> SplitIdList(std::string_view value) {
    std::vector<std::string> items;
    size_t at = 0;
    while (at < value.size()) {
        if (value[at] == ' ') {
            ++at;
            continue;
        }
        // The last item has no space after it, so npos is cut back to the text's length. "A  B"
        // gives "A" from 0 to 1 and "B" from 3 to 4; since spaces are skipped first, no empty item
        // is added. Repeated ids are kept.
        const size_t end = std::min(value.find(' ', at), value.size());
        items.emplace_back(value.substr(at, end - at));
        at = end;
    }
    return items;
}

gp_Trsf ReadTransformList(CIniFile& ini, const std::string& section, const std::string& prefix, bool allowScale) {
    gp_Trsf composed;
    for (int k = 1;; ++k) {
        const std::string key = prefix + std::to_string(k);
        const std::string value = ini.GetValue(section, key);
        // A gap in the numbering ends the list: with entries 1, 2 and 4 present, entry 4 is not
        // read.
        if (value.empty()) break;
        kt::PlacementStep step;
        const kt::PlacementError error = kt::ParsePlacementEntry(value, allowScale, step);
        if (error == kt::PlacementError::UnknownWord) continue;
        if (error != kt::PlacementError::None) {
            RejectEntry(ini, section, key);
            continue;
        }
        // The product is formed in a copy, so an entry that makes it overflow can be dropped while
        // the steps before it stay in force. Multiplying from the left makes the new step act
        // last: a move of 10 along X, then a quarter turn about Z, takes the origin to (0, 10, 0).
        gp_Trsf next = composed;
        next.PreMultiply(kt::PlacementTransform(step));
        // Entries far out of any model's size could add up past the largest number.
        const gp_XYZ& move = next.TranslationPart();
        if (!std::isfinite(move.X()) || !std::isfinite(move.Y()) || !std::isfinite(move.Z()) || !std::isfinite(next.ScaleFactor())) {
            RejectEntry(ini, section, key);
            continue;
        }
        composed = next;
    }
    return composed;
}

bool ReadVector(CIniFile& ini, const std::string& section, const std::string& key, double out[3]) {
    const std::string value = ini.GetValue(section, key);
    if (value.empty()) return false;
    double v[3] = {0, 0, 0};
    if (!ReadNumbers(value, 3, v)) {
        RejectEntry(ini, section, key);
        return false;
    }
    std::copy(v, v + 3, out);
    return true;
}

bool ReadColour(CIniFile& ini, const std::string& section, const std::string& key, unsigned& colour) {
    const std::string value = ini.GetValue(section, key);
    if (value.empty()) return false;
    long long rgb[3] = {0, 0, 0};
    if (!ReadNumbers(value, 3, rgb)) {
        RejectEntry(ini, section, key);
        return false;
    }
    // Red goes into the lowest byte: "255 128 0" becomes 0x000080FF. Numbers outside 0 to 255 are
    // neither clamped nor rejected but wrap, so 256 gives 0 and -1 gives 255.
    colour = unsigned(rgb[0] & 0xFF) | unsigned(rgb[1] & 0xFF) << 8 | unsigned(rgb[2] & 0xFF) << 16;
    return true;
}

void RejectEntry(const CIniFile& ini, const std::string& section, const std::string& key) {
    SendAssemblyError(kt::FormatText(DocText("BADENTRY"), {ini.GetPath(), section, key}));
}

std::string DocText(const std::string& key) { return g_LangMain.GetValueNoMark("AssemblyDoc", key); }
std::string DocTextAsStored(const std::string& key) { return g_LangMain.GetValue("AssemblyDoc", key); }
std::string ModelText(const std::string& section, const std::string& key) { return g_LangLab.GetValue(section, key); }

void LibraryTexts(const std::vector<std::string>& sections, std::string& name, std::string& tip) {
    for (size_t i = 0; i < sections.size(); ++i) {
        name = ModelText(sections[i], "NAME");
        // The tip comes from the section that supplied the name, so a TIP in an earlier, nameless
        // section is passed over. The last section is accepted even without a name, and an empty
        // list leaves both outputs as they came in.
        if (!name.empty() || i + 1 == sections.size()) {
            tip = ModelText(sections[i], "TIP");
            if (tip.empty()) tip = name;
            return;
        }
    }
}

void PartTexts(std::string_view id, const std::string& section, std::string& name, std::string& tip) {
    // The suffix includes the star: id BOLT*2 with the name "Bolt" gives "Bolt_*2". An id that
    // starts with the star gets none. This runs before the section's own NAME is looked up, which
    // then replaces the whole name, suffix included.
    if (const size_t star = id.find('*'); star != std::string_view::npos && star > 0) name += "_" + std::string(id.substr(star));
    if (std::string text = ModelText(section, "NAME"); !text.empty()) name = std::move(text);
    if (std::string text = ModelText(section, "TIP"); !text.empty()) tip = std::move(text);
}

std::string StepText(int number, const std::string& section) {
    std::string name = ModelText(section, "NAME");
    // Number 3 without a name gives "Step 3 ", trailing space included.
    return name.empty() ? kt::FormatText("Step %d ", {number}) : name;
}

std::string ShapeErrorText(const std::string& section, std::string_view first, std::string_view second) {
    return kt::FormatText(g_LangMain.GetValueNoMark(section, "ERR1"), {first, second});
}

}  // namespace KAM
