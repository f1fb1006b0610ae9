#pragma once
// The FANUC 0i-M program executor joined to the machining document: machine kinds 6 and 7
// compile the current program through the FANUC-M program buffer and executor, so the points the
// run plays carry the program lines the milling pages mark. The executor takes the milling
// controller's offsets, work offsets and settings from the controller state.
class CMachiningDocument;
struct FanucMEnvironment;

// The current program file into g_LumoCFLBuffer_M (kept as it is when the file does not load, or
// when the buffer holds an edit that file could not take), executed into the document's point
// store: 1, or 0 with the store empty (the executor told why).
int CompileFanucMProgram(CMachiningDocument& document);
// The milling controller's values into the executor's environment (the controller state's H and
// D offsets, settings, the current program, the document's path quality and magazine).
void FillFanucMEnvironment(FanucMEnvironment& environment);

// Kinds 6 and 7 compile through the above (GUI thread, at start-up).
void RegisterFanucMMachining();
