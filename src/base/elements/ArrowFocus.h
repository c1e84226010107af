#pragma once
// The arrow keys' focus traversal: the keyboard focus moves from the focused element to the nearest
// focusable element in the key's direction. It runs last, for arrow keys that no element on the way up
// from the focused one handled (the page stack hands them here), so a screen's own key handler (the
// player's zapping) always sees them first. An arrow that would leave an area with an exit for its
// direction (ArrowExit) goes to that exit instead; from a screen's own focus point (nothing focused
// yet) it goes to the point's exit, or to the screen's first element in sight. Page Up and Page Down
// move by a screenful in a list or grid, Home and End to its first and last item.

class QQuickItem;

namespace vesk::ui
{

// Moves the focus on from `from` for Qt::Key_Left, Key_Right, Key_Up, Key_Down, Key_PageUp,
// Key_PageDown, Key_Home or Key_End; returns whether the key was used. The candidates are the
// visible, enabled elements that Tab would visit, wherever they sit in the window, but no card its
// view keeps aside.
bool moveFocusByArrow(QQuickItem *from, int key);

} // namespace vesk::ui
