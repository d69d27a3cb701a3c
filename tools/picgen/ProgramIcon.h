#pragma once
#include <QImage>
#include <QList>

namespace picgen {

// The square sizes of the program icon that go into the icon theme (hicolor/NxN/apps).
QList<int> programIconSizes();
// The program icon at one size.
QImage drawProgramIcon(int size);

} // namespace picgen
