// Writes the model view's models: for each table a folder below the given "Model" folder with one
// STEP file (millimetres, one solid) per part shape, the catalogue "model.ini" and the assembly
// file "assem.ini". Every file is read back and compared with the solid it was made from; the
// largest model must stay under its triangle budget at the viewer's default deviation.
//   make_models <Model folder> [stamp file]
//   make_models --assembly-lab <model folder of the shared data folder> [stamp file]
#include "AssemblyLabTable.h"
#include "ModelShapes.h"
#include "ModelTable.h"
#include "RecipeShapes.h"

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Poly_Triangulation.hxx>
#include <STEPControl_Reader.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The bound is exclusive: a model of exactly 300000 triangles already fails. MakeModel sums over
// placed parts, so a shape used several times weighs several times.
constexpr int kTriangleBudget = 300000;
// Compared with a table's folder as plain text, so renaming that folder in the table without
// changing this string would silently switch the budget check off.
const char* const kLargestModel = "Milling/VR1-All";

// Serves both sides of the round trip: a built shape is counted before it is written, and the
// shape read back is counted again. Loose faces or shells do not count, so a result without a
// closed body gives 0.
int CountSolids(const TopoDS_Shape& shape) {
    int count = 0;
    for (TopExp_Explorer e(shape, TopAbs_SOLID); e.More(); e.Next()) ++count;
    return count;
}

// The properties are taken at unit density, so the mass is the volume, here in cubic millimetres.
double Volume(const TopoDS_Shape& shape) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(shape, props);
    return props.Mass();
}

// Triangles of the shape meshed as the viewer meshes it by default: a deviation of 0.001 of the
// largest extent (times the viewer's factor 4) and 20 degrees.
int Triangles(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    // A part whose longest side is 500 mm gets a deflection of 500 * 0.001 * 4 = 2 mm.
    const double deflection = std::max({x1 - x0, y1 - y0, z1 - z0}) * 0.001 * 4;
    // Standard_False makes the deflection an absolute length instead of one relative to each edge.
    // The mesher stores its triangles in the faces of the shape itself, which is where the loop
    // below finds them.
    BRepMesh_IncrementalMesh mesh(shape, deflection, Standard_False, 20.0 * M_PI / 180.0);
    int count = 0;
    for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next()) {
        TopLoc_Location location;
        const opencascade::handle<Poly_Triangulation> t = BRep_Tool::Triangulation(TopoDS::Face(e.Current()), location);
        if (!t.IsNull()) count += t->NbTriangles();
    }
    return count;
}

// Throws unless the file can be written, read again and shown to hold the same single solid;
// callers need no check of their own.
void WriteStep(const TopoDS_Shape& shape, const std::string& path) {
    STEPControl_Writer writer;
    // The unit has to be set after the writer exists, because constructing it registers the STEP
    // parameters, and before Transfer, which uses it.
    Interface_Static::SetCVal("write.step.unit", "MM");
    if (writer.Transfer(shape, STEPControl_ManifoldSolidBrep) != IFSelect_RetDone || writer.Write(path.c_str()) != IFSelect_RetDone)
        throw std::runtime_error("cannot write " + path);
    STEPControl_Reader reader;
    if (reader.ReadFile(path.c_str()) != IFSelect_RetDone || reader.TransferRoots() == 0)
        throw std::runtime_error("cannot read back " + path);
    const TopoDS_Shape back = reader.OneShape();
    const double made = Volume(shape), read = Volume(back);
    // The tolerance is relative with a floor: a part of 50000 mm3 may differ by 0.05 mm3, while
    // one below 1 mm3 is held to 0.000001 mm3.
    if (CountSolids(back) != 1 || std::fabs(made - read) > 1e-6 * std::max(1.0, std::fabs(made)))
        throw std::runtime_error(path + " does not read back as its part");
}

