#include "base/elements/FocusPoint.h"

namespace vesk::ui
{

FocusPoint::FocusPoint(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
}

void FocusPoint::setKeepsFocus(bool keeps)
{
    if (m_keepsFocus == keeps)
        return;
    m_keepsFocus = keeps;
    emit keepsFocusChanged();
}

} // namespace vesk::ui
