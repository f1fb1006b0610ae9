// Element and wire properties, labels and tooltips, the layout file, and operating a device's
// switch with the continuity check of the multimeter.
#include "common/GlobalIni.h"
#include "common/IniFile.h"
#include "lab/core/LibElem.h"
#include "lab/model/EDeviceLabModel.h"
#include "lab/model/LabDeviceRoles.h"
#include "lab/model/LabModelHost.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Devices whose number names the axis they serve (kind 1) or the axis end (kind 2), in the order
// they are tested.
struct tag_AxisNumberedClass {
    const char* className;
    // DevicePropertyKind returns this to the caller and uses 0 for devices outside the table, so a
    // row must not use 0.
    int kind;
};
constexpr tag_AxisNumberedClass kAxisNumbered[] = {
    {"CEDevicePositionSensorLXZ1", 1},          {"CEDevicePositionSensorYBLX_JW211Z3", 2},
    {"CEDeviceProximitySensorLJ20C5_P", 2},     {"CEDeviceProximitySensorBI10_30M50_P4", 2},
    {"CEDeviceServoTSDA30B_TSB102B27H", 1},     {"CEDeviceACServoMotorTSB1310B_3NHA", 1},
};

// Devices whose label gets a speed line in GetElementLabel. A class added here needs to implement
// ILabSpindleMotor, otherwise its speed shows as 0.
constexpr const char* kSpindleMotors[] = {"CEDeviceSpindleMotorYVP112M_1", "CEDeviceSpindleMotorY80M1_2",
                                          "CEDeviceSpindleACMotorFanucBIS3_10000"};

// Red goes into the lowest byte and alpha is dropped. Fractions are cut, not rounded: (1.0, 0.5,
// 0.0) gives 255, 127 and 0, packed as 0x007FFF.
unsigned PackColour(const float* rgba) {
    auto byte = [](float c) { return static_cast<unsigned>(static_cast<int>(c * 255.0f)) & 0xFFu; };
    return byte(rgba[0]) | (byte(rgba[1]) << 8) | (byte(rgba[2]) << 16);
}

}  // namespace

// The text depends on the match: a device in the table is shown by its own name, any other by its
// type name.
int CEDeviceLabModel::DevicePropertyKind(const CLibElem& element, std::string& deviceText) {
    for (const tag_AxisNumberedClass& entry : kAxisNumbered)
        if (IsDeviceClass(element, entry.className)) {
            deviceText = element.GetName();
            return entry.kind;
        }
    deviceText = element.GetTypeName();
    return 0;
}

void CEDeviceLabModel::EditDeviceProperties(int eid) {
    CLibElem* element = FindElement(eid);
    if (!element) return;
    std::string deviceText;
    const int kind = DevicePropertyKind(*element, deviceText);
    std::string number = element->GetTipText();
    // The host edits the number in place, starting from the current label. When it returns false,
    // the element, its row and the redraw flag stay untouched.
    if (!Host().EditDeviceNumber(kind, deviceText, number)) return;
    element->SetTipText(number);
    Host().SetElementRowLabel(eid, number);
    SetNeedsRedraw(1);
}

void CEDeviceLabModel::ShowLineProperties(int lineId) {
    CEDevicePLine* line = FindLine(lineId);
    if (!line || line->IsCable()) return;
    tag_LineProperties properties;
    properties.lineId = lineId;
    properties.lineNo = line->GetLineNo();
    const CEDeviceLinkSocket* ends[2] = {line->GetEndA(), line->GetEndB()};
    // A wire end without a terminal is null, and its three texts keep their initial values.
    for (int i = 0; i < 2; ++i)
        if (ends[i]) ends[i]->GetEndTexts(properties.socketNames[i], properties.socketLabels[i], properties.socketElements[i]);
    properties.radius = line->GetRadius();
    properties.colour = PackColour(line->GetColor());
    // Kept because the host edits the properties in place; without it there would be no way to
    // tell whether a colour was chosen.
    const unsigned shownColour = properties.colour;
    if (!Host().EditLineProperties(properties)) return;
    // Looked up again by id after the host call, so the earlier pointer is not relied on; if the
    // wire is not found, the edits are dropped.
    line = FindLine(lineId);
    if (!line) return;
    line->SetLineNo(properties.lineNo);
    line->SetRadius(properties.radius);
    // The colour as the wire has it unless another one was chosen: the packed form is coarser.
    if (properties.colour != shownColour) {
        // Starts from the wire's present colour so that the fourth component survives; only the
        // first three are replaced. Unpacking 127 gives about 0.498 where the wire may have held
        // 0.5, hence the test above.
        float rgba[4];
        std::memcpy(rgba, line->GetColor(), sizeof rgba);
        for (int i = 0; i < 3; ++i) rgba[i] = static_cast<float>((properties.colour >> (8 * i)) & 0xFF) / 255.0f;
        line->SetColor(rgba);
    }
    Host().SetLinkRowLabel(lineId, properties.lineNo);
    SetNeedsRedraw(1);
}

// Changes the wire alone: the host's row label and the redraw flag are not touched here, as they
// are in ShowLineProperties.
int CEDeviceLabModel::SetLineNo(int lineId, const std::string& text) {
    CEDevicePLine* line = FindLine(lineId);
    if (!line) return 0;
    line->SetLineNo(text);
    return 1;
}

