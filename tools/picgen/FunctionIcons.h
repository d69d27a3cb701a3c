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

// The font family a picture writes its text in, empty for a picture without text. A text looks
// as the installed font draws it: without that family the picture comes out otherwise (in
// another font, or the Japanese name stroke by stroke).
QString pictureFont(const QString &name);
// Whether that very family is installed.
bool fontInstalled(const QString &family);

} // namespace picgen
