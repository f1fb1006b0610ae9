// KTPaperAns: shows one answered exam paper. The one argument is the paper's path with the
// language digit written right after it; what a damaged file holds up to the damage is shown.
#include "common/AppGlobals.h"
#include "companions/paperans/PaperAnsDlg.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/gui/WidgetMessageBox.h"

#include <QApplication>

#include <clocale>
#include <memory>

int main(int argc, char** argv) {
    const paperans::Arguments arguments = paperans::ParseArguments(argc > 1 ? argv[1] : "");
    if (!arguments.ok) return 0;
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    kt::InstallWidgetMessageBoxSink();

    auto paper = std::make_unique<CEkcncPaper>();
    paper->m_version = 0;
    const paperans::ReadResult read = paperans::ReadAnsweredPaper(arguments.path, *paper, arguments.english);
    if (!read.message.empty()) kt::MessageBox(kt::Utf8ToCp936(read.message));

    std::vector<std::string> types;
    bool typesRead = false;
    for (const std::string& path : paperans::ExamIniCandidates(GetAppDirectory()))
        if ((typesRead = paperans::ReadQuestionTypes(path, types, arguments.english))) break;
    if (!typesRead) kt::MessageBox("!m_qInifile.ReadFile()");

    paperans::CPaperAnsDlg dialog(std::move(paper), types, typesRead, arguments.english);
    dialog.show();
    dialog.exec();
    return 0;
}
