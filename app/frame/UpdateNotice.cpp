#include "app/frame/UpdateNotice.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <cmath>

namespace {

std::string AppText(const char* key) { return g_LangMain.GetValueNoMark("APPMSG", key); }

std::string VersionKey(double v) { return kt::FormatText("%5.3lf", {v}); }

// A number as atof reads it, whatever the locale.
double ToNumber(const std::string& text) { return kt::AtoF(text); }

}  // namespace

std::string UpdateDescriptionPath() { return kt::JoinPath(GetAppDirectory(), "tmp", "update.ini"); }

int ComposeUpdateNotice(const std::string& path, const std::string& currentVersion, std::string& text) {
    const double current = ToNumber(currentVersion);
    CIniFile ini;
    ini.SetPath(path);
    if (!ini.ReadFile()) return 0;
    const double latest = ToNumber(ini.GetValue("GENERAL", "VERSION"));
    if (current < latest) {
        std::string notes;
        std::string key = VersionKey(latest);
        double v = latest - 0.001;
        int n = 0;
        while (v >= 4.0 && n <= 3) {
            const std::string description = ini.GetValue("UPDATE", key);
            if (!description.empty()) {
                ++n;
                notes += AppText("VERSION") + key + "\n" + description + "\n";
            }
            key = VersionKey(v);
            v -= 0.001;
        }
        if (notes.empty()) notes = ini.GetValue("GENERAL", "UPDATE");
        std::string lines;
        for (char c : notes) lines += c == ';' ? '\n' : c;
        text = "\n" + AppText("CURRENTVER") + ": " + currentVersion + "\n" + AppText("LATESTVER") + ": " +
               VersionKey(latest) + "\n" + lines;
        return 1;
    }
    if (std::fabs(current - latest) < 0.001) {
        text = kt::FormatText(AppText("ISLATESTVER"), {currentVersion});
        return 1;
    }
    return 0;
}
