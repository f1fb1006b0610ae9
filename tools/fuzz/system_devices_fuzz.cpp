// LINK: lab_devices_systems lab_devices_loads lab_devices_general lab_model lab_view lab_core common platform
// A lab file with a controller unit on arbitrary bytes: the SINUMERIK 802C/802S, FANUC 0i Mate
// MC and TC or HNC-21T unit, a 24 V supply, the TS40 relay board, the HB217121 terminal board, the
// FANUC I/O unit, SDU1, MES1A and ME1, the BiSVSP and BiSV amplifiers, a FANUC servo motor and spindle motor, the four FANUC operator
// panels and the four panel terminal boards (with a window), the amplifier fan, a terminal block, the FX-50BB-F, Halden, TRAUB and HC5301-8/-9 terminal boards and the LD4 tool post, wired and cabled as the file says, the unit's controller data read into a
// recording window. When it loads, the lab is evaluated, the spindle outputs driven in every
// direction, the lab model's and the windows' questions asked, the windows opened, the lab saved
// and read back (the second unit of the file being refused).
#include "FuzzComponents.h"

#include "common/IniFile.h"
#include "lab/devices/general/GeneralDevices.h"
#include "lab/devices/loads/CarriageLD4.h"
#include "lab/devices/loads/LoadDevices.h"
#include "lab/devices/systems/FanucBiSv20.h"
#include "lab/devices/systems/FanucBiSvsp20.h"
#include "lab/devices/systems/FanucIOBoardME1.h"
#include "lab/devices/systems/FanucIOUnits.h"
#include "lab/devices/systems/FanucOperatorPanels.h"
#include "lab/devices/systems/FanucServoAmplifier.h"
#include "lab/devices/systems/FanucServoMotor.h"
#include "lab/devices/systems/FanucSpindleMotor.h"
#include "lab/devices/systems/IOTerminalBoards.h"
#include "lab/devices/systems/FanucTerminalBoards.h"
#include "lab/devices/systems/SystemBoards.h"
#include "lab/devices/systems/SystemFanuc0iMate.h"
#include "lab/devices/systems/SystemHNC21T.h"
#include "lab/devices/systems/SystemSiemens802C.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabControllerWindow.h"
#include "lab/model/LabModelHost.h"

#include <memory>
#include <string>

