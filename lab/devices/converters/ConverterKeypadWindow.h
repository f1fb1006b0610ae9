#pragma once
// A converter keypad's window as the converter drives it; the program installs a maker per
// converter class, headless labs have none and keep the keypad without a window.
class IConverterKeypadWindow {
public:
    virtual ~IConverterKeypadWindow() = default;
    // Top-left corner at the screen point, shown at its own size.
    virtual void ShowAt(int x, int y) = 0;
    virtual void Hide() = 0;
    virtual bool IsShown() const = 0;
    // The keypad's display, lamps or keys changed.
    virtual void Refresh() = 0;
    virtual void StartTimer(int id, int periodMs) = 0;
    virtual void StopTimer(int id) = 0;
};
