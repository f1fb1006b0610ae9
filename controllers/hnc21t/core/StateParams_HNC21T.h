#pragma once
// The HNC-21T lathe controller's state, one object for the whole run beside the common controller
// state: NC power, tool, overrides, the programmed feed and speed, the modal G state, tool tables,
// parameters, work coordinates and the settings of its "config.ini". It reads its settings and
// data files when it is built and writes them when it is destroyed (before the common state,
// which saves and empties the shared message log after it).
//
// Its operations are spread over source files by concern: StateParams_HNC21T.cpp (life cycle,
// feeds and the state taken from played points), StateParams_HNC21TFiles.cpp (offset.dat,
// register.lib, params.lib, the message log), StateParams_HNC21TConfig.cpp (the settings file),
// StateParams_HNC21TPrograms.cpp (the program list, its files in "HNC21" and prglib.lib).
// GUI thread only.
#include "controllers/hnc21t/core/LumoCLFCommand_HNC21T.h"
#include "controllers/hnc21t/core/LumoWorkCoord_HNC21T.h"
#include "state/ControllerSettings.h"
#include "state/KTCNCState.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

class CIniFile;
class COutputMessageList;

// The values of the HNC-21T "config.ini" that the state keeps for the screen, the translator and
// the machining view. Colours are 0x00BBGGRR, RGBA values four floats 0 .. 1.
struct Hnc21tSettings {
    static constexpr int kTools = 12;
    using Rgba = std::array<float, 4>;
    static constexpr Rgba kBackground = {0.1f, 0.3f, 0.1f, 0.5f};
    // The defaults every controller's settings share.
    static constexpr Rgba kTraceColour = ControllerSettings::kTraceColour;
    static constexpr Rgba kMachiningColour = ControllerSettings::kMachiningColour;
    static constexpr unsigned kMessageColour = ControllerSettings::kMessageColour;
    static constexpr unsigned kWarningColour = ControllerSettings::kWarningColour;
    static constexpr unsigned kErrorColour = ControllerSettings::kErrorColour;

    Hnc21tSettings() {
        traceColours.fill(kTraceColour);
        machiningColours.fill(kMachiningColour);
    }

    int clockWise = 1;
    int backToolTower = 0;
    double startAngle = 70.0, endAngle = 320.0;  // section view, degrees
    int toleranceStep = 1;                       // path density 1 .. 5
    int machineStep = 0;                         // points per frame at full feed
    int precisionDisplay = 1;
    int actSpeed = 0, fixtureSpeed = 0;
    unsigned monitorColour = 0, messageColour = kMessageColour, errorColour = kErrorColour,
             warningColour = kWarningColour;
    int bufferSize = 10000;
    // Deductions: warning communication, program, operation; error the same; the full mark.
    std::array<int, 3> warnDeductions = {2, 2, 2};
    std::array<int, 3> errorDeductions = {3, 3, 3};
    int fullMark = 100;
    std::array<Rgba, kTools> traceColours, machiningColours;
    Rgba background = kBackground;
    int defaultMachiningColour = 1;
    int viewWidth = 320, viewHeight = 200;
    int playFile = 1, flashRect = 1;
    int rateStep = 10;  // override step, percent
    int spindleRateMin = 0, spindleRateMax = 200;
    int rapidRateMin = 0, rapidRateMax = 100;
    int feedRateMin = 0, feedRateMax = 200;
    int pulseCode = 0;
    std::string accessCode = "961";  // the system window's access password
};

class CStateParams_HNC21T : public CKTCNCState {
public:
    static constexpr int kTable = 400;       // entries of every tool table
    static constexpr int kSavedRows = 100;   // rows of the tables in offset.dat
    static constexpr size_t kParamBlock = 4000;
    static constexpr size_t kParamExtension = 48;
    static constexpr size_t kRegisterFileSize = 340;
    static constexpr double kUnsetPoint = -1e100;
    static constexpr const char* kDataFolder = "hnc21mt/HNC21T";

