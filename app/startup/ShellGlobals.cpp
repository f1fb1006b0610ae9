/*
 * Owns the program's global objects as slots indexed by ShellGlobal. The constructor registers
 * itself as the one instance and runs Build for each slot in enum order; Build takes an installed
 * factory or else falls back to BuiltIn, and the destructor empties the slots backwards. Factories
 * and the observer are process-wide and guarded by g_setupMutex, so a factory has to be set before
 * the globals are constructed to have an effect on them. The free functions at the end look up the
 * instance and return typed pointers.
 */
#include "app/startup/ShellGlobals.h"

#include "app/startup/AppProfile.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "common/HTTPCommunicating.h"
#include "common/WinMacroRecorder.h"
#include "models3d/workpiece/MillingWorkpiece.h"
#include "state/OutputMessageList.h"
#include "state/StateParams.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

constexpr size_t kCount = size_t(ShellGlobal::Count);

// Indexed by the enum value, so the order must match ShellGlobal. A name too few still compiles
// and leaves the last slot with an empty name.
constexpr std::array<std::string_view, kCount> kNames = {
    "GLDrawing",       "MeasureSettings",     "LaunchParams",
    "Application",     "MainTexts",           "FanucScreenTexts",
    "SignInTexts",     "Fanuc0iMTexts",       "LabTexts",
    "ControllerState", "Hnc21tState",         "DisplaySettings",
    "MachiningFiles",  "ProgramBuffer",       "FanucMProgramBuffer",
    "Sinumerik802DProgramBuffer", "Hnc21RunBuffer", "Hnc21EditBuffer",
    "RecorderState",   "MacroRecorder",       "ExamPaper",
    "PlcList1",        "PlcList2",            "ParamTag",
};

std::mutex g_setupMutex;
std::array<CShellGlobals::Factory, kCount> g_factories;
CShellGlobals::Observer g_observer;
std::atomic<CShellGlobals*> g_instance{nullptr};

const std::string kParamTag = "sysparam";

// The text files live for the whole process; building their slot empties them, so each starts
// empty whatever a previous run of the globals left in it.
std::shared_ptr<void> TextFile(CIniFile& file) {
    // The slot only borrows a global CIniFile, so its deleter resets the file instead of deleting
    // it.
    file.Reset();
    file.SetPath({});
    return std::shared_ptr<void>(&file, [](void* p) { static_cast<CIniFile*>(p)->Reset(); });
}

std::shared_ptr<void> BuiltIn(ShellGlobal which) {
    switch (which) {
    case ShellGlobal::MeasureSettings: return TextFile(g_MeasureIni);
    case ShellGlobal::LaunchParams: return std::make_shared<CHTTPCommunicating>();
    case ShellGlobal::MainTexts: return TextFile(g_LangMain);
    case ShellGlobal::FanucScreenTexts: return TextFile(g_LangCnc);
    case ShellGlobal::SignInTexts: return TextFile(g_LangStart);
    case ShellGlobal::Fanuc0iMTexts: return TextFile(g_LangFanucPages);
    case ShellGlobal::LabTexts: return TextFile(g_LangLab);
    case ShellGlobal::ControllerState:
        // The output list's length is the user's setting; the message log is read to it.
        g_OutputMessages.SetCapacity(std::size_t(std::max(
            1, GetProfileInt("Settings", "OutputListSize", int(COutputMessageList::kDefaultCapacity)))));
        return std::make_shared<CStateParams>();
    case ShellGlobal::DisplaySettings: return std::make_shared<CGlobalInfor>();
    case ShellGlobal::MachiningFiles: return std::make_shared<MachiningFileState>();
    case ShellGlobal::MacroRecorder: return std::make_shared<CWinMacroRecorder>();
    // The string is static, hence the deleter that does nothing. It is also const: the cast only
    // fits it into a void pointer, and users of the slot must not write to it.
    case ShellGlobal::ParamTag: return std::shared_ptr<void>(const_cast<std::string*>(&kParamTag), [](void*) {});
    default: return {};
    }
}

}  // namespace

std::string_view ShellGlobalName(ShellGlobal which) {
    // A negative value becomes a very large size_t here and so gives "?" as well.
    size_t i = size_t(which);
    return i < kCount ? kNames[i] : std::string_view("?");
}

