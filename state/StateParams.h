#pragma once
// The one controller state that the simulated FANUC and SINUMERIK controllers, the wiring lab and
// the machining simulation share. Built once after the application object (the program folder
// must be known) and destroyed at program end, when it saves its files, its configuration and
// the message log.
//
// Its operations are spread over source files by concern: StateParams.cpp (construction, modes,
// feeds, positions, modal state), StateParamsFiles.cpp (the controller files),
// StateParamsConfig.cpp (the controller configuration), StateParamsLog.cpp (the message log),
// StateParamsPrograms.cpp (the program directory), StateParamsDeviceData.cpp (the FANUC
// parameter table), StateParamsAlarms.cpp (the alarm lists and the FANUC power-on check).
//
// Thread use: the machining run thread writes the run time, positions, modal state and run-state
// words while the GUI thread reads them. Those are atomics, or kept behind the state's lock and
// read through the snapshot accessors; everything else belongs to the GUI thread.
#include "common/IniFile.h"
#include "state/AlarmMsg.h"
#include "state/ControllerSettings.h"
#include "state/FanucParams.h"
#include "state/KTCNCState.h"
#include "state/LumoWorkCoord.h"
#include "state/ModalState.h"
#include "state/SIMENS802SOffset.h"
#include "state/ToolPathPoint.h"

#include "state/FanucMillState.h"

#include <array>
#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

// FANUC lathe tool offsets, index = offset number (0 unused).
struct FanucOffsetTables {
    static constexpr int kCount = 401;
    std::array<double, kCount> xWear{}, xGeometry{}, zWear{}, zGeometry{}, radiusWear{}, radiusGeometry{};
    std::array<int, kCount> tipA{}, tipB{};
};

struct PageFont {
    std::string face = "Arial";
    int height = 15;
    int weight = 100;
    int family = 0x20;  // Swiss
};

class CStateParams : public CKTCNCState {
public:
    static constexpr int kPrograms = 1000;
    static constexpr int kProgramNameMax = 12;
    static constexpr int kRParams = 300;
    static constexpr int kSubprograms = 200;
    static constexpr int kAxes = 9;

    // Document modes 0 ... 2; anything else is stored as 3.
    enum DocumentMode : int { DOC_MODE_OTHER = 3 };

    CStateParams();
    virtual ~CStateParams();

    // Power and modes.
    void SetPowerOn(int on) { m_powerOn = on; }
    int IsPowerOn() const { return m_powerOn; }
    void SetExerciseMode(int a);
    int IsExerciseMode() const { return m_exerciseFlag; }
    void SetDocumentMode(int mode);
    int GetDocumentMode() const { return m_documentMode; }

    // Run time in seconds.
    void AddCycleTimeToTotal();
    void AddRunTime(double dt);
    // A new cycle: the cycle time starts at 0. The total keeps what AddRunTime gave it, each
    // second once.
    void RestartCycleTime();
    double GetTotalRunTime() const;
    double GetCycleTime() const;
    // Both at one instant (the cycle time moves into the total at the end of a cycle).
    void GetRunTimes(double& total, double& cycle) const;
    // The position page's run-time reset.
    void ResetTotalRunTime();

    // Feeds and speeds. The actual speed: S x spindle override while the spindle turns, else 0.
    float GetRunningSpindleSpeed() const;
    double GetSpindleSpeedWithOverride() const;
    // F x feed override (x S in feed-per-revolution mode). With stopAware the SINUMERIK stop word
    // gives 0 and its fixed-feed word the fixed feed.
    float GetActualFeed(int stopAware) const;
    // The same with the override of a controller that keeps its own.
    float GetActualFeed(int stopAware, double feedOverride) const;
    void SetSpindleSpeed(double s) { m_spindleSpeed = s; }

    // The running block.
    void UpdateFromSiemensBlock(const ToolPathPoint& point);
    void UpdateModalState(const ToolPathPoint& point);
    ModalState GetModalState() const;
    // The active coordinate-system code (500, 53, 54 .. 57).
    void SetZeroOffsetCode(int code);
    // Another controller starts in feed per minute and G17, its power-on modes: a lathe's feed per
    // revolution and ZX plane are not a mill's (a lathe's own programs set their plane).
    void StartInPowerOnModes();

    // Update flags.
    bool IsAnyAxisFlagSet() const;
    void SetAllAxisFlags(int v);

