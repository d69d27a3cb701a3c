#pragma once
#include <QString>

namespace platform {

// Path of the shared library (or executable) that holds the given code or data address; empty
// when the system cannot tell.
QString libraryPathOf(const void *address);

} // namespace platform
