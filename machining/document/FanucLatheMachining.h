#pragma once
// The FANUC lathe conversion joined to the machining document: machine kinds 4 and 5 compile the
// program buffer with the conversion the MDI run uses, from the document's tool position, work
// origin and machine zero, so AUTO and MDI make the same points of the same text.
#include <string>

class CMachiningDocument;
struct FanucLatheStart;

// Where a conversion starts in this document (X a radius).
FanucLatheStart FanucLatheStartOf(const CMachiningDocument& document);
// The text converted into the document's point store: 1, or 0 with the store empty (the
// conversion told why).
int CompileFanucLatheText(CMachiningDocument& document, const std::string& text);
// The program buffer through the above.
int CompileFanucLatheProgram(CMachiningDocument& document);

// Kinds 4 and 5 compile through the above (GUI thread, at start-up).
void RegisterFanucLatheMachining();