    // Where a stopped run stands: the line and point index it executed last (a run that reaches
    // the end of its points clears them, with the skip state).
    void SetExecutingPoint(int line, int point) {
        m_executingLine = line;
        m_executingPoint = point;
    }
    void ClearSkipFlags() {
        m_executingLine = 0;
        m_executingPoint = 0;
        m_skipState = 0;
    }
    int GetExecutingLine() const { return m_executingLine; }
    int GetExecutingPoint() const { return m_executingPoint; }

    // SINUMERIK tool offsets of the edge number D (1..9): 1 with geometry + wear, or 0 with value 0
    // and the language text TOOLSPYNONE for a tool that is not in the table.
    int GetToolLength1(int tool, int edge, double& value, std::string& message) const;
    int GetToolLength2(int tool, int edge, double& value, std::string& message) const;
    int GetToolLength3(int tool, int edge, double& value, std::string& message) const;
    int GetToolRadius(int tool, int edge, double& value, std::string& message) const;
    void SetCurrentTool(uint8_t tool) { m_currentTool = tool; }

    // Block search.
    void ClearBlockSearch();
    void SetBlockSearch(int number, int point);
    void LocateSearchBlock(int number);

    // Zero offsets of the register image: the four settable ones, then the programmed one; the
    // cleared group is set to 0.
    void SetZeroOffsets(const double first[3], const double second[3], const double third[3], const double fourth[3],
                        const double fifth[3]);
    float GetTotalZeroOffset(int axis) const;
    // The settable zero offsets G54 X, Y, Z, G55 X ... G57 Z (index 0 .. 11) under the state's lock:
    // the panel writes them while a run may read them. Other indexes give 0 / are ignored.
    static constexpr int kSettableOffsets = 12;
    float GetSettableOffset(int index) const;
    void SetSettableOffset(int index, float value);
    // The global work offset of the running point (kept in the SINUMERIK offset image).
    double GetGlobalWorkOffset(int axis) const;
    void SetGlobalWorkOffset(int axis, double value);

    // Called sub-programs.
    int IsInList200(int index) const;
    void ClearSubprogramList();

    void RequestReset();
    void SetControllerFolder(const std::string& folder) { m_controllerFolder = folder; }
    const std::string& GetControllerFolder() const { return m_controllerFolder; }
    int GetBrandingMode() const { return m_oem; }

    // Axes 0 ... 8; other indexes are ignored (getters give 0 / null).
    void SetAxisValue(int value, int index);
    int GetAxisValue(int index) const;
    // The limit inputs in the same order: 1 while the lab delivers 24 V to that input.
    void SetAxisObject(int value, int index);
    int GetAxisObject(int index) const;
    void ClearAxisValues();
    void ClearAxisObjects();

    // Servo flags X, Y, Z (0 ... 2).
    void SetAxisServoFlag(int index, int value);
    int GetAxisServoFlag(int index) const;

    void SetSystemPageState(int state) { m_systemPageState = state; }
    int GetSystemPageState() const { return m_systemPageState; }

    // Position update from the machine position: absolute = offset + relative, the given absolute,
    // or the relative position.
    void UpdatePositionsFromMachine(const double offset[3]);
    void UpdatePositionsWithAbsolute(const double absolute[3]);
    void UpdatePositions();
    void UpdatePositionsFromMachineAt(const double machine[6], const double offset[3]);

    // Controller files in "<program folder>/<controller folder>/".
    bool LoadRegisters();
    bool SaveRegisters() const;
    bool LoadSiemensOffsets();
    bool SaveSiemensOffsets() const;
    // The work offsets, the tool table and the R parameters written at once after a change on a
    // controller's page, so that a KTMAC ended by a signal or a crash keeps them; nothing without a
    // controller folder.
    void KeepRegisters() const;
    void KeepSiemensOffsets() const;
    void KeepRParameters() const;
    bool LoadProgramDirectory();
    bool SaveProgramDirectory() const;
    bool LoadRParameters();
    bool SaveRParameters() const;
    bool LoadFanucOffsets();
    bool SaveFanucOffsets() const;
    // The milling unit's H and D offsets in the controller folder's offset.dat.
    bool LoadFanucMillOffsets();
    bool SaveFanucMillOffsets() const;
    // The milling unit's work offsets by system: 0 EXT, 1-6 G54-G59 (G54-G57 the shared
    // single-precision registers, G58 and G59 the register's doubles), 7-54 G54.1 P1-P48.
    static constexpr int kMillWorkSystems = 55;
    double GetMillWorkOffset(int system, int axis) const;
    void SetMillWorkOffset(int system, int axis, double value);
    bool SaveFanucLibrary() const;
    // Placing a controller: sets the folder and loads registers, SINUMERIK offsets, the program
    // directory, R parameters and the configuration.
    void ReloadControllerData(const std::string& folder);

