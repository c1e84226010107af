/*
 * Answers questions about language tags from one fixed table in which each row holds a name and
 * its tags. Every lookup goes through find, which strips the region and scans the rows; nameOf and
 * engineTags then turn the row found into a display name or a comma-separated tag list. The table
 * is built on the first call of all and stays unchanged afterwards, so pointers into it remain
 * good while the program runs.
 */
#include "models/Languages.h"

namespace vesk::Languages
{

namespace
{

// The first tag doubles as the stored code, so the order inside the braces matters and the list
// must not be empty: "ger", "deu", "de" gives the code "ger".
Language language(const char *name, std::initializer_list<const char *> tags)
{
    Language entry { QString::fromLatin1(*tags.begin()), QString::fromUtf8(name), {} };
    for (const char *tag : tags)
        entry.tags.append(QString::fromLatin1(tag));
    return entry;
}

} // namespace

const QList<Language> &all()
{
    // A tag may stand in one row only, since find stops at the first match. Norwegian takes in
    // "nob" and "nno" as well, so both written forms are stored as "nor".
    static const QList<Language> languages = {
        language("Albanian", { "alb", "sqi", "sq" }),
        language("Arabic", { "ara", "ar" }),
        language("Bulgarian", { "bul", "bg" }),
        language("Chinese", { "chi", "zho", "zh" }),
        language("Croatian", { "hrv", "hr" }),
        language("Czech", { "cze", "ces", "cs" }),
        language("Danish", { "dan", "da" }),
        language("Dutch", { "dut", "nld", "nl" }),
        language("English", { "eng", "en" }),
        language("Finnish", { "fin", "fi" }),
        language("French", { "fre", "fra", "fr" }),
        language("German", { "ger", "deu", "de" }),
        language("Greek", { "gre", "ell", "el" }),
        language("Hebrew", { "heb", "he" }),
        language("Hindi", { "hin", "hi" }),
        language("Hungarian", { "hun", "hu" }),
        language("Italian", { "ita", "it" }),
        language("Japanese", { "jpn", "ja" }),
        language("Korean", { "kor", "ko" }),
        language("Norwegian", { "nor", "no", "nob", "nb", "nno", "nn" }),
        language("Persian", { "per", "fas", "fa" }),
        language("Polish", { "pol", "pl" }),
        language("Portuguese", { "por", "pt" }),
        language("Romanian", { "rum", "ron", "ro" }),
        language("Russian", { "rus", "ru" }),
        language("Serbian", { "srp", "sr" }),
        language("Spanish", { "spa", "es" }),
        language("Swedish", { "swe", "sv" }),
        language("Turkish", { "tur", "tr" }),
        language("Ukrainian", { "ukr", "uk" }),
    };
    return languages;
}

const Language *find(QStringView tag)
{
    // Without a hyphen indexOf gives -1, and left(-1) keeps the whole view; "pt-BR" is cut to
    // "pt". A tag that starts with a hyphen leaves nothing and is unknown.
    const QStringView base = tag.left(tag.indexOf(u'-')).trimmed();
    if (base.isEmpty())
        return nullptr;
    for (const Language &entry : all()) {
        for (const QString &known : entry.tags) {
            if (base.compare(known, Qt::CaseInsensitive) == 0)
                return &entry;
        }
    }
    return nullptr;
}

QString nameOf(QStringView tag)
{
    const Language *entry = find(tag);
    return entry ? entry->name : tag.trimmed().toString();
}

QString engineTags(QStringView tag)
{
    const Language *entry = find(tag);
    // "de-AT" gives "ger,deu,de": the region is dropped, and all forms are listed because a track
    // may carry either one.
    return entry ? entry->tags.join(u',') : QString();
}

} // namespace vesk::Languages
