// The user's side of a scripted run on a desktop Win32: between two messages
// of the program's own loop (its dialog's or its message box's), with
// everything posted before taken, the agent shows the terminal what is on
// the screen and does the action it is given as a user would, through
// Win32: keys go through the dialog manager, buttons are pressed, texts are
// typed.
#pragma once

namespace ce::win32 {

// Starts watching the program's thread, once, when the run is scripted.
void StartAgent();
// The framework's event, as it goes to the terminal: a message box announced
// there is the next top-level window.
void NoteEvent(const char* event);
// The template of the dialog the program is about to show.
void NoteDialogTemplate(int id);

}  // namespace ce::win32
