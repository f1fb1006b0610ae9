#pragma once
// What the controller state needs of the machining simulation, its controller screens and the
// shared library, reached through hooks that stay empty until those parts exist. With no hook
// set every call does nothing and every query answers 0.
#include <atomic>

// Non-zero while a program runs (written by the run loop, read everywhere).
extern std::atomic<int> g_RunFlag;
// The machining view's pending-alarm flag.
extern std::atomic<int> g_AlarmPending;

// The machining document as the controller state sees it.
class IMillingDocument {
public:
    virtual ~IMillingDocument() = default;
    // Machine X, Y, Z plus the global offsets: the SINUMERIK zero point.
    virtual double GetWorkX() const = 0;
    virtual double GetWorkY() const = 0;
    virtual double GetWorkZ() const = 0;
    // Mirror positions of X and Z.
    virtual double GetMirrorX() const = 0;
    virtual double GetMirrorZ() const = 0;
    // Finds the tool-path point of a block number in the current run program; false when none.
    virtual bool LocateBlock(int blockNumber, int* pointIndex) = 0;
    // Loads the text of program-directory entry index into the program buffer.
    virtual void LoadRunProgram(int index) = 0;
    // The reference position X, Y, Z (the power-on over-travel check measures from it).
    virtual void GetReferencePosition(double xyz[3]) const { xyz[0] = xyz[1] = xyz[2] = 0.0; }
    // The machine zero X, Y, Z (the machine and relative position displays measure from it).
    virtual void GetMachineZero(double xyz[3]) const { xyz[0] = xyz[1] = xyz[2] = 0.0; }
    // Turns the tool magazine by one pocket.
    virtual void IndexMagazineOneStep() {}
    // Takes the run's crash or over-travel text off the status bar: a reset ends what it told.
    virtual void ClearRunReport() {}
};

// The open machining document, or null. Set by the document when it opens, cleared when it closes.
IMillingDocument* GetMillingDocument();
void SetMillingDocument(IMillingDocument* document);

// Refreshes the active page of the FANUC lathe or mill CRT unit, when one exists.
using CrtRefreshHook = void (*)();
void SetCrtRefreshHook(CrtRefreshHook hook);
void RefreshCrtPages();

// The shared library's unit flag (0 metric, else inch).
using UnitHook = int (*)(int unit);
void SetLumoDllUnitHook(UnitHook hook);
void HandUnitToLumoDll(int unit);
