#pragma once
// libAboutel.so: the older about box, help opener and tip of the day with their own built-in
// Chinese and English texts. The language flag is what its callers bind; the dialog exports are
// declared in AboutelDialogs.h (their names are also the shared library's).
#define ABOUTEL_API __attribute__((visibility("default")))

extern "C" {
// 0 Chinese, anything else English, for every dialog opened afterwards; returns the flag.
ABOUTEL_API int SetAbHlpLang(int flag);
}
