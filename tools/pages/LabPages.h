#pragma once
// The documentation pages of the model view's lab items: pneumatic and hydraulic components with
// their ISO 1219 symbols, and the machine test standards and procedures with their set-ups. Texts
// in both languages (UTF-8); a paragraph break is "|".
#include <QPainter>
#include <QRectF>

#include <functional>
#include <string>
#include <vector>

struct PageText {
    const char* title;
    const char* body;
};

struct LabPage {
    const char* file;   // the page's file name (its picture: the same name with .png)
    PageText cn, en;
    std::function<void(QPainter&, const QRectF&)> draw;  // null: no picture
};

// lab/Air/<doc>/Air, lab/Air/<doc>/Hyd and lab/Assembly/<doc>/Measure.
const std::vector<LabPage>& PneumaticPages();
const std::vector<LabPage>& HydraulicPages();
const std::vector<LabPage>& MeasurePages();
// The blank page of each folder and the measurement film page.
PageText BlankText(bool chinese, int folder);  // 0 Air, 1 Hyd, 2 Measure
const LabPage& FilmPage();
