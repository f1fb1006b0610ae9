/*
 * Turns the Chinese by which a screen names a text into the session's text and keeps the way back.
 * ScreenText finds the key, reads its entry from g_LangMain and, through Shown, records which
 * Chinese the result came from, for ScreenTextSource to look up later. The misses and the texts
 * shown are two file-wide tables, each under its own lock.
 */
#include "controllers/hnc21t/texts/HncScreenText.h"

#include "common/GlobalIni.h"
#include "platform/Codepage.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace hnc21t {

namespace {

// The views point at the characters ScreenTextEntries() hands out, so those must outlive this
// static map. If a Chinese text stands twice, emplace keeps the first key.
const std::unordered_map<std::string_view, const char*>& KeysByChinese() {
    static const std::unordered_map<std::string_view, const char*> keys = [] {
        std::unordered_map<std::string_view, const char*> m;
        for (const ScreenTextEntry& e : ScreenTextEntries()) m.emplace(e.chinese, e.key);
        return m;
    }();
    return keys;
}

std::mutex g_missLock;
std::vector<std::string> g_missed;
// Each text handed out (CP936) with the Chinese it came from; bounded by the table in each language.
std::mutex g_shownLock;
std::unordered_map<std::string, std::string_view> g_shown;

// When two Chinese texts read alike in a language, emplace keeps the first as the source.
std::string Shown(std::string text, std::string_view chinese) {
    std::lock_guard<std::mutex> lock(g_shownLock);
    g_shown.emplace(text, chinese);
    return text;
}

void NoteMiss(std::string_view chinese) {
    std::lock_guard<std::mutex> lock(g_missLock);
    if (std::find(g_missed.begin(), g_missed.end(), chinese) == g_missed.end()) g_missed.emplace_back(chinese);
}

}  // namespace

std::string ScreenText(std::string_view chineseUtf8) {
    const auto& keys = KeysByChinese();
    const auto it = keys.find(chineseUtf8);
    if (it == keys.end()) {
        // Plain ASCII (a G code, "PLC:") reads the same in every language.
        if (std::any_of(chineseUtf8.begin(), chineseUtf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            NoteMiss(chineseUtf8);
        return kt::Utf8ToCp936(std::string(chineseUtf8));
    }
    // The table's own view, not the caller's: g_shown still holds it when the caller's text may be
    // gone.
    const std::string_view chinese = it->first;
    std::string text;
    if (!g_LangMain.FindText(kScreenTextSection, it->second, text) || text.empty()) return Shown(kt::Utf8ToCp936(std::string(chinese)), chinese);
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return Shown(std::move(text), chinese);
}

// An unknown text is handed back untouched and is not noted as a miss.
std::string DataText(const std::string& cp936) {
    const std::string utf8 = kt::Cp936ToUtf8(cp936);
    return KeysByChinese().count(utf8) ? ScreenText(utf8) : cp936;
}

std::string ScreenTextSource(std::string_view shown) {
    std::lock_guard<std::mutex> lock(g_shownLock);
    const auto it = g_shown.find(std::string(shown));
    return it == g_shown.end() ? std::string() : std::string(it->second);
}

std::vector<std::string> MissedScreenTexts() {
    std::lock_guard<std::mutex> lock(g_missLock);
    return g_missed;
}

void ClearMissedScreenTexts() {
    std::lock_guard<std::mutex> lock(g_missLock);
    g_missed.clear();
}

}  // namespace hnc21t
