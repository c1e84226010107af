#include "base/images/IconPicture.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QPainter>
#include <algorithm>

namespace vesk::ui
{

namespace
{

const QString picturesFolder = QStringLiteral(":/vesk/icons/");

// The sizes each icon was rendered at (qrc:/vesk/icons/NAME/SIZE.png), smallest first; read once.
const QHash<QString, QList<int>> &renderedSizes()
{
    static const QHash<QString, QList<int>> sizes = [] {
        QHash<QString, QList<int>> found;
        const QDir folder(picturesFolder);
        for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QList<int> &list = found[name];
            for (const QString &file : QDir(folder.filePath(name)).entryList({ QStringLiteral("*.png") }, QDir::Files))
                list.append(file.chopped(4).toInt());
            std::sort(list.begin(), list.end());
        }
        return found;
    }();
    return sizes;
}

} // namespace

QImage iconPicture(const QString &name, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const auto sizes = renderedSizes().constFind(name);
    if (sizes == renderedSizes().cend() || sizes->isEmpty())
        return image;

    // The picture rendered at this size, else the next larger one scaled down (the largest one when
    // none is larger): a scaled picture is never blurred by enlarging.
    const int wanted = std::max(size.width(), size.height());
    const auto larger = std::lower_bound(sizes->cbegin(), sizes->cend(), wanted);
    const int rendered = larger == sizes->cend() ? sizes->last() : *larger;
    QImage picture(picturesFolder + name + QLatin1Char('/') + QString::number(rendered) + QStringLiteral(".png"));
    if (picture.isNull())
        return image;
    const QSize fitted = picture.size().scaled(size, Qt::KeepAspectRatio);
    if (picture.size() != fitted)
        picture = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QPainter painter(&image);
    painter.drawImage(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), picture);
    return image;
}

} // namespace vesk::ui
