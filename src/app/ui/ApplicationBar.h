#pragma once

class QMenuBar;
class QWidget;

// Shows the application menu bar at the top of a window that has no bar of its own and places
// its controls at fixed positions: the controls move down by the bar's height and the window
// grows by it (a fixed-size window keeps its fixed size, taller by the bar). The bar's items
// are the application bar's own, so enabling and dispatch stay as they are. Call it once, after
// the window has made its controls.
QMenuBar *showApplicationBar(QWidget *window);

// The height of the application bar that showApplicationBar placed at the top of `window`, or 0
// before it shows one: what the window's own size arithmetic leaves above its controls.
int applicationBarHeight(const QWidget *window);
