// The platform's kinds of transcript event, each declared once: its name and
// fields here, its line in the readable account in events.cpp (the user's
// actions' in wm/user_event.cpp, where actions are written). Emitters,
// both sinks and the tests name events by these.
#pragma once
#include <span>

#include "trace/event_kind.h"

namespace ce::trace::ev {

// Kernel calls.
extern const EventKind CreateFileW;      // name access share disposition attributes handle
extern const EventKind DeviceIoControl;  // handle device code in inSize outSize out bytesReturned result
extern const EventKind CloseHandle;      // handle result
extern const EventKind KernelIoControl;  // code in inSize outSize result
extern const EventKind Sleep;            // ms
extern const EventKind debug;            // text: a piece of kernel debug output
extern const EventKind fault;            // call n: a call made to fail
extern const EventKind diagnostic;       // text: a line the terminal has for the person at it

// The screen.
extern const EventKind dialog;      // id caption x y width height: a dialog appears (its window's rectangle)
extern const EventKind setText;     // id text
extern const EventKind focus;       // id
extern const EventKind setIcon;     // big icon
extern const EventKind move;        // id x y width height: the window's new rectangle
// what id window client controls: a dialog as it appears, laid out in
// pixels: its window and client area on the screen ([left, top, right,
// bottom]) and each control's id, class and rectangle in client pixels.
extern const EventKind layout;
extern const EventKind endDialog;   // result
extern const EventKind destroy;     // id
extern const EventKind messageBox;  // text caption type shownType
extern const EventKind dismiss;

// The user, and a script that does not fit.
extern const EventKind user;          // action id key text ms line
extern const EventKind leftOpen;      // what
extern const EventKind scriptError;   // line error
extern const EventKind scriptUnused;  // line
extern const EventKind expect;        // check ok found line: a script's check, and whether it held

// The framework and the process.
extern const EventKind AfxWinInit;  // result
extern const EventKind SetRegistryKey;  // key
extern const EventKind AfxEnableControlContainer;
extern const EventKind appDestroyed;
extern const EventKind exit;  // code status openHandles windows: status is the run's, code the program's

// All of the above.
std::span<const EventKind* const> PlatformKinds();

}  // namespace ce::trace::ev
