#pragma once
// What the model's work operations share: their texts, the frame behind the message sink, the
// lab's modes and options, and moving display shapes. Internal to the assembly folder.
#include "assembly/AssemblyMsgSink.h"
#include "platform/TextFormat.h"

#include <Standard_Handle.hxx>

#include <initializer_list>
#include <string>
#include <vector>

class AIS_InteractiveContext;
class AIS_InteractiveObject;
class gp_Trsf;

namespace KAM {

class AssemblyObject;

// The text of section "AssemblyDoc" with its arguments in order.
std::string WorkText(const char* key, std::initializer_list<kt::FormatArg> args = {});

// The frame's operation, when a frame stands behind the sink.
template <typename F>
void ToFrame(F call) {
    if (g_pAssemblyMsgSink) call(*g_pAssemblyMsgSink);
}

// What the item rests on that is not in place yet, or null: an item not assembled, or a part
// built into another component that is not in the machine yet (the component is answered then).
const AssemblyObject* FirstMissing(const std::vector<AssemblyObject*>& dependencies, const AssemblyObject* item);
const AssemblyObject* MissingFor(const AssemblyObject* dependency, const AssemblyObject* item);

bool IsDemoOn();
bool IsDisassemblyOn();
bool IsAnimationOn();
bool IsShowToolOn();
bool IsAnimFitOn();

// The object's location, through the context that displays it (which keeps its selection in
// step) or on the object alone.
void PlaceObject(const opencascade::handle<AIS_InteractiveContext>& context,
                 const opencascade::handle<AIS_InteractiveObject>& object, const gp_Trsf& trsf);
void ResetObjectPlace(const opencascade::handle<AIS_InteractiveContext>& context,
                      const opencascade::handle<AIS_InteractiveObject>& object);

}  // namespace KAM
