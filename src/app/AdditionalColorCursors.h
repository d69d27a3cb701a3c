#pragma once
#include <QtCore/qnamespace.h>

// The mouse-cursor roles that windows switch to while the mouse is over certain controls, each
// one of the platform's standard cursors (kept as its shape: a QCursor cannot exist before the
// application does, and a shape converts to a QCursor where one is set). Set once by
// InitAdditionalCursors (through App::InitMyCursors); until then every role is the arrow.
namespace AdditionalColorCursors {

extern Qt::CursorShape StandardCursor;         // set back when the mouse leaves such a control
extern Qt::CursorShape MoveCursor;             // a chart picture dragged out of a CV chart canvas
extern Qt::CursorShape MenuCursor;             // over the mfx window's task-menu button
extern Qt::CursorShape SplitterEastWestCursor; // over horizontal slider canvases and expand bars

void InitAdditionalCursors();

} // namespace AdditionalColorCursors
