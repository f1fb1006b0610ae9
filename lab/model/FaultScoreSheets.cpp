/*
 * Builds the rows and sums of both score tables straight from the lab model. For the student's
 * check, the sheet builder first has the model refresh its marks, then walks elements, lines and
 * parameter items in turn; the rows of a single device's parameters are made on request by the
 * same scoring helper. The teacher's side keeps a small selection (tab, device, number, parameter
 * key) that a row click fills and that setting or deleting a score then acts on. Its row builders
 * and the click handler share one cell order, so a column moved in one must move in the other.
 */
#include "lab/model/FaultScoreSheets.h"

#include "lab/core/LibElem.h"
#include "lab/view/EDeviceLinkSocket.h"
#include "lab/view/EDevicePLine.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

std::string Num(long long v) { return std::to_string(v); }

// earned − P in floating point, truncated toward zero.
int Deduct(int earned, double penalty) {
    // The subtraction stays in double so that a fractional penalty counts before the cut: 10 less
    // 2.5 is 7.5 and gives 7, while 1 less 2.5 is -1.5 and gives -1.
    const double v = std::trunc(double(earned) - penalty);
    // The range is limited before the cast, because converting a double that int cannot hold is
    // undefined.
    return v > 2e9 ? 2000000000 : v < -2e9 ? -2000000000 : int(v);
}

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be the number: "12" passes, while "12a", " 12", "+12" and an empty text
    // fail. On "12a" the 12 has already been written to value, so only the result tells whether it
    // counts.
    return ec == std::errc() && ptr == end && !text.empty();
}

std::string EndText(const CEDeviceLinkSocket* s) {
    if (!s) return {};
    const CLibElem* owner = s->GetOwner();
    return s->GetName() + ":[" + (owner ? owner->GetName() : std::string()) + ":" +
           (owner ? owner->GetTipText() : std::string()) + "]";
}

std::string OwnerText(const CEDeviceLinkSocket* s) {
    const CLibElem* owner = s ? s->GetOwner() : nullptr;
    return owner ? "[" + owner->GetName() + "][" + owner->GetTipText() + "]" : std::string();
}

// One parameter row's status, points and score; the sums when given.
void ScoreParam(const tag_PARAMLISTITEM& item, const FaultTextFn& text, tag_FaultSheetRow* row, int& total, int& earned) {
    // A fault worth 5 adds 5 to total whether repaired or not, and 5 to earned only when the value
    // equals the standard. Sound parameters never touch total, yet a changed one can pull earned
    // below zero.
    const char* status = nullptr;
    std::string points, score;
    if (item.faulty) {
        total += item.points;
        points = Num(item.points);
        if (item.equal) {
            status = "LABELTIPSOLVED";
            score = points;
            earned += item.points;
        } else {
            status = "LABELTIPUNSOLVED1";
            score = "0";
        }
    } else if (item.equal) {
        status = "LABELTIPFINE";
    } else {
        // A sound parameter the student changed costs 2 points whatever the faults are worth.
        status = "LABELTIPBREAK";
        score = "-2";
        earned -= 2;
    }
    // The sheet builder passes no row because it needs only the sums; the sums must therefore be
    // complete before this return.
    if (!row) return;
    row->cells = {item.paramText, item.currentValue, item.standardValue, text(status), points, score, {}};
    row->key = item.paramId;
}

}  // namespace

// Writes into the model's own parameter items, so it has to run before the student's parameter
// rows are built, which copy these texts into their cells.
void FillParamValueTexts(CEDeviceLabModel& model) {
    for (tag_PARAMLISTITEM& item : model.GetParamItems())
        model.GetParamValueText(item.elementId, item.paramText, item.currentValue, item.equal, item.standardValue);
}

