// Draws the teacher server's pictures into its res folder: tool bar 195 (fourteen 21 x 21 buttons
// on light grey, the colour the tool bar takes as transparent) and its grey twin 196 for disabled
// buttons, the main icon 128 and the tray icon 142; the paper library's tool bar 197 (four 16 x 16
// buttons: remove, up, down, score) and its tree pictures 150 (a type) and 151 (a question); the
// grading-standard editor's mode pictures 3001-3004 and tree pictures 2381; the user register's
// row picture 2380; and
// into the exam tree the question editor's pictures: default.jpg and default_oem.jpg (shown while
// no question is chosen) and picRect.jpg (the add dialog's empty picture box); and into the
// exercise folder the exercise library's default.jpg and default_oem.jpg. Run by the build:
//   make_server_pictures <dist/bin/server/res folder> [<exam folder> [<exercise folder>]]
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kButton = 21;
const QColor kTransparent(192, 192, 192);

void Person(QPainter& p, QPointF at, const QColor& colour) {
    p.setBrush(colour);
    p.drawEllipse(at + QPointF(0, -4), 3, 3);
    p.drawRoundedRect(QRectF(at.x() - 5, at.y(), 10, 7), 3, 3);
}

void Page(QPainter& p, QRectF r) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 3) p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// One drawing per button, in the tool bar's order.
const std::vector<std::function<void(QPainter&)>>& Drawings() {
    static const std::vector<std::function<void(QPainter&)>> drawings = {
        [](QPainter& p) {  // message viewer: a speech bubble
            p.setBrush(QColor(255, 240, 150));
            p.drawRoundedRect(QRectF(2, 3, 17, 11), 3, 3);
            p.drawPolygon(QPolygonF({QPointF(6, 14), QPointF(6, 18), QPointF(10, 14)}));
        },
        [](QPainter& p) {  // set teacher: a person with a mortarboard
            Person(p, {10.5, 11}, QColor(60, 110, 200));
            p.setBrush(Qt::black);
            p.drawPolygon(QPolygonF({QPointF(4, 5), QPointF(10.5, 2), QPointF(17, 5), QPointF(10.5, 8)}));
        },
        [](QPainter& p) {  // force offline: a person crossed out
            Person(p, {10.5, 11}, QColor(120, 120, 120));
            p.setPen(QPen(QColor(210, 30, 30), 2));
            p.drawLine(3, 3, 18, 18);
        },
        [](QPainter& p) {  // exercises: a page with a pencil
            Page(p, {3, 2, 11, 16});
            p.setPen(QPen(QColor(230, 150, 20), 3));
            p.drawLine(11, 17, 18, 8);
        },
        [](QPainter& p) {  // users: two persons
            Person(p, {7, 11}, QColor(60, 150, 80));
            Person(p, {14, 12}, QColor(60, 110, 200));
        },
        [](QPainter& p) {  // grading standards: a ruler
            p.setBrush(QColor(240, 210, 120));
            p.drawRect(2, 7, 17, 7);
            for (int x = 4; x < 19; x += 3) p.drawLine(x, 7, x, 10);
        },
        [](QPainter& p) {  // question library: stacked books
            const QColor colours[] = {QColor(200, 60, 60), QColor(60, 120, 200), QColor(60, 160, 80)};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(colours[i]);
                p.drawRect(3 + i, 4 + i * 5, 15 - i, 4);
            }
        },
        [](QPainter& p) { Page(p, {4, 2, 13, 17}); },  // papers
        [](QPainter& p) {  // exam: a page with a clock
            Page(p, {2, 2, 11, 16});
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(14.5, 14.5), 5, 5);
            p.drawLine(QPointF(14.5, 14.5), QPointF(14.5, 11));
            p.drawLine(QPointF(14.5, 14.5), QPointF(17, 14.5));
        },
        [](QPainter& p) {  // answered papers: a page with a tick
            Page(p, {3, 2, 13, 17});
            p.setPen(QPen(QColor(30, 160, 50), 2));
            p.drawPolyline(QPolygonF({QPointF(6, 11), QPointF(9, 15), QPointF(16, 5)}));
        },
        [](QPainter& p) {  // uploaded workpieces: a block under an arrow up
            p.setBrush(QColor(170, 180, 200));
            p.drawRect(4, 12, 13, 6);
            p.setBrush(QColor(40, 140, 60));
            p.drawPolygon(QPolygonF({QPointF(10.5, 1), QPointF(16, 7), QPointF(12.5, 7), QPointF(12.5, 11),
                                     QPointF(8.5, 11), QPointF(8.5, 7), QPointF(5, 7)}));
        },
        [](QPainter& p) {  // examinees: a person before a list
            Page(p, {9, 2, 10, 15});
            Person(p, {6, 12}, QColor(60, 110, 200));
        },
        [](QPainter& p) {  // tickets: a card with a photo
            p.setBrush(QColor(250, 250, 230));
            p.drawRect(1, 5, 19, 12);
            p.setBrush(QColor(120, 160, 220));
            p.drawRect(3, 7, 6, 8);
            p.drawLine(11, 9, 18, 9);
            p.drawLine(11, 12, 18, 12);
        },
        [](QPainter& p) {  // scores: a bar chart
            const int heights[] = {6, 11, 15};
            for (int i = 0; i < 3; ++i) {
                p.setBrush(QColor(60 + 60 * i, 120, 200 - 50 * i));
                p.drawRect(3 + i * 6, 19 - heights[i], 4, heights[i]);
            }
        },
    };
    return drawings;
}

