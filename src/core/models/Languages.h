#pragma once
// The languages the player names and the user can prefer, by the tags media files carry: ISO 639-1
// ("en"), ISO 639-2 in both its forms ("ger", "deu"), also with a region ("en-US"). A language is
// stored by its first ISO 639-2 code.

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk
{

struct Language {
    QString code; // ISO 639-2, the bibliographic form where there are two
    QString name;
    QStringList tags; // every tag that means it, the code first
};

namespace Languages
{

// Every known language, by name.
const QList<Language> &all();
// The language a tag means, case and region aside; nullptr for none known.
const Language *find(QStringView tag);
// "English" for "en", "eng" or "en-GB"; an unknown tag as it is written.
QString nameOf(QStringView tag);
// The tags of a language as the engine matches track languages: "eng,en". Empty for none known.
QString engineTags(QStringView tag);

} // namespace Languages

} // namespace vesk
