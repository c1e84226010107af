/*
 * Works out the per-user data folder from Qt's location and the application's names, passing each
 * name through cleanFolderName() before it becomes a folder.
 */
#include "state/PreferenceStore.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace vesk
{

QString PreferenceStore::cleanFolderName(const QString &name)
{
    QString clean = name;
    for (QChar &c : clean) {
        if (QStringView(u"<>:\"/\\|?*").contains(c))
            c = u'_';
    }
    while (!clean.isEmpty() && (clean.back().isSpace() || clean.back() == u'.'))
        clean.chop(1);
    return clean.left(255);
}

QString PreferenceStore::defaultFolder()
{
    // Qt appends the company and product names as they are; put the cleaned names in their place.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString company = QCoreApplication::organizationName();
    const QString product = QCoreApplication::applicationName();
    QString suffix;
    if (!company.isEmpty())
        suffix += u'/' + company;
    if (!product.isEmpty())
        suffix += u'/' + product;
    // With company "A:B" and product "P", a path ending in "/A:B/P" loses that ending and gains
    // "/A_B/P" below. A path without the ending is kept whole, and the cleaned names are added to
    // it.
    if (folder.endsWith(suffix))
        folder.chop(suffix.size());
    const QString cleanCompany = cleanFolderName(company);
    if (!cleanCompany.isEmpty())
        folder += u'/' + cleanCompany;
    return folder + u'/' + cleanFolderName(product);
}

} // namespace vesk