namespace {

// Each entry pairs a component's name with its terminal lines. The table is written on the first
// call only; after that the same folder path serves the set-up, the lab file of each input and the
// saved copy.
const std::string& Folder() {
    static const std::string dir = WriteFuzzComponents("kt_system_devices_fuzz", {
        {"S_150_24", {"L P I - 220/380/0 L", "N P I - 0/220/380 N", "PE G I - 0 PE", "-V PD O - 0 -V", "+V PD O - 24 +V"}},
        {"SIEMENS802C", {"P24 PD I - 24 P24", "M PD I - 0 M", "X3 S B X3 0 X3", "X4 S B X4 0 X4", "X5 S B X5 0 X5",
                         "X10 S B X10 0 X10", "X100 S B X100 0 X100", "X101 S B X101 0 X101", "X200 S B X200 0 X200",
                         "X7.XOUT S O XOUT 0 XOUT", "X7.YOUT S O YOUT 0 YOUT", "X7.ZOUT S O ZOUT 0 ZOUT",
                         "X7.4.56 PD O - 0/10/-10 4.56", "X7.4.14 PD O - 0 4.14"}},
        {"SIEMENS802S", {"P24 PD I - 24 P24", "M PD I - 0 M", "X7.4.56 PD O - 0/10/-10 4.56"}},
        {"FANUC0IMATEMC_H", {"POWER CB M2/I POWER 0 CP1", "JA40 CB M2/O/A/0 JA40 0 JA40", "JA7A CB M1/O JA7A 0 JA7A",
                             "JA41 CB M1/O JA41 0 JA41", "JD1A CB M1/O JD1A 0 JD1A", "JA2 CB M1/O JA2 0 JA2"}},
        {"FANUC0IMATETC_H", {"POWER CB M2/I POWER 0 CP1", "JA40 CB M2/O/A/0 JA40 0 JA40", "JA7A CB M1/O JA7A 0 JA7A",
                             "JD1A CB M1/O JD1A 0 JD1A", "COP10A CB M1/O COP10A 0 COP10A"}},
        {"HNC21T", {"XS1 CB M2/I XS1 0 XS1", "XS20 CB M1/O XS20 0 XS20", "XS21 CB M1/O XS21 0 XS21",
                    "XS30 CB M1/O XS30 0 XS30", "XS31 CB M1/O XS31 0 XS31"}},
        {"OSTRA_TS40_MFD", {"24V PD I - 24 24V", "0V PD I - 0 0V", "SIGNALIN1 S O X100 0 IN1", "SIGNALIN2 S O X101 0 IN2",
                            "SIGNALOUT1 S I X200 0 OUT1", "Q0.C P B - 220/24/0 C", "Q0.NO P B - 220/24/0 NO",
                            "Q0.NC P B - 220/24/0 NC", "Q2.C P B - 220/24/0 C", "Q2.NO P B - 220/24/0 NO",
                            "Q2.NC P B - 220/24/0 NC", "Q12.C P B - 0 C", "QX.NO P B - 0 NO", "I0.0 PD I - 24/0 I0.0",
                            "I1.3 PD I - 24/0 I1.3"}},
        {"Solvane_HB217121", {"SSet CB F50/B SSet 0 SSet", "A01 PD B - 24/0 A01", "B01 PD B - 24/0 B01",
                              "A14 PD B - 24/0 A14", "B14 PD B - 24/0 B14", "1 S B - 0 1"}},
        {"UK_35N", {"1 B B - - 1", "2 B B - - 2"}},
        {"FANUC_IO", {"POWER1 CB M2/I POWER1 0 POWER1", "JD1B CB F1/B JD1B 0 JD1B", "JD1A CB M1/O JD1A 0 JD1A",
                      "CB105 CB F1/O CB105 0 CB105", "JA3 CB M4/O/A/5%+5V#0%0V#0%HA1#0%HB1 JA3 0 JA3"}},
        {"Fanuc_SDU1", {"CP11A CB M2/I CP11A 0 CP11A", "COP10A CB M1/O COP10A 0 COP10A", "COP10B CB M1/B COP10B 0 COP10B"}},
        {"FANUC_MES_1A", {"POWER CB M2/I POWER 0 POWER", "CE56 CB F50/B CE56 0 CE56"}},
        {"FanucBIS8_3000", {"POWER CB F4/I POWER 0 POWER", "Signal CB M1/O Signal 0 ENC"}},
        {"Fanuc_BiSVSP_20_7p5", {"CXA2C CB M2/I CXA2C 0 CXA2C", "CX3 CB M2/I CX3 0 CX3", "CX4 CB M2/O/A/24 CX4 0 CX4",
                                 "COP10B CB M1/B COP10B 0 COP10B", "X CB M4/O/A/300 X 0 X", "Z CB M4/O/A/300 Z 0 Z",
                                 "JF1 CB F1/I JF1 0 JF1", "JF3 CB F1/I JF3 0 JF3"}},
        {"FANUC0iMateMC_Solvane_Rovak", {"24V PD B - 24/0 24V", "232 PD B - 24/0 232", "258 PD B - 24/0 258",
                                         "NO1 PD B - 24/0 NO1", "C1 PD B - 24/0 C1", "NC1 PD B - 24/0 NC1"}},
        {"FANUC0iDM_QRF_P01_C243M", {"XT1.11 PD B - 24/0 XT1.11", "XT1.12 PD B - 24/0 XT1.12", "XT1.21 PD B - 24/0 XT1.21",
                                     "XT1.22 PD B - 24/0 XT1.22", "XT2.11 PD B - 24/0 XT2.11", "XT2.12 PD B - 24/0 XT2.12",
                                     "XT4.11 PD B - 24/0 XT4.11", "XT4.21 PD B - 24/0 XT4.21", "CB1 CB M1/B CB1 0 CB1"}},
        {"FANUC0iDT_QRF_P01_C243T", {"XT1.11 PD B - 24/0 XT1.11", "XT1.12 PD B - 24/0 XT1.12", "XT3.52 PD B - 24/0 XT3.52",
                                     "XT3.62 PD B - 24/0 XT3.62", "CB1 CB M1/B CB1 0 CB1"}},
        {"FANUC0iMateTC_VT3", {"EMGNC01 PD B - 24/0 EMGNC01", "EMGNC02 PD B - 24/0 EMGNC02", "PONNO1 PD B - 24/0 PONNO1",
                               "PONNO2 PD B - 24/0 PONNO2", "PRGNO1 PD B - 24/0 PRGNO1", "PRGNO2 PD B - 24/0 PRGNO2",
                               "A PD B - 24/0 A", "B PD B - 24/0 B", "CB104 CB M1/I CB104 0 CB104"}},
        {"Fanuc_BiSVSP_20", {"CXA2C CB M2/I CXA2C 0 CXA2C", "CX3 CB M2/I CX3 0 CX3", "COP10B CB M1/B COP10B 0 COP10B",
                             "Y CB M4/O/A/300 Y 0 Y", "JF2 CB F1/I JF2 0 JF2"}},
        {"ServoFanFanuc_A06B_6134_K001_083A", {"1 P I - 380/220/0 1", "2 P I - 380/220/0 2"}},
        {"Fanuc_BiSV_20", {"CXA19B CB M2/I CXA19B 0 CXA19B", "CXA19A CB M2/O CXA19A 0 CXA19A", "CX29 CB M2/I CX29 0 CX29",
                           "CX30 CB M2/O/A/24 CX30 0 CX30", "COP10A CB M1/O COP10A 0 COP10A", "UVW CB M4/O/A/300 UVW 0 UVW",
                           "L1 P I - 380/220/0 L1"}},
        {"FANUC0iMateMC_Solvane_WEX", {"24V PD I - 24/0 24V", "258 PD B - 24/0 258", "240 PD B - 24/0 240", "256 PD B - 24/0 256",
                                       "274 PD B - 24/0 274", "NO1 PD B - 24/0 NO1", "NO2 PD B - 24/0 NO2", "198 PD B - 24/0 198",
                                       "199 PD B - 24/0 199", "SA1 PD B - 24/0 SA1"}},
        {"FANUC0iMateTC_Solvane_HDN", {"24V PD I - 24/0 24V", "258 PD B - 24/0 258", "275 PD B - 24/0 275", "276 PD B - 24/0 276",
                                       "NC1 PD B - 24/0 NC1", "NC2 PD B - 24/0 NC2", "231 PD B - 24/0 231"}},
        {"FANUC0iMateT_Marvo", {"1 PD B - 24/0 1", "2 PD B - 24/0 2", "B1.1 PD B - 24/0 B1.1", "B1.2 PD B - 24/0 B1.2",
                                "B20.1 PD B - 24/0 B20.1", "B99.2 PD B - 24/0 B99.2", "S PD I - 24/0 S"}},
        {"FANUC0iMateT_Std", {"P24 PD I - 24/0 P24", "M PD I - 24/0 M", "X100 PD I - 24/0 X100", "Q PD B - 24/0 Q"}},
        {"FanucBIS3_10000", {"U P I - 380/220 U", "V P I - 380/220 V", "W P I - 380/220 W", "FMU P I - 380/220 FMU",
                             "FMV P I - 380/220 FMV", "FMW P I - 380/220 FMW", "ENCODE CB M1/O ENCODE 0 ENCODE"}},
        {"FANUC_ME_1", {"POWER CB M2/I POWER 0 CP1", "JD1B CB F1/B JD1B 0 JD1B", "JD1A CB M1/O JD1A 0 JD1A",
                        "CE56 CB F50/B CE56 0 CE56", "CE57 CB F50/B CE57 0 CE57"}},
        {"FX_50BB_F", {"A01 PD B - 24/0 A01", "A02 PD I - 24/0 A02", "B02 PD I - 24/0 B02", "A07 PD I - 24/0 A07",
                       "A14 PD B - 24/0 A14", "A20 PD O - 0/24 A20", "B20 PD O - 0/24 B20", "B23 PD O - 0/24 B23",
                       "SSet CB F50/O SSet 0 SSet"}},
        {"Halden", {"A01 PD B - 24/0 A01", "B01 PD B - 24/0 B01", "A14 PD B - 24/0 A14", "B14 PD B - 24/0 B14",
                    "A05 S B - 0 A05", "SSet CB F50/B SSet 0 SSet"}},
        // Without A14: the board says so once.
        {"TRAUB_TRZJ1_50", {"A01 PD B - 24/0 A01", "B01 PD B - 24/0 B01", "B14 PD B - 24/0 B14", "SSet CB F50/O SSet 0 SSet"}},
        {"HC5301_8", {"24V1 PD I - 24 24V1", "24V2 PD I - 24 24V2", "GND1 PD I - 0 GND1", "GND2 PD I - 0 GND2",
                      "N3 PD I - 24/0 N3", "P3 PD I - 24/0 P3", "P4 PD I - 24/0 P4", "SSet CB F50/B SSet 0 SSet"}},
        {"HC5301_9", {"24V1 PD I - 24 24V1", "GND1 PD I - 0 GND1", "ES1 S B - 0 ES1", "N1 PD O - 0/24 N1",
                      "P2 PD O - 0/24 P2", "NC1 PD O - 0/24 NC1", "SSet CB F50/B SSet 0 SSet"}},
        {"CarriageLD4", {"U P I - 380 U", "V P I - 380 V", "W P I - 380 W", "24V PD I - 24 24V", "0V PD I - 0 0V",
                         "T1 PD O CarriageT1 24/0 T1", "T3 PD O CarriageT3 24/0 T3"}},
    });
    return dir;
}

// A controller window: it keeps one value of the unit's section under its key, and its owner.
class CFuzzWindow : public CLabControllerWindow {
public:
    // Registers the window on construction, so a factory only has to create it. For CFuzzPanel
    // this happens before the derived part exists: a virtual call made from Set would still reach
    // this class.
    CFuzzWindow(Family family, const char* key) : m_family(family), m_key(key) { Set(family, this); }
    ~CFuzzWindow() override {
        // The test matters when a factory replaces a window. The assignment builds the new one
        // first, which registers itself, and only then destroys the old one. Clearing without the
        // test would unregister the replacement.
        if (Get(m_family) == this) Set(m_family, nullptr);
    }
    int SetOwnerDevice(CLibElem* device) override {
        // Takes null as well as a unit. The checks at the end of a run read this pointer, so a
        // unit has to reset it before it goes away.
        owner = device;
        return 1;
    }
    CLibElem* GetSystemElement() const override { return owner; }
    // Saving and loading use the same section and key, so the value from the input's lab file is
    // the one that the saved copy brings back.
    int SaveControllerData(const std::string& section, CIniFile& file) override {
        file.SetValue(section, m_key, value);
        return 1;
    }
    int LoadControllerData(const std::string& section, CIniFile& file) override {
        value = file.GetValue(section, m_key);
        return 1;
    }
    // Borrowed: the lab model owns the unit, and the window outlives it.
    CLibElem* owner = nullptr;
    std::string value;

private:
    Family m_family;
    // Only the pointer is kept, so the key must outlive the window, as the string literals passed
    // here do.
    const char* m_key;
};

// The SINUMERIK panel keeps a machine datum and answers the spindle-output reads from it.
class CFuzzPanel : public CFuzzWindow {
public:
    CFuzzPanel() : CFuzzWindow(kSiemens802S, "COMMDATA::14512[16]D") {}
    int GetSpindleOutputPolarity(int& mode) override {
        // The third character from the end decides: "100" gives mode 1 and "010" gives mode 2. The
        // length test comes first, so a shorter value gives mode 2 and nothing is read before its
        // start.
        mode = value.size() > 2 && value[value.size() - 3] == '1' ? 1 : 2;
        return 1;
    }
    int GetSpindleOutputSpeeds(double& actual, double& maximum) override {
        // The actual speed follows the length of the value, so the lab file can push it past the
        // maximum: 10 characters give 1000.0, the maximum itself, and 11 give 1100.0.
        actual = double(value.size()) * 100.0;
        maximum = 1000.0;
        return 1;
    }
};

// A panel window whose switch positions walk through every value, out-of-range ones too.
class CFuzzBoardWindow : public IFanucBoardWindow {
public:
    void ShowAt(int, int) override {}
    int IsEmergencyStopSet() const override { return flag; }
    // The first call gives 0, the seventh 6 and the eighth -1, then the round starts again.
    int GetModePosition() const override { return (++turns % 8) - 1; }
    // Reads the counter without advancing it, so the axis changes only when the mode has been
    // asked. After six mode questions it is 6 % 5 - 1 = 0. The two rounds have lengths 5 and 8, so
    // every pair of mode and axis comes up within 40 steps.
    int GetAxisPosition() const override { return (turns % 5) - 1; }
    void SetEmergencyStop(int pressed) override { flag = pressed; }
    void ClearEmergencyStopFlag() override { flag = 0; }
    void SetSelectedAxis(int) override {}
    void SelectMode(int) override {}
    int UsesFolderBitmaps() const override { return turns % 2; }
    void ShowLampPicture(int, const std::string&, const std::string&) override {}
    void ShowAxisKeys(int) override {}
    // Starts at 1, so the emergency stop reads as set until the board writes or clears it.
    int flag = 1;
    // Mutable because the const question for the mode position advances it.
    mutable int turns = 0;
};

// kSiemens802S is left out because its window is kept in panel. Both the factory set-up and the
// final owner check walk this list, so a family missing here gets neither.
constexpr CLabControllerWindow::Family kOtherFamilies[] = {CLabControllerWindow::kFanuc0iT, CLabControllerWindow::kFanuc0iM,
                                                           CLabControllerWindow::kHnc21T};

// Tries each element against the device classes and calls what the matching class offers. The
// tests are separate rather than an else chain, so an element that is both a base and a derived
// type gets both sets of calls. No result is checked here: the calls only have to get through
// whatever wiring the file described.
void AskUnits(CEDeviceLabModel& model) {
    for (const auto& e : model.GetElements()) {
        if (auto* unit = dynamic_cast<CEDeviceSystemSIEMENS802C*>(e.get())) {
            for (int direction = 0; direction < 3; ++direction) unit->DriveSpindleOutput(direction);
            int a[3], b[3], c[3];
            unit->GetAxisTerminals(a, b, c);
            // The component table has outputs for X, Y and Z only, so W asks for an axis without a
            // terminal of its own.
            for (const char* letter : {"X", "Y", "Z", "W"}) unit->GetAxisElementIndex(letter);
            unit->GetX100X101State();
            unit->IsX200PairLinked(0, 0, 1);
            unit->IsAxisInputOk("x4");
        }
        if (auto* lathe = dynamic_cast<CEDeviceSystemFanuc0iMateTC*>(e.get())) {
            // The second 2 asks for the direction already set, and 7 lies beyond the other values.
            // The model is updated after each one, so every change is worked through before the
            // next arrives.
            for (int direction : {1, 2, 2, 0, 7}) {
                lathe->SetSpindleDirection(direction);
                model.Update(0);
            }
            lathe->ForwardToIOUnit({1, "T1", 1});
        }
        if (auto* hnc = dynamic_cast<CEDeviceSystemHNC21T*>(e.get())) {
            // XS22 is not in the unit's component table, so the lookup meets an unknown connector
            // as well.
            for (const char* c : {"XS20", "XS21", "XS22"}) hnc->IsConnectorLinked(c, "N1", 1);
            for (const auto* s : hnc->GetSockets()) {
                hnc->GetConnectorIndex(s->GetId());
                hnc->GetSocketNameById(s->GetId());
            }
        }
        if (auto* board = dynamic_cast<CEDeviceRelayTS_40*>(e.get())) {
            int inputs[CEDeviceRelayTS_40::kInputs];
            board->ReadInputs(inputs);
            // Takes every ordered pair, so two sockets are asked about both ways round and each
            // socket is also compared with itself.
            for (auto* a : board->GetSockets())
                for (auto* b : board->GetSockets()) board->AreSocketsJoined(a, b);
            for (int g = 0; g < 22; ++g) {
                // Declared inside the loop, so a group without a contact pair cannot show the
                // pointers of the group before it.
                CEDeviceLinkSocket *a = nullptr, *b = nullptr;
                board->GetContactPair(g, a, b);
            }
        }
        if (auto* motor = dynamic_cast<CEDeviceACServoMotorFanucBIS*>(e.get())) {
            int matched = 0;
            motor->FindAxis(matched);
            // The repeated 1 asks for the state already set, and -1 follows it with no 0 in
            // between.
            for (int run : {1, 1, -1, 0}) motor->SetRun(run, 1000);
        }
        if (auto* amp = dynamic_cast<CEDeviceServoAmplifierFanucBiSVSP_20_7P5*>(e.get())) {
            amp->ApplyMccContact();
            tag_MotorAxisQuery query;
            for (const auto* a : amp->GetSockets())
                for (const auto* b : amp->GetSockets()) {
                    // Both ids are written before every call, because one query object serves the
                    // whole double loop. Most of the pairs join sockets that have nothing to do
                    // with a motor.
                    query.motorEid = a->GetId();
                    query.socketId = b->GetId();
                    int matched = 0;
                    amp->GetMotorAxis(query, matched);
                }
        }
        if (auto* amp = dynamic_cast<CEDeviceServoAmplifierFanucBiSVSP_20*>(e.get())) {
            amp->IsLinkWired();
            tag_MotorAxisQuery query;
            for (const auto* a : amp->GetSockets()) {
                amp->IsAxisTerminal(a->GetId());
                // The same id fills both fields here, where the other amplifier's loop pairs every
                // socket with every other.
                query.motorEid = query.socketId = a->GetId();
                int matched = 0;
                amp->GetMotorAxis(query, matched);
            }
        }
        if (auto* spindle = dynamic_cast<CEDeviceSpindleACMotorFanucBIS3_10000*>(e.get())) {
            spindle->IsDriven();
            for (int run : {1, -1, 0}) spindle->SetRun(run, 1500);
        }
        if (auto* fan = dynamic_cast<CEDeviceServoFanFanucA06B_6134_K001_083A*>(e.get())) {
            fan->UpdateIndicator(0);
            fan->IsSupplyOk();
            fan->CheckTerminalPairs();
            fan->UpdateIndicator(1);
        }
        if (auto* me1 = dynamic_cast<CEDeviceIOBoardFanucME1*>(e.get())) {
            me1->GetUpstreamJD1A();
            me1->IsLinkedToSystem();
        }
        if (auto* fx = dynamic_cast<CEDeviceSinBridgeFX_50BB_F*>(e.get())) {
            fx->ExchangeFanucSignals();
            // Each pin is set and then cleared. "b23" is the lower-case spelling of a terminal in
            // the table, A14 is marked B there while A20 and B23 are marked O, and ZZ names no
            // terminal at all.
            for (const char* pin : {"A20", "b23", "A14", "ZZ"}) fx->SetOutputPin(pin, 1), fx->SetOutputPin(pin, 0);
        }
        if (auto* board = dynamic_cast<CTerminalBoardElem*>(e.get())) {
            board->GetCablePartnerSocket();
            board->GetConnectorPartnerElement();
            for (auto* a : board->GetSockets()) board->GetPartnerSocket(a);
        }
        if (auto* in = dynamic_cast<CEDeviceSinBridgeHC5301_8*>(e.get())) in->PassInputsToHnc();
        if (auto* out = dynamic_cast<CEDeviceSinBridgeHC5301_9*>(e.get())) {
            out->PollOutputs();
            // 24 and 0 are the levels the table lists for N1; -1 is neither of them.
            for (double v : {24.0, 0.0, -1.0}) out->SetOutputTerminal("N1", v);
        }
        if (auto* post = dynamic_cast<CEDeviceCarriageLD4*>(e.get())) {
            // The frame is set anew before each direction check and timer step, so every step
            // starts from the chosen frame and not from where the last step ended.
            for (int frame : {1, 4, 8, 9, 12, 13, 0}) {
                post->SetDisplayState(frame);
                post->DetectMotorDirection();
                post->OnTimerStep();
            }
            model.Update(0);
        }
        if (auto* io = dynamic_cast<CEDeviceIOFanucMould*>(e.get())) {
            io->GetUpstreamJD1A();
            io->IsLinkedToSystem();
            io->ForwardOutputSignal({2, "T02", 0});
        }
        if (auto* panel = dynamic_cast<CEDeviceFanucOperatorPanel*>(e.get())) {
            // The keys run from negative to 1000, so the lookups must cope with numbers that no
            // key has. Each key is released before the next one is pressed, so the presses do not
            // overlap.
            for (int key : {-3, 0, 1, 6, 7, 9, 12, 13, 23, 29, 59, 60, 1000}) {
                panel->PressKey(key, 3);
                tag_KeyLinkInfo info;
                panel->GetKeyLink(key, info);
                panel->GetKeyState(key);
                panel->ReleaseKey(key);
            }
            panel->CheckPanelSupply();
            for (auto* a : panel->GetSockets()) {
                panel->GetPartnerSocket(a);
                int index = 0;
                panel->GetContactGroup(a, index);
                for (auto* b : panel->GetSockets()) panel->AreSocketsJoined(a, b);
            }
            panel->SetOverloaded(0);
            model.Update(0);
        }
        if (auto* board = dynamic_cast<CEDeviceFanucTerminalBoard*>(e.get())) {
            board->ShowKeypadAt(5, 5);
            // The same sequence as for the operator panels, with this board's own selection of
            // keys.
            for (int key : {-3, 0, 1, 5, 7, 12, 13, 20, 23, 26, 29, 59, 60}) {
                board->PressKey(key, 1);
                tag_KeyLinkInfo info;
                board->GetKeyLink(key, info);
                board->GetKeyState(key);
                board->ReleaseKey(key);
            }
            board->CheckPanelSupply();
            // If a pass asks the window for its mode once, eight passes take it through all its
            // positions from -1 to 6, with the axis position changing alongside.
            for (int pass = 0; pass < 8; ++pass) {
                board->SyncTerminals();
                board->ResetPanelLamps();
            }
            // Goes one step outside the valid indices on both sides. The cast to int is needed:
            // compared with an unsigned size, -1 would turn into a huge number and the loop would
            // not run at all.
            for (int i = -1; i <= int(board->GetSockets().size()); ++i) board->IsControlTerminal(i);
            for (int c = -1; c <= 31; ++c) {
                // Reset for each contact number, since -1 and the higher numbers may have no pair
                // to give.
                CEDeviceLinkSocket *a = nullptr, *b = nullptr;
                board->GetContactPair(c, a, b);
            }
            for (auto* a : board->GetSockets()) {
                board->GetPartnerSocket(a);
                int index = 0;
                board->GetContactGroup(a, index);
                board->AreSocketsJoined(a, a);
            }
            model.Update(0);
        }
        // Runs for every element, also for one that matched none of the classes above. For a
        // terminal board it comes after the keys and terminals have been worked.
        e->ShowPanel();
    }
}

}  // namespace

