#pragma once
// What the program directory needs of the part-program translator and the application: the
// shared program text buffer, the work file path and the application's check of a newly selected
// program. Each stays empty until its owner registers it; with no buffer nothing is written.
#include <functional>
#include <string>

class IProgramBuffer {
public:
    virtual ~IProgramBuffer() = default;
    // The buffer text, bytes as they are.
    virtual std::string GetText() const = 0;
    virtual int GetLength() const = 0;
};

IProgramBuffer* GetProgramBuffer();
void SetProgramBuffer(IProgramBuffer* buffer);

// The file of the selected program, through which its text reaches the program buffer.
extern std::string g_WorkFilePath;

// The application's check after a program was selected: finds, loads and compiles the program's
// file; 1 when it was taken, 0 when refused or when no application is there.
using CheckNcFileHook = int (*)();
void SetCheckNcFileHook(CheckNcFileHook hook);
int CheckNcFileFound();

// A controller that keeps a program list of its own (the HNC-21T) takes the programs of its
// kind: 1 when the path is one of its programs (now the one to run), 0 when not, negative when
// the program directory is to decide. Set while that controller's state exists.
using OwnProgramListHook = int (*)(const std::string& path);
void SetOwnProgramListHook(int machineKind, OwnProgramListHook hook);
// The hook's answer, or -1 when the kind has no list of its own.
int AcceptedByOwnProgramList(int machineKind, const std::string& path);

// Writes the buffer text to the file (created or truncated). False when the path is empty, no
// buffer exists or the file could not be written.
bool SaveProgramBuffer(const std::string& path);

// An editor that writes each change straight to its program file tells the application whether
// that write went through; text gives the program as the editor holds it. A program that could
// not be written is kept by the application for the save selection. Nothing happens while no
// sink is set.
using ProgramWriteSink = std::function<void(const std::string& path, bool written, std::function<std::string()> text)>;
void SetProgramWriteSink(ProgramWriteSink sink);
void ReportProgramWrite(const std::string& path, bool written, std::function<std::string()> text);

// The text the application keeps for a file that could not take an editor's write, while no later
// write reached that file. The program buffers load it in place of the file's older text, so that
// the student's edit stays in the editor and is what runs. False when there is none or no source.
using UnwrittenTextSource = std::function<bool(const std::string& path, std::string& text)>;
void SetUnwrittenTextSource(UnwrittenTextSource source);
bool UnwrittenProgramText(const std::string& path, std::string& text);

// SaveProgramBuffer for an editor that writes each change straight to the file: the write is
// reported as above, with the buffer's text.
bool SaveProgramBufferReported(const std::string& path);
