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
