/*
 * Keeps the registered dialog templates in one map by resource number, and stores control
 * identifiers as a dynamic property on the widget itself.
 */
#include "ui/DialogTemplate.h"

#include <QVariant>
#include <QWidget>

#include <map>

namespace {
// Being a local static, the map is built on first use, so registration also works from static
// initialisers in other files.
std::map<int, DialogTemplate>& Templates() {
    static std::map<int, DialogTemplate> templates;
    return templates;
}
constexpr const char* kIdProperty = "dlgCtrlID";
}  // namespace

void RegisterDialogTemplate(int resourceId, DialogTemplate dialogTemplate) {
    Templates()[resourceId] = std::move(dialogTemplate);
}

const DialogTemplate* FindDialogTemplate(int resourceId) {
    auto it = Templates().find(resourceId);
    return it == Templates().end() ? nullptr : &it->second;
}

void SetControlId(QWidget* control, int id) {
    if (control) control->setProperty(kIdProperty, id);
}

int ControlId(const QWidget* control) {
    if (!control) return 0;
    QVariant v = control->property(kIdProperty);
    return v.isValid() ? v.toInt() : 0;
}
