// Writes the assembly lab's element pictures into the shared data folder's "pictures": for every
// part, connector, component and tool that the library lists show, a 100 x 100 tile picture on
// white (the tiles' see-through colour) and a 48 x 48 icon on magenta (the cursors' see-through
// colour, so the icon holds no pure white), both hidden-line drawings of the shapes the model
// tool writes; the icon lists of the view and the picture of a tile without units.
//   make_element_pictures <shared data folder> [stamp file]
#include "AssemblyLabTable.h"
#include "ModelShapes.h"
#include "models3d/PlacementEntry.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_PolyAlgo.hxx>
#include <HLRBRep_PolyHLRToShape.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Trsf.hxx>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Picture sizes in pixels; Draw takes its margin and scale from them, so a new size needs no other
// change in the drawing code.
constexpr int kTile = 100, kIcon = 48;
const QColor kKey(255, 0, 255);

// Projected edges in model units, not pixels, with Y already turned to grow downwards as in an
// image. Draw does the scaling, which lets one projection serve pictures of different sizes.
struct Lines {
    std::vector<QLineF> visible, hidden;
};

// Hidden-line removal on the triangulated shape: mesh first, then load, update and pick the line
// kinds out of the result. The mesh stays stored in the shape.
Lines Project(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double x0, y0, z0, x1, y1, z1;
    // An empty shape has a void box, and Get raises an Open CASCADE failure for it, which ends the
    // run in main.
    box.Get(x0, y0, z0, x1, y1, z1);
    // The polygon algorithm sees only triangles, so the mesh must exist before Load. Its tolerance
    // grows with the shape: a longest side of 250 gives 250 * 0.004 = 1, so small screws and large
    // housings come out equally fine at picture size. The angular limit is 0.5 radian.
    BRepMesh_IncrementalMesh(shape, std::max({x1 - x0, y1 - y0, z1 - z0}) * 0.004, Standard_False, 0.5);
    // The model viewer's axonometric view: from +X -Y +Z.
    const HLRAlgo_Projector projector(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, -1, 1), gp_Dir(1, 1, 0)));
    opencascade::handle<HLRBRep_PolyAlgo> hlr = new HLRBRep_PolyAlgo();
    hlr->Projector(projector);
    hlr->Load(shape);
    hlr->Update();
    HLRBRep_PolyHLRToShape result;
    result.Update(hlr);
    // Each result edge becomes a straight segment between its two end points. A kind of line that
    // does not occur comes back as a null shape and adds nothing.
    auto lines = [](const TopoDS_Shape& s, std::vector<QLineF>& out) {
        if (s.IsNull()) return;
        for (TopExp_Explorer e(s, TopAbs_EDGE); e.More(); e.Next()) {
            TopoDS_Vertex v1, v2;
            TopExp::Vertices(TopoDS::Edge(e.Current()), v1, v2);
            if (v1.IsNull() || v2.IsNull()) continue;
            const gp_Pnt a = BRep_Tool::Pnt(v1), b = BRep_Tool::Pnt(v2);
            out.emplace_back(QPointF(a.X(), -a.Y()), QPointF(b.X(), -b.Y()));
        }
    };
    Lines out;
    lines(result.VCompound(), out.visible);
    // Silhouettes, such as the two side lines of a cylinder, are no edges of the model and come in
    // a compound of their own; without them round parts would lose their outline.
    lines(result.OutLineVCompound(), out.visible);
    lines(result.HCompound(), out.hidden);
    return out;
}

// Scales the lines to fit the square and centres them. An invalid hidden colour leaves the hidden
// lines out; otherwise they are drawn first so that the visible ones lie on top.
QImage Draw(const Lines& lines, int size, QColor background, QColor ink, QColor hidden, double width) {
    QRectF extent;
    // The union ignores the null rectangle it starts from, so the model's origin does not count.
    // Hidden lines lie within the visible outline and need no room of their own.
    for (const QLineF& l : lines.visible) extent |= QRectF(l.p1(), l.p2()).normalized();
    const double margin = size * 0.08;
    // The tighter direction decides. For size 100 the margin is 8 and 84 pixels remain: an extent
    // of 168 x 42 gives min(0.5, 2) = 0.5. The lower bound of 1e-6 keeps a flat extent from
    // dividing by zero.
    const double s = std::min((size - 2 * margin) / std::max(extent.width(), 1e-6), (size - 2 * margin) / std::max(extent.height(), 1e-6));
    auto paper = [&](QPointF q) { return QPointF(size / 2.0 + (q.x() - extent.center().x()) * s, size / 2.0 + (q.y() - extent.center().y()) * s); };
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    // No smoothing: a blended edge pixel would neither be the see-through colour nor the ink.
    if (hidden.isValid()) {
        p.setPen(QPen(hidden, 1.0, Qt::DotLine));
        for (const QLineF& l : lines.hidden) p.drawLine(paper(l.p1()), paper(l.p2()));
    }
    p.setPen(QPen(ink, width));
    for (const QLineF& l : lines.visible) p.drawLine(paper(l.p1()), paper(l.p2()));
    return image;
}

