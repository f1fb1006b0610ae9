#pragma once
// The message cipher of the classroom login: a text wrapped with a key into a self-keyed blob
//     [key length K][K key bytes][text bytes, byte i XOR key byte (i mod K)]
// This is OBFUSCATION, NOT PROTECTION: the key travels inside the blob, so anyone who knows the
// format reads the text. It only keeps the login from showing as plain text on the wire; never
// rely on it to keep a secret, and never log the texts it carries. The format stays as it is
// because the classroom peers speak it.
//
// Blobs are byte blocks whose length travels beside them (a text byte equal to its key byte gives
// a 0 byte). Limits: a caller's key of 2 to 255 bytes; generated keys of 5 to 17 bytes, each 1 to
// 254, from the system's random source; texts of up to 65535 bytes (longer ones are taken modulo
// 65536); the decoders take keys of 2 to 127 bytes and blobs of at least 6 bytes with at least one
// text byte. The caller sizes the buffers: a blob of N + K + 1 bytes (N + 18 for generated keys),
// a text of L - K bytes, a key of K + 1 bytes.
#include "sharedlib/core/LumoExport.h"

#include <string>

// 0 (with blob byte 0 set to 0) for a key of fewer than 2 or more than 255 bytes; else 1 with the
// blob and its length.
LUMO_EXPORT int EncryptKTCNCStringWithKey(std::string text, std::string key, unsigned char* blob, int* blobLength);
// 1 (0 only without a blob buffer): a generated key, the blob and its length; the key is also copied NUL-terminated into
// key (at most 18 bytes).
LUMO_EXPORT int EncryptKTCNCStringReturnKey(std::string text, char* key, unsigned char* blob, int* blobLength);
// Replaces the text by its whole blob under a generated key.
LUMO_EXPORT void EncryptKTCNCString(std::string& text);
// 1 with the text NUL-terminated in text; 0 for a refused blob, the buffers untouched.
LUMO_EXPORT int DecryptKTCNCString(const unsigned char* blob, int blobLength, char* text);
// As DecryptKTCNCString, and the key NUL-terminated in key.
LUMO_EXPORT int DecryptKTCNCStringReturnKey(const unsigned char* blob, int blobLength, char* key, char* text);
