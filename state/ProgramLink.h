#pragma once
// What the program directory needs of the part-program translator and the application: the
// shared program text buffer, the work file path and the application's check of a newly selected
// program. Each stays empty until its owner registers it; with no buffer nothing is written.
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

// The application's check after a program was selected: finds and loads the project's NC file.
using CheckNcFileHook = void (*)();
void SetCheckNcFileHook(CheckNcFileHook hook);
void CheckNcFileFound();

// Writes the buffer text to the file (created or truncated). False when the path is empty, no
// buffer exists or the file could not be written.
bool SaveProgramBuffer(const std::string& path);
