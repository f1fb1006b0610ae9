#pragma once
// Dialog templates as our own description in code: the dialog's style, size in dialog units and
// font, and its controls in order with their identifiers, classes, dialog-unit rectangles and
// texts. Templates are registered by resource number. A control carries its identifier as the
// widget property "dlgCtrlID" (SetControlId / ControlId).
#include <string>
#include <vector>

class QRect;
class QWidget;

struct DialogItemTemplate {
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    int id = 0;
    std::string className;  // "BUTTON", "STATIC", ... or a registered class name
    std::string title;      // CP936
    unsigned style = 0;
};

struct DialogTemplate {
    static constexpr unsigned DS_SETFONT = 0x40;

    unsigned style = 0;
    unsigned exStyle = 0;
    int cx = 0, cy = 0;  // dialog units
    bool hasMenu = false;
    std::string title;
    // Used when the style has DS_SETFONT; otherwise the dialog font is 8-point "Tahoma".
    int pointSize = 8;  // a negative size counts by its absolute value
    int weight = 400;
    bool italic = false;
    int charset = 1;
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

// Registers (or replaces) the template of a resource number.
void RegisterDialogTemplate(int resourceId, DialogTemplate dialogTemplate);
// Null when no template has that number.
const DialogTemplate* FindDialogTemplate(int resourceId);

void SetControlId(QWidget* control, int id);
// 0 when the widget has no identifier.
int ControlId(const QWidget* control);

// A control of class T made in code on parent, with its identifier and its place in pixels.
template <class T>
T* MakeControl(QWidget* parent, int id, const QRect& geometry) {
    T* control = new T(parent);
    SetControlId(control, id);
    control->setGeometry(geometry);
    return control;
}