CShellGlobals::CShellGlobals() {
    CShellGlobals* expected = nullptr;
    // Registered before the first Build, so a factory can already reach the earlier slots through
    // Instance(). A refused second object keeps m_active false, and its destructor then leaves the
    // first one's registration alone.
    if (!g_instance.compare_exchange_strong(expected, this)) return;
    m_active = true;
    for (size_t i = 0; i < kCount; ++i) Build(ShellGlobal(i));
}

CShellGlobals::~CShellGlobals() {
    if (!m_active) return;
    Observer observer;
    {
        std::lock_guard<std::mutex> lock(g_setupMutex);
        observer = g_observer;
    }
    // The test comes before the decrement, so the unsigned index runs from kCount - 1 down to 0
    // without wrapping.
    for (size_t i = kCount; i-- > 0;) {
        if (!m_slots[i]) continue;
        m_slots[i].reset();
        if (observer) observer(ShellGlobal(i), false);
    }
    // Cleared last, so that an object being destroyed can still find the slots built before it.
    g_instance.store(nullptr);
}

void CShellGlobals::Build(ShellGlobal which) {
    // Copied under the lock and called after it is released: a factory or observer that itself
    // calls SetFactory or SetObserver would otherwise lock the same mutex twice.
    Factory factory;
    Observer observer;
    {
        std::lock_guard<std::mutex> lock(g_setupMutex);
        factory = g_factories[size_t(which)];
        observer = g_observer;
    }
    // A factory that returns null leaves the slot empty; BuiltIn is not tried then. GetAs casts
    // the stored void pointer straight to T, so a factory must convert from a pointer of exactly
    // the type its users ask for.
    std::shared_ptr<void> object = factory ? factory() : BuiltIn(which);
    if (!object) return;
    m_slots[size_t(which)] = std::move(object);
    if (observer) observer(which, true);
}

void CShellGlobals::SetFactory(ShellGlobal which, Factory factory) {
    if (size_t(which) >= kCount) return;
    std::lock_guard<std::mutex> lock(g_setupMutex);
    // An empty factory brings the built-in object back for globals built later.
    g_factories[size_t(which)] = std::move(factory);
}

void CShellGlobals::SetObserver(Observer observer) {
    std::lock_guard<std::mutex> lock(g_setupMutex);
    g_observer = std::move(observer);
}

CShellGlobals* CShellGlobals::Instance() { return g_instance.load(); }

CHTTPCommunicating* GetLaunchParams() {
    CShellGlobals* globals = CShellGlobals::Instance();
    return globals ? globals->GetAs<CHTTPCommunicating>(ShellGlobal::LaunchParams) : nullptr;
}

MachiningFileState* GetMachiningFileState() {
    CShellGlobals* globals = CShellGlobals::Instance();
    // Fetched before the flag is touched, because the exchange below clears it: while there are no
    // globals the flag has to stay raised for a later call.
    MachiningFileState* files = globals ? globals->GetAs<MachiningFileState>(ShellGlobal::MachiningFiles) : nullptr;
    // The run threads only raise the workpiece's own flag when they cut: whoever looks at the
    // files next finds the cut blank to save, so neither the save dialogs nor the close check
    // pass it over.
    if (files && g_WorkpieceChanged.exchange(0)) files->workpieceToSave = 1;
    return files;
}

CPLCEleList* GetLadderSheet() {
    CShellGlobals* globals = CShellGlobals::Instance();
    return globals ? globals->GetAs<CPLCEleList>(ShellGlobal::PlcList1) : nullptr;
}

CPLCEleList* GetLadderSharedList() {
    CShellGlobals* globals = CShellGlobals::Instance();
    return globals ? globals->GetAs<CPLCEleList>(ShellGlobal::PlcList2) : nullptr;
}

const std::string& GetParamTagText() { return kParamTag; }

int g_PlatformFlag = 0;
std::atomic<int> g_StartAbandoned{0};

void AbandonStart() {
    // The global flag is raised first, since the controller state may not exist yet;
    // m_cancelLoading then reaches one that does.
    g_StartAbandoned.store(1);
    if (g_pStateParams) g_pStateParams->m_cancelLoading = 1;
}
