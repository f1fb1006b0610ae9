#pragma once
// An installation with a device data file "Infor/fanuc0idata.dat" in the program folder: the
// shipped one, a fixture kept as INI text (turned into the binary form as the build does), or raw
// bytes.
#include "state/StateParams.h"
#include "state/tests/StateFixture.h"

#include "platform/MessageBox.h"

class DeviceDataFixture : public StateFixture {
protected:
    std::string DataPath() { return InBin("Infor/fanuc0idata.dat"); }
    void InstallShipped() { Write(DataPath(), Read(std::string(KT_DIST_DIR) + "/bin/Infor/fanuc0idata.dat")); }
    void InstallText(const std::string& fixture) {
        CIniFile ini(std::string(KT_TEST_DATA_DIR) + "/" + fixture);
        ASSERT_TRUE(ini.ReadFile());
        std::filesystem::create_directories(InBin("Infor"));
        ini.SetPath(DataPath());
        ASSERT_TRUE(ini.SaveBinary());
    }
    // The state with its device data loaded; message boxes are recorded in m_boxes.
    void Load(CStateParams& s) { s.InitDeviceData(); }

    kt::RecordingMessageBoxSink m_boxes;
    kt::ScopedMessageBoxSink m_scope{&m_boxes};
};
