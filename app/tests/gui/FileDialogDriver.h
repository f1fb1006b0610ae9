#pragma once
// Plays the user of the next save dialog: goes to a folder, types a name into the name field,
// accepts, answers an overwrite question with No and then cancels the dialog. Asked() tells
// whether the question came.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

class SaveOverDriver {
public:
    SaveOverDriver(const QString& folder, const QString& typed) {
        QObject::connect(&m_timer, &QTimer::timeout, [this, folder, typed] { Tick(folder, typed); });
        m_timer.start(25);
    }
    bool Asked() const { return m_asked; }

private:
    void Tick(const QString& folder, const QString& typed) {
        QFileDialog* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (d && d->isVisible() && d->acceptMode() == QFileDialog::AcceptSave) dialog = d;
        }
        if (++m_ticks > 400) {
            // Never hang the test run on a dialog nobody answers.
            m_timer.stop();
            if (dialog) dialog->reject();
            return;
        }
        if (!dialog) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* question = qobject_cast<QMessageBox*>(w);
            if (question && question->isVisible() && question->parentWidget() == dialog) {
                m_asked = true;
                question->button(QMessageBox::No)->click();
                return;
            }
        }
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name) return;
        dialog->setDirectory(folder);
        name->setText(typed);
        // After a No the dialog stays open; the user then gives up.
        QMetaObject::invokeMethod(dialog, m_asked ? "reject" : "accept", Qt::QueuedConnection);
    }

    QTimer m_timer;
    int m_ticks = 0;
    bool m_asked = false;
};
