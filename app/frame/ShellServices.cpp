/*
 * Offers other subsystems a few process-wide services whose providers are plugged in at run time.
 * A controller unit and an upload function register themselves here; while none is registered,
 * signal writes are dropped, and signal reads and uploads answer 0. Version texts come from a
 * module's version strings and are shortened for display by FormatVersionNumber, with the numeric
 * version as a second source. The rest are fixed answers for callbacks, event handling and the
 * tests behind menu check marks.
 */
#include "app/frame/ShellServices.h"

#include "common/AppGlobals.h"
#include "common/FileVersionInfo.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <QCoreApplication>

#include <mutex>
#include <unistd.h>

std::atomic<int> g_PanelPowerFlag{0};

namespace {

// Not owned. Null stands for no unit, and a new registration simply replaces the old one.
std::atomic<IFanucNamedSignals*> g_fanucSignals{nullptr};
std::mutex g_uploadMutex;
// Read and replaced only under g_uploadMutex, since a std::function must not be copied while
// another thread assigns it.
LabFileUploader g_uploader;

bool IsFanucT(int kind) { return kind == MACHINE_FANUC_TC || kind == MACHINE_FANUC_TD; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string Trim(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

std::string TrimLeft(const std::string& text) {
    size_t b = 0;
    while (b < text.size() && IsBlank(text[b])) ++b;
    return text.substr(b);
}

// Keys are matched with regard to case; only the original file name is accepted in two spellings.
// An unknown key gives an empty text.
std::string VersionString(const CFileVersionInfo& info, const std::string& key) {
    if (key == "CompanyName") return info.GetCompanyName();
    if (key == "FileDescription") return info.GetFileDescription();
    if (key == "FileVersion") return info.GetFileVersionText();
    if (key == "InternalName") return info.GetInternalName();
    if (key == "LegalCopyright") return info.GetLegalCopyright();
    if (key == "OriginalFileName" || key == "OriginalFilename") return info.GetOriginalFileName();
    if (key == "ProductName") return info.GetProductName();
    if (key == "ProductVersion") return info.GetProductVersionText();
    if (key == "Comments") return info.GetComments();
    if (key == "LegalTrademarks") return info.GetLegalTrademarks();
    if (key == "PrivateBuild") return info.GetPrivateBuild();
    if (key == "SpecialBuild") return info.GetSpecialBuild();
    return {};
}

// The formatted version of a version string; a text in points ("1.2.0.3") is formatted from the
// version numbers of the same block.
std::string FormattedVersion(const std::string& key, bool product) {
    std::string text = FormatVersionNumber(GetVersionInfoString(nullptr, key));
    if (!text.empty()) return text;
    CFileVersionInfo info;
    if (!info.LoadFromModule(nullptr)) return {};
    auto part = [&](int i) { return int(product ? info.GetProductVersion(i) : info.GetFileVersion(i)); };
    return FormatVersionNumber(kt::FormatText("%d, %d, %d, %d", {part(3), part(2), part(1), part(0)}));
}

}  // namespace

void SetFanucNamedSignals(IFanucNamedSignals* crt) { g_fanucSignals.store(crt); }

void SetFanucTSignal(int number, const std::string& name, int value) {
    if (!IsFanucT(GetCurrentMachineKind())) return;
    if (IFanucNamedSignals* crt = g_fanucSignals.load()) crt->WriteNamedSignal(number, name, value);
}

int GetFanucTSignal(int number, const std::string& name) {
    if (!IsFanucT(GetCurrentMachineKind())) return 0;
    IFanucNamedSignals* crt = g_fanucSignals.load();
    return crt ? crt->ReadNamedSignal(number, name) : 0;
}

void SetLabFileUploader(LabFileUploader uploader) {
    std::lock_guard<std::mutex> lock(g_uploadMutex);
    g_uploader = std::move(uploader);
}

int UploadLabFileToServer(const std::string& name, int templateFlag) {
    LabFileUploader uploader;
    {
        std::lock_guard<std::mutex> lock(g_uploadMutex);
        // Copied under the lock but called outside it: a long upload then holds up nobody who
        // registers an uploader, and an uploader that itself calls SetLabFileUploader does not
        // wait forever on this non-recursive mutex.
        uploader = g_uploader;
    }
    return uploader ? uploader(name, templateFlag) : 0;
}

std::string StripAfterLastStar(const std::string& text) {
    // The star itself goes too: "a*b*c" gives "a*b".
    size_t star = text.rfind('*');
    return star == std::string::npos ? text : text.substr(0, star);
}

std::string GetVersionInfoString(void* module, const std::string& key) {
    CFileVersionInfo info;
    if (!info.LoadFromModule(module)) return {};
    return VersionString(info, key);
}

std::string FormatVersionNumber(const std::string& text) {
    std::string rest = Trim(text);
    size_t comma = rest.find(',');
    if (rest.empty() || comma == std::string::npos) return {};
    std::string out = rest.substr(0, comma) + ".";
    for (;;) {
        // For "6, 1, 0, 3" out grows from "6." to "6.1" and "6.10"; the last piece has no comma
        // after it and completes "6.103".
        rest = TrimLeft(rest.substr(comma + 1));
        comma = rest.find(',');
        if (comma == std::string::npos) {
            out += rest;
            return out;
        }
        out += rest.substr(0, comma);
    }
}

std::string GetVersionBuildText() {
    static const std::string cached =
        kt::FormatText("Version %s (Build %s)", {FormattedVersion("FileVersion", false), GetVersionInfoString(nullptr, "SpecialBuild")});
    return cached;
}

std::string GetProductVersionText() { return FormattedVersion("ProductVersion", true); }

std::string GetFileVersionText() { return FormattedVersion("FileVersion", false); }

std::string GetModuleFolder() {
    char path[4096];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0) return {};
    // readlink writes no closing zero, so the length has to come from n.
    return kt::ParentPath(std::string(path, size_t(n)));
}

int GetPanelPowerFlag() { return g_PanelPowerFlag.load(); }

int AlwaysTrue(int, int) { return 1; }
int AlwaysFalse() { return 0; }
void IgnoreMenu(void*, void*) {}
void* ReturnNoWindow() { return nullptr; }
void DoNothing() {}

int PumpMessages() {
    // Does nothing while there is no application object.
    if (QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return 0;
}

int IsMeasureCommandChecked(int command, const MeasuringViewState& view) {
    // Any other command gets -1, which is also the default featureKind; the test kind >= 0 keeps
    // such a command from showing a check mark.
    int kind = command == kCmdFeaturePoint ? 0 : command == kCmdFeatureLine ? 1 : command == kCmdRoughness ? 2 : -1;
    return kind >= 0 && view.exists && view.measuring && view.featureMode && view.featureKind == kind ? 1 : 0;
}

int IsWindowSwitchEnabled(const MeasuringViewState& view) { return view.exists && view.visible ? 1 : 0; }
