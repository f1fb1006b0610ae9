/*
 * Makes the screen's windows by template number through one process-wide factory. SetFactory
 * replaces it, GetFactory hands out a copy to chain to, and Create asks it first.
 */
#include "controllers/sinumerik802s/SinumerikScreenDialog.h"

namespace {
// Built on first use, so a factory can be registered even during static initialisation.
CSinumerikScreenDialog::Factory& DialogFactory() {
    static CSinumerikScreenDialog::Factory factory;
    return factory;
}
}  // namespace

CSinumerikScreenDialog::CSinumerikScreenDialog(int templateId, QWidget* parent)
    : QWidget(parent), m_templateId(templateId) {
    setObjectName(QStringLiteral("screenDialog%1").arg(templateId));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CSinumerikScreenDialog::SetFactory(Factory factory) { DialogFactory() = std::move(factory); }

CSinumerikScreenDialog::Factory CSinumerikScreenDialog::GetFactory() { return DialogFactory(); }

std::unique_ptr<CSinumerikScreenDialog> CSinumerikScreenDialog::Create(int templateId, QWidget* parent) {
    std::unique_ptr<CSinumerikScreenDialog> dialog;
    if (DialogFactory()) dialog = DialogFactory()(templateId, parent);
    // No factory, or a null result for this number, gives the empty window.
    if (!dialog) dialog = std::make_unique<CSinumerikScreenDialog>(templateId, parent);
    dialog->hide();
    return dialog;
}
