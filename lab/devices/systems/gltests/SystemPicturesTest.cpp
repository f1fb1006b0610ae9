// The generated pictures of the controller units and their boards, drawn offscreen into a sheet
// for a look.
#include "lab/devices/tests/PictureSheet.h"

#include <gtest/gtest.h>

namespace {

using namespace device_pictures;

// Loads each picture first and then draws them together: 9 found under "System", the relay and 19
// listed boards make 29.
TEST(SystemPictures, SheetOfTheUnits) {
    std::vector<std::string> folders = Folders({"System"});
    // Checked before the other folders are appended, so adding or removing a System picture folder
    // means changing this number.
    ASSERT_EQ(folders.size(), 9u);
    folders.push_back("Relay/OSTRA_TS40_MFD");
    for (const char* board : {"IO/Solvane_HB217121", "IO/Fanuc_SDU1", "IO/FANUC_MES_1A", "IO/FANUC_IO", "Drive/Fanuc_BiSVSP_20_7p5", "Motor/FanucBIS8_3000",
                              "Motor/FanucBISC4_4000_B_B407", "Panel/FANUC0iMateMC_Solvane_Rovak",
                              "Panel/FANUC0iDM_QRF_P01_C243M", "Panel/FANUC0iDT_QRF_P01_C243T", "Panel/FANUC0iMateTC_VT3",
                              "Drive/Fanuc_BiSVSP_20", "Motor/ServoFanFanuc_A06B_6134_K001_083A", "Cable/FANUC_CABLE_JA3",
                              "Cable/FANUC_CABLE_IOLINK", "Panel/FANUC0iMateMC_Solvane_WEX", "Panel/FANUC0iMateTC_Solvane_HDN",
                              "Panel/FANUC0iMateT_Marvo", "Panel/FANUC0iMateT_Std"})
        folders.push_back(board);
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        CEDevice picture;
        // A failed load ends the test here, before the sheet is drawn; the trace names the folder
        // and the message gives the load error.
        ASSERT_TRUE(Load(picture, folder)) << picture.GetLoadError();
    }
    Sheet(folders, 900, "system_units.png");
}

// The same four panels also appear in the big sheet; here they get a sheet of their own, under
// another file name so that neither overwrites the other.
TEST(SystemPictures, SheetOfThePanelTerminalBoards) {
    const std::vector<std::string> folders = {"Panel/FANUC0iMateMC_Solvane_WEX", "Panel/FANUC0iMateTC_Solvane_HDN",
                                              "Panel/FANUC0iMateT_Marvo", "Panel/FANUC0iMateT_Std"};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        CEDevice picture;
        ASSERT_TRUE(Load(picture, folder)) << picture.GetLoadError();
    }
    Sheet(folders, 700, "panel_terminal_boards.png");
}

}  // namespace
