#pragma once
// The output and score window for the machining view: made (and laid out) when the first view
// asks for it, its texts following the language switch, its deletions ruled by the classroom.
void ConnectOutputWindow();
