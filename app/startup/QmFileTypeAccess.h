#pragma once
// Registration of the program's document type (".ktmac") for the desktop, at every start: a
// shared-mime-info type in "<XDG data>/mime/packages" and a desktop entry in
// "<XDG data>/applications" that opens such a file with the program. The desktop's tools
// (update-mime-database, update-desktop-database, xdg-mime) are run when present; nothing fails
// when they are missing.
#include <string>

class CQmFileTypeAccess {
public:
    CQmFileTypeAccess() = default;
    virtual ~CQmFileTypeAccess() = default;

    virtual void ClearAll();
    // Always 1.
    virtual int RegisterAll();
    // The mime type of the extension; nothing without an extension.
    virtual int RegisterExtension();
    // The desktop entry of the document type; nothing without a document type name.
    virtual int RegisterDocumentType();
    virtual int RegisterExtraA() { return 1; }
    virtual int RegisterExtraB() { return 1; }

    void SetExtension(const std::string& extension) { m_extension = extension; }
    // The program that opens the documents (its path).
    void SetShellOpenCommand(const std::string& program) { m_command = program; }
    void SetDocumentTypeName(const std::string& name) { m_typeName = name; }
    void SetDocumentTypeDescription(const std::string& text) { m_description = text; }
    void SetDefaultIcon(const std::string& iconPath) { m_icon = iconPath; }

    // The mime type of the documents, "application/x-<extension>".
    std::string MimeType() const { return "application/x-" + m_extension; }
    // The XDG data folder the files go to ($XDG_DATA_HOME or ~/.local/share); empty when unknown.
    static std::string DataHome();
    // The desktop entry's Exec value: the program quoted as the desktop entry rules want, then %f.
    static std::string ExecLine(const std::string& program);
    // The file name of the desktop entry, "<document type name>.desktop" with unsafe characters
    // replaced by "-".
    std::string DesktopFileName() const;

    // Registers "ktmac" for the running program (what the start-up does).
    static void RegisterProgramDocuments(const std::string& programPath);

private:
    std::string m_extension, m_command, m_typeName, m_description, m_icon;
};
