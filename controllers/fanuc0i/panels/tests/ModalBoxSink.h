#pragma once
// Message boxes as the student meets them: the first is a real modal dialog that stays up for a
// while (and takes the mouse from the panel), the others are only recorded.
#include "platform/MessageBox.h"

#include <QDialog>
#include <QTimer>

#include <string>
#include <vector>

struct ModalBoxSink : kt::MessageBoxSink {
    std::vector<std::string> texts;
    int Show(const kt::MessageBoxRequest& request) override {
        texts.push_back(request.text);
        if (texts.size() == 1) {
            QDialog box;
            box.setModal(true);
            QTimer::singleShot(400, &box, &QDialog::accept);
            box.exec();
        }
        return kt::IDOK;
    }
};
