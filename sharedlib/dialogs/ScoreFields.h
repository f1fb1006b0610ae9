#pragma once
// The seven score values of the output-message list as edits with up-down arrows: the six
// deductions (general, programming and machine-operation warning, then the same errors), then the
// total score. Both the output page and the operation-test dialog carry them.
#include "sharedlib/dialogs/ParamTreeRules.h"

#include <array>

class CLumoDialog;
class CSpinButton;
class QLineEdit;

class LUMO_API CScoreFields {
public:
    // Places labels, edits and arrows on the dialog with their identifiers, the top-left corner
    // at (x, y) in dialog units.
    void Create(CLumoDialog& dialog, int x, int y);
    void Show(const std::array<int, lumo::kScoreValues>& scores);
    // Reads all seven edits, then checks their ranges. False, with the message shown and the edit
    // focused, when one is not a whole number or lies outside its range; the scores are then left
    // as they were.
    bool Read(const CLumoDialog& dialog, std::array<int, lumo::kScoreValues>& scores) const;

    QLineEdit* Edit(int index) const { return m_edits[size_t(index)]; }
    // The edit the last Read refused (null when it took everything).
    QLineEdit* Refused() const { return m_refused; }
    CSpinButton* Spin(int index) const { return m_spins[size_t(index)]; }

private:
    std::array<QLineEdit*, lumo::kScoreValues> m_edits{};
    std::array<CSpinButton*, lumo::kScoreValues> m_spins{};
    mutable QLineEdit* m_refused = nullptr;
};
