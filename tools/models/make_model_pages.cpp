// Writes the model view's pages of the eight models into the installation, in the Chinese and
// English documentation folders: info.htm (the unit, its parts) and ass.htm (the order of work,
// the screws, the tools), both with a hidden-line drawing of the assembled model whose balloons
// number the units in the order of work. Part and unit names come from the lab language files.
//   make_model_pages <program folder> <language folder> [stamp file]
#include "ModelShapes.h"
#include "ModelTable.h"
#include "pages/HtmlPage.h"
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
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <stdexcept>

namespace {

// Size of the drawing in pixels; the pages give the same width to the image, so it appears
// unscaled.
constexpr int kWidth = 720, kHeight = 480;

// What each model is and what a fitter needs for it, in both languages.
struct ModelNote {
    // Plain UTF-8 text: the pages escape it, so markup or the line break codes of the language
    // files would appear literally.
    const char *cn, *en, *toolsCn, *toolsEn;
};
// Matched to ModelTables() by position alone. The check in main compares the counts, so a table
// moved to another place needs its note moved with it.
const ModelNote kNotes[] = {
    {"滚珠丝杠进给单元把伺服电机的旋转运动转换为工作台的直线运动：电机经联轴器带动滚珠丝杠，丝杠由固定端支承（BK15，一对角接触球轴承）和支撑端支承（BF15，深沟球轴承）支承在底板上，螺母座随丝杠螺母移动。",
     "The ball screw feed unit turns the servo motor's rotation into the straight travel of a table: the motor drives the ball screw through a jaw coupling; the screw runs in a fixed support (BK15, a pair of angular contact bearings) and a floating support (BF15, a deep groove bearing) on the base plate, and the nut housing travels with the ball nut.",
     "内六角扳手 4、5、6 mm；勾头扳手（锁紧螺母）；百分表及磁力表座（找正丝杠与导轨平行）；扭力扳手",
     "Hex keys 4, 5 and 6 mm; hook spanner for the lock nut; dial indicator on a magnetic stand (screw parallel to the guides); torque wrench"},
    {"主轴部件由主轴、前端两对7014C角接触球轴承、后端一对7012C轴承、隔套、锁紧螺母、主轴套筒、前端盖、碟簧与拉杆（刀具夹紧）以及后端的皮带轮组成，主轴前端为BT40锥孔。",
     "The spindle unit holds the BT40 spindle in two pairs of 7014C angular contact bearings at the front and a pair of 7012C bearings at the rear, with spacers, lock nuts, the housing, the front cover, the disc springs and draw bar that clamp the tool, and the belt pulley at the rear.",
     "轴承加热器；勾头扳手；内六角扳手；铜棒；百分表（检查主轴跳动）；清洁布和润滑脂",
     "Bearing heater; hook spanner; hex keys; copper drift; dial indicator for the spindle runout; lint-free cloth and grease"},
    {"交流伺服电机由定子（绕组和机座）、转子（轴、永磁转子、前后轴承）、前后端盖、编码器和输出轴上的平键组成，法兰为130方形。",
     "The AC servo motor consists of the stator (windings and frame), the rotor (shaft, permanent-magnet rotor, front and rear bearings), the two end covers, the encoder and the key of the output shaft; its flange is 130 mm square.",
     "内六角扳手；拉马（轴承）；橡胶锤；万用表（检查绕组）",
     "Hex keys; bearing puller; rubber mallet; multimeter for the windings"},
    {"Z轴进给部件装在立柱正面：两根HGR25直线导轨上各有两个滑块，滑板固定在四个滑块上并承载主轴箱；SFU2510滚珠丝杠由BK20和BF20支承，带抱闸的伺服电机装在上端。",
     "The Z axis feed unit sits on the face of the column: two HGR25 linear guides carry two carriages each, the slide plate is bolted to the four carriages and carries the spindle head; the SFU2510 ball screw runs in BK20 and BF20 supports, driven by a braked servo motor on top.",
     "内六角扳手；扭力扳手；百分表和磁力表座（导轨平行度）；平尺；塞尺",
     "Hex keys; torque wrench; dial indicator and magnetic stand for the guide parallelism; straight edge; feeler gauges"},
    {"主轴箱由主轴箱体、主轴单元（套筒式）、主轴皮带轮、电机安装板、5.5 kW主电机、电机皮带轮、多楔带和防护罩组成。",
     "The spindle head consists of the head casting, the spindle cartridge, the spindle pulley, the motor plate, the 5.5 kW spindle motor, the motor pulley, the poly-V belt and the belt guard.",
     "内六角扳手；皮带张紧力计；平尺（两带轮对齐）；起吊工具",
     "Hex keys; belt tension gauge; straight edge to align the pulleys; lifting gear"},
    {"工作台与平口钳：升降台上装Y向丝杠和电机、鞍座，鞍座上装X向丝杠和电机、800×320工作台（三条14 mm T形槽），工作台上用T形螺栓固定100 mm平口钳（钳体、固定钳口、丝杠、活动钳口、钳口板）。",
     "Work table and vice: the knee carries the Y screw and motor and the saddle; the saddle carries the X screw and motor and the 800 x 320 table with three 14 mm T-slots; a 100 mm vice (body, fixed jaw, screw, moving jaw, jaw plates) is bolted to the table with T-bolts.",
     "内六角扳手；开口扳手（T形螺栓）；百分表（钳口找正）；橡胶锤",
     "Hex keys; open-end spanners for the T-bolts; dial indicator to align the vice jaw; rubber mallet"},
    {"数控车床由床身、主轴箱（主轴）、200 mm三爪卡盘（卡爪）、纵向丝杠、溜板、中滑板、四工位刀架和尾座（套筒）组成。",
     "The CNC lathe consists of the bed, the headstock with its spindle, the 200 mm three-jaw chuck with its jaws, the lead screw, the saddle, the cross slide, the four-station tool post and the tailstock with its quill.",
     "内六角扳手；卡盘扳手；百分表（主轴与尾座同轴）；检验棒；起吊工具",
     "Hex keys; chuck key; dial indicator and test mandrel for spindle and tailstock alignment; lifting gear"},
    {"立式加工中心整机：底座上装Y向导轨和鞍座，鞍座上装X向导轨和工作台（平口钳），立柱上装主轴箱、主轴、主电机和Z轴电机，另有刀库、机械手、排屑盘、防护罩、两扇门和操作面板。",
     "The vertical machining centre: the base carries the Y guides and the saddle, the saddle the X guides and the table with its vice; the column carries the spindle head, the spindle, the spindle motor and the Z motor; the tool magazine, the tool changer arm, the chip tray, the enclosure with its two doors and the operator panel complete it.",
     "起吊工具；内六角扳手；水平仪（底座调平）；百分表和检验棒；扭力扳手",
     "Lifting gear; hex keys; level for the base; dial indicator and test mandrel; torque wrench"},
};

// A language file in UTF-8: section -> key -> text.
using Texts = std::map<std::string, std::map<std::string, std::string>>;

// Reads sections, keys and values. Blank lines and lines starting with a semicolon are skipped, a
// repeated key keeps its last value, and keys before the first header land in the section with the
// empty name.
Texts ReadTexts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    Texts texts;
    std::string section;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2).toStdString();
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        // Splits at the first equals sign, so "A=b=c" gives "b=c" for A. Lines without a key or a
        // sign are dropped. The key is trimmed, but spaces right after the sign stay in the value.
        if (eq > 0) texts[section][line.left(eq).trimmed().toStdString()] = line.mid(eq + 1).toStdString();
    }
    return texts;
}

