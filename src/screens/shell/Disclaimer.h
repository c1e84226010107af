#pragma once
// The disclaimer's texts for QML (the disclaimer screen and the settings screen's "About" dialog).

#include <QObject>
#include <QStringList>
#include <QtQmlIntegration>

namespace vesk::ui
{

class Disclaimer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList paragraphs READ paragraphs CONSTANT)

public:
    using QObject::QObject;

    QStringList paragraphs() const;
};

} // namespace vesk::ui