    // Controller configuration.
    void ReadControllerConfig();
    bool WriteControllerConfig();

    // The message log "ktcncmsg.log" of the program folder.
    void LoadMessageLog();
    void SaveMessageLog();

    // Program directory. Names follow the SINUMERIK rules; a failed operation changes nothing and
    // leaves the language text of section "Siemens802C" in message. File paths of entries are
    // used only inside the program folder (a relative path is relative to it).
    static constexpr int kProgramStoreSize = 524320;  // characters a copied program may have
    int FindProgram(const std::string& path);
    // The selected entry takes the path, or a copy into the NC folder of a file outside the
    // program folder (0 when none can be taken; the entry keeps its file).
    int SetSelectedProgramPath(const std::string& path);
    // A program file the directory does not name becomes a new entry, named in the form of the
    // others (ProgramNameOfFile), and the selected one; the directory file is written. 1 when the
    // directory names it afterwards, 0 when it is full or its slots are a FANUC unit's programs.
    // A file outside the program folder is listed as a copy taken into the controller's NC folder
    // under its entry's name (no file is written over); 0 when no copy can be taken.
    int AddProgramFile(const std::string& path);
    // Whether the directory can serve the file: it lies inside the program folder.
    bool ServesProgramFile(const std::string& path) const;
    // The file the program goes on in after the directory took the path: the selected entry's
    // copy for a file it cannot serve, else the path itself.
    std::string ListedProgramFile(const std::string& path) const;
    int SelectProgramByIndex(int index);
    std::string GetCurrentProgramName() const;
    // Writes the program buffer to the work file, then takes it as the selected program's path.
    bool SaveWorkFile();
    int NewProgram(const std::string& name, std::string& message);
    // The selected, main, run and called indexes move with their entries (-1 for the deleted one).
    int DeleteProgram(int index, std::string& message);
    // Every entry and its file (inside the program folder); nothing selected afterwards.
    void DeleteAllPrograms();
    int RenameProgram(int index, const std::string& name, std::string& message);
    int CopyProgram(int index, const std::string& name, std::string& message);
    // As RenameProgram, and the file is renamed with its entry; a name that is taken in the list
    // or on disk is refused ("ERRPRGEXIST"). The work file path follows a renamed current file.
    int RenameProgramAndFile(int index, const std::string& name, std::string& message);
    // Whether the block calls a sub-program of the directory (L12, L12 P3, N20 L12 P3 ...); the
    // entry is recorded among the called sub-programs.
    int FindSubprogramCall(const std::string& block, int& index, std::string& name, int& repeat);
    int FindSubprogramByCounterName(const std::string& name, int& index, std::string& message);
    void ReselectProgram();
    // The selection of the last run (the LASTOINDEX setting), -1 when it names no entry.
    void RestoreSelectedProgram();
    int FindFanucProgram(int number, int& slot) const;
    // The FANUC lathe and mill share the program slots (the lathe's library, the mill's
    // directory: numbers, paths, columns, the lathe's selected entry), and the paths and the
    // selection with the other controllers' program directories. They take turns: the unit
    // shown puts its own in place and the others' wait aside; a unit shown for the first time
    // takes them as they stand. Other stands for every controller that is no FANUC unit. The
    // mill also takes back the operating mode it was left in, which the lathe's first start sets
    // to REF; the lathe goes on in the mode it finds.
    enum class FanucUnit { None, Lathe, Mill, Other };
    void TakeFanucTurn(FanucUnit unit);
    // The mill's operating mode as it is left for another controller, and taken back when it is
    // shown again (nothing before it was ever left).
    void NoteFanucMillLeft();
    void TakeBackFanucMillMode();
    // The file of an entry, or "" when its path would lead outside the program folder.
    std::string ProgramFilePath(int index) const;

