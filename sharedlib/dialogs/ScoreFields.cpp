/*
 * Builds the block of seven score edits on a dialog, fills it and reads it back with validation.
 * Create must run first, since it fills the arrays of edits and arrows that Show and Read index. A
 * score's number selects its table row, its range and its edit alike.
 */
#include "sharedlib/dialogs/ScoreFields.h"

#include "platform/Numbers.h"
#include "sharedlib/core/LumoSetup.h"
#include "sharedlib/dialogs/LumoDialog.h"
#include "sharedlib/dialogs/SpinButton.h"

#include <QLabel>
#include <QLineEdit>

#include <cstdint>

namespace {

struct Row {
    int label;
    const char* key;
    int edit;
    int spin;
};

constexpr std::array<Row, lumo::kScoreValues> kRows{{
    {1413, "IDC_GENERAL_STATIC", 1414, 1415},
    {1417, "IDC_PRG_STATIC", 1418, 1419},
    {1420, "IDC_OPERATION_STATIC", 1421, 1422},
    {1423, "IDC_GENERALERR_STATIC", 1424, 1425},
    {1426, "IDC_PRGERR_STATIC", 1427, 1428},
    {1429, "IDC_OPERATIONERR_STATIC", 1430, 1431},
    {1432, "IDC_OVERROLL_STATIC", 1433, 1434},
}};

}  // namespace

void CScoreFields::Create(CLumoDialog& dialog, int x, int y) {
    dialog.AddControl<QLabel>(1416, x, y, 240, 10, "IDC_CUTSCORE_STATIC");
    for (int i = 0; i < lumo::kScoreValues; ++i) {
        const Row& row = kRows[size_t(i)];
        // Warnings in the left column, errors in the right one, the total below.
        int column = i < 3 ? 0 : (i < 6 ? 1 : 0);
        int line = i < 6 ? i % 3 : 3;
        int rowX = x + column * 124;
        int rowY = y + 14 + line * 17 + (i == 6 ? 4 : 0);
        dialog.AddControl<QLabel>(row.label, rowX, rowY + 2, 84, 10, row.key);
        m_edits[size_t(i)] = dialog.AddControl<QLineEdit>(row.edit, rowX + 86, rowY, 24, 13);
        CSpinButton* spin = dialog.AddControl<CSpinButton>(row.spin, rowX + 110, rowY, 9, 13);
        lumo::ScoreRange range = lumo::ScoreRangeOf(i);
        spin->SetBuddy(m_edits[size_t(i)]);
        spin->SetRange(range.low, range.high);
        m_spins[size_t(i)] = spin;
    }
}

void CScoreFields::Show(const std::array<int, lumo::kScoreValues>& scores) {
    for (int i = 0; i < lumo::kScoreValues; ++i) m_edits[size_t(i)]->setText(QString::number(scores[size_t(i)]));
}

bool CScoreFields::Read(const CLumoDialog& dialog, std::array<int, lumo::kScoreValues>& scores) const {
    std::array<int, lumo::kScoreValues> read{};
    // Records the edit for Refused and selects its text for retyping; m_refused is mutable because
    // Read is const.
    auto refuse = [this](QLineEdit* edit) {
        m_refused = edit;
        edit->setFocus();
        edit->selectAll();
        return false;
    };
    m_refused = nullptr;
    for (int i = 0; i < lumo::kScoreValues; ++i) {
        const std::string text = m_edits[size_t(i)]->text().trimmed().toStdString();
        long long value = 0;
        // The parse must use up the whole text, so 12a is refused, and the long long lets
        // 3000000000 be caught instead of wrapping in an int.
        if (text.empty() || kt::ParseIntPrefix(text, value) != text.size() || value < INT32_MIN || value > INT32_MAX) {
            kt::MessageBox(lumo::LangText(CLumoDialog::kGlobals, "NOTNUMBER"));
            return refuse(m_edits[size_t(i)]);
        }
        read[size_t(i)] = int(value);
    }
    // Ranges are checked only after all seven edits parse, so a later non-number is reported ahead
    // of an earlier value out of range.
    int bad = lumo::FirstScoreOutOfRange(read);
    if (bad >= 0) {
        lumo::ScoreRange range = lumo::ScoreRangeOf(bad);
        dialog.Message("RANGEMSG", {range.low, range.high});
        return refuse(m_edits[size_t(bad)]);
    }
    scores = read;
    return true;
}
