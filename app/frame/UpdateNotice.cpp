#include "app/frame/UpdateNotice.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// Descriptions are looked for from the latest version down to 4.001.
constexpr long long kLowestListed = 4001;
constexpr long long kMaxSteps = 100000;
constexpr double kHighestVersion = 1.0e6;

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
        // Versions are counted in thousandths, and the walk down is bounded, so that a huge or
        // damaged VERSION cannot keep the program busy.
        const double clamped = std::min(latest, kHighestVersion);
        std::string notes;
        int n = 0;
        long long steps = 0;
        for (long long k = std::llround(clamped * 1000.0); k >= kLowestListed && n <= 3 && steps < kMaxSteps; --k, ++steps) {
            const std::string key = VersionKey(double(k) / 1000.0);
            const std::string description = ini.GetValue("UPDATE", key);
            if (description.empty()) continue;
            ++n;
            notes += AppText("VERSION") + key + "\n" + description + "\n";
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
