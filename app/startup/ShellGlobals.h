#pragma once
// The program's global objects, built in one fixed order right after the application object of
// Qt exists and destroyed in reverse order after the event loop ends. The language text files
// exist (empty) before the controller state is built, and the controller state before the program
// buffers; the texts themselves are loaded by the start-up.
//
// Globals of subsystems that are built later (the OpenGL drawing object, the application object,
// the program buffers, the PLC lists, ...) are made by a factory those subsystems install with
// SetFactory before the globals are built; a slot without a factory stays empty.
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CHTTPCommunicating;
class CPLCEleList;
class CStateParams;
class CGlobalInfor;
class CWinMacroRecorder;

// The construction order.
enum class ShellGlobal : int {
    GLDrawing,           // OpenGL drawing object with its font
    MeasureSettings,     // measurement settings file (g_MeasureIni)
    LaunchParams,        // launch-parameter object
    Application,         // application object
    MainTexts,           // main text file (g_LangMain)
    FanucScreenTexts,    // FANUC screen-text file (g_LangCnc)
    SignInTexts,         // sign-in text file (g_LangStart)
    Fanuc0iMTexts,       // FANUC 0i-M text file (g_LangFanucPages)
    LabTexts,            // lab text file (g_LangLab)
    ControllerState,     // CStateParams
    Hnc21tState,         // HNC-21T controller state
    DisplaySettings,     // CGlobalInfor
    MachiningFiles,      // MachiningFileState
    ProgramBuffer,       // part-program text buffer
    FanucMProgramBuffer,
    Sinumerik802DProgramBuffer,
    Hnc21RunBuffer,
    Hnc21EditBuffer,
    RecorderState,       // screen recorder state
    MacroRecorder,       // CWinMacroRecorder
    ExamPaper,
    PlcList1,
    PlcList2,
    ParamTag,            // the parameter tag text "sysparam"
    Count
};

// The name of a slot, as the construction log and the tests show it.
std::string_view ShellGlobalName(ShellGlobal which);

// The file state of the machining simulation: which file of each kind is loaded and whether it
// must be saved. An empty NC path means the work file.
struct MachiningFileState {
    std::string projectPath, ncPath, workpiecePath, toolPath, fixturePath;
    int projectLoaded = 0, ncLoaded = 0, workpieceLoaded = 0, toolLoaded = 0, fixtureLoaded = 0;
    int projectToSave = 0, ncToSave = 0, workpieceToSave = 0, toolToSave = 0, fixtureToSave = 0;
    // Programs a controller's editor could not write to their files: each file and its text as
    // the editor last had it. They are NC files to save until each is written somewhere; programs
    // opened meanwhile, and later edits that reach the file, do not replace them.
    struct UnwrittenProgram {
        std::string path, text;
        // A later edit reached the file: it may hold newer work than this text.
        bool fileWrittenSince = false;
    };
    std::vector<UnwrittenProgram> unwrittenPrograms;
};

// The NC file is to be saved: its flag, or a program an editor could not write.
inline bool NcFileToSave(const MachiningFileState& f) { return f.ncToSave || !f.unwrittenPrograms.empty(); }
// Any file of the machining simulation is to be saved.
inline bool AnyMachiningFileToSave(const MachiningFileState& f) {
    return f.projectToSave || NcFileToSave(f) || f.workpieceToSave || f.toolToSave || f.fixtureToSave;
}

class CShellGlobals {
public:
    using Factory = std::function<std::shared_ptr<void>()>;
    using Observer = std::function<void(ShellGlobal which, bool built)>;

    // Builds every global in order. Only one may exist at a time; a second is refused (its slots
    // stay empty and IsActive() is false).
    CShellGlobals();
    ~CShellGlobals();
    CShellGlobals(const CShellGlobals&) = delete;
    CShellGlobals& operator=(const CShellGlobals&) = delete;

    // How a later subsystem's global is made; takes effect for globals built afterwards.
    static void SetFactory(ShellGlobal which, Factory factory);
    // Told of each slot as it is built (built = true) and destroyed (false); for tests and the log.
    static void SetObserver(Observer observer);

    bool IsActive() const { return m_active; }
    // The object of a slot, or null when the slot is empty.
    void* Get(ShellGlobal which) const { return m_slots[size_t(which)].get(); }
    template <typename T>
    T* GetAs(ShellGlobal which) const { return static_cast<T*>(Get(which)); }

    // The globals in use, or null before they are built and after they are gone.
    static CShellGlobals* Instance();

private:
    void Build(ShellGlobal which);

    std::array<std::shared_ptr<void>, size_t(ShellGlobal::Count)> m_slots;
    bool m_active = false;
};

// Shortcuts to the built globals; null while there are none.
CHTTPCommunicating* GetLaunchParams();
MachiningFileState* GetMachiningFileState();
// The PMC ladder pages' two element lists: the ladder sheet of the hidden ladder page, and the list
// whose function elements, element code and command value the ladder screens share. Their factories
// come from the program, which links the ladder.
CPLCEleList* GetLadderSheet();
CPLCEleList* GetLadderSharedList();
// "sysparam", the tag of the parameter elements.
const std::string& GetParamTagText();

// Plain values of the shell, 0 before the start-up sets them.
// Set when the program was started by the outside exam platform.
extern int g_PlatformFlag;
// Set when the start-up gives up; the controller state's loaders stop early when they see it.
extern std::atomic<int> g_StartAbandoned;
// Sets the start-abandoned flag, and the controller state's stop flag when it exists.
void AbandonStart();

// Single-bit masks 0x01 ... 0x80 (byte i for bit i) and their complements 0xFE ... 0x7F, for the
// bit operations of the panels.
inline constexpr std::array<unsigned char, 8> g_BitMask = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
inline constexpr std::array<unsigned char, 8> g_BitClearMask = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};