    // FANUC parameter table of "Infor/fanuc0idata.dat" (all keys in section GENERAL). Numbers
    // outside 0 ... 9999 and bits outside 0 ... 7 are refused (0, empty, nothing written).
    void InitDeviceData();
    bool IsDeviceDataReady() const { return m_deviceDataMarker == kDeviceDataReady; }
    // Writes the table back to its file when its content differs from what the file holds; a
    // file that did not load is never written over. False when a needed write failed.
    bool SaveDeviceData();
    int FindParamInfo(int number) const;
    // The type text; texts[0 ... count-1] get the current values (default when empty). A negative
    // count is taken from "%04dL"; counts other than 1 and 3 give no texts.
    std::string GetParamValues(int number, int axisCount, std::string texts[3]);
    // axis 0 X, 1 Y, 2 Z; any other axis the single value.
    std::string GetParamDisplayText(int number, int axis);
    int SetParamText(int number, int axis, const std::string& text);
    int GetParamBit(int number, int bit, int& value, int axis, int axisCount);
    void SetParamBit(int number, int bit, int on, int axis, int axisCount);
    int GetParamInts(int number, int values[], int count);
    void SetParamInt(int number, int value, int axis, int axisCount);
    void SetParamBits(int number, const std::string& text, int axis);
    void ResetParameterValues(int useInitial);
    static std::string GetServoMotorName(int motorCode);
    static int ParamTypeCode(const std::string& text);
    void CacheSpindleParams();
    int CheckSpindleParams();
    void ApplyLanguageParam(int force);
    // Maintenance: export copy, marker file, double values, default or initial texts.
    bool ExportDeviceData();
    bool WriteDeviceDataMarker() const;
    void SetParamDouble(int number, double value, int axis, int axisCount);
    double GetParamDouble(int number, int axis);
    std::string GetParamDefaultText(int number, int axis, bool initial);
    static std::string GetSpindleMotorName(int motorCode);
    CIniFile& DeviceData() { return m_deviceData; }
    const std::vector<tag_paramInfo>& ParamInfos() const { return m_paramInfo; }

    // Alarm lists and the FANUC power-on check.
    void AddAlarm(int number, int type, int axis);
    void RemoveAlarm(int number, int axis);
    void ClearAlarms() { m_alarmList.clear(); }
    void ClearAlarmHistory() { m_alarmHistory.clear(); }
    int HasAlarmsOfType(int type) const;
    void ClearResettableAlarms();
    int IsActiveAlarm(int number, int axis) const;
    void RemoveActiveAlarm(int number, int axis);
    void ClearActiveAlarms() { m_activeAlarms.clear(); }
    void AddOrUpdateActiveAlarm(const ALARMMSG& record);
    void ActivateAlarm(int number, int axis);
    void MergeActiveAlarms();
    void ApplyParameters(int powerOn);
    static std::string FormatAlarmNumber(int number);

    // The path of a file of the current controller folder.
    std::string ControllerFilePath(const std::string& name) const;
    // Reads a controller file. A file that exists but cannot be read is remembered, so that the
    // save at program end never writes the defaults over it.
    bool ReadControllerFile(const std::string& name, std::string& data);
    bool IsUnreadable(const std::string& name) const { return m_unreadableFiles.count(name) != 0; }

    // Sign-in cancelled: the configuration readers stop.
    int m_cancelLoading = 0;

    PageFont m_pageFont;

    // Axis states: over-travel flags minus X, Y, Z, plus X, Y, Z.
    int m_siemensAxisState = 0;
    std::array<int, 6> m_overTravel{};
    // The FANUC units' over-travel of a refused move of axis 0..2: the flag of that end is set
    // and the alarm to post is returned, 506 (side +1) or 507 (side -1), which the unit records
    // with the axis as 1..3. Side 0 clears both flags of the axis, so RESET removes the alarm;
    // it returns 0.
    int FanucOverTravel(int axis, int side);

    // Spindle, controller folder and mirror image.
    std::atomic<double> m_spindleSpeed{0.0};
    int m_spindleWord = 0;
    std::string m_controllerFolder;  // "fanuc0it" or "802sem"; empty until a controller is placed
    std::atomic<int> m_mirrorX{0};
    int m_mirrorWord = 0;
    std::atomic<int> m_mirrorZ{0};
    std::atomic<double> m_mirrorPositionX{0.0};
    std::atomic<double> m_mirrorPositionZ{0.0};