// A missing section or key gives an empty text, so an untranslated name leaves a gap on the page
// and does not stop the run.
std::string Text(const Texts& texts, const std::string& section, const char* key) {
    const auto s = texts.find(section);
    if (s == texts.end()) return {};
    const auto k = s->second.find(key);
    return k == s->second.end() ? std::string() : k->second;
}

// Escapes first and adds the line breaks afterwards; the other way round the break tags themselves
// would be escaped. Both a dollar sign and a written backslash-n stand for a break.
QString Html(const std::string& text) {
    QString out = QString::fromStdString(text).toHtmlEscaped();
    out.replace("$", "<br>");
    out.replace("\\n", "<br>");
    return out;
}

std::string Upper(std::string s) {
    // The cast matters for bytes above 127, which toupper must not receive as negative numbers.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The texts' prefix of a model folder: "Milling/VR1-All" -> "_MILLING_VR1-ALL_".
std::string Prefix(const std::string& folder) {
    std::string s = Upper(folder);
    std::replace(s.begin(), s.end(), '/', '_');
    return "_" + s + "_";
}

// Placements of the catalogue parts: their own steps, then the part they are placed against.
std::map<std::string, gp_Trsf> Placements(const ModelTable& table) {
    // First pass: each part's own steps alone. It has to be complete before references are
    // followed, because a part may refer to one further down the table.
    std::map<std::string, gp_Trsf> own;
    for (const ModelPartRow& p : table.parts) {
        gp_Trsf trsf;
        for (const std::string& entry : Split(p.placement, '|')) {
            kt::PlacementStep step;
            if (kt::ParsePlacementEntry(entry, false, step) != kt::PlacementError::None)
                throw std::runtime_error(p.id + ": placement " + entry);
            // The newer step goes on the left, so the steps act on the part in the order they are
            // written.
            trsf = kt::PlacementTransform(step) * trsf;
        }
        own[p.id] = trsf;
    }
    // Finished placements, kept so that a part many others refer to is worked out once.
    std::map<std::string, gp_Trsf> placed;
    // Follows the chain of references by recursion. If A moves by 10 in X, and B moves by 5 in Z
    // and refers to A, B ends up at (10, 0, 5).
    std::function<gp_Trsf(const ModelPartRow&, int)> place = [&](const ModelPartRow& p, int depth) -> gp_Trsf {
        if (placed.count(p.id)) return placed[p.id];
        gp_Trsf t = own[p.id];
        // The depth limit ends a ring of references, which would otherwise recurse without end; a
        // chain is cut after 20 links and the last part keeps its own steps only. IDs must be
        // unique, since each row that matches the reference is multiplied in. A reference that
        // matches no row changes nothing.
        if (!p.transref.empty() && depth < 20)
            for (const ModelPartRow& r : table.parts)
                if (r.id == p.transref) t = place(r, depth + 1) * t;
        return placed[p.id] = t;
    };
    for (const ModelPartRow& p : table.parts) place(p, 0);
    return placed;
}

// The unit of a catalogue part: the assembly part with the longest element name the part's ID
// begins with (elements and their connectors), or -1.
int UnitOf(const ModelTable& table, const std::string& id) {
    // With elements "A_2" in unit 0 and "AB" in unit 1, the ID "AB3" begins with both "A" and
    // "AB"; the longer one wins and the result is 1. For equal lengths the earlier unit stays.
    int best = -1;
    size_t length = 0;
    for (size_t u = 0; u < table.assembly.size(); ++u)
        for (const AssemblyEntry& e : table.assembly[u].entries) {
            // What follows the first underscore is the count that CountOf reads, so it must not
            // take part in the comparison.
            const size_t at = e.elem.find('_');
            const std::string base = at == std::string::npos ? e.elem : e.elem.substr(0, at);
            if (id.compare(0, base.size(), base) == 0 && base.size() > length) {
                best = int(u);
                length = base.size();
            }
        }
    return best;
}

// The hidden-line picture of the assembled model seen from the front right above, balloons on
// the units.
QImage Draw(const ModelTable& table) {
    // Keyed by file: parts with the same file share one built shape. A row may leave its recipe
    // empty if another row with that file has one; otherwise at() throws further down.
    std::map<std::string, TopoDS_Shape> shapes;
    for (const ModelPartRow& p : table.parts)
        if (!p.recipe.empty() && !shapes.count(p.file)) shapes[p.file] = Build(p.recipe);
    const std::map<std::string, gp_Trsf> placed = Placements(table);
    BRep_Builder builder;
    TopoDS_Compound all;
    builder.MakeCompound(all);
    // One box for each unit in the order of work. A box stays void when no part belongs to the
    // unit, and that unit then gets no balloon.
    std::vector<Bnd_Box> unitBoxes(table.assembly.size());
    for (const ModelPartRow& p : table.parts) {
        // The copy shares the built geometry and differs only in its location, so repeated parts
        // cost little.
        const TopoDS_Shape part = shapes.at(p.file).Moved(TopLoc_Location(placed.at(p.id)));
        builder.Add(all, part);
        // A balloon points at the unit's first element, its largest part as a rule.
        const int unit = UnitOf(table, p.id);
        if (unit >= 0 && unitBoxes[size_t(unit)].IsVoid()) BRepBndLib::Add(part, unitBoxes[size_t(unit)]);
    }
    Bnd_Box box;
    BRepBndLib::Add(all, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    // Has to precede Load, as the hidden-line algorithm works on the triangles stored in the
    // shape. The tolerance follows the model's size: a longest side of 1500 gives 1500 * 0.004 =
    // 6.
    BRepMesh_IncrementalMesh(all, std::max({x1 - x0, y1 - y0, z1 - z0}) * 0.004, Standard_False, 0.5);

    // The axonometric view of the model viewer: from +X -Y +Z, Z up on the paper.
    const gp_Dir eye(1, -1, 1);
    // The first direction points to the viewer, the second to the right on the paper; they are
    // perpendicular, as 1 - 1 + 0 = 0. Their cross product (-1, 1, 2) is the paper's upward
    // direction, and since Z has no share in the second, vertical edges stay vertical.
    const gp_Ax2 frame(gp_Pnt(0, 0, 0), eye, gp_Dir(1, 1, 0));
    const HLRAlgo_Projector projector(frame);
    opencascade::handle<HLRBRep_PolyAlgo> hlr = new HLRBRep_PolyAlgo();
    hlr->Projector(projector);
    hlr->Load(all);
    hlr->Update();
    HLRBRep_PolyHLRToShape result;
    result.Update(hlr);

    struct Line {
        QPointF a, b;
    };
    // Collects the edges as straight segments in view coordinates. Y changes sign because it grows
    // downwards in an image.
    auto lines = [](const TopoDS_Shape& shape) {
        std::vector<Line> out;
        if (shape.IsNull()) return out;
        for (TopExp_Explorer e(shape, TopAbs_EDGE); e.More(); e.Next()) {
            TopoDS_Vertex v1, v2;
            TopExp::Vertices(TopoDS::Edge(e.Current()), v1, v2);
            if (v1.IsNull() || v2.IsNull()) continue;
            const gp_Pnt a = BRep_Tool::Pnt(v1), b = BRep_Tool::Pnt(v2);
            out.push_back({QPointF(a.X(), -a.Y()), QPointF(b.X(), -b.Y())});
        }
        return out;
    };
    // Sharp edges and the silhouettes of curved faces come separately. The visible ones are joined
    // since they share a pen and together give the extent; of the hidden ones just the sharp edges
    // are drawn.
    std::vector<Line> visible = lines(result.VCompound()), outline = lines(result.OutLineVCompound()), hidden = lines(result.HCompound());
    visible.insert(visible.end(), outline.begin(), outline.end());
    QRectF extent;
    for (const Line& l : visible) extent |= QRectF(l.a, l.b).normalized();
    // Wide enough for balloons, which start 45 pixels away from their unit.
    const double margin = 50;
    // The room is 620 x 380 pixels: an extent of 1240 x 500 gives min(0.5, 0.76) = 0.5. The lower
    // bound of 1.0 avoids a division by zero.
    const double s = std::min((kWidth - 2 * margin) / std::max(extent.width(), 1.0), (kHeight - 2 * margin) / std::max(extent.height(), 1.0));
    // Puts the middle of the extent in the middle of the image. The balloons use the same mapping,
    // so they stay on their units when scale or margin change.
    auto paper = [&](QPointF q) { return QPointF(kWidth / 2.0 + (q.x() - extent.center().x()) * s, kHeight / 2.0 + (q.y() - extent.center().y()) * s); };

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPen hiddenPen(QColor(150, 160, 175), 0.8, Qt::DashLine);
    p.setPen(hiddenPen);
    // Hidden lines go first, so that visible ones cover them where they meet.
    for (const Line& l : hidden) p.drawLine(paper(l.a), paper(l.b));
    p.setPen(QPen(Qt::black, 1.2));
    for (const Line& l : visible) p.drawLine(paper(l.a), paper(l.b));

    // Balloons: from the centre of each unit outward, away from the middle of the drawing.
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the numbers within the 22-pixel balloons at any screen resolution.
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    const QPointF middle(kWidth / 2.0, kHeight / 2.0);
    std::vector<QRectF> taken;
    for (size_t u = 0; u < unitBoxes.size(); ++u) {
        if (unitBoxes[u].IsVoid()) continue;
        double a0, b0, c0, a1, b1, c1;
        unitBoxes[u].Get(a0, b0, c0, a1, b1, c1);
        // The middle of the box in space, projected afterwards; it need not lie on a visible line
        // of the unit.
        const gp_Pnt centre((a0 + a1) / 2, (b0 + b1) / 2, (c0 + c1) / 2);
        gp_Pnt2d flat;
        // The projector gives the same unscaled coordinates as the edges, hence the same change of
        // sign before paper().
        projector.Project(centre, flat);
        const QPointF at = paper(QPointF(flat.X(), -flat.Y()));
        QPointF dir = at - middle;
        const double len = std::hypot(dir.x(), dir.y());
        // A unit within a pixel of the middle has no usable direction, so its balloon goes
        // straight up; this also avoids dividing by zero.
        dir = len > 1 ? dir / len : QPointF(0, -1);
        QPointF balloon = at + dir * 45;
        // While the balloon overlaps an earlier one it moves 14 pixels outward and 10 sideways,
        // about 17 in all. The sideways share separates units lying in the same direction. After
        // twelve moves the place is taken as it is.
        for (int tries = 0; tries < 12; ++tries) {
            const QRectF r(balloon - QPointF(11, 11), QSizeF(22, 22));
            if (std::none_of(taken.begin(), taken.end(), [&](const QRectF& t) { return t.intersects(r); })) break;
            balloon += dir * 14 + QPointF(-dir.y(), dir.x()) * 10;
        }
        // With a radius of 11, a centre at least 14 from the border keeps the whole circle and its
        // pen inside the image.
        balloon.setX(std::clamp(balloon.x(), 14.0, kWidth - 14.0));
        balloon.setY(std::clamp(balloon.y(), 14.0, kHeight - 14.0));
        // Recorded after the clamping, so later balloons avoid the place where this one is really
        // drawn.
        taken.push_back(QRectF(balloon - QPointF(11, 11), QSizeF(22, 22)));
        p.setPen(QPen(QColor(200, 40, 40), 1.0));
        // The line comes before the circle, whose white filling covers the line's end and leaves a
        // clear ground for the number.
        p.drawLine(at, balloon);
        p.setBrush(Qt::white);
        p.drawEllipse(balloon, 11, 11);
        p.drawEllipse(at, 2, 2);
        // Counting from one in the order of work makes this number agree with the first column of
        // info.htm and the numbered list of ass.htm.
        p.drawText(QRectF(balloon - QPointF(11, 11), QSizeF(22, 22)), Qt::AlignCenter, QString::number(u + 1));
        p.setBrush(Qt::NoBrush);
    }
    return image;
}

// Turns a failed write into an exception, so that main ends with an error and writes no stamp.
void Write(const QString& path, const QString& text) {
    if (!WriteHtmlPage(path, text)) throw std::runtime_error("cannot write " + path.toStdString());
}

// The count of an entry "base_n" (1 without one).
int CountOf(const std::string& entry) {
    // "x_4" gives 4 and "x" gives 1. Text that is no number, or a count below one, also gives 1,
    // so a product of counts never becomes zero.
    const size_t at = entry.find('_');
    return at == std::string::npos ? 1 : std::max(1, std::atoi(entry.c_str() + at + 1));
}

// Writes one model's folder in one language: the drawing, info.htm and ass.htm. The texts are
// found by position numbers counted from one, so the order of the rows in the table has to agree
// with the numbering in the language files.
void WritePages(const ModelTable& table, const ModelNote& note, int button, const QImage& drawing, const Texts& texts, bool chinese,
                const QString& folder) {
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot make " + folder.toStdString());
    // Each folder gets its own copy, because the pages refer to the picture by its bare file name.
    if (!drawing.save(folder + "/drawing.png", "PNG")) throw std::runtime_error("cannot write the drawing");
    const std::string prefix = Prefix(table.folder);
    // The button number picks the title: for 3 the key is SUB_TEXT3.
    const QString title = Html(Text(texts, "MAC_MILL", ("SUB_TEXT" + std::to_string(button)).c_str()));
    const QString picture = "<p><img src=\"drawing.png\" width=\"" + QString::number(kWidth) + "\"></p>\n";
    // Prefix brings an underscore on both sides, so the first unit of "Milling/VR1-All" is in
    // section STRUCT_ASSEM_MILLING_VR1-ALL_PART1.
    auto unitName = [&](size_t u) { return Html(Text(texts, "STRUCT_ASSEM" + prefix + "PART" + std::to_string(u + 1), "NAME")); };

    // info.htm: the unit and its parts, grouped by unit and name.
    struct Row {
        // Index into the assembly, or -1 for a part that belongs to no unit.
        int unit;
        std::string name, tip;
        int count;
    };
    std::vector<Row> rows;
    // The section follows from the row's place in the table, not from the part's ID.
    for (size_t n = 0; n < table.parts.size(); ++n) {
        const std::string section = "STRUCT_MODEL" + prefix + "MODEL" + std::to_string(n + 1);
        const std::string name = Text(texts, section, "NAME");
        const int unit = UnitOf(table, table.parts[n].id);
        // Parts of one unit with the same name become one row with a quantity. The note is taken
        // from the first of them.
        auto same = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.unit == unit && r.name == name; });
        if (same != rows.end()) ++same->count;
        else rows.push_back({unit, name, Text(texts, section, "TIP"), 1});
    }
    // Sorts by unit and puts the parts without one last, as -1 is compared as 1048576: units 2,
    // -1, 0 become 0, 2, -1. The stable sort keeps the table's order within a unit.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return (a.unit < 0 ? 1 << 20 : a.unit) < (b.unit < 0 ? 1 << 20 : b.unit); });
    QString info = "<p>" + QString::fromUtf8(chinese ? note.cn : note.en).toHtmlEscaped() + "</p>\n" + picture;
    info += QString("<h4>") + (chinese ? "零件" : "Parts") + "</h4>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr><th>" +
            (chinese ? "序号" : "No.") + "</th><th>" + (chinese ? "零件" : "Part") + "</th><th>" + (chinese ? "数量" : "Qty") + "</th><th>" +
            (chinese ? "说明" : "Notes") + "</th></tr>\n";
    // Shows the balloon's number for the unit, and an empty cell for parts without one.
    for (const Row& r : rows)
        info += "<tr><td align=\"center\">" + (r.unit >= 0 ? QString::number(r.unit + 1) : QString()) + "</td><td>" + Html(r.name) +
                "</td><td align=\"center\">" + QString::number(r.count) + "</td><td>" + Html(r.tip) + "</td></tr>\n";
    info += "</table>\n";
    Write(folder + "/info.htm", HtmlPage(title, info));

    // ass.htm: the order of work with the screws of each unit, and the tools.
    QString ass = picture + "<h4>" + (chinese ? "装配顺序" : "Order of work") + "</h4>\n<ol>\n";
    // The list numbers itself from one, so walking the units in table order is what ties its items
    // to the balloons.
    for (size_t u = 0; u < table.assembly.size(); ++u) {
        ass += "<li><b>" + unitName(u) + "</b>";
        const std::string tip = Text(texts, "STRUCT_ASSEM" + prefix + "PART" + std::to_string(u + 1), "TIP");
        if (!tip.empty()) ass += "<br>" + Html(tip);
        for (const AssemblyEntry& e : table.assembly[u].entries) {
            if (e.con.empty()) continue;
            // The name before the underscore is the connector's type, the number after it the
            // count for a single element.
            const size_t at = e.con.find('_');
            const std::string type = at == std::string::npos ? e.con : e.con.substr(0, at);
            // Looks the type up for its position, since the language file numbers the connectors
            // and does not name them by type. A type missing from the table adds no line.
            for (size_t c = 0; c < table.connections.size(); ++c) {
                if (table.connections[c].id != type) continue;
                const std::string name = Text(texts, "STRUCT_ASSEM" + prefix + "CONN" + std::to_string(c + 1), "NAME");
                // Connectors for one element times the number of elements: "x_4" on "y_2" gives 4
                // * 2 = 8.
                ass += "<br>" + QString(chinese ? "连接件：" : "Fixed by: ") + Html(name) + " × " + QString::number(CountOf(e.con) * CountOf(e.elem));
            }
        }
        ass += "</li>\n";
    }
    ass += "</ol>\n<p>" +
           QString(chinese ? "每装上一个部件，先装好它的全部连接件，再装下一个部件。拆卸按相反的顺序进行：先拆下装在它上面的部件，再拆下它的连接件，最后拆下部件本身。"
                           : "Fit all the screws of a unit before you mount the next one. Take the model apart in the reverse order: first the units mounted on a unit, then its screws, then the unit itself.") +
           "</p>\n<h4>" + (chinese ? "工具" : "Tools") + "</h4>\n<p>" + QString::fromUtf8(chinese ? note.toolsCn : note.toolsEn).toHtmlEscaped() + "</p>\n";
    Write(folder + "/ass.htm", HtmlPage(title, ass));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_model_pages <program folder> <language folder> [stamp file]\n");
        return 2;
    }
    // Set before the application object, which chooses its platform when constructed. The object
    // itself has to exist before Draw, whose balloon numbers need Qt's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_Printer));
    // Open CASCADE reports errors through its own Standard_Failure, so it has a handler beside the
    // one for standard exceptions. Both end with exit code 1; wrong usage gives 2.
    try {
        const QString lang = QString::fromLocal8Bit(argv[2]);
        // Both languages are read before the first page is written, so an unreadable language file
        // leaves the installation as it was.
        const Texts cn = ReadTexts(lang + "/lang_cn_lab.ini"), en = ReadTexts(lang + "/lang_en_lab.ini");
        const std::vector<ModelTable>& tables = ModelTables();
        // The loop indexes the notes by table, so unequal counts would read past the notes or pair
        // them wrongly.
        if (tables.size() != std::size(kNotes)) throw std::runtime_error("a model has no note");
        for (size_t i = 0; i < tables.size(); ++i) {
            // Drawn once for both languages, since the picture holds numbers and no words.
            const QImage drawing = Draw(tables[i]);
            for (bool chinese : {true, false}) {
                const QString folder = QString::fromLocal8Bit(argv[1]) + "/lab/Assembly/" + (chinese ? "Chinese/" : "English/") +
                                       QString::fromStdString(tables[i].folder);
                WritePages(tables[i], kNotes[i], int(i) + 1, drawing, chinese ? cn : en, chinese, folder);
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_model_pages: %s\n", e.what());
        return 1;
    } catch (const Standard_Failure& f) {
        std::fprintf(stderr, "make_model_pages: %s\n", f.GetMessageString());
        return 1;
    }
    // The failing paths have returned by now, so the stamp is written only when the pages of all
    // models are done.
    if (argc > 3) {
        QFile stamp(QString::fromLocal8Bit(argv[3]));
        if (stamp.open(QIODevice::WriteOnly)) stamp.write("done\n");
    }
    return 0;
}
