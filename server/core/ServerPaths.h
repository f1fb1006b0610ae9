#pragma once
// The server's folders and file names. The program folder holds what is installed (config.ini);
// everything the server writes lies in its writable folder: the program folder when it can be
// written, else "$XDG_DATA_HOME/KTCNCSrv" (~/.local/share when the variable is not set).
#include <cstdio>
#include <string>
#include <vector>

// The folder of the running program, no trailing separator.
std::string GetServerProgramFolder();
// The shared data folder seen from a program folder: "P1" when P1/lang exists, overwritten by
// "P1/common" when that exists, overwritten by "P2/common" when that exists (P1 the parent, P2
// the grandparent; "/" and "\" both separate). Empty when none exists.
std::string FindServerDataFolder(const std::string& programFolder);
// The writable folder (made, with its "UserLogIn" folder, when it is the fallback and missing).
std::string GetServerWritableFolder();
// The server's own configuration folder and key file for stored passwords:
// "$XDG_CONFIG_HOME/KTCNCSrv" (~/.config when the variable is not set), "secret.key" in it.
std::string GetServerConfigFolder();
std::string GetServerKeyPath();
// The user register file "UserLogIn/user.dat" of the writable folder.
std::string GetUserFilePath();
// The file servers' root "files" of the writable folder and the exam tree "files/Exam" below it,
// made on each call with its folders Answer, Workpiece, FaultTemp, FaultFile and Send (what the
// download server publishes).
std::string GetFileServerRoot();
std::string GetExamFolder();

// "{writable}/test/{name}.{ext}" for language 0, "{writable}/test/{name}_EN.{ext}" otherwise.
void GetTestDataPath(std::string& path, const std::string& name, const std::string& extension);
// The local time as 14 digits: month, day, hour, minute, second (two digits each) and the
// milliseconds (four digits). Returns 1.
int MakeTimeStampName(std::string& name);
// A new temporary file named by MakeTimeStampName in the data folder's "tmp" (in the writable
// folder's "tmp" when that cannot be written), created or truncated and open for reading and
// writing; nullptr when it cannot be opened. The caller closes and deletes it.
std::FILE* CreateTempFile(std::string& path);
// The names of the files in a folder whose extension (without the dot) is the given one without
// case, every file for an empty extension, sorted by name byte for byte: every library list of
// the server shows this order, which the file system does not keep. Empty for a missing folder.
std::vector<std::string> ListFolder(const std::string& folder, const std::string& extension);

// A file the server found damaged at its start or when it opened it: where it was, where the
// damaged bytes are kept, and why it was refused (for the log; not translated).
struct DamagedFile {
    std::string path, keptAs, why;
};
// Keeps a damaged file beside itself as "<path>.bad" ("<path>.bad2", ... when an older, different
// one has that name), moved away or copied. The name kept; empty when it could not be kept (a
// file that is to move then stays where it is).
std::string KeepDamagedFile(const std::string& path, bool move);
// The teacher's text of a damaged file: the language text [CServerDoc] key filled with its path,
// the reason and the name it is kept under (the path itself when it could not be kept apart).
std::string DamagedFileNotice(const DamagedFile& damaged, const char* key);
