#include "base/logic/FilterKeys.h"

#include <Qt>

namespace vesk::ui
{

FilterKey filterKeyAction(int key, int modifiers, const QString &text)
{
    // The keypad mark comes with digits typed on it; Shift with capitals.
    const int held = modifiers & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (key == Qt::Key_F && held == Qt::ControlModifier)
        return FilterKey::Focus;
    if (held != Qt::NoModifier || text.size() != 1)
        return FilterKey::None;
    return text.at(0).isLetterOrNumber() ? FilterKey::Type : FilterKey::None;
}

} // namespace vesk::ui
