#pragma once
// What libLumoDll.so exports: its C functions and its classes. Everything else in the library is
// hidden.
#define LUMO_API __attribute__((visibility("default")))
#define LUMO_EXPORT extern "C" LUMO_API