    // Plain G numbers of the modal state, in this order.
    enum Modal : int { NON_MODAL, MOTION, TURNING_CYCLE, UNIT, COMPENSATION, DRILLING_CYCLE, WORK_SYSTEM, DISTANCE,
                       FEED_MODE, DIAMETER, kModal };

    CStateParams_HNC21T();
    virtual ~CStateParams_HNC21T();
    CStateParams_HNC21T(const CStateParams_HNC21T&) = delete;
    CStateParams_HNC21T& operator=(const CStateParams_HNC21T&) = delete;

    // ---- run state ------------------------------------------------------------------------------
    // Overrides, program words, switches and NC power to their start values; then the machining
    // view's run step becomes MachineStep, or 1 when MachineStep x feed override lies strictly
    // between 0 and 1.
    void ResetRunState();
    // The machining view's run step at the feed override in force: MachineStep, or 1 when
    // MachineStep x feed override lies strictly between 0 and 1 (a slow override still moves).
    void ApplyRunStep();
    // Spindle override x S / 100 while a program runs, else 0.
    double GetRunningSpindleSpeed() const;
    // The S read-out: spindle override x S / 100 while the spindle turns or a program runs, so
    // that a single-block stop goes on showing the speed the spindle turns at; else 0.
    double GetShownSpindleSpeed() const;
    // The rapid feed limit for G00 with F above 5.9999; else F x feed override (x the running
    // spindle speed with feed-mode code 99).
    double GetEffectiveFeed() const;
    double GetFeedPerMinute() const;
    // The dry-run feed when allowed and dry run is on; else F x feed override.
    float GetCommandFeed(int allowDryRun) const;
    void SetSpindleSpeed(double speed) { m_commandedSpindleSpeed = speed; }
    // Spindle override x commanded spindle speed / 100.
    double GetActualSpindleSpeed() const;
    void SetCurrentTool(unsigned char tool) { m_currentTool = tool; }
    void SetNcPower(int on) { m_ncPower = on; }
    int IsNcPowerOn() const { return m_ncPower; }
    void SetXReferenced(int on) { m_xReferenced = on; }
    void SetZReferenced(int on) { m_zReferenced = on; }
    void SetPasswordOk(int ok) { m_passwordOk = ok; }
    int IsPasswordOk() const { return m_passwordOk; }
    int GetSpareWord() const { return m_spareWord; }
    void SetSpareWord(int word) { m_spareWord = word; }
    // 1 while any of the three recompile flags is set.
    int IsProgramChanged() const;
    void SetProgramChanged(int value) { m_recompile = {value, value, value}; }

    // The state of a played point: F, S, tool, modal codes, M code (M19 ends the run flag, M30
    // counts a program end), the M94/M95/M97 switches, gear and coolant.
    void TakeBlockState(const CLumoCLFCommand_HNC21T::point& p);
    // The same, with M95 and M97 each clearing the other axis's switch; G92 hands its triple to
    // the machining document; a new program word below the program count loads that program
    // into the run buffer and gives the load's result, otherwise the result is the program word.
    int TakeBlockStateAndReload(const CLumoCLFCommand_HNC21T::point& p);
    // The modal codes to their start values, the run flag and the cycle state cleared; the
    // machining view is asked for a frame (queued). 1 when a view was there to ask.
    int ResetModalState();