// Makes the target's parent folder, so callers can name new subfolders freely. A folder that could
// not be made shows up as a failed save, which throws.
void Save(const QImage& image, const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) throw std::runtime_error("cannot write " + path.toStdString());
}

// Tile picture and icon of one element.
void WriteElement(const TopoDS_Shape& shape, const QString& folder, const std::string& name, bool hiddenLines = true) {
    // Projecting is the costly step, so tile and icon share its result.
    const Lines lines = Project(shape);
    Save(Draw(lines, kTile, Qt::white, QColor(20, 30, 60), hiddenLines ? QColor(150, 160, 175) : QColor(), 1.0), folder + "/" + QString::fromStdString(name) + ".bmp");
    // At 48 pixels hidden lines would only blur the shape, so the icon has none, and its pen is 2
    // pixels wide.
    Save(Draw(lines, kIcon, kKey, QColor(10, 20, 90), QColor(), 2.0), folder + "/icon/" + QString::fromStdString(name) + ".bmp");
}

// Writes model.ini and one icon for each entry. The sections count from zero: two entries give
// NUM=2, ENT0 and ENT1. The ID is also the icon's file name, so entries with equal IDs share the
// icon written last.
void WriteIconList(const QString& folder, const std::vector<std::pair<std::string, TopoDS_Shape>>& entries) {
    // An empty list saves no icon that would make the folder, yet its model.ini with NUM=0 is
    // still written.
    QDir().mkpath(folder);
    std::string ini = "[GENERAL]\r\nNUM=" + std::to_string(entries.size()) + "\r\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        ini += "\r\n[ENT" + std::to_string(i) + "]\r\nID=" + entries[i].first + "\r\n";
        Save(Draw(Project(entries[i].second), kIcon, kKey, QColor(10, 20, 90), QColor(), 2.0),
             folder + "/icon/" + QString::fromStdString(entries[i].first) + ".bmp");
    }
    QFile file(folder + "/model.ini");
    // Opened without text mode, so the line ends stay as composed above. A short write counts as a
    // failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(ini.data(), qint64(ini.size())) != qint64(ini.size()))
        throw std::runtime_error("cannot write " + folder.toStdString() + "/model.ini");
}

// The picture of a tile without units: an empty dashed frame.
QImage EmptyPicture() {
    QImage image(kTile, kTile, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(170, 170, 180), 2, Qt::DashLine));
    // 12 + 76 = 88, so the frame's far corner is where the diagonal ends.
    p.drawRect(12, 12, kTile - 24, kTile - 24);
    p.drawLine(12, 12, kTile - 12, kTile - 12);
    return image;
}

