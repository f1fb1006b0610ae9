// LINK: fanuc0i_core
// The FANUC 0i T unit's key-in readers and the road of its keys on arbitrary input: the first
// byte picks the legend and page, the rest are MDI keys, PC keys and typed characters.
#include "controllers/fanuc0i/core/Fanuc0iCrtKeys.h"
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/core/KeyInBuffer.h"

#include <Qt>

#include <string>

namespace {

class TypingPage : public IFanuc0iPage {
public:
    void TypeChar(char c) override { buffer.AppendChar(c); }
    void Cancel() override { buffer.Backspace(); }
    std::string KeyInText() const override { return buffer.Text(); }
    void ClearKeyIn() override { buffer.Clear(); }
    CKeyInBuffer buffer;
};

class Host : public IFanuc0iCrtHost {
public:
    bool IsCncOn() const override { return on; }
    int OperatingMode() const override { return mode; }
    void RefreshPages() override {}
    int CheckProgramWord(const std::string& text) override { return text.empty() ? 0 : 1; }
    bool on = true;
    int mode = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    int integer = 0;
    double value = 0.0;
    CKeyInBuffer::ReadInteger(text, integer);
    CKeyInBuffer::ReadDouble(text, value);
    if (size == 0) return 0;
    Host host;
    CFanuc0iCrtKeys keys(host);
    TypingPage pages[CFanuc0iCrtKeys::kPages];
    for (int i = 0; i < CFanuc0iCrtKeys::kPages; ++i)
        if (i != 3) keys.SetPage(i, &pages[i]);
    keys.SetLegend(data[0] % 3);
    keys.SetActivePage(data[0] >> 5);
    host.mode = data[0] & 1 ? 25 : 7;
    for (size_t i = 1; i < size; ++i) {
        const uint8_t b = data[i];
        if (b < 64) keys.OnKey(fanuc0i::kFirstKey + b);
        else if (b < 192) keys.OnPcKey(Qt::Key_Space + (b - 64), b & 1, b & 2, b == 191);
        else host.on = !host.on;
        for (const TypingPage& page : pages)
            if (page.buffer.Text().size() > CKeyInBuffer::kCapacity) __builtin_trap();
    }
    return 0;
}
