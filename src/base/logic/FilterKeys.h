#pragma once
// Which keys pressed on a list screen, away from its filter, go to the filter: Ctrl+F moves the focus
// there, and a typed letter or digit moves it there and is typed into it.

#include <QString>

namespace vesk::ui
{

enum class FilterKey {
    None, // the key is not the filter's
    Focus, // the filter takes the focus
    Type, // the filter takes the focus and the key's text
};

FilterKey filterKeyAction(int key, int modifiers, const QString &text);

} // namespace vesk::ui
