/*
 * Turns text into HTML-ready text in one pass, so an "&amp;" already present becomes "&amp;amp;".
 */
#include "common/HtmlText.h"

std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}
