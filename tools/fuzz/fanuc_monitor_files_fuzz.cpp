// LINK: fanuc0i_sysmonitor
// Arbitrary bytes as every file of the boot system monitor ("fanuc0im/system_menu"), then both
// looks loaded and every key of every page pressed with the timers ticked.
#include "common/AppGlobals.h"
#include "common/IniStore.h"
#include "controllers/fanuc0i/sysmonitor/SysMonitor.h"
#include "tools/fuzz/FuzzFile.h"

#include <filesystem>
#include <string>

namespace {

// Gives ten ini files the same input bytes, then drives one monitor through both LoadMenu variants
// with a host whose callbacks do nothing. There are no checks on results, so a failure shows only
// as a crash, a hang or a sanitizer report. The folder is made once per process, while its files
// are rewritten for each input before the monitor is built.
struct Host : fanuc0i::ISysMonitorHost {
    void SetTitleFields(const std::string&, const std::string&, const std::string&) override {}
    void SetCaptions(const std::array<std::string, 7>&, int) override {}
    void PowerOffForRestart() override {}
    void FinishRestart() override {}
    void StartTimer(int, int) override {}
    void KillTimer(int) override {}
};

// The static initialiser runs on the first call only, so the tree exists and the application
// directory is set before a monitor is built. The process id keeps parallel runs apart.
const std::string& Folder() {
    static const std::string folder = [] {
        const std::string root = "/tmp/kt_fuzz_" + std::to_string(getpid()) + "_monitor";
        std::filesystem::create_directories(root + "/fanuc0im/system_menu");
        FuzzRemoveAtExit(root);
        SetAppDirectory(root);
        return root;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = Folder() + "/fanuc0im/system_menu/";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const char* name : {"SystemMonitorMenu.ini", "SysDataSRamSaveCard.ini", "sysdatacheck.ini", "sysdatadelete.ini",
                             "sysdatacarddelete.ini", "sysdataformat.ini", "sysdataloading.ini", "SystemDataSaveCard.ini",
                             "sysdatasave.ini", "syssramdatabackup.ini"})
        kt::WriteWholeFile(folder + name, bytes);
    Host host;
    // The flag follows the input's length, not its bytes: 7 bytes pass true, 8 pass false.
    fanuc0i::SysMonitorMenu monitor(host, size & 1);
    for (bool d : {false, true}) {
        monitor.LoadMenu(d);
        for (int row = 0; row < 8; ++row) {
            monitor.ResetMenu(true);
            for (int i = 0; i < row; ++i) monitor.OnSoftKey(5);
            for (int key : {1, 5, 5, 1, 2, 3, 4, 1, 2}) {
                monitor.OnSoftKey(key);
                monitor.OnPageDown();
                monitor.OnPageUp();
                monitor.OnSoftKeyNext();
                // The host's StartTimer starts nothing, so ticks come only from here, whether or
                // not the monitor asked for that timer.
                for (int id : {1, 2, 10, 11}) monitor.OnTimer(id);
                monitor.VisibleLists(314, 214);
            }
            monitor.Refresh();
        }
    }
    return 0;
}