// Sections are numbered from 1 in table order, matching NUMMODEL.
std::string Catalogue(const ModelTable& table) {
    std::string ini = "; Parts of the model: STEP file, key, colour, material and placement.\r\n";
    ini += "[GENERAL]\r\nNUMMODEL=" + std::to_string(table.parts.size()) + "\r\n\r\n";
    int n = 0;
    for (const ModelPartRow& p : table.parts) {
        ini += "[MODEL" + std::to_string(++n) + "]\r\n";
        ini += "FILE=" + p.file + "\r\nID=" + p.id + "\r\nNAME=" + p.id + "\r\n";
        ini += "COLOR=" + std::to_string(p.r) + " " + std::to_string(p.g) + " " + std::to_string(p.b) + "\r\n";
        // A negative material means none and leaves the key out; 0 is a real value and is written.
        if (p.material >= 0) ini += "MAT=" + std::to_string(p.material) + "\r\n";
        int k = 0;
        for (const std::string& step : Split(p.placement, '|')) ini += "TRANSFORM" + std::to_string(++k) + "=" + step + "\r\n";
        if (!p.transref.empty()) ini += "TRANSREF=" + p.transref + "\r\n";
        ini += "\r\n";
    }
    return ini;
}

// The ID of an entry without its "_count".
std::string BaseOf(const std::string& entry) {
    // Cuts at the first underscore: "M6_4" gives "M6", but "A_B_4" gives "A", so a connection ID
    // with an underscore inside would not be found. An entry starting with an underscore is kept
    // whole.
    const size_t at = entry.find('_');
    return at == std::string::npos || at == 0 ? entry : entry.substr(0, at);
}

std::string Assembly(const ModelTable& table) {
    // Generic over the row type, so the same lookup serves connections and assembly parts; both
    // have an id.
    auto known = [](const auto& rows, const std::string& id) {
        return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return row.id == id; });
    };
    std::string ini = "; Assembly of the model: connection types, the assembly parts with their elements and connectors,\r\n"
                      "; and which parts are mounted on which.\r\n";
    ini += "[GENERAL]\r\nCONNNUM=" + std::to_string(table.connections.size()) + "\r\nPARTNUM=" + std::to_string(table.assembly.size()) +
           "\r\nASSENUM=" + std::to_string(table.order.size()) + "\r\n\r\n";
    int n = 0;
    for (const ConnectionRow& c : table.connections)
        ini += "[CONN" + std::to_string(++n) + "]\r\nID=" + c.id + "\r\nELEM=" + c.elem + "\r\n\r\n";
    n = 0;
    for (const AssemblyRow& a : table.assembly) {
        ini += "[PART" + std::to_string(++n) + "]\r\nID=" + a.id + "\r\nNUM=" + std::to_string(a.entries.size()) + "\r\n";
        int k = 0;
        for (const AssemblyEntry& e : a.entries) {
            ini += "ELEM" + std::to_string(++k) + "=" + e.elem + "\r\n";
            // k has already advanced, so CON numbers follow their ELEM and may have gaps: if the
            // second of three elements has no connector, only CON1 and CON3 appear.
            if (e.con.empty()) continue;
            // The lookup uses the base ID, but the line written keeps the whole entry with its
            // count.
            if (!known(table.connections, BaseOf(e.con))) throw std::runtime_error(a.id + " names no connection type " + e.con);
            ini += "CON" + std::to_string(k) + "=" + e.con + "\r\n";
        }
        ini += "\r\n";
    }
    n = 0;
    for (const OrderRow& o : table.order) {
        ini += "[ASSE" + std::to_string(++n) + "]\r\nNAME=" + o.base + "\r\nNUM=" + std::to_string(o.mounted.size()) + "\r\n";
        int k = 0;
        for (const std::string& m : o.mounted) {
            if (!known(table.assembly, o.base) || !known(table.assembly, m)) throw std::runtime_error(o.base + " / " + m + " is no assembly part");
            ini += "NAME" + std::to_string(++k) + "=" + m + "\r\n";
        }
        ini += "\r\n";
    }
    return ini;
}

