#pragma once

// Ends the program, the one way every quit request takes (File > Quit, its shortcut, closing
// the start window, a quit from the desktop): first the questions about documents with unsaved
// edits (a cancel there keeps the program running), then every open window is closed so the
// windows that store settings on close (stopwatch, setup, traffic log, keyboards) do so, the
// preferences file is written and the event loop ends. Windows that only hide on close let
// the close through once the program quits. It returns at once: the questions are answered
// from the event loop, and a cancel there keeps everything.
void QuitProgram();

// Routes a quit request that reaches the application object from elsewhere (the desktop's
// session, the last window closing) through QuitProgram.
void InstallQuitRequests();
