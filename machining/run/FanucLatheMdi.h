#pragma once
// Cycle start in MDI on the FANUC lathe: the MDI program converted from where the tool stands
// and played by the program run.
#include <functional>
#include <string>

class CMachiningDocument;
class ToolPathPointStore;

// The MDI program converted from where the document's tool stands into points: 0 with none when
// it did not convert or a move goes beyond the machine's travel (refused, as the run refuses it,
// before the path is densified; the conversion or the refusal told why).
int TranslateFanucLatheMdiProgram(CMachiningDocument& doc, const std::string& text, ToolPathPointStore& points);
// 1 when the run started; 0 when there is no document or run, a run is going, or the text did
// not convert (the conversion told why).
int StartFanucLatheMdiRun(const std::string& text);
// As above, with `ended` called on the GUI thread once the run returned.
int StartFanucLatheMdiRun(const std::string& text, std::function<void()> ended);
// Kinds 4 and 5 keep the last point played for the lathe's modal displays (GUI thread, at start-up).
void RegisterFanucLatheRun();
