#pragma once
// The candidate's texts of the run: name, unit (school or company), examination number, seat and
// a free description. Kept in memory only, empty at start, shared by the workpiece upload and the
// exam paper's candidate panel.
#include <string>

struct CandidateTexts {
    std::string name, unit, number, seat, note;  // CP936
};

// The texts of this run (process-wide).
CandidateTexts& GetCandidateTexts();

// Checks the typed texts as the candidate dialog's OK does: each trimmed; the key (section
// PAPERDLG) of the first of name, unit, number and seat that is empty, or an empty text when all
// four are filled (the description may be empty). On success the trimmed texts are stored.
std::string AcceptCandidateTexts(const CandidateTexts& typed);
