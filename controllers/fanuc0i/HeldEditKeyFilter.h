#pragma once
// Keeps the repeats of a held PC key away from a FANUC unit's editing keys, so that INSERT,
// ALTER, DELETE and INPUT act once per press (without a program each repeat asked for one again).
// The unit tells which PC keys are its editing keys; the other keys repeat as they come.
#include "controllers/fanuc0i/core/PcKeyRepeat.h"

#include <QObject>

#include <functional>

class CHeldEditKeyFilter : public QObject {
public:
    using EditKey = std::function<bool(int qtKey, bool keypad)>;
    // Watches `unit`'s key events, a child of it.
    CHeldEditKeyFilter(QObject* unit, EditKey editKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditKey m_editKey;
    fanuc0i::CPcKeyRepeat m_repeat;
};
