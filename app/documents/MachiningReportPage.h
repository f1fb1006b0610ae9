#pragma once
// The HTML page of a machining report: the workpiece, the NC program, the machine picture beside
// the page and the output messages with the score. Texts are in the language file's code page
// (CP936), which the page declares.
#include "common/HtmlText.h"  // EscapeHtml

#include <ctime>
#include <string>

struct MachiningReportTexts {
    std::string product;   // the client product name
    std::string report, createTime, workpiece, program, picture, output, company;
};

struct MachiningReportContent {
    std::string programText;    // plain text, escaped into the page
    std::string workpieceHtml;  // HTML fragments as they stand
    std::string outputHtml;
    std::string fileTitle;      // the report's name without its extension
    int width = 0, height = 0;  // the snapshot's size in pixels
};

// "20yy  mm.dd  HH:MM:SS".
std::string ReportTimeText(const std::tm& time);
// The snapshot beside the page: the path with its last three characters replaced by "jpg".
std::string ReportPicturePath(const std::string& pagePath);
// Head, body and tail of the page.
std::string BuildReportPage(const MachiningReportTexts& texts, const MachiningReportContent& content,
                            const std::tm& time);
