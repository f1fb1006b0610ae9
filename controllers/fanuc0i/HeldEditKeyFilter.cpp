#include "controllers/fanuc0i/HeldEditKeyFilter.h"

#include <QKeyEvent>

CHeldEditKeyFilter::CHeldEditKeyFilter(QObject* unit, EditKey editKey) : QObject(unit), m_editKey(std::move(editKey)) {
    unit->installEventFilter(this);
}

bool CHeldEditKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyRelease) {
        m_repeat.Released(key->key(), key->timestamp());
        return false;
    }
    if (!m_repeat.IsRepeat(key->key(), key->timestamp(), key->isAutoRepeat())) return false;
    if (!m_editKey || !m_editKey(key->key(), key->modifiers() & Qt::KeypadModifier)) return false;
    key->accept();
    return true;
}