    // ---- files ----------------------------------------------------------------------------------
    // A file of the data sub-folder of the program folder.
    std::string DataFilePath(std::string_view name) const;
    // "offset.dat": the tables are cleared, then read; a row that does not parse, or a value that
    // is not finite, reads 0; a tip direction outside 1 .. 9 reads 3. False when the file is missing.
    bool LoadOffsets();
    bool SaveOffsets() const;
    // "register.lib", 340 bytes: a shorter file changes nothing.
    bool LoadRegisters();
    bool SaveRegisters() const;
    // "params.lib", the parameter block and its extension: a shorter file changes nothing.
    bool LoadParameters();
    bool SaveParameters() const;
    // The message log of the list: 1 with the log loaded or no file (list untouched), 0 with a
    // wrong magic or a short header (list emptied). text gets "FILE"/"LOGFILEERR".
    static int LoadMessageLog(COutputMessageList& list, const std::string& path, std::string& text);
    static bool SaveMessageLog(const COutputMessageList& list, const std::string& path);
    // Registers, offsets, the program list, parameters, in that order.
    void LoadAll();
    // The parts of the files as bytes, for the readers' checks.
    std::string OffsetFileText() const;
    void ReadOffsetText(std::string_view text);
    std::string RegisterFileBytes() const;
    bool ReadRegisterBytes(std::string_view bytes);

    // ---- program list ---------------------------------------------------------------------------
    // Programs are files in the folder "HNC21" of the program folder. A name without a point gets
    // ".cnc"; a name with a folder separator, "..", a drive, a control character or more than 64
    // bytes is refused. Failures leave their text (CP936) in msg.
    int CreateProgram(const std::string& name, int& index, std::string& msg);
    int RenameProgram(int index, const std::string& name, std::string& msg);
    int CopyProgram(int source, const std::string& name, int& index, std::string& msg);
    // A new program holding the edit buffer's text.
    int SaveProgramAs(const std::string& name, int& index, std::string& msg);
    int DeleteProgram(int index, std::string& msg);
    // Deletes the program file of that name in "HNC21" and the first entry of the name; 1.
    int DeleteProgramFile(const std::string& name, std::string& msg);
    // -9999 (after a Yes of the operator) all entries, else the entry of that index; each
    // removed entry's file is emptied.
    int DeleteRegisteredPrograms(int number);
    // The entry into the edit buffer.
    int OpenProgramForEdit(int index);
    // The entry as the program to run: the current program path, the application's load and
    // compile, and the run buffer.
    int SelectProgram(int index);
    int SelectEditedProgram();
    // The edit buffer into the edit program's file, line breaks CR LF, replaced whole; its size
    // and date in its entry. 0 without an edit program or when the file cannot be written (the
    // old file stays); else 1 with the program's name.
    int SaveEditProgram(std::string& name);
    // The run program into the edit buffer as the program being edited; 0 without one.
    int EditRunningProgram();
    std::string GetProgramName(int index) const;
    std::string GetEditProgramName() const { return m_editProgramName; }
    // "prglib.lib" of the data sub-folder: 1024 pairs of lines, name and path.
    bool SaveProgramLibrary() const;
    bool LoadProgramLibrary();
    // The entry whose name reads as the number (O1234.cnc, 1234.cnc).
    int FindProgramByNumber(int number, int& index) const;
    int SelectRunProgramByPath(const std::string& path);
    int SetRunProgramPath(const std::string& path);
    int SetEditProgramPath(const std::string& path);
    // The file of an entry: a relative path lies in the program folder; "" for none.
    std::string ProgramFile(int index) const;
    // The file of the program to run; "" without one.
    std::string RunProgramFile() const;
    // The names a program may have.
    static bool IsSafeProgramName(std::string_view name);

    // ---- settings file --------------------------------------------------------------------------
    static std::string ConfigPath();
    void ReadConfig();
    // A file that is there but cannot be read is left alone.
    void WriteConfig();
    // The values of a read file, and of a missing one.
    void ApplyConfig(CIniFile& ini);
    void ApplyConfigMissing();
    void PutConfig(CIniFile& ini) const;

