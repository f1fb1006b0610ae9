#pragma once
// Small services of the shell that other subsystems call: named panel signals of the lab's
// terminal boards forwarded to the FANUC 0i T controller, the lab-file upload, version texts and
// a few fixed-answer callbacks.
#include <atomic>
#include <functional>
#include <string>

// The FANUC 0i CRT unit's named signals, registered while the unit exists.
class IFanucNamedSignals {
public:
    virtual ~IFanucNamedSignals() = default;
    virtual void WriteNamedSignal(int number, const std::string& name, int value) = 0;
    virtual int ReadNamedSignal(int number, const std::string& name) = 0;
};
void SetFanucNamedSignals(IFanucNamedSignals* crt);

// Only for the FANUC 0i T machine kinds (4, 5) while the CRT exists; otherwise nothing / 0.
void SetFanucTSignal(int number, const std::string& name, int value);
int GetFanucTSignal(int number, const std::string& name);

// The lab-file upload of the classroom client: (name, template flag) -> its result.
using LabFileUploader = std::function<int(const std::string& name, int templateFlag)>;
void SetLabFileUploader(LabFileUploader uploader);
// The uploader's result; 0 when there is no classroom client.
int UploadLabFileToServer(const std::string& name, int templateFlag);

// The part before the last "*", or the whole text when it has none.
std::string StripAfterLastStar(const std::string& text);

// A string of a module's version information ("FileVersion", "ProductVersion", "SpecialBuild",
// "CompanyName", ...); module null for the running program. Empty when absent.
std::string GetVersionInfoString(void* module, const std::string& key);
// "6, 1, 0, 3" -> "6.103": the first number, a point, then the others one after another. Empty
// for an empty text or one without a comma.
std::string FormatVersionNumber(const std::string& text);
// "Version %s (Build %s)" of the formatted FileVersion and the SpecialBuild text, computed once.
// A FileVersion written with points instead of commas is taken from the version numbers.
std::string GetVersionBuildText();
std::string GetProductVersionText();
// The formatted FileVersion of the running program ("1.000").
std::string GetFileVersionText();
// The folder of the running program's file.
std::string GetModuleFolder();

// The powered state the FANUC 0i CRT and panels show (non-zero when on).
extern std::atomic<int> g_PanelPowerFlag;
int GetPanelPowerFlag();

// Fixed answers for callbacks.
int AlwaysTrue(int, int);
int AlwaysFalse();
void IgnoreMenu(void*, void* menu);
void* ReturnNoWindow();
void DoNothing();
// Handles every event waiting for the calling thread; 0.
int PumpMessages();

// Check marks and enabling of the application's measurement commands.
struct MeasuringViewState {
    bool exists = false;      // the machining view exists
    bool visible = false;     // and its window is visible
    bool measuring = false;
    bool featureMode = false;
    int featureKind = -1;     // 0 point, 1 line, 2 roughness distribution
};
constexpr int kCmdFeaturePoint = 30147;
constexpr int kCmdFeatureLine = 30148;
constexpr int kCmdRoughness = 30152;
constexpr int kCmdWindowSwitch = 30107;
// 1 when the command shows a check mark: measuring in feature mode with the command's kind.
int IsMeasureCommandChecked(int command, const MeasuringViewState& view);
// The window switch is enabled while the machining view exists and is visible.
int IsWindowSwitchEnabled(const MeasuringViewState& view);
