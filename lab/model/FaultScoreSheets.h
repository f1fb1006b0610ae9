#pragma once
// The tables behind the two scoring windows of a fault exercise, kept apart from the windows so
// that they can be checked without a screen:
// - the student's check: per device, wire and checked parameter whether a planted fault was
//   repaired, what it was worth and what was earned, with the deductions for sound parts changed;
// - the teacher's fault scores: the planted faults with their points, set or taken back, the
//   deductions and the totals, and the check that no planted fault is left without points.
#include "lab/model/EDeviceLabModel.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

// A language text by key (section FAULTINFO).
using FaultTextFn = std::function<std::string(const char* key)>;

struct tag_FaultSheetRow {
    std::array<std::string, 7> cells;
    int key = 0;
};

struct tag_FaultChoice {
    std::string text;
    int elementId = -1;
};

struct tag_FaultCheckSheet {
    std::vector<tag_FaultSheetRow> devices, links;
    // Later devices first, as the teacher's list shows them.
    std::vector<tag_FaultChoice> choices;
    int deviceTotal = 0, deviceEarned = 0, linkTotal = 0, linkEarned = 0, paramTotal = 0, paramEarned = 0;
    int modelScore = 0, timeScore = 0, economyScore = 0, totalScore = 0;
};

// The current and standard value texts of every parameter row, read from the devices, for the
// student's check.
void FillParamValueTexts(CEDeviceLabModel& model);
// Updates the model's fault marks (repaired wires, parameter flags) and fills the sheet.
tag_FaultCheckSheet BuildFaultCheckSheet(CEDeviceLabModel& model, const FaultTextFn& text);
// The parameter rows of one device (element id) with their status, points and score.
std::vector<tag_FaultSheetRow> FaultCheckParamRows(const CEDeviceLabModel& model, int elementId, const FaultTextFn& text);

class CFaultScoreSettings {
public:
    static constexpr int kMaxScore = 20;
    enum Tab { kDevices = 0, kLinks = 1, kParams = 2 };

    CFaultScoreSettings(CEDeviceLabModel& model, std::string yesText);

    std::vector<tag_FaultSheetRow> DeviceRows() const;
    std::vector<tag_FaultSheetRow> LinkRows() const;
    // The parameter records of the device (all of them for a negative id).
    std::vector<tag_FaultSheetRow> ParamRows(int elementId) const;
    // One entry per run of records of one device name (names compared exactly).
    std::vector<tag_FaultChoice> DeviceChoices() const;

    // A tab change empties the number box and forgets the chosen parameter row, so that Set and
    // Delete never act on an item of another kind.
    void SelectTab(int tab);
    int GetTab() const { return m_tab; }
    void SelectDevice(int elementId);
    int GetDevice() const { return m_device; }
    // A row clicked on the shown list: its number and score go into the boxes.
    void ClickRow(const tag_FaultSheetRow& row);
    const std::string& GetNumberText() const { return m_number; }
    // A number typed into the box: the device or wire that Set and Delete act on.
    void SetNumberText(const std::string& text) { m_number = text; }
    int GetScore() const { return m_score; }

    // False (nothing changed) for a score outside 0..20 or no chosen item.
    bool SetScore(int score);
    bool DeleteFault();
    // An edit of a parameter row's score in place: stored as Set stores it.
    bool EditParamScore(int paramNumber, int score);

    struct Totals {
        int deviceCount = 0, deviceSum = 0, linkCount = 0, linkSum = 0, paramCount = 0, paramSum = 0;
        int count = 0, sum = 0;
    };
    Totals GetTotals() const;

    // Deductions for a sound device, wire and cable replaced (whole points) and the parameter one.
    std::array<int, 4> GetDeductions() const;
    void StoreDeductions(int device, int wire, int cable);
    // The closing check: empty when every planted fault has points, else ERROR1..ERROR4 with
    // their counts, joined by line breaks and followed by ERROR5.
    std::string UnscoredMessage() const;

private:
    tag_PARAMLISTITEM* FindParam(int elementId, int paramNumber);

    CEDeviceLabModel& m_model;
    std::string m_yes;
    int m_tab = kDevices;
    int m_device = -1;
    std::string m_number;
    int m_score = 0;
    int m_paramNumber = -1;
};
