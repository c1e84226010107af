#include "DirectionalFocus.h"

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
    return best;
}

} // namespace vesk::ui
