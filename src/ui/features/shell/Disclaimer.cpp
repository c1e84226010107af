/*
 * Hands QML the shared disclaimer paragraphs, fetched afresh on each read.
 */
#include "Disclaimer.h"

#include "DisclaimerTexts.h"

namespace vesk::ui
{

QStringList Disclaimer::paragraphs() const
{
    return disclaimerParagraphs();
}

} // namespace vesk::ui
