#pragma once
// What the model view's document tells the dialog bar when connectors were taken off outside the
// connection menu (a picked part removed in the view): the bar adds them back to the free count
// it shows for that connection type. The bar implements it and registers with the document.
#include <string>

class CConnectionCountBar {
public:
    virtual ~CConnectionCountBar() = default;
    // delta connectors of the connection type with that ID (letter case ignored) are free again.
    virtual void AdjustConnectionCount(const std::string& connectionId, int delta) = 0;
};