// The first call prepares the component folder, the window factories and the device types. Each
// input then becomes a lab file that is loaded into a new model, questioned, saved and read back.
// The windows last longer than the model, so once it is destroyed they can show whether a unit
// left its pointer behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Static, so the window survives the model and its owner can still be read at the end. It is
    // replaced only when the factory is asked for another one.
    static std::unique_ptr<CFuzzPanel> panel;
    // Indexed by family. The kSiemens802S slot stays empty, as that window is held by panel.
    static std::unique_ptr<CFuzzWindow> windows[CLabControllerWindow::kFamilyCount];
    // The initialiser of a static runs once, on the first input, so the set-up is not repeated and
    // is finished before any lab is loaded.
    static const bool ready = [] {
        PrepareFuzzLab(Folder());
        CLabControllerWindow::SetFactory(CLabControllerWindow::kSiemens802S, [] {
            panel = std::make_unique<CFuzzPanel>();
            // Hands out a plain pointer while panel keeps the ownership; the pointer is good until
            // the factory makes the next window.
            return panel.get();
        });
        // The lambda captures family by value because it is called long after this loop has ended.
        // The windows array is static and needs no capture.
        for (auto family : kOtherFamilies)
            CLabControllerWindow::SetFactory(family, [family] {
                windows[family] = std::make_unique<CFuzzWindow>(family, "CRTSTATE");
                return windows[family].get();
            });
        // Unlike the controller windows, this one is handed over as a unique_ptr, so its receiver
        // owns it. Each new window starts its round of switch positions from the beginning.
        CEDeviceFanucTerminalBoard::SetWindowMaker([](CEDeviceFanucTerminalBoard&) { return std::make_unique<CFuzzBoardWindow>(); });
        // The registrations are joined by &&, so one that fails keeps those after it from running.
        return RegisterGeneralLabDevices() && RegisterSystemLabDevices() && RegisterLoadLabDevices();
    }();
    (void)ready;

    const std::string path = WriteFuzzLab(Folder(), data, size);
    // Declared outside the block so that it outlives the model, which is given its address.
    CLabModelHost host;
    {
        // The inner block ends the model's life before the owner checks, so they also cover what
        // its destruction leaves behind.
        CEDeviceLabModel model;
        model.SetHost(&host);
        CEDeviceLabModel::SetActive(&model);
        // A refused file skips the questions but not the owner checks: units created before the
        // refusal must have let go of their windows too.
        if (model.LoadModel(path)) {
            model.Update(0);
            AskUnits(model);
            model.Update(1);
            const std::string again = Folder() + "/again.ltl";
            // The copy is read into the same model, which still holds the lab just saved, so
            // loading over existing units is covered as well. The file name is fixed, so each
            // saved lab replaces the one before it.
            if (model.SaveModel(again)) model.LoadModel(again);
        }
        // Done while the model still exists, so the active pointer never refers to a destroyed
        // one. The elements are therefore destroyed with no active model set.
        CEDeviceLabModel::SetActive(nullptr);
    }
    // Whatever the file held, no window points at a unit any longer.
    if (panel && panel->owner) __builtin_trap();
    // A window exists only if its factory has been called, so the pointer is tested before its
    // owner is read. One made for an earlier input is checked again here.
    for (auto family : kOtherFamilies)
        if (windows[family] && windows[family]->owner) __builtin_trap();
    return 0;
}
