#pragma once
// The auxiliary libraries KTMAC calls, opened by name on first use and kept to themselves: their
// exports share names with the shared library's, which a link would let one take over from the
// other.

// Aboutel's language flag (0 Chinese, else English); what the library returns, or -1 without it.
int SetAboutelLanguage(int flag);

// Merix's language flag (0 Chinese, else English); what the library returns, or -1 without it.
int SetMerixLanguage(int flag);
// Merix's password prompt and milling colour dialog (the shared library's when Merix is missing).
int MerixGetUserPassword(char* buffer);
int MerixMillMacColorSet(float* colourRecords, int* g00Dashed);

// The screen recorder's input hook of libKTCamHook.so for `window`: 1 when installed, 0 when one is
// installed already or the library or the display's RECORD extension is missing.
class QObject;
int InstallCamHook(QObject* window);
// Nonzero when the hook of `window` was removed.
int UninstallCamHook(QObject* window);

// The bitmap libraries' pictures as images the caller owns, in the getters' slot order; null slots
// where the library or a picture is missing.
#include <QImage>

#include <array>
#include <memory>

using AuxPicture = std::unique_ptr<QImage>;
// The tool library's eight tool kinds: flat, ball-nose, drill, corner-radius end mill, reamer, tap,
// face mills with 90° and 45° inserts.
std::array<AuxPicture, 8> LoadToolPictures(const char* library = "libTolvane.so");
struct HandUnitPictures {
    AuxPicture wheel;
    std::array<AuxPicture, 5> axis;  // OFF, X, Y, Z, A
    std::array<AuxPicture, 3> step;  // x1, x10, x100
    AuxPicture plate;
};
HandUnitPictures LoadHandUnitPictures(const char* library = "libBq2Panel.so");
// The standard FANUC 0i panel's knobs and switches: feed override (21), spindle override (8), the
// emergency stop released and pressed, the key switch off and on, the key switch's legend.
struct OipanelPictures {
    std::array<AuxPicture, 21> feed;
    std::array<AuxPicture, 8> spindle;
    std::array<AuxPicture, 2> button;
    std::array<AuxPicture, 2> key;
    AuxPicture legend;
};
OipanelPictures LoadOipanelPictures(const char* library = "libOipanel.so");
// The rotary-switch panel's mode switch (13 positions, then the emergency stop released and
// pressed), feed override (23), spindle override (8) and hand wheel.
struct RotaryPanelPictures {
    std::array<AuxPicture, 15> mode;
    std::array<AuxPicture, 23> feed;
    std::array<AuxPicture, 8> spindle;
    AuxPicture wheel;
};
RotaryPanelPictures LoadRotaryPanelPictures(const char* library = "libBq2Panel.so");