tag_FaultCheckSheet BuildFaultCheckSheet(CEDeviceLabModel& model, const FaultTextFn& text) {
    // The model's marks are brought up to date before anything is read, since the loops below
    // score from them; a loop moved above these calls would score the previous state.
    model.UpdateDeviceParamFlags();
    model.MarkRepairedLines();
    model.UpdateParamRepairFlags();
    tag_FaultCheckSheet sheet;
    double penalty = 0, unused = 0;
    model.GetScoreSettings(penalty, unused, unused, unused);
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // the second test catches infinity. Each of them turns the deduction off.
    if (!(penalty > 0) || !std::isfinite(penalty)) penalty = 0;
    const std::string deduction = "-" + Num(static_cast<long long>(std::trunc(penalty)));

    for (const auto& e : model.GetElements()) {
        tag_FaultSheetRow row;
        row.key = e->GetEID();
        const int s = e->GetFaultScore();
        const char* status = nullptr;
        std::string points, score;
        if (e->HasFault()) {
            // A planted fault scores only when the device works and was changed. One that works
            // unchanged matches neither branch: its row stays, with a blank status, and its points
            // enter neither sum.
            if (!e->IsWorking()) {
                status = "LABELTIPUNSOLVED1", points = Num(s), score = "0";
                sheet.deviceTotal += s;
            } else if (e->IsChanged()) {
                status = "LABELTIPSOLVED", points = score = Num(s);
                sheet.deviceTotal += s;
                sheet.deviceEarned += s;
            }
        } else if (e->IsChanged()) {
            status = e->IsWorking() ? "LABELTIPCHANGED" : "LABELTIPBREAK", points = "0", score = deduction;
            // The penalty is cut to whole points at each changed sound device, in element order,
            // not once at the end: from 10, two penalties of 2.5 give 7 and then 4, not 5.
            sheet.deviceEarned = Deduct(sheet.deviceEarned, penalty);
        } else if (e->IsWorking()) {
            status = "LABELTIPFINE";
        }
        row.cells = {e->GetName(), e->GetTipText(), status ? text(status) : std::string(), Num(e->GetChangeCount()),
                     points, score, {}};
        sheet.devices.push_back(std::move(row));
    }

    for (const auto& line : model.GetLines()) {
        if (line->IsCable()) continue;
        tag_FaultSheetRow row;
        row.key = line->GetLineId();
        const tag_DeviceStruct* record = nullptr;
        // The first fault record with the line's id decides; its points and flag then take
        // precedence over the line's own state below.
        for (const tag_DeviceStruct& r : model.GetFaultLines())
            if (r.id == row.key) {
                record = &r;
                break;
            }
        const char* status = nullptr;
        std::string points, score;
        if (record) {
            points = Num(record->points);
            sheet.linkTotal += record->points;
            if (record->flag) {
                status = "LABELTIPSOLVED", score = points;
                sheet.linkEarned += record->points;
            } else {
                status = "LABELTIPUNSOLVED1", score = "0";
            }
        } else {
            // Without a record the line's draw flag serves as its points. It joins the total
            // before the intact test, so a line in this state worth 4 adds 4 even when its row
            // shows no points.
            if (line->GetLineState()) sheet.linkTotal += line->GetDrawFlag();
            if (!line->IsIntact()) {
                status = "LABELTIPBREAK";
                if (line->GetLineState()) points = Num(line->GetDrawFlag()), score = "0";
            } else {
                status = line->GetLineState() && line->IsAddedMark() ? "LABELTIPNEWERR" : "LABELTIPFINE";
            }
        }
        row.cells = {EndText(line->GetEndA()), EndText(line->GetEndB()), text(status), Num(line->GetReplaceCount()),
                     points, score, {}};
        sheet.links.push_back(std::move(row));
    }

    // One choice is made per run of items with the same element id, so the items must lie grouped
    // by device; ids 3, 3, 7 give two choices, with 7 in front.
    int seen = -1;
    for (const tag_PARAMLISTITEM& item : model.GetParamItems()) {
        ScoreParam(item, text, nullptr, sheet.paramTotal, sheet.paramEarned);
        if (item.elementId == seen) continue;
        seen = item.elementId;
        const CLibElem* e = model.FindElement(item.elementId);
        sheet.choices.insert(sheet.choices.begin(), {e ? e->GetTypeName() : item.deviceName, item.elementId});
    }
    // The three earned sums may be negative after deductions and are added as they are, with no
    // floor at zero.
    sheet.modelScore = sheet.deviceEarned + sheet.linkEarned + sheet.paramEarned;
    sheet.totalScore = sheet.modelScore + sheet.timeScore + sheet.economyScore;
    return sheet;
}

