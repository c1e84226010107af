/*
 * Holds the disclaimer's wording, one string per paragraph.
 */
#include "screens/shell/DisclaimerTexts.h"

namespace vesk::ui
{

QStringList disclaimerParagraphs()
{
    // Adjacent literals join into one string, so only the comma separates paragraphs.
    return {
        QStringLiteral("Vesk TV is a media player only. It plays HLS and other streams from a service that you "
                       "subscribe to yourself."),
        QStringLiteral("Vesk TV does not provide, host, sell or include any channels, movies, series or other "
                       "content, and it is not affiliated with any content provider."),
    };
}

} // namespace vesk::ui
