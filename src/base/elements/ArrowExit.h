#pragma once
// Where an arrow key takes the focus when it leaves an area of a screen (a grid, a strip of cards, a
// text field), set on the area in QML: `ArrowExit.up: filter`. A list or grid as target hands the focus
// to its current item (a sidebar: the selected entry), or else to its first card in sight.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

namespace vesk::ui
{

enum class FocusDirection;

class ArrowExit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ArrowExit is only set on an item: ArrowExit.up: field")
    // With its namespace: the QML tooling of Qt 6.4 finds the attached type by the name written here.
    QML_ATTACHED(vesk::ui::ArrowExit)
    Q_PROPERTY(QQuickItem *left READ left WRITE setLeft NOTIFY changed)
    Q_PROPERTY(QQuickItem *right READ right WRITE setRight NOTIFY changed)
    Q_PROPERTY(QQuickItem *up READ up WRITE setUp NOTIFY changed)
    Q_PROPERTY(QQuickItem *down READ down WRITE setDown NOTIFY changed)

public:
    explicit ArrowExit(QObject *parent = nullptr);
    static ArrowExit *qmlAttachedProperties(QObject *object);
    // The exit set on `item`, null when none is set for that direction.
    static QQuickItem *of(const QQuickItem *item, FocusDirection direction);

    QQuickItem *left() const { return m_left; }
    void setLeft(QQuickItem *item);
    QQuickItem *right() const { return m_right; }
    void setRight(QQuickItem *item);
    QQuickItem *up() const { return m_up; }
    void setUp(QQuickItem *item);
    QQuickItem *down() const { return m_down; }
    void setDown(QQuickItem *item);

signals:
    void changed();

private:
    void set(QPointer<QQuickItem> &slot, QQuickItem *item);

    QPointer<QQuickItem> m_left;
    QPointer<QQuickItem> m_right;
    QPointer<QQuickItem> m_up;
    QPointer<QQuickItem> m_down;
};

} // namespace vesk::ui