QImage ToolBar(bool grey) {
    const auto& drawings = Drawings();
    QImage image(kButton * int(drawings.size()), kButton, QImage::Format_RGB32);
    image.fill(kTransparent);
    QPainter p(&image);
    for (size_t i = 0; i < drawings.size(); ++i) {
        p.save();
        p.translate(double(i) * kButton, 0);
        p.setPen(QPen(QColor(40, 40, 40), 1));
        drawings[i](p);
        p.restore();
    }
    p.end();
    if (grey) {
        // The disabled twin: every drawn pixel a flat grey, the transparent colour kept.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != kTransparent) {
                    const int level = 128 + qGray(image.pixel(x, y)) / 4;
                    image.setPixelColor(x, y, QColor(level, level, level));
                }
    }
    return image;
}

// A monitor with the classroom's green screen.
QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    p.drawRoundedRect(2, 4, 28, 20, 3, 3);
    p.setBrush(QColor(40, 170, 90));
    p.drawRect(5, 7, 22, 14);
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(13, 24, 6, 3);
    p.drawRect(8, 27, 16, 3);
    return image;
}

// The user register's row picture 2380: a person.
QImage UserIcon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 60, 110), 1));
    p.setBrush(QColor(90, 140, 220));
    p.drawEllipse(QRectF(5, 1.5, 6, 6));
    p.drawRoundedRect(QRectF(2.5, 8.5, 11, 6.5), 3, 3);
    return image;
}

// Tool bar 197: remove from the paper, move up, move down, set the score.
QImage PaperToolBar() {
    constexpr int size = 16;
    QImage image(size * 4, size, QImage::Format_RGB32);
    image.fill(kTransparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 30, 30), 2.5));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawPolygon(QPolygonF({QPointF(16 + 8, 2), QPointF(16 + 14, 9), QPointF(16 + 2, 9)}));
    p.drawRect(16 + 6, 9, 4, 5);
    p.drawPolygon(QPolygonF({QPointF(32 + 8, 14), QPointF(32 + 14, 7), QPointF(32 + 2, 7)}));
    p.drawRect(32 + 6, 2, 4, 5);
    p.setPen(QPen(QColor(30, 130, 60), 1));
    p.setBrush(QColor(250, 220, 80));
    p.drawEllipse(QPointF(48 + 8, 8), 6, 6);
    p.setPen(QPen(QColor(30, 100, 40), 1.6));
    p.drawLine(QPointF(48 + 5, 8), QPointF(48 + 7.5, 10.5));
    p.drawLine(QPointF(48 + 7.5, 10.5), QPointF(48 + 11.5, 5));
    return image;
}

// Tree pictures: a folder for a question type, a sheet for a question.
QImage TreePicture(bool question) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    if (question) {
        Page(p, {3, 1, 10, 14});
    } else {
        p.setBrush(QColor(240, 200, 80));
        p.drawRect(1, 4, 14, 10);
        p.drawRect(1, 2, 6, 2);
    }
    return image;
}

// The editor's picture while nothing is chosen: a stack of question sheets; the OEM variant
// without the colour band.
QImage EditorPicture(bool oem) {
    QImage image(420, 300, QImage::Format_RGB32);
    image.fill(QColor(236, 240, 248));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (!oem) {
        QLinearGradient band(0, 0, 420, 0);
        band.setColorAt(0, QColor(236, 240, 248));
        band.setColorAt(1, QColor(58, 110, 216));
        p.fillRect(QRectF(0, 250, 420, 50), band);
    }
    p.setPen(QPen(QColor(90, 100, 120), 2));
    for (int i = 2; i >= 0; --i) {
        p.setBrush(i == 0 ? QColor(Qt::white) : QColor(225, 228, 235));
        p.drawRect(QRectF(150 + i * 10, 50 - i * 10, 120, 160));
    }
    p.setPen(QPen(QColor(150, 160, 180), 3));
    for (int row = 0; row < 5; ++row) p.drawLine(QPointF(170, 80 + row * 24), QPointF(250, 80 + row * 24));
    p.setPen(QPen(QColor(58, 110, 216), 3));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 5; ++row) p.drawRect(QRectF(160, 74 + row * 24, 6, 6));
    return image;
}

