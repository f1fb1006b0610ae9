#pragma once
// The frame of the documentation pages: plain HTML in UTF-8 for the side pane's browser, its
// heading the title, and writing a page.
#include <QFile>
#include <QString>

#include <cstdio>

inline QString HtmlPage(const QString& title, const QString& body) {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + title +
           "</title></head>\n<body style=\"font-family: 'WenQuanYi Micro Hei', 'DejaVu Sans'; font-size: 10pt;\">\n<h3 style=\"color: #1f3f7f;\">" +
           title + "</h3>\n" + body + "</body></html>\n";
}

// False (and a line on standard error) when the file cannot be written.
inline bool WriteHtmlPage(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    file.write(text.toUtf8());
    return true;
}
