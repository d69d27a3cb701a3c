#pragma once
#include <QImage>
#include <QStringList>

namespace picgen {

// The function-icon strip: band i (34 x 16) shows the icon of names[i]; a name without a
// drawing stays blank (the generator refuses that).
QImage drawFunctionIconStrip(const QStringList &names);
// The names the generator has drawings for.
QStringList drawnFunctionIconNames();

// Every other picture of the resources folder, at the given size; null for a name it does not know.
QImage drawPicture(const QString &name, int width, int height);

} // namespace picgen
