/*
 * Hands a changed flag to m_keepAwake, then emits activeChanged; repeats do nothing.
 */
#include "player/DisplayAwake.h"

namespace vesk
{

void DisplayAwake::setActive(bool active)
{
    if (active == m_keepAwake.isActive())
        return;
    m_keepAwake.setActive(active);
    emit activeChanged();
}

} // namespace vesk
