/*
 * Looks texts up in the shared language files and carries out a language switch. SwitchLanguage
 * sets the index first, because the loading that follows goes by it, and calls the listeners last,
 * so they find the new texts in place.
 */
#include "app/startup/LanguageTexts.h"

#include "common/AppGlobals.h"
#include "platform/ToolkitTranslations.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {
std::mutex g_listenerMutex;
std::map<int, std::function<void()>> g_listeners;
int g_nextListener = 1;
}  // namespace

void LoadControllerLanguageFile(int english) { LoadCncLanguageFile(english != 0); }

std::string GetLabLangText(const std::string& section, const std::string& key) {
    return g_LangLab.GetValueNoMark(section, key);
}

std::string GetMainLangText(const std::string& section, const std::string& key) {
    return g_LangMain.GetValueNoMark(section, key);
}

std::string GetStartLangText(const std::string& section, const std::string& key) {
    return g_LangStart.GetValueNoMark(section, key);
}

void LoadToolkitTranslations() {
    kt::InstallToolkitTranslations(g_LanguageIndex == 0 ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English),
                                   {"qtbase", "qtmultimedia"});
}

void SwitchLanguage(int index) {
    g_LanguageIndex = index;
    LoadLanguageFiles();
    LoadToolkitTranslations();
    std::vector<int> ids;
    {
        // Ids are collected under the lock and each listener is looked up again before its call:
        // one removed meanwhile is skipped, and one added during the round waits for the next
        // switch.
        std::lock_guard<std::mutex> lock(g_listenerMutex);
        for (const auto& entry : g_listeners) ids.push_back(entry.first);
    }
    for (int id : ids) {
        std::function<void()> listener;
        {
            std::lock_guard<std::mutex> lock(g_listenerMutex);
            auto it = g_listeners.find(id);
            if (it == g_listeners.end()) continue;
            listener = it->second;
        }
        // Runs outside the lock, since std::mutex is not recursive and a listener may add or
        // remove listeners; the copy stays alive even if the listener removes itself.
        if (listener) listener();
    }
}

int AddLanguageListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> lock(g_listenerMutex);
    int id = g_nextListener++;
    g_listeners.emplace(id, std::move(listener));
    return id;
}

void RemoveLanguageListener(int id) {
    std::lock_guard<std::mutex> lock(g_listenerMutex);
    g_listeners.erase(id);
}
