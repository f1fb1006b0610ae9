// LINK: fanuc0i_pmcscreens
// The PMC menu and its STATUS screen over a signal table read from arbitrary bytes: the bytes up
// to the first NUL are the table's file, the rest a run of keys and a search text, so every page,
// cursor and forcing path meets every shape of range the reader lets through.
#include "controllers/fanuc0i/core/Fanuc0iKeys.h"
#include "controllers/fanuc0i/pmcscreens/PlcMenu.h"
#include "controllers/fanuc0i/pmcscreens/PmcCrt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Crt : fanuc0i::IPmcCrt {
    std::string keyIn;
    void SetCaption(int, const std::string&) override {}
    void HighlightSoftKey(int) override {}
    void SetTitle(const std::string&) override {}
    void SetProgramNumber(const std::string&) override {}
    void SetSequenceNumber(const std::string&) override {}
    bool IsPowered() const override { return true; }
    std::string KeyInText() const override { return keyIn; }
    void ClearKeyIn() override { keyIn.clear(); }
    void ShowStatusLine(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t cut = std::min(bytes.find('\0'), bytes.size());
    fanuc0i::CPlcSignalTable table;
    table.ParseSignalTable(bytes.substr(0, cut));
    Crt crt;
    fanuc0i::PlcMenu menu(crt, table);
    static const int kPad[] = {fanuc0i::kKeyPageUp, fanuc0i::kKeyPageDown, fanuc0i::kKeyUp,    fanuc0i::kKeyDown,
                               fanuc0i::kKeyLeft,   fanuc0i::kKeyRight,    fanuc0i::kKeyInput, fanuc0i::kKeyCan};
    for (size_t i = cut + 1; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x20) {
            // A short search text follows.
            crt.keyIn = std::string(bytes.substr(i + 1, b % 8));
            i += b % 8;
            continue;
        }
        const int op = b % 16;
        if (op < 5) menu.OnSoftKey(op + 1);
        else if (op == 5) menu.OnSoftKeyNext();
        else if (op == 6) menu.OnSoftKeyReturn();
        else if (op == 7) menu.ResetCursor();
        else menu.OnKey(kPad[op - 8]);
        menu.Refresh();
        menu.UpdateHeader();
        const fanuc0i::PlcStatusScreen& s = menu.Status();
        if (s.Cells().Rows() != fanuc0i::PlcStatusScreen::kListRows) std::abort();
        if (s.Record() >= int(table.Ranges().size())) std::abort();
    }
    return 0;
}