void WritePictures(const QString& root) {
    const AssemblyLab& lab = AssemblyLabTables();
    std::map<std::string, TopoDS_Shape> byPath;
    // All shapes are built up front and looked up by path, since library items and tools refer to
    // them by file.
    for (const LabShape& s : lab.shapes) byPath[s.path] = Build(s.recipe);
    auto shapeAt = [&](const std::string& path) {
        auto found = byPath.find(path);
        if (found == byPath.end()) throw std::runtime_error("no shape " + path);
        return found->second;
    };
    std::map<std::string, TopoDS_Shape> byId;  // library id -> shape
    std::vector<std::pair<std::string, TopoDS_Shape>> parts, connections, components;
    for (const LabIndex& index : lab.indexes) {
        // The first part of the index path is the folder from which DIR and FILE are resolved.
        const std::string base = SplitLabText(index.path, '/').front();
        for (const LabClass& cls : index.classes) {
            const std::string group = LabValue(cls.keys, "GROUP"), dir = LabValue(cls.keys, "DIR");
            if (group != "PART" && group != "CONN") continue;
            for (const char* item : cls.items) {
                const std::string id = LabValue(item, "ID"), file = LabValue(item, "FILE");
                if (id.empty() || file.empty()) continue;
                // With base "a" and file "f" the key is "a/f", and with DIR "d" it is "a/d/f"; it
                // must match a shape's path exactly or shapeAt throws.
                const TopoDS_Shape shape = shapeAt(base + "/" + (dir.empty() ? "" : dir + "/") + file);
                byId[id] = shape;
                // Elements below "screw" share one picture folder whatever their DIR.
                const QString folder = root + "/" + QString::fromStdString(base == "screw" ? "screw/parts" : base + "/" + dir);
                WriteElement(shape, folder, id);
                (group == "CONN" ? connections : parts).emplace_back(id, shape);
            }
        }
    }
    for (const LabModel& model : lab.models) {
        std::map<std::string, TopoDS_Shape> placed;
        for (const LabPart& p : model.parts) {
            std::string id = p.id;
            // A suffix from the last star on tells copies of one element apart: "x*2" looks up "x"
            // in the library, while placed keeps the full "x*2".
            if (size_t star = id.rfind('*'); star != std::string::npos) id.resize(star);
            gp_Trsf trsf;
            for (const std::string& entry : SplitLabText(p.place, '|')) {
                kt::PlacementStep step;
                if (kt::ParsePlacementEntry(entry, false, step) != kt::PlacementError::None)
                    throw std::runtime_error(std::string(p.id) + ": placement " + entry);
                // Multiplying from the left applies the steps in the order written: for "A|B" the
                // result is B * A, which moves a point by A first.
                trsf = kt::PlacementTransform(step) * trsf;
            }
            // Moved shares the geometry and changes only the location. An id that the library does
            // not hold is left out here, and later from the components that name it.
            if (byId.count(id)) placed[p.id] = byId[id].Moved(TopLoc_Location(trsf));
        }
        for (const LabComponent& c : model.components) {
            BRep_Builder builder;
            TopoDS_Compound all;
            // A compound is null until MakeCompound, and nothing can be added to it before.
            builder.MakeCompound(all);
            for (const std::string& member : SplitLabText(c.parts, ' '))
                if (placed.count(member)) builder.Add(all, placed[member]);
            // A unit's hidden edges would only clutter its small picture.
            WriteElement(all, root + "/" + model.name + "/components", c.id, false);
            components.emplace_back(c.id, all);
        }
    }
    for (const LabToolClass& cls : lab.tools) {
        std::map<std::string, TopoDS_Shape> models;
        // Entries name their model by MODELID, so several tools can show one shape; an unknown
        // MODELID makes at() throw.
        for (const char* m : cls.models) models[LabValue(m, "ID")] = shapeAt(std::string("tools/") + cls.dir + "/" + LabValue(m, "FILE"));
        for (const char* e : cls.entries)
            WriteElement(models.at(LabValue(e, "MODELID")), root + "/tools/" + cls.dir, LabValue(e, "ID"));
    }
    WriteIconList(root + "/parts", parts);
    WriteIconList(root + "/connections", connections);
    WriteIconList(root + "/components", components);
    Save(EmptyPicture(), root + "/default.bmp");
    std::printf("%-22s %3zu parts, %zu connectors, %zu components\n", "lab pictures", parts.size(), connections.size(), components.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_element_pictures <shared data folder> [stamp file]\n");
        return 2;
    }
    // Must come before the application object, which picks its platform plugin on construction;
    // "offscreen" needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
    try {
        WritePictures(QString::fromLocal8Bit(argv[1]) + "/pictures");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_element_pictures: %s\n", e.what());
        return 1;
    } catch (const Standard_Failure& f) {
        std::fprintf(stderr, "make_element_pictures: %s\n", f.GetMessageString());
        return 1;
    }
    // Reached only after a complete run, so a failed one leaves the stamp untouched.
    if (argc > 2) {
        QFile stamp(QString::fromLocal8Bit(argv[2]));
        if (stamp.open(QIODevice::WriteOnly)) stamp.write("done\n");
    }
    return 0;
}
