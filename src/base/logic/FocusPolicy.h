#pragma once
// Where the keyboard focus goes when the element holding it can no longer hold it: when the page above
// closes, and when the element is hidden, disabled, removed, filled with another item, kept aside for
// reuse by its view, or scrolled out of sight by the mouse. One rule for all of them: the element it
// had, while it still shows the same item; else the element that shows that item now; else the nearest
// usable element of the same scrolling area; else the element that area hands the focus to (a list
// screen's grid: the selected category); else the nearest usable element of the page. Usable means
// visible on screen, enabled, not kept aside and inside the page's BackKey. When nothing is usable the
// focus goes to the page's own focus point, so Escape and the arrows keep working.

#include <QList>
#include <QRectF>
#include <QVariant>

namespace vesk::ui
{

struct FocusCandidate {
    QRectF rect; // in the window
    QVariant key; // the item it shows (a card's item id); null for a plain control
    int area = -1; // the scrolling area (list, grid, strip) it sits in; -1 for none
    bool shown = true; // visible, and inside every scrolling area around it
    bool enabled = true;
    bool recycled = false; // kept aside by its view, to be filled with another item
    bool inPage = true; // inside the page's BackKey

    bool usable() const { return shown && enabled && !recycled && inPage; }
};

// What held the focus, as it was when it last held it.
struct FocusMemory {
    QRectF rect;
    QVariant key;
    int area = -1;
};

// The index in `candidates` that gets the focus, or -1 for the page's focus point. `self` is the index
// of the element that had the focus when it is still among the candidates (-1 otherwise); `areaExit`
// the index of the element the memory's scrolling area hands the focus to once it has none (-1 none).
qsizetype chooseFocus(
    const FocusMemory &memory, const QList<FocusCandidate> &candidates, qsizetype self, qsizetype areaExit = -1);

} // namespace vesk::ui
