#pragma once
// The arrow keys' focus traversal: the keyboard focus moves from the focused element to the nearest
// focusable element in the key's direction. It runs last, for arrow keys that no element on the way up
// from the focused one handled (the page stack hands them here), so a screen's own key handler (the
// player's zapping) always sees them first.

class QQuickItem;

namespace vesk::ui
{

// Moves the focus on from `from` for Qt::Key_Left, Key_Right, Key_Up or Key_Down; returns whether it
// moved. Only an element that Tab would visit moves on (a screen's own focus point stays); the
// candidates are the visible, enabled elements that Tab would visit, wherever they sit in the window.
bool moveFocusByArrow(QQuickItem *from, int key);

} // namespace vesk::ui
