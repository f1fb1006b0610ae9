#pragma once
// Passwords kept on disk: sealed with a secret key of the user's own (a key file of mode 0600 in
// the user's configuration folder, made at first use), so that the stored text reads as nothing to
// anyone else. Each program keeps its own key file. The sealed form is "KTSEAL1:" and the Base64 of
// nonce and cipher text.
#include <string>

// The sealed form of a text under the key file; empty for an empty text or when no key can be had.
std::string SealText(const std::string& text, const std::string& keyPath);
// The text of a sealed form. A value without the marker is an older clear entry and is its own
// text. A sealed form that cannot be opened (another user's, damaged) gives an empty text.
std::string UnsealText(const std::string& stored, const std::string& keyPath);
bool IsSealedText(const std::string& stored);
