#pragma once
// The application's event loop for a test, left usable for the tests after it.
//
// When the program quits, closing its last window also posts Qt a quit request, and the
// program hands on its own request to end the loop until its links have ended; whichever comes
// first ends the loop. The program's process ends there; a test's goes on, and whoever handles
// the other request later (a processEvents() of the same test, or a wait of one that runs after
// it) ends an event loop that is not running: every nested loop from then on returns at once,
// and waits for frames or answers see nothing arrive. So what the program handed on before the
// loop ended runs before this returns, in loops of its own, and Qt's quit requests still waiting
// are dropped.
namespace testsupport {

int runApplicationLoop();

} // namespace testsupport
