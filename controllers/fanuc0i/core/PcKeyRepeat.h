#pragma once
// Tells the repeats of a held PC key from new presses. Qt flags a repeat only when, at the
// repeat's release, it finds the press that comes with it already read in; otherwise both reach
// the window as a plain release and a new press, with one time stamp. No hand lets a key go and
// presses it again within a couple of milliseconds.
namespace fanuc0i {

class CPcKeyRepeat {
public:
    static constexpr unsigned long kRepeatGapMs = 2;

    // A release of the Qt key at the event's time stamp (milliseconds; 0 when unknown).
    void Released(int qtKey, unsigned long time);
    // Whether a press repeats the key just released; flagged: Qt said so itself.
    bool IsRepeat(int qtKey, unsigned long time, bool flagged) const;

private:
    int m_key = 0;
    unsigned long m_releasedAt = 0;
};

}  // namespace fanuc0i