    // Modes.
    int m_documentMode = 1;
    std::atomic<int> m_powerOn{0};
    std::atomic<int> m_emergencyStop{1};
    std::atomic<int> m_machineEnable{0};  // SINUMERIK machine enable (its K1 key)
    std::atomic<int> m_machineReady{0};   // the FANUC panels' machine-ready flag
    // Offsets, work offsets, settings and parameters changed since the program was last compiled:
    // the FANUC MEM key compiles again while any is set.
    std::array<std::atomic<int>, 4> m_dataChanged{};
    int IsAnyDataChanged() const {
        for (const auto& flag : m_dataChanged)
            if (flag.load()) return 1;
        return 0;
    }
    void SetAllDataChanged(int changed) {
        for (auto& flag : m_dataChanged) flag = changed ? 1 : 0;
    }
    int m_modeWord = 0;
    std::atomic<float> m_programmedFeed{0.0f};
    std::atomic<float> m_programmedSpeed{0.0f};
    std::atomic<int> m_pointToolWord{0};
    std::atomic<int> m_modalMCode{0};
    // The FANUC position pages: T numbers up to the tool count (the tool list's places) are shown;
    // nothing counts finished parts yet.
    int m_toolCount = 25;
    int m_partsCount = 0;

    // Program directory: names (at most 12 characters) and paths.
    int m_programCount = 0;
    std::array<std::string, kPrograms> m_programPaths;
    std::array<std::string, kPrograms> m_programNames;

    CLumoWorkCoord m_workCoord;
    CSIMENS802SOffset m_siemensOffsets;

    std::array<double, kRParams> m_rParams{};
    // SINUMERIK setting data: jog feed (mm/min) and spindle speed, spindle minimum, maximum and
    // programmed limit (rpm), thread start angle; the dry-run feed is the machining run's own.
    std::atomic<float> m_siemensJogFeed{1000.0f};
    int m_siemensJogSpindle = 0;
    std::array<int, 3> m_siemensSpindleLimits{1, 1000, 25};
    float m_siemensStartAngle = 0.0f;

    // Program selection and block search.
    int m_selectedProgram = -1;
    std::atomic<int> m_blockNumber{0};
    std::atomic<int> m_foundPoint{0};
    std::atomic<int> m_blockSearch{0};

    // Work coordinates / tool offsets / programs and parameters / SINUMERIK panel changed.
    std::array<std::atomic<int>, 4> m_updateFlags{};

    // SINUMERIK run state: word 1 switches the actual feed to the fixed feed, word 4 to 0.
    std::array<std::atomic<int>, 5> m_siemensRunWords{};
    std::atomic<int> m_handWheelActive{0};
    std::atomic<float> m_fixedFeed{50.0f};
    std::atomic<float> m_siemensOverride{100.0f};

    // The SINUMERIK program-control options SKP, DRY, ROV, M01, PRT, and its K5 latch.
    enum ProgramOption : int { OPT_SKP, OPT_DRY, OPT_ROV, OPT_M01, OPT_PRT, kProgramOptions };
    std::array<std::atomic<int>, kProgramOptions> m_programOptions{};
    std::atomic<int> m_k5Latch{0};

    // Coolant from M07, M08, M09 of the running block.
    std::atomic<int> m_coolantOn{1};
    std::atomic<uint8_t> m_lastCoolantCode{9};

    // Run programs: entries of the program directory, -1 for none.
    int m_mainProgram = -1;
    std::array<int, kSubprograms> m_calledSubprograms;
    std::atomic<int> m_prevRunProgram{-1};
    std::atomic<int> m_currentRunProgram{-1};

    // Cycle starts refused with the machine door open since the program started (the first one is
    // told without a deduction).
    std::atomic<int> m_doorRefusals{0};
    std::atomic<int> m_resetRequest{0};
    // The run thread writes them, the panels read them.
    std::atomic<int> m_executingLine{0};
    std::atomic<int> m_executingPoint{0};
    std::atomic<int> m_skipState{0};

    // Controller configuration: the file object and its values.
    CIniFile m_configIni;
    ControllerSettings m_settings;

    // Next running number of the output messages.
    std::atomic<int> m_messageCounter{0};
    // The output-message settings' switch word that a panel key toggles (0 off).
    int GetOutputSwitch() const { return m_settings.outputSwitch; }

    // SINUMERIK panel values.
    std::string m_siemensError = "No Error";
    std::array<int, 32> m_siemensValues{};

    // Lab exercise.
    std::string m_exerciseText;
    int m_exerciseFlag = 0;

    // Increments and rapid override.
    double m_incrementStep = 0.0;
    std::atomic<double> m_rapidOverride{1.0};

