#pragma once
// A text field of the milling unit's pages: a static that lets the clicks through to the unit.
#include "ui/ColorStaticST.h"

#include <QFont>
#include <QRect>

#include <string>

inline CColorStaticST* AddPageField(QWidget* parent, const QFont& font, const QRect& at, Qt::Alignment align,
                                    const std::string& text = {}) {
    auto* f = new CColorStaticST(parent);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setGeometry(at);
    f->setAlignment(align | Qt::AlignVCenter);
    f->setFont(font);
    f->SetText(text);
    return f;
}