    // ---- members shared with the screen, the lab and the translator ------------------------------
    std::string m_dataFolder = kDataFolder;
    double m_programmedFeed = 0.0;   // F of the block in force
    double m_programmedSpeed = 0.0;  // S of the block in force
    double m_commandedSpindleSpeed = 0.0;
    int m_spareWord = 0;
    int m_xReferenced = 0, m_zReferenced = 0;
    int m_startTool = 0;
    double m_dryRunFeed = 0.0;
    std::array<int, 4> m_fixedWords = {0, 0, 32379, 0};
    std::string m_runProgramName, m_editProgramName;
    int m_runProgramIndex = 0, m_editProgramIndex = 0;
    // The program list: parallel fields of each entry; sizes in bytes, dates "%d-%d-%d".
    static constexpr int kProgramSlots = 1024;
    int m_programCount = 0;
    int m_programTotalSize = 0;
    std::array<std::string, kProgramSlots> m_programNames, m_programPaths, m_programDates;
    std::array<int, kProgramSlots> m_programSizes{};
    CLumoWorkCoord_HNC21T m_workCoord;
    std::array<uint8_t, kModal> m_modal = {10, 0, 0, 21, 40, 80, 0, 90, 94, 36};
    int m_gear = 0;
    int m_modalSpare = 1;
    std::array<int32_t, kTable> m_toolNumber{}, m_toolGroup{};
    std::array<double, kTable> m_xOffset{}, m_xWear{}, m_zOffset{}, m_zWear{}, m_trialDiameter{}, m_trialLength{};
    std::array<double, kTable> m_noseRadius{};
    std::array<int32_t, kTable> m_tipDirection{};
    int m_standardTool = 0;  // -1 none
    std::array<double, 3> m_referencePoint{}, m_spareTriple{};
    std::array<double, 3> m_g92{};
    std::array<double, 3> m_g28Point = {kUnsetPoint, kUnsetPoint, kUnsetPoint};
    std::array<uint8_t, kParamExtension> m_paramExtension{};
    std::array<int, 3> m_recompile{};

    // Run words.
    int m_runWord = 0;
    int m_systemKeyWord = 0;
    uint8_t m_coolantCode = 9;
    int m_previousProgramWord = -1, m_currentProgramWord = -1;
    int m_handWheelAxis = 0;
    double m_incrementFactor = 1.0;  // step multiplier of incremental jog and hand wheel
    int m_ncPower = 1;
    int m_powerWord = 1;
    // The panel's switches and rapid override: the keys write them while a run reads them.
    std::atomic<int> m_optionalStop{0}, m_blockSkip{0}, m_machineLock{0};
    int m_switchWord = 0;
    int m_programProtectFollower = 1;
    std::atomic<int> m_dryRun{0};
    std::array<int, 2> m_dryRunWords{};
    std::atomic<double> m_rapidOverride{1.0};
    uint8_t m_zOffsetNumber = 255, m_xOffsetNumber = 255;  // 255 none
    int m_passwordOk = 0;

    // What the controller keeps beside the common state's base.
    int m_rapidFeedLimit = 6000;
    int m_programEnds = 0;
    int m_mWord = -1;
    std::array<uint8_t, kParamBlock> m_paramBlock{};
    // M94/M95/M97: X switch, spare, Z switch, and the values they took over.
    std::array<int32_t, 3> m_m9xSwitches{};
    int m_m9xWord = 0;
    std::array<double, 3> m_m9xValues{};
    std::atomic<int> m_emergencyStop{0};

    Hnc21tSettings m_config;

private:
    void TakeState(const CLumoCLFCommand_HNC21T::point& p, bool exclusive);
    void RemoveEntry(int index);
    void StatFile(int index);
};

// The HNC-21T state while one exists (the first one built), else null.
extern CStateParams_HNC21T* g_pStateParamsHNC21T;
// The cycle-state word shared with the HNC-21T system window: while it is set the hand wheel
// ignores the mouse.
extern std::atomic<int> g_HncCycleState;
// The file of the program open in the HNC-21T editor.
extern std::string g_HncEditProgramPath;
// Writes the run buffer's text to the file (created or truncated); nothing for an empty path.
void SaveRunBuffer(const std::string& path);
