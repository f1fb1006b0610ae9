#pragma once
// The two key sequences a student presses before switching the milling unit on:
// the right soft key then soft key 5 enter the boot system monitor; RESET and DEL, in either
// order, clear the parameters to their initial values. Any other key between puts the two soft
// keys back to their normal images, which cancels the boot monitor (not the parameter clear).
namespace fanuc0im {

class CStartupKeys {
public:
    // Which image a key shows: the normal one, its first or its second pressed image.
    enum Image { Normal = 0, Pressed = 1, PressedAgain = 2 };

    // Keys while the controller is off.
    void OnRightSoftKey();
    void OnSoftKey5();
    void OnReset();
    void OnDel();
    // Every other key, and the mode line's redraw: the right soft keys show their normal images.
    void Cancel();
    // The right soft key or soft key 5 while powered.
    void OnPoweredSoftKey(bool key5);

    struct PowerOn {
        bool bootMonitor = false;  // show the boot system monitor instead of POS
        bool clearParameters = false;  // initial parameter values, stored alarms not restored
        bool resetDelRestore = false;  // DEL and RESET get their normal images back
    };
    // What the next power-on does; leaves the sequences as power-on leaves them.
    PowerOn SwitchOn();

    int State() const { return m_state; }
    int ParameterClear() const { return m_paramClear; }
    bool ImagesNormal() const { return m_imagesNormal; }
    Image RightImage() const { return m_imagesNormal ? Normal : m_right; }
    Image Key5Image() const { return m_imagesNormal ? Normal : m_key5; }
    Image ResetImage() const { return m_reset; }
    Image DelImage() const { return m_del; }

private:
    void StepParameterClear(Image& key, int mine);

    int m_state = 0;
    int m_paramClear = 0;
    bool m_imagesNormal = true;
    Image m_right = Normal, m_key5 = Normal, m_reset = Normal, m_del = Normal;
};

}  // namespace fanuc0im
