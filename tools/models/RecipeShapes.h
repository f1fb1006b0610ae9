#pragma once
// The solids of the recipes (ModelTable.h) and their STEP files, for every model the tool writes.
#include <string>

class TopoDS_Shape;

// The one solid of a recipe; throws when the recipe makes none or several.
TopoDS_Shape BuildRecipe(const std::string& recipe);
// A STEP file in millimetres, read back and compared with the solid; throws on a failure.
void WriteRecipeStep(const TopoDS_Shape& shape, const std::string& path);
