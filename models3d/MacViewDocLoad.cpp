/*
 * Reads a model folder's catalogue, model.ini, into the part list and loads the STEP geometry
 * later, when a part is asked for. LoadModel comes first: it sets m_modelFile and m_modelFolder,
 * which the other loading methods read. LoadPart loads one part together with the part it is
 * placed against, while LoadAllParts walks the catalogue in order. Both use ReadCataloguePart for
 * the file, colour, material and the part's own placement steps, then PlaceAgainst for the
 * reference part.
 */
#include "models3d/MacViewDoc.h"

#include "common/AppGlobals.h"
#include "common/GlobalIni.h"
#include "common/GlobalInfor.h"
#include "models3d/MacViewShell.h"
#include "models3d/PlacementEntry.h"
#include "models3d/StepBrepExchange.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/TextFormat.h"

#include <AIS_InteractiveContext.hxx>
#include <AIS_Shape.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <Graphic3d_MaterialAspect.hxx>
#include <Quantity_Color.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>

#include <cctype>
#include <cstdio>
#include <set>

namespace {

constexpr int kStatusPane = 1;
// Catalogue materials 0 .. 18 name the same materials in the library; 19 (the default) and 20
// (user-defined) leave the material as it is.
constexpr int kLastNamedMaterial = 18;

std::string Upper(std::string text) {
    // The cast matters: toupper is undefined for negative char values, which bytes above 127 can
    // be.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The part after the last separator, when that separator is not the first character.
bool SplitLast(const std::string& path, std::string& head, std::string& tail) {
    const size_t at = path.find_last_of("\\/");
    if (at == std::string::npos || at == 0) return false;
    head = path.substr(0, at);
    tail = path.substr(at + 1);
    return true;
}

void Status(const std::string& text) { CMacViewShell::Get().SetStatusText(text, kStatusPane); }

void WarnPart(const char* key, std::string_view part) {
    kt::MessageBox(kt::FormatText(g_LangMain.GetValue("ASSMODELLOAD", key), {part}), {}, kt::MB_OK);
}

// Moves the shape inside the displayable shape; the library builds a new location, so nothing of
// the geometry is copied.
bool MoveShape(const opencascade::handle<AIS_Shape>& shape, const gp_Trsf& trsf) {
    try {
        BRepBuilderAPI_Transform move(shape->Shape(), trsf, Standard_False);
        // The displayed shape is replaced only after the transform has succeeded, so a failed one
        // leaves it where it was.
        if (!move.IsDone()) return false;
        shape->SetShape(move.Shape());
        return true;
    } catch (const Standard_Failure& failure) {
        std::printf("placement not applied: %s\n", failure.GetMessageString());
        return false;
    }
}

}  // namespace

// Sections are numbered from 1, so a result of 0 makes the loops over the catalogue do nothing.
int CMacViewDoc::CatalogueCount() {
    const int count = m_modelFile.GetValueI("GENERAL", "NUMMODEL");
    return count == -999999 || count < 0 ? 0 : count;
}

// Takes the last two levels in upper case: "d:/model/comm/x1" gives family "COMM" and model "X1".
// "comm/x1" fails because nothing stands above the family, and a trailing separator fails because
// the model is then empty. The results are meaningful only when true is returned.
bool CMacViewDoc::SplitModelFolder(const std::string& folder, std::string& family, std::string& model) {
    std::string rest, above;
    if (!SplitLast(folder, rest, model) || !SplitLast(rest, above, family)) return false;
    model = Upper(model);
    family = Upper(family);
    return !model.empty() && !family.empty();
}

int CMacViewDoc::LoadModel(const std::string& folder) {
    std::string family, model;
    if (!SplitModelFolder(folder, family, model)) return 0;

    if (g_pGlobalInfor) g_pGlobalInfor->SetModelName(model);
    const std::string prefix = "STRUCT_MODEL_" + family + "_" + model + "_";

    // Everything shown is taken out of the context before the part list is emptied.
    if (!m_context.IsNull()) m_context->RemoveAll(Standard_True);
    // The structure points into the list: they go together.
    DropAssemblyStructure();
    m_parts.clear();

    m_modelFile.Reset();
    // Kept because ReadCataloguePart and ReadPartTexts need the folder later. If the read below
    // fails, the old model is already gone and the list stays empty.
    m_modelFolder = folder;
    m_modelFile.SetPath(kt::JoinPath(folder, "model.ini"));
    if (!m_modelFile.ReadFile()) {
        Status(g_LangMain.GetValueNoMark("ASSMODELLOAD", "STATUSMODELFAILED"));
        return 0;
    }
    const int count = CatalogueCount();
    for (int n = 1; n <= count; ++n) {
        const std::string section = "MODEL" + std::to_string(n);
        const std::string file = m_modelFile.GetValue(section, "FILE");
        // A section without FILE or ID is passed over and the numbering goes on, so gaps are
        // allowed.
        if (file.empty()) continue;
        const std::string id = m_modelFile.GetValue(section, "ID");
        if (id.empty()) continue;
        const std::string name = g_LangLab.GetValueNoMark(prefix + section, "NAME");
        const std::string tip = g_LangLab.GetValueNoMark(prefix + section, "TIP");
        if (FindPart(id)) {
            WarnPart("WARNPARTEXIST", id);
            continue;
        }
        // The empty handle marks a part whose geometry has not been read yet.
        AddPart(name, kt::JoinPath(folder, file), id, tip, opencascade::handle<AIS_Shape>());
    }
    return 1;
}

void CMacViewDoc::ReadPartTexts() {
    std::string family, model;
    if (!SplitModelFolder(m_modelFolder, family, model)) return;
    const std::string prefix = "STRUCT_MODEL_" + family + "_" + model + "_";
    // The sections LoadModel listed, in its order: a repeated ID keeps its first section's texts.
    std::set<const ModelPart*> done;
    const int count = CatalogueCount();
    for (int n = 1; n <= count; ++n) {
        const std::string section = "MODEL" + std::to_string(n);
        if (m_modelFile.GetValue(section, "FILE").empty()) continue;
        ModelPart* part = FindPart(m_modelFile.GetValue(section, "ID"));
        // insert reports false for a part already seen, which keeps the texts of a repeated ID's
        // later sections from replacing the first ones.
        if (!part || !done.insert(part).second) continue;
        part->SetName(g_LangLab.GetValueNoMark(prefix + section, "NAME"));
        part->SetTip(g_LangLab.GetValueNoMark(prefix + section, "TIP"));
    }
    ReadAssemblyTexts(family, model);
}

// Compares the key with the section's NAME, whereas LoadModel lists the parts by ID. Returns the
// section number, or 0 for no match; case is ignored.
int CMacViewDoc::FindCatalogueSection(std::string_view key) {
    const int count = CatalogueCount();
    for (int n = 1; n <= count; ++n) {
        const std::string section = "MODEL" + std::to_string(n);
        if (m_modelFile.GetValue(section, "FILE").empty()) continue;
        if (kt::Cp936CompareNoCase(m_modelFile.GetValue(section, "NAME"), key) == 0) return n;
    }
    return 0;
}

// Needs a context and a section number from 1; both callers test for these. Returns a null handle
// when there is nothing to show, and otherwise a shape that is coloured and moved but not yet
// displayed.
opencascade::handle<AIS_Shape> CMacViewDoc::ReadCataloguePart(int n, const std::string& name) {
    const std::string section = "MODEL" + std::to_string(n);
    const std::string file = m_modelFile.GetValue(section, "FILE");
    opencascade::handle<AIS_Shape> shape = ReadStepFile(kt::JoinPath(m_modelFolder, file));
    std::printf("part %d/%d:%20s    file:%30s\n", n, CatalogueCount(), name.c_str(), file.c_str());
    if (shape.IsNull() || shape->Shape().IsNull()) {
        // Nothing to colour, place or show: the file is missing, damaged or empty.
        Status(g_LangMain.GetValueNoMark("ASSMODELLOAD", "STATUSMODELFAILED") + ": " + file);
        return {};
    }
    Status(kt::FormatText(g_LangMain.GetValueNoMark("ASSMODELLOAD", "STATUSLOADPART"), {name}));
    SetPartShape(name, shape);

    // Red is in the lowest byte: 0x336699 gives red 0x99 / 255 = 0.6, green 0.4 and blue 0.2.
    const unsigned rgb = m_modelFile.GetValueRGB(section, "COLOR");
    m_context->SetColor(shape,
                        Quantity_Color((rgb & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb >> 16 & 0xFF) / 255.0,
                                       Quantity_TOC_sRGB),
                        Standard_False);
    const int material = m_modelFile.GetValueI(section, "MAT");
    if (material >= 0 && material <= kLastNamedMaterial)
        m_context->SetMaterial(shape, Graphic3d_MaterialAspect(Graphic3d_NameOfMaterial(material)), Standard_False);

    // The steps are numbered without gaps: with TRANSFORM1 and TRANSFORM3 only the first is
    // applied. Each step moves the already moved shape, so their order counts: a turn before a
    // shift ends elsewhere than a shift before a turn.
    for (int k = 1;; ++k) {
        const std::string entry = "TRANSFORM" + std::to_string(k);
        const std::string value = m_modelFile.GetValue(section, entry);
        if (value.empty()) break;
        kt::PlacementStep step;
        const kt::PlacementError error = kt::ParsePlacementEntry(value, false, step);
        if (error != kt::PlacementError::None) {
            // A step that cannot be read moves nothing; the later steps still apply.
            std::printf("part %d/%d:%20s    %s=%s: %s\n", n, CatalogueCount(), name.c_str(), entry.c_str(), value.c_str(),
                        kt::PlacementErrorText(error));
            continue;
        }
        MoveShape(shape, kt::PlacementTransform(step));
    }
    return shape;
}

// Adds the reference's whole location, including its own steps and its own reference, on top of
// the shape's. A shape moved 5 along x against a reference moved 10 along x ends at 15. Without a
// loaded reference the shape stays put.
void CMacViewDoc::PlaceAgainst(const opencascade::handle<AIS_Shape>& shape, const ModelPart& reference) {
    if (!reference.HasShape() || reference.GetShape()->Shape().IsNull()) return;
    MoveShape(shape, reference.GetShape()->Shape().Location().Transformation());
}

int CMacViewDoc::LoadPart(std::string_view key, int show, int redraw, int depth) {
    // Limits how long a chain of TRANSREF parts may get, since each reference is loaded by a
    // nested call. After the increment, depth 1 marks the outermost call.
    if (++depth > kMaxLoadDepth) return 0;
    ModelPart* part = FindPart(key);
    if (!part) {
        WarnPart("WARNPARTISNOTEXIST", key);
        return 0;
    }
    if (m_context.IsNull()) return 0;
    // A part already read is only shown or hidden; its file is not read and it is not placed
    // again.
    if (part->HasShape()) {
        if (show) {
            m_context->Display(part->GetShape(), Standard_True);
            FitAll(false);
        } else {
            m_context->Erase(part->GetShape(), Standard_True);
        }
        return 1;
    }
    CMacViewWaitCursor wait;
    const int n = FindCatalogueSection(key);
    if (n == 0) return 0;
    const std::string section = "MODEL" + std::to_string(n);
    const std::string name = m_modelFile.GetValue(section, "NAME");
    // The pane tells of the parts while they are read, then shows again what it showed before;
    // a failure's text stays.
    const std::string before = depth == 1 ? CMacViewShell::Get().GetStatusText(kStatusPane) : std::string();
    const opencascade::handle<AIS_Shape> shape = ReadCataloguePart(n, name);
    if (shape.IsNull()) return 0;

    const std::string reference = m_modelFile.GetValue(section, "TRANSREF");
    if (!reference.empty() && FindPart(reference)) {
        // The reference is loaded with show 0: its location is needed, but it does not appear on
        // screen. A reference name that is not in the list is ignored, and the part keeps its own
        // placement.
        if (!FindPart(reference)->HasShape() && !LoadPart(reference, 0, redraw, depth)) return 0;
        // The list does not change while loading, but look again rather than keep a pointer.
        PlaceAgainst(shape, *FindPart(reference));
    }
    // Mode 1 is shaded; it is set before Display so that the part does not first appear in another
    // mode.
    m_context->SetDisplayMode(shape, 1, Standard_False);
    if (show) m_context->Display(shape, Standard_False);
    if (redraw) FitAll(true);
    if (depth == 1) Status(before);
    return 1;
}

void CMacViewDoc::LoadAllParts() {
    if (m_context.IsNull()) return;
    {
        // The inner block ends the wait cursor before the final status text is set.
        CMacViewWaitCursor wait;
        const int count = CatalogueCount();
        for (int n = 1; n <= count; ++n) {
            const std::string section = "MODEL" + std::to_string(n);
            const std::string name = m_modelFile.GetValue(section, "NAME");
            if (m_modelFile.GetValue(section, "FILE").empty() || name.empty()) continue;
            const ModelPart* part = FindPart(name);
            if (!part) {
                WarnPart("WARNPARTISNOTEXIST", name);
                continue;
            }
            if (part->HasShape()) continue;
            const opencascade::handle<AIS_Shape> shape = ReadCataloguePart(n, name);
            if (shape.IsNull()) continue;
            const std::string reference = m_modelFile.GetValue(section, "TRANSREF");
            // References are not loaded from here. A reference has to be read before the part that
            // names it, so it belongs in an earlier section; otherwise PlaceAgainst changes
            // nothing.
            if (const ModelPart* placed = reference.empty() ? nullptr : FindPart(reference)) PlaceAgainst(shape, *placed);
            m_context->SetDisplayMode(shape, 1, Standard_False);
            m_context->Display(shape, Standard_False);
            // Fitted after each part, so the view follows the model as it grows.
            FitAll(true);
        }
    }
    Status(g_LangMain.GetValueNoMark("ASSMODELLOAD", "STATUSMODELLOADED"));
}

// Saves the binary form of the shared tool files and of the current model's two files. The model
// is the one last set through SetModelName; a file that cannot be read is passed over.
void CMacViewDoc::ConvertModelFiles() {
    const std::string program = GetAppDirectory();
    const std::string model = g_pGlobalInfor ? g_pGlobalInfor->GetModelName() : std::string();
    for (const std::string& path : {kt::JoinPath(program, "model/tools/tools.ini"), kt::JoinPath(program, "model/comm/comm.ini"),
                                    kt::JoinPath(program, "model", model, "model.ini"),
                                    kt::JoinPath(program, "model", model, "assem.ini")}) {
        CIniFile file(path);
        if (file.ReadFile()) file.SaveBinary();
    }
}

// Replaces the name only for language index 1. The comparison is exact, case included, unlike
// FindCatalogueSection; a name without a match stays as it is.
void CMacViewDoc::TranslatePartName(std::string& name) {
    if (g_LanguageIndex != 1) return;
    const int count = CatalogueCount();
    for (int n = 1; n <= count; ++n) {
        const std::string section = "MODEL" + std::to_string(n);
        if (m_modelFile.GetValue(section, "NAME") != name) continue;
        name = m_modelFile.GetValue(section, "NAME_EN");
        return;
    }
}
