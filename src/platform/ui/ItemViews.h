#pragma once

class QAbstractItemView;
class QWidget;

namespace platform {

// Lets the item views go of their models: an open cell editor is closed without handing its
// text over, and the view shows no model any more. A window or list whose model refers to data
// it holds itself calls this first in its destructor, so nothing a view does while it goes (an
// editor that loses the focus commits its text, a view being hidden asks for its cells) reaches
// data or handlers that are already gone.
void releaseItemView(QAbstractItemView *view);
// The same for every item view inside `root` (and `root` itself when it is one).
void releaseItemViews(QWidget *root);

} // namespace platform
