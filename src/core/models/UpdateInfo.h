#pragma once
// A new version that the account server offers: what the update screen downloads or links to.

#include <QMetaType>
#include <QString>

namespace vesk
{

struct UpdateInfo {
    Q_GADGET
    Q_PROPERTY(qint64 version MEMBER version CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(bool force MEMBER force CONSTANT)

public:
    // Build number of the offered version.
    qint64 version = 0;
    // Release text for the update screen; may be empty.
    QString description;
    // Address of the installer or of its download page; may be empty.
    QString url;
    // Required: the application cannot be used until it is installed.
    bool force = false;

    friend bool operator==(const UpdateInfo &, const UpdateInfo &) = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::UpdateInfo)
