/*
 * Turns a launch type number into a command: program path, arguments and working folder, all
 * derived from the program folder without looking at the disk. FindInstalledTrainer then checks
 * that command against the installed files and gives the path to run. A separate mapping tells
 * which main window controller, if any, matches a trainer type.
 */
#include "app/welcome/TrainerLaunch.h"

#include "platform/Paths.h"

#include <array>
#include <filesystem>

#include <unistd.h>

namespace {

// Controller trainers, launch types 3 .. 18.
constexpr std::array<const char*, 16> kControllerTrainers = {
    "KTCNC/SINUMERIK/802SeT/ktcnc", "KTCNC/SINUMERIK/802SeM/ktcnc", "KTCNC/SINUMERIK/802ST/ktcnc",
    "KTCNC/SINUMERIK/802SM/ktcnc",  "KTCNC/SINUMERIK/802DT/ktcnc",  "KTCNC/SINUMERIK/802DM/ktcnc",
    "KTCNC/SINUMERIK/810DT/ktcnc",  "KTCNC/SINUMERIK/810DM/ktcnc",  "KTCNC/FANUC/FANUC0iT/ktcnc",
    "KTCNC/FANUC/FANUC0iM/ktcnc",   "KTCNC/SKYCNC/SKY2003NM/ktcnc", "KTCNC/HNC/HNC21M/ktcnc",
    "KTCNC/HNC/HNC21T/ktcnc",       "KTCNC/HAAS/VF/ktcnc",          "KTCNC/GSK/GSK980TDb/ktcnc",
    "KTCNC/GSK/GSK980TD/ktcnc",
};

// Resolves the ".." parts as text only, so the target need not exist: from /opt/suite/app/bin,
// KTPLC/Bin/KTPLC becomes /opt/suite/KTPLC/Bin/KTPLC.
std::string Beside(const std::string& programFolder, const std::string& relative) {
    return std::filesystem::path(kt::JoinPath(programFolder, "../..", relative)).lexically_normal().string();
}

}  // namespace

bool TrainerCommandFor(int type, const std::string& programFolder, TrainerCommand& command) {
    command = {};
    const std::vector<std::string> caller = {"KTMAC"};
    switch (type) {
    case 0: command = {Beside(programFolder, "KTPLC/Bin/KTPLC"), caller, {}}; return true;
    case 1: command = {Beside(programFolder, "KTCNCBuilder/KTCNCBuilder"), caller, {}}; return true;
    case 2: command = {Beside(programFolder, "KTCNC/Common/InterSim/KTInter"), {}, {}}; return true;
    case 19:
        command = {Beside(programFolder, "KTASM/bin/KTAssembly"), caller, Beside(programFolder, "KTASM/bin")};
        return true;
    case 20:
        command = {Beside(programFolder, "KTMCM/bin/KTMCM"), caller, Beside(programFolder, "KTMCM/bin")};
        return true;
    default:
        // The table is indexed by type - 3, so its order is the type numbering: 3 reads entry 0
        // and 18 reads entry 15. This range check guards the index.
        if (type < 3 || type > 18) return false;
        command = {Beside(programFolder, kControllerTrainers[size_t(type - 3)]), caller,
                   Beside(programFolder, "KTCNC/Common/Bin")};
        return true;
    }
}

std::string FindInstalledTrainer(const TrainerCommand& command) {
    const std::string path = kt::ResolvePath(command.program);
    // With the error code argument, a missing or unreadable path yields an empty result and no
    // exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    if (::access(path.c_str(), X_OK) != 0) return {};
    return path;
}

// Having a trainer doesn't imply a match here: type 7 starts one but returns -1.
int MainWindowControllerFor(int type) {
    switch (type) {
    case 4:  // SINUMERIK 802Se M
    case 6:  // SINUMERIK 802S M
        return 2;
    case 3:  // SINUMERIK 802Se T
    case 5:  // SINUMERIK 802S T
        return 3;
    case 8: return 5;   // SINUMERIK 802D M
    case 11: return 1;  // FANUC 0i T
    case 12: return 0;  // FANUC 0i M
    case 15: return 4;  // HNC-21T
    default: return -1;
    }
}