void MakeModel(const ModelTable& table, const std::filesystem::path& root) {
    const std::filesystem::path folder = root / table.folder;
    std::filesystem::create_directories(folder);
    // Keyed by the plain file name. It supplies the shape for rows that reuse a file, and the
    // cleanup below deletes each .stp file whose name is not a key here.
    std::map<std::string, TopoDS_Shape> shapes;
    int triangles = 0;
    std::map<std::string, std::string> recipes;
    for (const ModelPartRow& p : table.parts) {
        // A row with an empty recipe reuses an earlier row's file, so the order of rows matters.
        // Repeating the same recipe for a file is accepted and not built again; a different recipe
        // for it throws.
        if (p.recipe.empty() || recipes.count(p.file)) {
            if (!shapes.count(p.file)) throw std::runtime_error(p.id + " reuses a file no earlier part made");
            if (!p.recipe.empty() && recipes[p.file] != p.recipe) throw std::runtime_error(p.file + " is made twice");
        } else {
            const TopoDS_Shape shape = Build(p.recipe);
            if (CountSolids(shape) != 1) throw std::runtime_error(p.id + " is not one solid");
            // Written before the shape enters the maps, so later rows can only reuse a shape that
            // passed its read-back.
            WriteStep(shape, (folder / p.file).string());
            shapes[p.file] = shape;
            recipes[p.file] = p.recipe;
        }
        // Counted for each row, including reused files: a bolt of 500 triangles placed four times
        // adds 2000. Both branches above ensure the entry exists, so the lookup never inserts an
        // empty shape.
        triangles += Triangles(shapes[p.file]);
    }
    // STEP files an earlier table made and this one does not would look like parts of the model.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".stp" && !shapes.count(entry.path().filename().string())) std::filesystem::remove(entry.path());
    // Binary mode keeps the "\r\n" already in the text from being translated again on Windows.
    std::ofstream(folder / "model.ini", std::ios::binary) << Catalogue(table);
    std::ofstream(folder / "assem.ini", std::ios::binary) << Assembly(table);
    std::printf("%-22s %3zu parts %7d triangles\n", table.folder.c_str(), table.parts.size(), triangles);
    // Checked last, so the files of a model over budget remain on disk, but the run fails and
    // writes no stamp.
    if (table.folder == kLargestModel && triangles >= kTriangleBudget)
        throw std::runtime_error(table.folder + " has more triangles than its budget");
}

}  // namespace

// Outside the unnamed namespace, so other sources can build a recipe under the same one-solid rule
// as MakeModel.
TopoDS_Shape BuildRecipe(const std::string& recipe) {
    const TopoDS_Shape shape = Build(recipe);
    if (CountSolids(shape) != 1) throw std::runtime_error("\"" + recipe + "\" is not one solid");
    return shape;
}

// Gives other sources access to WriteStep, including its read-back check and its exceptions.
void WriteRecipeStep(const TopoDS_Shape& shape, const std::string& path) { WriteStep(shape, path); }

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_models <Model folder> [stamp file]\n");
        return 2;
    }
    // The library's own progress lines would fill the build log.
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
    // The option shifts the later arguments by one: the folder is then argv[2] and the stamp
    // argv[3].
    const bool lab = std::string(argv[1]) == "--assembly-lab" && argc > 2;
    try {
        if (lab) WriteAssemblyLab(argv[2]);
        else for (const ModelTable& table : ModelTables()) MakeModel(table, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_models: %s\n", e.what());
        return 1;
    } catch (const Standard_Failure& f) {
        // The geometry library's own failures arrive here and end in the same exit code as the
        // program's own errors; a usage error returns 2 instead.
        std::fprintf(stderr, "make_models: %s\n", f.GetMessageString());
        return 1;
    }
    // Reached only after success, so a failed run does not renew the stamp and a build relying on
    // it will run the tool again.
    if (argc > (lab ? 3 : 2)) std::ofstream(argv[lab ? 3 : 2]) << "done\n";
    return 0;
}
