#pragma once
// Which letters a choice question offers the candidate. A and B always; C to J when the question
// text lists the letter in a recognised form ("C: ", "C. ", "C．", "C、", "C：" or "\nC ", after
// its first byte), and every letter up to the highest one the answer names: a practice paper's
// reference answer, or on a paper sent without reference answers the letters the teacher's side
// computed for it, so that the right answer can always be given.
#include <string>
#include <string_view>

// The question text offers option c in a recognised form (CP936, never inside a double-byte
// character).
bool HasChoiceMarker(const std::string& question, char c);
// The letters A-J offered, bit 0 for A: A, B, the marked ones and all up to the highest letter
// of the answer.
unsigned OfferedLetters(const std::string& question, std::string_view answer);
// The letters the text names as options in any plain way (also "A rapid B feed"): a capital A-J
// on its own, after the start, a blank, a line break or "(", and before a blank, the end or one
// of ".:)、．：".
unsigned NamedLetters(std::string_view question);
// What a paper sent without reference answers carries in a choice question's answer field: "A"
// up to the highest letter that the text names or marks, or that the reference answer holds.
std::string LettersToOffer(const std::string& question, std::string_view reference);
// The letters of the reference answer past B that the text does not offer in a recognised form
// (in order, each once); empty when every one is.
std::string UnmarkedAnswerLetters(const std::string& question, std::string_view reference);
