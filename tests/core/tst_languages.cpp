// Language tags as media files write them: both ISO 639-2 forms, ISO 639-1, regions, any case.

#include "models/Languages.h"

#include <QTest>

using namespace vesk;

// Checks the language table and its three lookups: find gives a pointer to a table entry, nameOf a
// display name, and engineTags a comma-separated list. A table of rows sends each tag through all
// three. A separate pass over the whole table checks its order and that its tags are unambiguous.
class LanguagesTest : public QObject
{
    Q_OBJECT

private slots:
    void tagsName_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("engineTags");

        QTest::newRow("two letters") << "en"
                                     << "English"
                                     << "eng"
                                     << "eng,en";
        QTest::newRow("bibliographic") << "ger"
                                       << "German"
                                       << "ger"
                                       << "ger,deu,de";
        QTest::newRow("terminological") << "deu"
                                        << "German"
                                        << "ger"
                                        << "ger,deu,de";
        QTest::newRow("with a region") << "pt-BR"
                                       << "Portuguese"
                                       << "por"
                                       << "por,pt";
        QTest::newRow("capitals and blanks") << " FRA "
                                             << "French"
                                             << "fre"
                                             << "fre,fra,fr";
        // A tag outside the table comes back unchanged as its own name, while the code and the
        // engine tags stay empty.
        QTest::newRow("unknown") << "tlh"
                                 << "tlh"
                                 << ""
                                 << "";
        QTest::newRow("undetermined") << "und"
                                      << "und"
                                      << ""
                                      << "";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }
    void tagsName()
    {
        QFETCH(QString, tag);
        QFETCH(QString, code);
        QTEST(Languages::nameOf(tag), "name");
        const Language *language = Languages::find(tag);
        // find gives null for a tag it does not know. That becomes an empty string here, which
        // equals the empty code in the row.
        QCOMPARE(language ? language->code : QString(), code);
        QTEST(Languages::engineTags(tag), "engineTags");
    }

    void everyLanguageFindsItself()
    {
        QString previous;
        for (const Language &language : Languages::all()) {
            // The comparison is strict, so two entries with the same name fail as well as entries
            // out of order.
            QVERIFY(previous < language.name); // listed by name
            previous = language.name;
            QCOMPARE(language.tags.first(), language.code);
            for (const QString &tag : language.tags)
                QCOMPARE(Languages::find(tag), &language);
        }
    }
};

QTEST_GUILESS_MAIN(LanguagesTest)
#include "tst_languages.moc"
