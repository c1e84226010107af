#include "base/logic/DirectionalFocus.h"

#include <QLineF>
#include <limits>

namespace vesk::ui
{

namespace
{

bool vertical(FocusDirection direction)
{
    return direction == FocusDirection::Up || direction == FocusDirection::Down;
}

// How far `to` lies beyond `from` along the direction, by centres; not positive when it does not.
double advance(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    switch (direction) {
    case FocusDirection::Left:
        return from.center().x() - to.center().x();
    case FocusDirection::Right:
        return to.center().x() - from.center().x();
    case FocusDirection::Up:
        return from.center().y() - to.center().y();
    case FocusDirection::Down:
        return to.center().y() - from.center().y();
    }
    return 0;
}

// Whether `to` shares the row (or column) of `from` across the direction of travel.
bool inLine(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    if (vertical(direction))
        return to.left() < from.right() && from.left() < to.right();
    return to.top() < from.bottom() && from.top() < to.bottom();
}

// Whether `near` ends before `far` begins, along the direction.
bool whollyBefore(const QRectF &near, const QRectF &far, FocusDirection direction)
{
    switch (direction) {
    case FocusDirection::Left:
        return near.left() >= far.right();
    case FocusDirection::Right:
        return near.right() <= far.left();
    case FocusDirection::Up:
        return near.top() >= far.bottom();
    case FocusDirection::Down:
        return near.bottom() <= far.top();
    }
    return false;
}

// The distance across the direction of travel, between centres.
double offset(const QRectF &from, const QRectF &to, FocusDirection direction)
{
    return vertical(direction) ? qAbs(to.center().x() - from.center().x()) : qAbs(to.center().y() - from.center().y());
}

} // namespace

qsizetype nearestInDirection(const QRectF &from, const QList<QRectF> &candidates, FocusDirection direction)
{
    qsizetype best = -1;
    bool bestInLine = false;
    double bestAdvance = std::numeric_limits<double>::max();
    double bestOffset = std::numeric_limits<double>::max();
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QRectF &to = candidates[i];
        const double along = advance(from, to, direction);
        // Half a pixel of leeway: a neighbour a little larger or smaller than this one still counts.
        if (along <= 0.5)
            continue;
        const bool line = inLine(from, to, direction);
        const double across = offset(from, to, direction);
        const double distance = QLineF(from.center(), to.center()).length();
        bool better = false;
        if (line != bestInLine)
            better = line;
        else if (line)
            better = along < bestAdvance || (along == bestAdvance && across < bestOffset);
        else
            better = distance < bestDistance;
        if (best < 0 || better) {
            best = i;
            bestInLine = line;
            bestAdvance = along;
            bestOffset = across;
            bestDistance = distance;
        }
    }
    if (best < 0 || !bestInLine)
        return best;
    // A nearer row in between comes first, even when none of it is in line: the buttons above a row of
    // chips and a list of full-width rows reach the chips before the list.
    const QRectF inLineBest = candidates[best];
    qsizetype between = -1;
    double betweenDistance = bestDistance;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const QRectF &to = candidates[i];
        if (advance(from, to, direction) <= 0.5 || !whollyBefore(to, inLineBest, direction))
            continue;
        const double distance = QLineF(from.center(), to.center()).length();
        if (distance < betweenDistance) {
            between = i;
            betweenDistance = distance;
        }
    }
    return between >= 0 ? between : best;
}

} // namespace vesk::ui
