#pragma once
// The application shell as the wiring lab reads it (exam screen, user, lab variant, document
// mode) and the packed lab files the lab hands to it.
#include <string>

// The file a packed lab or fault file unpacks to: a fresh name in the temporary folder, never a
// file that exists. Empty when none can be made.
std::string MakeUnpackedLabPath(const std::string& packedPath, const std::string& folder);

void InstallLabShellOfApp();

// The wiring lab's side of the classroom: the active lab view opens what the teacher sent (a
// template 3 s later, a fault file at once) and keeps the fault exercise's name, the template's
// title and the fault-file header the uploads send back.
class IClassroomShell* LabClassroomShell();