// The grading-standard editor's mode pictures, 120 x 90: a turned part's profile with the point,
// the line or the arc measured (3001, 3003, 3002), and a milled block with its points (3004).
QImage ModePicture(int which) {
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor part(200, 210, 225), mark(220, 40, 40);
    p.setPen(QPen(QColor(60, 70, 90), 1.5));
    if (which == 3004) {
        const QPolygonF top{{20, 40}, {70, 25}, {105, 40}, {55, 55}};
        p.setBrush(part);
        p.drawPolygon(top);
        p.setBrush(part.darker(115));
        p.drawPolygon(QPolygonF{{20, 40}, {55, 55}, {55, 78}, {20, 63}});
        p.setBrush(part.darker(130));
        p.drawPolygon(QPolygonF{{55, 55}, {105, 40}, {105, 63}, {55, 78}});
        p.setPen(QPen(mark, 2));
        p.setBrush(mark);
        p.drawEllipse(QPointF(62, 40), 3, 3);
        p.drawText(QPointF(68, 37), "A");
        return image;
    }
    // The axis of rotation and a stepped shaft above it.
    p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashDotLine));
    p.drawLine(QPointF(5, 70), QPointF(115, 70));
    p.setPen(QPen(QColor(60, 70, 90), 1.5));
    p.setBrush(part);
    QPainterPath shaft;
    shaft.moveTo(10, 70);
    shaft.lineTo(10, 30);
    shaft.lineTo(55, 30);
    if (which == 3002) shaft.quadTo(62, 30, 70, 20);
    else shaft.lineTo(70, 20);
    shaft.lineTo(110, 20);
    shaft.lineTo(110, 70);
    shaft.closeSubpath();
    p.drawPath(shaft);
    p.setPen(QPen(mark, 2.5));
    p.setBrush(mark);
    if (which == 3001) {
        p.drawEllipse(QPointF(30, 30), 3, 3);
        p.drawText(QPointF(26, 22), "A");
    } else {
        const QPointF a = which == 3003 ? QPointF(15, 30) : QPointF(55, 30);
        const QPointF b = which == 3003 ? QPointF(50, 30) : QPointF(70, 20);
        if (which == 3003) p.drawLine(a, b);
        else {
            QPainterPath arc;
            arc.moveTo(a);
            arc.quadTo(62, 30, 70, 20);
            p.setBrush(Qt::NoBrush);
            p.drawPath(arc);
            p.setBrush(mark);
        }
        p.drawEllipse(a, 2.5, 2.5);
        p.drawEllipse(b, 2.5, 2.5);
        p.drawText(a + QPointF(-4, -8), "A");
        p.drawText(b + QPointF(2, -6), "B");
    }
    return image;
}

// The standard tree's pictures (2381): 16 x 16 each on white, the colour the tree takes as
// transparent; 0 a band, 1 a measurement (callipers).
QImage StandardTreePictures() {
    QImage image(32, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(40, 90, 170), 1));
    p.setBrush(QColor(255, 220, 120));
    p.drawRect(QRectF(2.5, 5.5, 11, 5));
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawLine(QPointF(18, 3), QPointF(30, 3));
    p.drawLine(QPointF(19, 3), QPointF(19, 13));
    p.drawLine(QPointF(27, 3), QPointF(27, 13));
    p.drawLine(QPointF(19, 8), QPointF(27, 8));
    return image;
}

QImage PictureFrame() {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(160, 160, 160), 2, Qt::DashLine));
    p.drawRect(QRectF(4, 4, 392, 292));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: make_server_pictures <res folder> [<exam folder> [<exercise folder>]]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = ToolBar(false).save(folder + "/bitmap_195.png") && ToolBar(true).save(folder + "/bitmap_196.png") &&
                    Icon(32).save(folder + "/icon_128.png") && Icon(16).save(folder + "/icon_142.png") &&
                    PaperToolBar().save(folder + "/bitmap_197.png") && TreePicture(false).save(folder + "/bitmap_150.png") &&
                    TreePicture(true).save(folder + "/bitmap_151.png") &&
                    StandardTreePictures().save(folder + "/bitmap_2381.png") && UserIcon().save(folder + "/icon_2380.png");
    for (int id : {3001, 3002, 3003, 3004}) ok = ok && ModePicture(id).save(folder + QString("/bitmap_%1.png").arg(id));
    if (ok && argc >= 3) {
        const QString exam = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(exam);
        ok = EditorPicture(false).save(exam + "/default.jpg", "JPG", 90) &&
             EditorPicture(true).save(exam + "/default_oem.jpg", "JPG", 90) &&
             PictureFrame().save(exam + "/picRect.jpg", "JPG", 90);
    }
    if (ok && argc == 4) {
        const QString exercises = QString::fromLocal8Bit(argv[3]);
        QDir().mkpath(exercises);
        ok = EditorPicture(false).save(exercises + "/default.jpg", "JPG", 90) &&
             EditorPicture(true).save(exercises + "/default_oem.jpg", "JPG", 90);
    }
    if (!ok) std::fprintf(stderr, "make_server_pictures: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
