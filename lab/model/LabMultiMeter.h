#pragma once
// The multimeter pop-up as the lab model sees it; the window implements it and registers itself
// while it is open.
class CLabMultiMeter {
public:
    static constexpr int kContinuity = 5;
    // What the range reads of a voltage: its DC part, its AC part, or whichever it is (a range
    // without the AC/DC choice).
    enum class Part { Any, Dc, Ac };

    virtual ~CLabMultiMeter() = default;
    // Function group of the range switch (kContinuity: continuity test).
    virtual int GetFunction() const = 0;
    virtual bool IsPowerOn() const = 0;
    virtual Part MeasuredPart() const { return Part::Any; }
    // Shows a reading (magnitudes above 1999 show 0; in continuity a nonzero value beeps).
    virtual void SetReading(double value) = 0;
    // Both probes shown back in their holder.
    virtual void SetProbeInHolder() {}
    // One probe (1 red, 2 black) shown in its holder (1) or out of it (0).
    virtual void SetProbeInHolder(int probe, int inHolder) {
        (void)probe;
        (void)inHolder;
    }
};

// The open multimeter, or null.
extern CLabMultiMeter* g_pMultiMeter;
