/*
 * Hands the shared disclaimer paragraphs to QML as they are.
 */
#include "screens/shell/Disclaimer.h"

#include "screens/shell/DisclaimerTexts.h"

namespace vesk::ui
{

QStringList Disclaimer::paragraphs() const
{
    return disclaimerParagraphs();
}

} // namespace vesk::ui
