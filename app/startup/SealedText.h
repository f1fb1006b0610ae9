#pragma once
// Passwords kept on disk for the user: sealed with a secret key of the user's own (a key file of
// mode 0600 in the user's configuration folder, made at first use), so that the stored text reads
// as nothing to anyone else. The sealed form is "KTSEAL1:" and the Base64 of nonce and cipher text.
#include <string>

// The sealed form of a text; empty for an empty text or when no key can be had.
std::string SealText(const std::string& text);
// The text of a sealed form. A value without the marker is an older clear entry and is its own
// text. A sealed form that cannot be opened (another user's, damaged) gives an empty text.
std::string UnsealText(const std::string& stored);
bool IsSealedText(const std::string& stored);

// The key file: "$XDG_CONFIG_HOME/KTMAC/secret.key" (~/.config when the variable is not set).
std::string SealKeyPath();
