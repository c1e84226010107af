#pragma once
// The fixed texts and numbers of the list screens and the small rules that make texts of an item: the
// kind's title, icon and footer unit, the empty texts, the footer count, the rating badge, the caption of
// a channel card and the grid's columns.

#include "catalogue/Kind.h"

#include <QLocale>
#include <QString>

namespace vesk::ui::list
{

QString titleOf(Kind kind);
QString iconOf(Kind kind);
// "channels", "movies", "series"; for one: "channel", "movie", "series".
QString unitOf(Kind kind);
QString unitOfOne(Kind kind);

// What the main area says when the shown list is empty.
QString emptyText(const QString &category);
// "118 channels", "1 channel", "50,000 channels" (grouped as the locale groups digits).
QString footerCount(qsizetype count, Kind kind, const QLocale &locale = QLocale());

// A rating out of 10 with one decimal ("8.5" for 85, "6.0" for 6); empty when there is no badge.
QString ratingText(double rating);
// The parts of a channel card's caption, which the card draws as styled text (the number in bold
// orange and two spaces before the name): the number, empty when it is 0, and the name with its
// markup characters escaped.
QString channelNumber(qint64 number);
QString channelName(const QString &name);

// The widest a card may be, and its width divided by its height.
double maxCellWidth(Kind kind);
double cellRatio(Kind kind);
// The gap between rows and between columns.
constexpr double gridGap = 16;
// How many equal columns fit `width`: at least one.
int columnCount(double width, Kind kind);

} // namespace vesk::ui::list
