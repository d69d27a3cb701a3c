#pragma once
// The application's event loop for a test, left usable for the tests after it.
//
// When the program quits, closing its last window also posts Qt a quit request. The program's
// process ends there; a test's goes on, and whoever handles that request later (a
// processEvents() of the same test, or of one that runs after it) ends an event loop that is
// not running: every nested loop from then on returns at once, and waits for frames or answers
// see nothing arrive. Quit requests still waiting when the loop ends are dropped.
namespace testsupport {

int runApplicationLoop();

} // namespace testsupport
