#pragma once
// The HNC-21T PLC: the X (input) and Y (output) images, the I/O table of "iodefine.ini" that binds
// their bits to the controller's signals and to the pins of the lab's HNC-21T unit, the poll that
// turns the lab's inputs into controller state, the alarm list and the over-travel sensor link.
// Headless: the lab and the screen are reached through IHncIoLab.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CIniFile;

namespace hnc21t {

enum IoSignal : int {
    kSigXPlus = 0, kSigXMinus, kSigZPlus, kSigZMinus, kSigXZero, kSigZZero,
    kSigToolPos1, kSigToolPos2, kSigToolPos3, kSigToolPos4,
    kSigExtAllow, kSigServoOk, kSigSpindleZero, kSigSpindleWarning,
    kSigMagCw, kSigMagCcw, kSigCoolantOn, kSigSpindleCw, kSigSpindleCcw, kSigServoPowerEnable, kSigReset, kSigEnable,
    kSignalCount
};
// 0-21 by name (without regard to case), -1 for any other.
int GetSignalIndex(const std::string& name);

struct IoPoint {
    std::string id, kind;
    int signal = -1, byte = 0, bit = 0, active = 0;
    std::string desc;
};
struct SocketMap {
    std::string id, connector;
    int pin = 0;
    std::string pinName, spare;
};
struct HncAlert {
    int kind = 0;
    std::string number, text;
};

// What the table needs of the lab and the window.
class IHncIoLab {
public:
    virtual ~IHncIoLab() = default;
    virtual bool HasDevice() const { return false; }
    // The unit puts 24 V (on) or 0 V on the pin of an output connector; 1 when the lab changed.
    virtual int SetPin(const std::string& connector, const std::string& pin, int on) { (void)connector, (void)pin, (void)on; return 0; }
    // The lab evaluated again.
    virtual void Update() {}
    // Position sensors and switch keys of that label take the state.
    virtual void SetSensorState(const std::string& label, int actuated) { (void)label, (void)actuated; }
    // An image bit changed (the PLC page repaints; the window coalesces the requests).
    virtual void ImagesChanged() {}
    // A plain output message.
    virtual void Say(const std::string& text) { (void)text; }
};

// The controller state the poll reads and sets.
struct HncPollState {
    int turretPosition = 1;
    int toolChangeRunning = 0, requestedTool = 0;
    int emergencyStop = 0;
    int refMode = 0;
    int xRefSwitch = 0, zRefSwitch = 0;
};

class HncIoTable {
public:
    static constexpr int kImageBytes = 128;
    explicit HncIoTable(IHncIoLab& lab);

    // "hnc21mt/HNC21T/iodefine.ini" of the program folder.
    static std::string DefinitionPath();
    // False when the file cannot be read: the tables stay and the missing file is told once.
    bool LoadIoDefinition(const std::string& path);
    bool LoadIoDefinition(CIniFile& ini);
    void ClearIoTable();
    // Refused silently (false) by the rules of the table.
    bool AddIoPoint(const std::string& id, int active, const std::string& desc, int signal);
    bool AddPinMap(const std::string& id, const std::string& connector, int pin, const std::string& pinName,
                   const std::string& spare);
    const std::vector<IoPoint>& Points() const { return m_points; }
    const std::vector<SocketMap>& Pins() const { return m_pins; }

    // Both images to 0xFF and the lab's record of written inputs cleared; then every output point
    // is switched off, so no relay pulls in until the controller asks for it. With `toLab` the
    // unit also puts the mapped output pins off; 1 when the lab changed (the caller evaluates).
    int ResetImages(bool toLab = true);

    int ReadIo(const std::string& kind, int byte, int bit) const;
    void WriteIo(const std::string& kind, int byte, int bit, int value);
    // 0 when byte is outside 0-127 (nothing filled).
    int ReadIoByte(int isX, int byte, int out[8]) const;
    int GetSignalAddress(int signal, std::string& kind, int& byte, int& bit) const;
    // 1 when no point is bound.
    int ReadSignal(int signal) const;
    void WriteSignal(int signal, int value);
    int GetSignalPin(int signal, std::string& connector, std::string& pin, int& active) const;
    // `id` must come in empty.
    int FindPinPoint(const std::string& connector, const std::string& pin, int& active, std::string& id, int& signal) const;
    const IoPoint* FindPoint(const std::string& id) const;

    // Output signal on or off by its point's ACTIVE; 1 when the lab's pin changed (the caller
    // evaluates the lab again). Without a pin entry only the image is written.
    int SwitchOutput(int signal, bool on);
    // A board's pin voltage into the X image (the signal's first point); false without a point.
    bool SetInputFromLab(const std::string& connector, const std::string& pin, int value);
    // The output bit of the pin's point; false without one.
    bool GetOutputForLab(const std::string& connector, const std::string& pin, int& bit) const;
    // The five steps of the lab poll; true when the emergency stop changed.
    bool PollLabInputs(HncPollState& state);

    // ---- alarms and over-travel sensors ------------------------------------------------------------
    void SetAlarm(int kind, int on);
    void AddAlarm(int kind, const std::string& number, const std::string& text);
    // The machining view's travel end of X (axis 0) or Z (axis 2) refused a move: the over-travel
    // alarm of that end (kinds 20 X+, 21 X-, 22 Z+, 23 Z-, numbered and worded as the limit
    // inputs' 0 .. 3), apart from the lab's, which follow their inputs. Side 0: the axis is back
    // inside its travel and its alarms go.
    void SetTravelAlarm(int axis, int side);
    const std::vector<HncAlert>& Alarms() const { return m_alarms; }
    void SetAxisLimitState(int axis, int code);
    int AxisLimitCode(int axis) const { return axis >= 0 && axis < 3 ? m_limitCodes[size_t(axis)] : 9; }

    // Never called: the turret sensors written as the lab would, and the axis connector value.
    void WriteTurretSensors(int position);
    int SetAxisConnectorValue(const std::string& axis, double value);

private:
    uint8_t* Image(const std::string& kind);
    const uint8_t* Image(const std::string& kind) const;

    IHncIoLab& m_lab;
    std::array<uint8_t, kImageBytes> m_x{}, m_y{};
    // Bits of the X image a board has written since the last reset.
    std::array<uint8_t, kImageBytes> m_labWritten{};
    std::vector<IoPoint> m_points;
    std::vector<SocketMap> m_pins;
    std::vector<HncAlert> m_alarms;
    std::array<int, 3> m_limitCodes{9, 9, 9};
    bool m_missingTold = false;
};

}  // namespace hnc21t
