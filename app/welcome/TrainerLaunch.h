#pragma once
// The trainer programs of the suite that the welcome page starts, by launch type 0 .. 20. Each
// sits at a fixed place beside the program's installation (two folders above the program
// folder) and gets its arguments one by one, never through a shell.
#include <string>
#include <vector>

struct TrainerCommand {
    std::string program;                 // full path of the program file
    std::vector<std::string> arguments;  // each passed apart
    std::string workingFolder;           // empty: the current folder of the program
};

// The command of a launch type, built on the program folder; false for an unknown type.
bool TrainerCommandFor(int type, const std::string& programFolder, TrainerCommand& command);

// The program file as it is installed (names matched without regard to case), or empty when it
// is not there or cannot be run.
std::string FindInstalledTrainer(const TrainerCommand& command);

// The entry of the main window's controller list (its shipped order: FANUC 0i Mate-MC, 0i Mate-TC,
// SINUMERIK 802S mill, 802C mill, HNC-21T) that simulates the controller of trainer launch type
// `type`; -1 when none does.
int MainWindowControllerFor(int type);

// Whether launch type `type` starts the trainer of a controller (types 3 .. 18).
inline bool IsControllerTrainer(int type) { return type >= 3 && type <= 18; }