    FanucOffsetTables m_fanucOffsets;
    FanucMillState m_fanucMill;
    int m_parameterWrite = 0;
    // The FANUC SETTING page's nine values (0 at start, not saved); SEQUENCE NO. 1 numbers the
    // blocks the program editors insert.
    static constexpr int kSettingSequenceNo = 5;
    std::array<int, 9> m_settingValues{};
    bool AutoSequenceNumbers() const { return m_settingValues[kSettingSequenceNo] == 1; }
    // The FANUC T work shift page: the shift (X, Z; only shown) and the measured values (X, Z) a
    // work-coordinate measurement takes off; millimetres, 0 at start, not saved.
    std::array<double, 2> m_fanucWorkShift{}, m_fanucShiftMeasured{};

    // FANUC program slots.
    std::array<int, kFanucSlots> m_fanucProgramNumbers{};
    int m_fanucSlotCount = 0;

private:
    struct FanucSlots {
        int count = 0;
        std::array<int, kFanucSlots> numbers{};
        std::array<std::string, kFanucSlots> paths;
        std::array<FanucSlotColumns, kFanucSlots> columns{};
        int selected = -1;
        bool held = false;  // false until the unit's own wait here
    };
    FanucUnit m_fanucTurn = FanucUnit::None;
    // By unit, while it is not shown.
    std::array<FanucSlots, 4> m_fanucWaiting;

public:

    int m_systemPageState = 0;
    int m_deviceDataMarker = 0;

    // Alarm lists.
    std::vector<ALARMMSG> m_activeAlarms;
    std::vector<ALARMMSG> m_alarmHistory;
    std::vector<ALARMMSG> m_alarmList;
    // Where alarm times come from (tests replace it).
    AlarmTime (*m_alarmClock)() = &LocalAlarmTime;

    // Spindle parameters 4133, 3741, 3751 and bit 0 of 4002, 4010, 4000 as cached at power-on.
    std::array<int, 6> m_cachedSpindle{};
    bool m_spindleCached = false;
    std::set<std::string> m_unreadableFiles;
    int m_cachedLanguageBit = 0;

private:
    using ToolLookup = int (CSIMENS802SOffset::*)(int, int, double&, std::string&) const;
    int LookupTool(ToolLookup which, int tool, int edge, double& value, std::string& message) const;
    enum class AbsoluteFrom { Offset, Given, Relative };
    void MovePositions(const double* machine, AbsoluteFrom from, const double* values);
    template <typename Image>
    bool LoadImageFile(const std::string& name, Image& image);
    template <typename Image>
    bool SaveImageFile(const std::string& name, const Image& image) const;
    void CopyPointWords(const ToolPathPoint& point, bool takeSpeed, bool takeWorkOffset);
    void ApplyRunProgram(int index);
    void ApplyConfigMissing();
    void ApplyConfigValues();

    void PostAlarm(int number, int axis);
    std::string ParamKey(int number, int axis, char family) const;
    std::string ProgramPathFor(const std::string& stored) const;
    int CheckNewName(const std::string& name, bool checkExisting, std::string& message);
    // An entry holds the full name already, in any case.
    bool ProgramNameHeld(const std::string& full) const;
    // The name in the form of ProgramNameOfFile that no entry holds: the name itself when free,
    // else its base cut to make room for the lowest number that frees it.
    std::string FreeProgramName(const std::string& name) const;
    std::string FreeProgramName(const std::string& name, const std::function<bool(const std::string&)>& held) const;
    // A copy of a program file in the controller's NC folder under a name neither an entry nor a
    // file there holds; "" when the file is no program text or the copy cannot be written.
    std::string CopyIntoProgramFolder(const std::string& path) const;
    void AppendProgram(const std::string& name, const std::string& path);
    // The directory file follows every change at once: a crash must not drop a new program.
    void KeepProgramDirectory() const;

    CIniFile m_deviceData;
    // The table as its file holds it; empty while nothing was loaded.
    std::string m_savedDeviceData;
    std::vector<tag_paramInfo> m_paramInfo;

    ModalState m_modal;
    double m_totalRunTime = 0.0;
    double m_cycleTime = 0.0;
    std::array<int, kAxes> m_axisValues{};
    std::array<int, kAxes> m_axisObjects{};
    std::array<int, 3> m_servoFlags{};
};

// The program's controller state while one exists (the first one built), else null.
extern CStateParams* g_pStateParams;
