/*
 * Holds the four cursor roles as changeable globals that start as valid shapes and get their real
 * ones when App's constructor runs the initialiser.
 */
#include "app/AdditionalColorCursors.h"

namespace AdditionalColorCursors {

Qt::CursorShape StandardCursor = Qt::ArrowCursor;
Qt::CursorShape MoveCursor = Qt::ArrowCursor;
Qt::CursorShape MenuCursor = Qt::ArrowCursor;
Qt::CursorShape SplitterEastWestCursor = Qt::ArrowCursor;

void InitAdditionalCursors()
{
    StandardCursor = Qt::ArrowCursor;
    MoveCursor = Qt::ClosedHandCursor;
    MenuCursor = Qt::PointingHandCursor;
    SplitterEastWestCursor = Qt::SplitHCursor;
}

} // namespace AdditionalColorCursors
