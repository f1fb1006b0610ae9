#pragma once
// The solids of the model tables' recipes (ModelTable.h), in the part's own frame.
#include <TopoDS_Shape.hxx>

#include <string>
#include <vector>

// The items of a list, blanks around each removed and empty ones left out.
std::vector<std::string> Split(const std::string& text, char separator);
// The solid of a recipe; throws std::runtime_error on a primitive it cannot read.
TopoDS_Shape Build(const std::string& recipe);
