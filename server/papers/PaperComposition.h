#pragma once
// Composing a new paper: the questions of the chosen libraries in one pool (libraries in list
// order, then types, then file order), thinned at random until every type holds the wanted
// number. Questions are removed rather than picked, so those kept stay in library order.
#include "server/papers/QuestionFiles.h"

#include <functional>
#include <string>
#include <vector>

class CIniFile;

// The pool of the libraries' folders (below the exam tree) for types 1 to typeCount of Exam.ini.
QuestionList ReadLibraryPool(const std::string& examFolder, CIniFile& examIni, const std::vector<std::string>& folders,
                             int typeCount);
// The pool's questions per type index 0 to typeCount - 1.
std::vector<int> CountByType(const QuestionList& pool, int typeCount);
// Removes questions at random positions (random gives 0 to 32767) until no counted type holds
// more than wanted. False, the pool untouched, when a type holds fewer than wanted.
bool ThinPool(QuestionList& pool, const std::vector<int>& wanted, int typeCount, const std::function<int()>& random);
