#include "ModelTesters.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>

namespace vesk::test
{

namespace
{

void test(QAbstractItemModel *model)
{
    // Only ours: Qt's own models are Qt's to test.
    if (!QByteArrayView(model->metaObject()->className()).startsWith("vesk::"))
        return;
    if (model->findChild<QAbstractItemModelTester *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

// The models are held by the view models, which QML makes as the children of the items.
void testModelsUnder(QQuickItem *item)
{
    for (QObject *child : item->children()) {
        if (qobject_cast<QQuickItem *>(child))
            continue;
        if (auto *model = qobject_cast<QAbstractItemModel *>(child))
            test(model);
        for (QAbstractItemModel *model : child->findChildren<QAbstractItemModel *>())
            test(model);
    }
    for (QQuickItem *childItem : item->childItems())
        testModelsUnder(childItem);
}

} // namespace

void testModelsOf(QQuickWindow *window)
{
    testModelsUnder(window->contentItem());
    QObject::connect(
        window, &QQuickWindow::afterAnimating, window, [window] { testModelsUnder(window->contentItem()); });
}

} // namespace vesk::test
