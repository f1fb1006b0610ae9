#pragma once
// The PMC I/O PROGRAM screen without its window: the items of "fanuc0im/pmc_param/pmc_io_prm.ini"
// (DEVICE, FUNCTION, DATA KIND, FILE NO.) with their values, the soft-key choices, and EXEC, which
// writes the ladder project to "PLC_PROJECT/<n>.plc" or reads it back.
#include "controllers/fanuc0i/pmc/PmcIoModules.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fanuc0i {

class CPmcIoProgram {
public:
    static constexpr int kMaxItems = 100;

    // What EXEC does with the ladder project: write it to the path (false when it could not be
    // written) or read it from there (false when no project was read).
    struct Host {
        std::function<bool(const std::string& path)> writeProject;
        std::function<bool(const std::string& path)> readProject;
    };
    explicit CPmcIoProgram(Host host) : m_host(std::move(host)) {}

    // False (no items) when the file cannot be opened.
    bool LoadItems(const std::string& path);
    // A title line, then per item its name, its kind line ("FUNCTION" starts as WRITE), its text
    // and a separator; an item cut short is not taken.
    void ParseItems(std::string_view text);

    static std::string ValueText(const PmcIoRecord& item);
    std::array<std::string, 5> Captions() const;
    // The list's rows: name, "=", value; then the item's text unless it is "temp".
    std::vector<std::array<std::string, 3>> ListRows() const;

    void OnChoose(int n);
    void OnExec();
    void OnCancelExec() { m_confirm = false; }
    void OnCursorUp();
    void OnCursorDown();
    void OnCursorLeft();
    void OnCursorRight();
    // INPUT: a file number typed on FILE NO.; true when the key-in line is to be cleared.
    bool OnInput(const std::string& keyIn);

    // "PLC_PROJECT/<n>.plc" of the program folder.
    static std::string ProjectPath(int number);
    const std::vector<PmcIoRecord>& Items() const { return m_items; }
    int CurrentItem() const { return m_item; }
    int CursorColumn() const { return m_column; }
    const std::string& StatusText() const { return m_status; }
    // The header: the title, "MONIT" and RUN or STOP.
    static constexpr const char* kTitle = "PMC I/O PROGRAM";
    const char* RunText() const { return m_running ? "RUN" : "STOP"; }

private:
    int FindItem(std::string_view name) const;

    Host m_host;
    std::vector<PmcIoRecord> m_items;
    int m_item = 0;
    int m_column = 0;
    bool m_confirm = false;
    // The PMC runs the whole time, as its menu's header says; nothing here stops it.
    bool m_running = true;
    // Empty until an EXEC fails: no error before anything was tried.
    std::string m_status;
};

}  // namespace fanuc0i
