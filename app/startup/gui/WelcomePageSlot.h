#pragma once
// The welcome page as the start-up, File New, the exit preparation and the Exit item need it. The
// welcome page installs itself here; while it is not installed the program starts without it and
// shows the machining workspace instead.
class QWidget;

class IWelcomePage {
public:
    virtual ~IWelcomePage() = default;
    // The welcome document's view inside its frame; it reads its item records from the page file.
    virtual QWidget* CreateView(QWidget* frame) = 0;
    // The number of items of the view made (0: the page file was missing or empty).
    virtual int ItemCount() const = 0;
    // True: the page covers the screen with its items; false: it goes back into its frame.
    virtual void LayoutItems(bool show) = 0;
    // The exit preparation: the view becomes a child of the main window at its screen position.
    virtual void ShowOverMainWindow(QWidget* mainWindow) = 0;
};

// The installed welcome page (null: not installed). Not owned.
IWelcomePage* GetWelcomePage();
void SetWelcomePage(IWelcomePage* page);
