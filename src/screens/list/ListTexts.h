#pragma once
// The fixed texts and numbers of the list screens and the small rules that make texts of an item: the
// kind's title, icon and footer unit, the empty texts, the footer count, the rating badge, the caption of
// a channel card and the grid's columns.

#include "catalogue/Kind.h"

#include <QString>

namespace vesk::ui::list
{

QString titleOf(Kind kind);
QString iconOf(Kind kind);
// "channels", "movies", "series".
QString unitOf(Kind kind);

// What the main area says when the shown list is empty.
QString emptyText(const QString &category);
// "118 channels".
QString footerCount(qsizetype count, Kind kind);

// A rating out of 10 with one decimal ("8.5" for 85, "6.0" for 6); empty when there is no badge.
QString ratingText(double rating);
// A channel card's caption as styled text: the number in bold orange and two spaces before the name,
// or the name alone when the number is 0.
QString channelCaption(qint64 number, const QString &name);

// The widest a card may be, and its width divided by its height.
double maxCellWidth(Kind kind);
double cellRatio(Kind kind);
// The gap between rows and between columns.
constexpr double gridGap = 16;
// How many equal columns fit `width`: at least one.
int columnCount(double width, Kind kind);

} // namespace vesk::ui::list
