#pragma once
// Turns an existing label into a link: it paints the label text (or, without one, the control's
// own text) underlined, blue, red under the mouse, shows the hand cursor, and opens the address
// (or, without one, the control's text) with the desktop's handler on a click.
#include "sharedlib/core/LumoExport.h"

#include <QFont>
#include <QObject>
#include <QPointer>

#include <string>

class QWidget;

class LUMO_API CHyperLink : public QObject {
public:
    static constexpr size_t kMaxLabel = 31;
    static constexpr size_t kMaxUrl = 1023;

    CHyperLink() = default;
    ~CHyperLink() override;

    // 0 when the window is null or a window is attached already, else 1.
    int Attach(QWidget* window);
    // 0, keeping the previous texts, for a label of 32 or more bytes or an address of 1024 or
    // more; else 1 (repaints when asked and attached). Texts CP936.
    int SetLabelAndUrl(const std::string& label, const std::string& url, bool redraw);
    // Gives the control back as it was; the window it was attached to (null when none).
    QWidget* Detach();

    QWidget* Window() const { return m_window; }
    bool Hovering() const { return m_bHover; }
    const std::string& Label() const { return m_label; }
    const std::string& Url() const { return m_url; }
    // The text painted: the label, or the control's text cut to 31 bytes.
    std::string ShownText() const;
    // The address a click opens: the address, or the control's text.
    std::string Target() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();

    QPointer<QWidget> m_window;
    bool m_bHover = false;
    bool m_hadTracking = false;
    QFont m_underlined;
    std::string m_label;
    std::string m_url;
};
