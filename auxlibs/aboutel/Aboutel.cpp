// The exports of libAboutel.so.
#include "auxlibs/aboutel/AboutelDialogs.h"
#include "auxlibs/aboutel/AboutelCore.h"

extern "C" {

// The flag is stored and returned unreduced, so 2 comes back as 2 and still selects the English
// texts.
int SetAbHlpLang(int flag) {
    aboutel::SetLanguage(flag);
    return flag;
}

void OnCncAbout(const char* caption, const char* text) { aboutel::ShowAbout(caption, text); }

void OnOpenChmHelp(void) { aboutel::OpenHelp(); }

void OnTipOfDay(int* force) { aboutel::ShowTipOfDay(force); }

}
