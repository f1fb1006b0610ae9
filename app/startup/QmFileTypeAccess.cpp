/*
 * Registers a file type with the Linux desktop under the user's data home: a MIME package that
 * ties the extension to a type, and a desktop entry that opens the type with a command. The fields
 * are filled first, then RegisterAll writes the files and runs the desktop's tools to refresh
 * their databases. A step whose required field or data home is empty, or whose file cannot be
 * written, ends quietly, and its result is still 1.
 */
#include "app/startup/QmFileTypeAccess.h"

#include "app/startup/AppFolders.h"
#include "common/IniStore.h"
#include "platform/Paths.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <filesystem>

namespace {

// Each character is replaced once as it is copied, so the ampersands of the output are not escaped
// again: "a<b&c" gives "a&lt;b&amp;c".
std::string XmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A value of a desktop entry holds no line break.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void RunTool(const char* tool, const QStringList& arguments) {
    QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (path.isEmpty()) return;
    QProcess process;
    process.start(path, arguments);
    // The waits are bounded to 3 and 10 seconds; a tool still running after that is killed when
    // the QProcess is destroyed.
    if (process.waitForStarted(3000)) process.waitForFinished(10000);
}

}  // namespace

void CQmFileTypeAccess::ClearAll() {
    m_extension.clear();
    m_command.clear();
    m_typeName.clear();
    m_description.clear();
    m_icon.clear();
}

int CQmFileTypeAccess::RegisterAll() {
    RegisterExtension();
    RegisterDocumentType();
    RegisterExtraA();
    RegisterExtraB();
    return 1;
}

std::string CQmFileTypeAccess::DataHome() { return GetXdgDataHome(); }

// Escapes twice, for the quoted argument and then for the string value: /opt/a$b becomes
// "/opt/a\$b" and then "/opt/a\\$b", and one backslash ends up as four. The %f stays outside the
// quotes because it is a field code that the desktop replaces with the file.
std::string CQmFileTypeAccess::ExecLine(const std::string& program) {
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += "\"";
    // The desktop entry format reads backslashes once more in string values.
    std::string out;
    for (char c : quoted) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return OneLine(out) + " %f";
}

std::string CQmFileTypeAccess::DesktopFileName() const {
    // The type name becomes a file name, so a slash or a space turns into a dash: "A B/C" gives
    // "A-B-C.desktop".
    std::string name = m_typeName;
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            c = '-';
    return name + ".desktop";
}

int CQmFileTypeAccess::RegisterExtension() {
    const std::string home = DataHome();
    if (m_extension.empty() || home.empty()) return 1;
    const std::string mime = kt::JoinPath(home, "mime");
    std::error_code ec;
    // The error code is not looked at: without the folder the write below fails and the database
    // tool is not run.
    std::filesystem::create_directories(kt::JoinPath(mime, "packages"), ec);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                      "  <mime-type type=\"" + XmlEscaped(MimeType()) + "\">\n"
                      "    <comment>" + XmlEscaped(m_description.empty() ? m_typeName : m_description) + "</comment>\n"
                      "    <glob pattern=\"*." + XmlEscaped(m_extension) + "\"/>\n"
                      "  </mime-type>\n"
                      "</mime-info>\n";
    if (kt::WriteWholeFile(kt::JoinPath(mime, "packages", m_extension + ".xml"), xml))
        RunTool("update-mime-database", {QString::fromStdString(mime)});
    return 1;
}

int CQmFileTypeAccess::RegisterDocumentType() {
    const std::string home = DataHome();
    if (m_typeName.empty() || home.empty()) return 1;
    const std::string apps = kt::JoinPath(home, "applications");
    std::error_code ec;
    std::filesystem::create_directories(apps, ec);
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + OneLine(m_typeName) + "\n";
    if (!m_description.empty()) entry += "Comment=" + OneLine(m_description) + "\n";
    if (!m_icon.empty()) entry += "Icon=" + OneLine(m_icon) + "\n";
    if (!m_command.empty()) entry += "Exec=" + ExecLine(m_command) + "\n";
    if (!m_extension.empty()) entry += "MimeType=" + MimeType() + ";\n";
    entry += "NoDisplay=true\n";
    const std::string file = DesktopFileName();
    if (kt::WriteWholeFile(kt::JoinPath(apps, file), entry)) {
        RunTool("update-desktop-database", {QString::fromStdString(apps)});
        // xdg-mime refers to the entry by its file name, so it runs after the entry has been
        // written, and just when there is an extension to open.
        if (!m_extension.empty()) RunTool("xdg-mime", {"default", QString::fromStdString(file), QString::fromStdString(MimeType())});
    }
    return 1;
}

void CQmFileTypeAccess::RegisterProgramDocuments(const std::string& programPath) {
    CQmFileTypeAccess access;
    access.SetExtension("ktmac");
    // Launch files open through the starter beside the program, which takes a platform's password
    // out of the process list before anything else runs.
    const std::string starter = kt::JoinPath(kt::ParentPath(programPath), "KTMACStart");
    // With no starter in that folder, the program itself becomes the command.
    access.SetShellOpenCommand(kt::PathExists(starter) ? starter : programPath);
    access.SetDocumentTypeName("KTMAC.Document.Config");
    access.SetDefaultIcon(kt::JoinPath(kt::ParentPath(programPath), "KTMAC.png"));
    access.RegisterAll();
}