void CEDeviceLabModel::ConnectLineById(int lineId, int firstSocketId, int secondSocketId) {
    CEDevicePLine* line = FindLine(lineId);
    if (!line) return;
    CEDeviceLinkSocket* a = nullptr;
    CEDeviceLinkSocket* b = nullptr;
    // One pass looks for both ends. Each search stops at its first hit, and the loop ends once
    // both are found.
    for (const auto& element : m_elements) {
        if (!a) a = element->FindSocketClearSelection(firstSocketId);
        if (!b) b = element->FindSocketClearSelection(secondSocketId);
        if (a && b) break;
    }
    // An id that no element has arrives here as a null end.
    ConnectLine(line, a, b);
}

// Returns -1 without a layout, 0 when the wire or its first point is missing or no leg is found,
// and 1 when LegToDuct succeeds.
int CEDeviceLabModel::RouteLinePoint(int lineId, const double point[3], double segment[4]) {
    if (!m_layout) return -1;
    CEDevicePLine* line = FindLine(lineId);
    double first[3], before[3];
    if (!line || !line->GetFirstPoint(first)) return 0;
    // With no point before the active one, the wire's first point stands in, so the inside test
    // always has a position to work on.
    if (!line->GetPointBeforeActive(before)) std::memcpy(before, first, sizeof before);
    const bool inside = m_layout->ContainsPoint({before[0], before[1], before[2]}, false);
    return m_layout->LegToDuct({point[0], point[1], point[2]}, segment, inside) ? 1 : 0;
}

int CEDeviceLabModel::ImportLayout(const std::string& path) {
    // With an error code, a missing file makes file_size report failure instead of throwing. The
    // size limit is applied before anything is read.
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    if (error || bytes > static_cast<std::uintmax_t>(kMaxLabFileBytes)) return 0;
    CIniFile file(path);
    // A file without the section would leave an empty plate: it is not a layout file.
    if (!file.ReadFile() || file.FindKey("LAYOUT") < 0) return 0;
    // Reached only after all checks, so a refused file leaves the present layout, or its absence,
    // as it was.
    if (!m_layout) m_layout = std::make_unique<CMachineBoxLayout>();
    m_layout->LoadLayout(file);
    SetNeedsRedraw(1);
    return 1;
}

int CEDeviceLabModel::HitElementControl(const double point[3], int& a, int& b, int act) {
    std::string message;
    // Comes before the outputs are reset: when this check refuses, a and b keep the caller's
    // values.
    if (!CheckMainSwitchCount(message)) {
        Host().ShowMessage(message, std::string(), 0);
        return 0;
    }
    a = b = -1;
    if (m_selKind != 1) return 0;
    for (const auto& element : m_elements) {
        if (element->GetEID() != m_selId) continue;
        const double* position = element->GetPosition();
        // The hit test works relative to the element's position: a point at (130, 70, 0) on an
        // element at (100, 50, 0) becomes (30, 20, 0).
        const double local[3] = {point[0] - position[0], point[1] - position[1], point[2] - position[2]};
        // Must precede HitTestControl, which is given act. A refusal skips the element, so the
        // call ends with 0 and both outputs at -1. A mere query, with act 0, is not checked.
        if (act && element->IsMainSwitch() && !CheckPowerOffForContinuity(1)) continue;
        if (!element->HitTestControl(local, a, b, act)) continue;
        // Every nonzero act is passed to the hit test, but only 1 marks the lab changed and
        // updates it.
        if (act == 1) {
            MarkChanged();
            Update(1);
        }
        return 1;
    }
    return 0;
}

int CEDeviceLabModel::FormatSocketTooltip(int socketId, std::string& text) const {
    for (const auto& element : m_elements)
        if (const CEDeviceLinkSocket* socket = element->FindSocketById(socketId)) {
            // The device's label in brackets, when it has one.
            const std::string label = element->GetTipText();
            // A device named M1 with label 3 gives "M1[3]" on the second line; without a label the
            // brackets are left out too.
            text = socket->FormatFullName(false) + "\n" + element->GetName() + (label.empty() ? "" : "[" + label + "]");
            return 1;
        }
    return 0;
}

int CEDeviceLabModel::FormatSocketTooltipAt(const double point[3], std::string& text, int& socketId) const {
    socketId = -1;
    for (const auto& element : m_elements) {
        const int id = element->FindSocketAt(point);
        // Only a negative id means no hit. The first element that reports a terminal wins, and
        // socketId stays -1 if none does.
        if (id < 0) continue;
        socketId = id;
        return FormatSocketTooltip(id, text);
    }
    return 0;
}

int CEDeviceLabModel::GetDrawingCableEnd(std::string& text, int& flag) const {
    // With no wire being drawn, text and flag are left as the caller passed them.
    if (!m_drawingLine) return 0;
    flag = m_drawingLine->IsSelectedEndTyped();
    text = m_drawingLine->GetSelectedEndName();
    return 1;
}

std::string CEDeviceLabModel::GetElementLabel(int eid) const {
    const CLibElem* element = FindElement(eid);
    if (!element) return {};
    std::string label = element->GetName() + "\n" + g_LangMain.GetValueNoMark("LABMODEL", "LABELNUM") + ":" +
                        element->GetTipText();
    for (const char* motor : kSpindleMotors)
        if (IsDeviceClass(*element, motor)) {
            // The cast yields null when the element lacks the interface, and the label then shows
            // a speed of 0.
            const auto* spindle = dynamic_cast<const ILabSpindleMotor*>(element);
            label += "\n" + g_LangMain.GetValueNoMark("LABMODEL", "LABELREV") + "(rev/min):" +
                     std::to_string(spindle ? spindle->GetCurrentSpeed() : 0);
            break;
        }
    return label;
}
