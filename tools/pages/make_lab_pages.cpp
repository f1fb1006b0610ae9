// Writes the documentation pages of the model view's lab items into the installation: the
// pneumatic and hydraulic components with their symbols (lab/Air/<doc>/Air and /Hyd), the test
// standards and procedures with their set-ups (lab/Assembly/<doc>/Measure), each folder's blank
// page and the measurement film page, in the Chinese and English documentation folders.
//   make_lab_pages <program folder> [stamp file]
#include "HtmlPage.h"
#include "LabPages.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPictureWidth = 420, kPictureHeight = 280;

QString Escaped(const char* text) { return QString::fromUtf8(text).toHtmlEscaped(); }

QString Paragraphs(const char* body) {
    QString out;
    for (const QString& part : QString::fromUtf8(body).split('|')) out += "<p>" + part.toHtmlEscaped() + "</p>\n";
    return out;
}

bool Picture(const LabPage& page, const QString& path) {
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        page.draw(p, QRectF(10, 10, kPictureWidth - 20, kPictureHeight - 20));
    }
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "make_lab_pages: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// One folder of pages; folder 0 Air, 1 Hyd, 2 Measure.
bool WriteFolder(const QString& dir, const std::vector<LabPage>& pages, bool chinese, int folder) {
    if (!QDir().mkpath(dir)) return false;
    const char* caption = folder == 2 ? (chinese ? "检验示意图" : "Set-up") : (chinese ? "图形符号（GB/T 786.1，ISO 1219-1）" : "Graphic symbol (ISO 1219-1)");
    auto one = [&](const LabPage& page) {
        const PageText& text = chinese ? page.cn : page.en;
        QString content;
        if (page.draw) {
            const QString png = QString::fromUtf8(page.file).replace(".html", ".png");
            if (!Picture(page, dir + "/" + png)) return false;
            content += "<p><img src=\"" + png + "\" width=\"" + QString::number(kPictureWidth) + "\"><br><i>" + Escaped(caption) + "</i></p>\n";
        }
        content += Paragraphs(text.body);
        return WriteHtmlPage(dir + "/" + page.file, HtmlPage(Escaped(text.title), content));
    };
    for (const LabPage& page : pages)
        if (!one(page)) return false;
    if (folder == 2 && !one(FilmPage())) return false;
    const PageText blank = BlankText(chinese, folder);
    return WriteHtmlPage(dir + "/blank.html", HtmlPage(Escaped(blank.title), Paragraphs(blank.body)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_lab_pages <program folder> [stamp file]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString lab = QString::fromLocal8Bit(argv[1]) + "/lab";
    for (bool chinese : {true, false}) {
        const QString doc = chinese ? "Chinese" : "English";
        if (!WriteFolder(lab + "/Air/" + doc + "/Air", PneumaticPages(), chinese, 0) ||
            !WriteFolder(lab + "/Air/" + doc + "/Hyd", HydraulicPages(), chinese, 1) ||
            !WriteFolder(lab + "/Assembly/" + doc + "/Measure", MeasurePages(), chinese, 2))
            return 1;
    }
    if (argc > 2) {
        QFile stamp(QString::fromLocal8Bit(argv[2]));
        if (stamp.open(QIODevice::WriteOnly)) stamp.write("done\n");
    }
    return 0;
}
