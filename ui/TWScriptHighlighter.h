#pragma once
// Colours each line of a script editor's document by the editor's token rules.
#include <QSyntaxHighlighter>

class CTWScriptEdit;

class CTWScriptHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    explicit CTWScriptHighlighter(CTWScriptEdit* editor);

protected:
    void highlightBlock(const QString& text) override;

private:
    CTWScriptEdit* m_editor;
};
