#pragma once
// libMerix.so: an older build of some of the shared library's settings dialogs, with their
// Chinese and English captions built in. The language flag is its own export; the dialog exports
// are declared in MerixDialogs.h (their names are also the shared library's).
#define MERIX_API __attribute__((visibility("default")))

extern "C" {
// 0 Chinese, anything else English, for every dialog opened afterwards; returns the flag.
MERIX_API int SetMerixLanguage(int flag);
}
