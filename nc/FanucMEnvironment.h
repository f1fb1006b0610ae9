#pragma once
// What the FANUC 0i-M program executor reads from outside: the milling controller's tool offsets
// and work offsets, its settings, the program directory, the machining document's positions and
// the tool magazine. ReadFanucMEnvironment takes what the shared controller state and the
// machining document hold; the owners of the other values (the 0i-M controller, the magazine)
// complete it through the hook. Without either the defaults below hold.
//
// The called-program list is the one list of programs that the executor calls during a run.
#include <array>
#include <functional>
#include <string>
#include <vector>

class CStateParams;

struct FanucMEnvironment {
    static constexpr int kOffsetNumbers = 401;  // offset numbers 1 ... 400 (0 unused)
    static constexpr int kMaxOffsetNumber = 400;
    static constexpr int kPockets = 25;
    static constexpr int kPocketsSecondMagazine = 13;

    // Tool offsets (mm), index = offset number.
    struct ToolOffsets {
        std::array<double, kOffsetNumbers> lengthGeometry{}, lengthWear{}, radiusGeometry{}, radiusWear{};
    };
    // Work offsets (mm): G54 ... G57 are kept in single precision, G58, G59 and the external
    // offset in double precision, as the controller stores them.
    struct WorkOffsets {
        std::array<std::array<float, 3>, 4> g54to57{};
        std::array<std::array<double, 3>, 2> g58g59{};
        std::array<double, 3> external{};
    };

    ToolOffsets tools;
    WorkOffsets work;

    // Machining document (machine coordinates, mm).
    std::array<double, 3> machinePosition{};
    std::array<double, 3> machineZero{};
    int pathQuality = 1;     // used limited to 1 ... 5
    int secondMagazine = 0;  // the 13-pocket magazine instead of the 25-pocket one
    int stepRepeatCount = 5;  // extra copies of each vertex of a drilling cycle

    // Controller settings.
    int defaultCompCode = 40;   // radius-compensation code of a point whose block has none
    int radiusAsDiameter = 0;   // radius offsets are entered as diameters
    int maxFeed = 9999;         // mm/min
    int toolCount = 24;
    int currentProgram = 0;     // program-directory index of the program that runs
    int incrementInput = 0;     // values without a decimal point count in increment steps
    double incrementStep = 0.001;

    // Tool magazine: the pocket (1 ...) that holds the tool, 0 when none. Unset: pocket t holds
    // tool t.
    std::function<int(int tool)> findPocket;
    // Program directory: 1 with the directory index of the program number, else 0; and the file
    // of an index ("" when none).
    std::function<int(int number, int& index)> findProgram;
    std::function<std::string(int index)> programPath;

    int PocketCount() const { return secondMagazine ? kPocketsSecondMagazine : kPockets; }
    int FindPocket(int tool) const;
    int FindProgram(int number, int& index) const;
    std::string ProgramPath(int index) const;
};

using FanucMEnvironmentHook = void (*)(FanucMEnvironment& environment);
// The hook runs after the controller state's and the document's values are taken; null removes it.
void SetFanucMEnvironmentHook(FanucMEnvironmentHook hook);
FanucMEnvironment ReadFanucMEnvironment();
// The file of program `number` (1-9999) of the milling unit's directory: "FANUC0iM/NC/O%04d.cnc"
// of the program folder, found whatever the folders' case on disk.
std::string FanucMillProgramFile(int number);
// The file of a FANUC slot of the controller state: the unit's own file of its number when it is
// there, else the program table's path at the slot's place.
std::string FanucSlotProgramFile(const CStateParams& state, int slot);

class FanucCalledProgramList {
public:
    struct Entry {
        int number = 0;
        std::string path;
    };
    // 0 and nothing changed when the number is listed already.
    int Add(int number, const std::string& path);
    void Clear() { m_entries.clear(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

extern FanucCalledProgramList g_FanucCalledPrograms;
