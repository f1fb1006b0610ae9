/*
 * Sets up a fixed-size dialog with a label, a Close button and a text browser, placed by hand
 * rather than by a Qt layout. Navigate can be called repeatedly to show another local file.
 */
#include "assembly/gui/AssemStepDlg.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

namespace {

// Dialog units of the 8-point dialog font to pixels.
QRect Units(const QFontMetrics& fm, int x, int y, int w, int h) {
    // With an average character width of 6 and a height of 16 pixels, 50 by 14 units become 75 by
    // 28 pixels.
    const double ux = fm.averageCharWidth() / 4.0, uy = fm.height() / 8.0;
    return QRect(int(x * ux), int(y * uy), int(w * ux), int(h * uy));
}

}  // namespace

CAssemStepDlg::CAssemStepDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Dialog"));
    QFont font = this->font();
    font.setPointSize(8);
    setFont(font);
    // Measured after the font is chosen, since the size and positions below scale with it.
    const QFontMetrics fm(font);
    setFixedSize(Units(fm, 0, 0, 398, 234).size());

    m_static = new QLabel(QStringLiteral("Static"), this);
    m_static->setGeometry(Units(fm, 15, 14, 19, 8));
    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setGeometry(Units(fm, 341, 213, 50, 14));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // The browser keeps its first size; the page is never laid out around it.
    m_browser = new QTextBrowser(this);
    // A click on a link must not replace the page.
    m_browser->setOpenLinks(false);
    m_browser->setGeometry(0, 0, 50, 50);
}

void CAssemStepDlg::Navigate(const std::string& path) {
    m_path = path;
    const QString file = QString::fromStdString(m_path);
    // When there is no such file the path is still remembered, but the browser keeps its former
    // page.
    if (!QFileInfo(file).isFile()) return;
    m_browser->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}
