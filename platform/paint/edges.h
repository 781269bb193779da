// The classic look's edges, two lines of a pixel each side: raised (a
// button, a window's frame), sunken (an edit box), the line around the
// default button, and the dotted focus rectangle.
#pragma once
#include "paint/frame.h"
#include "paint/system_colors.h"

namespace ce::paint {

// Lit from the top left: the outer pair of colours, then the inner.
void DrawEdges(Frame& frame, const RECT& r, SystemColor outerLit, SystemColor outerShaded, SystemColor innerLit,
               SystemColor innerShaded);
void DrawRaised(Frame& frame, const RECT& r);        // a button
void DrawWindowFrame(Frame& frame, const RECT& r);  // a window's frame, around its face
void DrawSunken(Frame& frame, const RECT& r);       // an edit box
void DrawOutline(Frame& frame, const RECT& r, Rgb colour);  // a rectangle's outline
void DrawFocus(Frame& frame, const RECT& r);        // every other pixel

}  // namespace ce::paint