std::vector<tag_FaultSheetRow> FaultCheckParamRows(const CEDeviceLabModel& model, int elementId, const FaultTextFn& text) {
    std::vector<tag_FaultSheetRow> rows;
    // These sums are thrown away; only the row matters here. The model is const, so status and
    // score reflect the flags as they were last refreshed, for instance by building the sheet.
    int total = 0, earned = 0;
    for (const tag_PARAMLISTITEM& item : model.GetParamItems()) {
        if (item.elementId != elementId) continue;
        rows.emplace_back();
        ScoreParam(item, text, &rows.back(), total, earned);
    }
    return rows;
}

// ---- the teacher's fault scores ------------------------------------------------------------------

CFaultScoreSettings::CFaultScoreSettings(CEDeviceLabModel& model, std::string yesText)
    : m_model(model), m_yes(std::move(yesText)) {}

std::vector<tag_FaultSheetRow> CFaultScoreSettings::DeviceRows() const {
    std::vector<tag_FaultSheetRow> rows;
    for (const auto& e : m_model.GetElements())
        if (e->HasFault())
            rows.push_back({{Num(e->GetEID()), Num(e->GetFaultScore()), e->GetName(), e->GetTipText(), {}, {}, {}}, e->GetEID()});
    return rows;
}

std::vector<tag_FaultSheetRow> CFaultScoreSettings::LinkRows() const {
    std::vector<tag_FaultSheetRow> rows;
    for (const auto& line : m_model.GetLines()) {
        if (!line->GetLineState()) continue;
        tag_FaultSheetRow row;
        row.key = line->GetLineId();
        row.cells[0] = Num(row.key);
        row.cells[1] = Num(line->GetDrawFlag());
        // A cable shows only the yes mark and leaves its end cells blank; its number and points
        // are filled like a wire's, so a click works on both.
        if (line->IsCable()) {
            row.cells[2] = m_yes;
        } else {
            const CEDeviceLinkSocket *a = line->GetEndA(), *b = line->GetEndB();
            row.cells[3] = a ? a->FormatFullName(true) : std::string();
            row.cells[4] = b ? b->FormatFullName(true) : std::string();
            row.cells[5] = OwnerText(a);
            row.cells[6] = OwnerText(b);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<tag_FaultSheetRow> CFaultScoreSettings::ParamRows(int elementId) const {
    std::vector<tag_FaultSheetRow> rows;
    for (const tag_PARAMLISTITEM& item : m_model.GetParamItems()) {
        if (elementId >= 0 && item.elementId != elementId) continue;
        // The first cell is a running number within the filtered list, not the parameter's id. The
        // id travels in the row's key, which is what a click must use to find the item.
        rows.push_back({{Num(long(rows.size()) + 1), item.faulty ? m_yes : std::string(), Num(item.points), item.deviceName,
                         item.deviceTip, item.paramText, item.paramDesc},
                        item.paramId});
    }
    return rows;
}

std::vector<tag_FaultChoice> CFaultScoreSettings::DeviceChoices() const {
    // Only neighbouring records are merged: names A, A, B, A give A, B, A, each with the element
    // id of the first record in its run.
    std::vector<tag_FaultChoice> choices;
    std::string last;
    for (const tag_PARAMLISTITEM& item : m_model.GetParamItems()) {
        // Devices whose names differ only in case are two devices.
        if (!choices.empty() && item.deviceName == last) continue;
        last = item.deviceName;
        choices.push_back({item.deviceName, item.elementId});
    }
    return choices;
}

void CFaultScoreSettings::SelectTab(int tab) {
    // An unknown tab falls back to the devices, which lets the switches below treat their default
    // branch as the parameter tab.
    m_tab = tab < kDevices || tab > kParams ? kDevices : tab;
    m_number.clear();
    m_score = 0;
    m_paramNumber = -1;
}

void CFaultScoreSettings::SelectDevice(int elementId) {
    m_device = elementId;
    m_paramNumber = -1;
    // On the other tabs the number names a device or wire independent of this selection, so it is
    // kept there.
    if (m_tab == kParams) m_number.clear();
}

void CFaultScoreSettings::ClickRow(const tag_FaultSheetRow& row) {
    m_number = row.cells[0];
    int score = 0;
    // Points sit in cell 2 of a parameter row and cell 1 of the others, so the row must come from
    // the current tab's list. A cell that is empty leaves the score at 0.
    ParseInt(row.cells[m_tab == kParams ? 2 : 1], score);
    m_score = score;
    if (m_tab == kParams) m_paramNumber = row.key;
}

tag_PARAMLISTITEM* CFaultScoreSettings::FindParam(int elementId, int paramNumber) {
    for (tag_PARAMLISTITEM& item : m_model.GetParamItems())
        if (item.elementId == elementId && item.paramId == paramNumber) return &item;
    return nullptr;
}

bool CFaultScoreSettings::SetScore(int score) {
    if (score < 0 || score > kMaxScore) return false;
    int id = 0;
    // This also applies on the parameter tab, although the item there is found by the selected
    // device and the clicked row's key, not by this number.
    if (!ParseInt(m_number, id)) return false;
    switch (m_tab) {
    case kDevices:
        if (!m_model.FindElement(id)) return false;
        m_model.SetElementFaultPoints(id, score);
        break;
    case kLinks:
        if (!m_model.FindLine(id)) return false;
        m_model.SetLineFaultPoints(id, score);
        break;
    default: {
        tag_PARAMLISTITEM* item = m_paramNumber >= 0 ? FindParam(m_device, m_paramNumber) : nullptr;
        if (!item) return false;
        // The item in the list and the model's stored fault are written together; changing one
        // alone would let rows and totals disagree with the device.
        item->faulty = 1;
        item->points = score;
        m_model.SetParamFault(item->elementId, item->paramId, score);
    }
    }
    m_score = score;
    return true;
}

bool CFaultScoreSettings::DeleteFault() {
    int id = 0;
    if (!ParseInt(m_number, id)) return false;
    switch (m_tab) {
    case kDevices:
        if (!m_model.FindElement(id)) return false;
        m_model.ClearElementFault(id);
        // With the number emptied, a second Set or Delete fails until another item is chosen. The
        // parameter branch keeps its selection, so the same row can be given points again at once.
        m_number.clear();
        break;
    case kLinks:
        if (!m_model.FindLine(id)) return false;
        m_model.ClearLineFault(id);
        m_number.clear();
        break;
    default: {
        tag_PARAMLISTITEM* item = m_paramNumber >= 0 ? FindParam(m_device, m_paramNumber) : nullptr;
        if (!item) return false;
        item->faulty = 0;
        item->points = 0;
        m_model.ClearParamFault(item->elementId, item->paramId);
    }
    }
    m_score = 0;
    return true;
}

bool CFaultScoreSettings::EditParamScore(int paramNumber, int score) {
    // Works on the selected device whatever the tab, and leaves the number, score and chosen row
    // alone.
    tag_PARAMLISTITEM* item = score >= 0 && score <= kMaxScore ? FindParam(m_device, paramNumber) : nullptr;
    if (!item) return false;
    item->faulty = 1;
    item->points = score;
    m_model.SetParamFault(item->elementId, item->paramId, score);
    return true;
}

CFaultScoreSettings::Totals CFaultScoreSettings::GetTotals() const {
    Totals t;
    m_model.SumFaultPoints(0, t.deviceCount, t.deviceSum);
    m_model.SumFaultPoints(1, t.linkCount, t.linkSum);
    for (const tag_PARAMLISTITEM& item : m_model.GetParamItems())
        if (item.faulty) ++t.paramCount, t.paramSum += item.points;
    t.count = t.deviceCount + t.linkCount + t.paramCount;
    t.sum = t.deviceSum + t.linkSum + t.paramSum;
    return t;
}

std::array<int, 4> CFaultScoreSettings::GetDeductions() const {
    double v[4] = {};
    m_model.GetScoreSettings(v[0], v[1], v[2], v[3]);
    std::array<int, 4> out{};
    // Fractions are cut toward zero, so 2.7 gives 2; NaN, infinity and values too large for int
    // give 0 instead of reaching the cast.
    for (int i = 0; i < 4; ++i) out[size_t(i)] = std::isfinite(v[i]) && std::fabs(v[i]) < 2e9 ? int(v[i]) : 0;
    return out;
}

void CFaultScoreSettings::StoreDeductions(int device, int wire, int cable) {
    double v[4] = {};
    // The current settings are read first so that the fourth one, which the caller does not
    // supply, is written back unrounded.
    m_model.GetScoreSettings(v[0], v[1], v[2], v[3]);
    m_model.SetScoreSettings(device, wire, cable, v[3]);
}

std::string CFaultScoreSettings::UnscoredMessage() const { return m_model.FormatUnscoredFaults(); }
