// The preference file: what survives a restart, what an unreadable or interrupted file does, and the
// per-user folder it lives in.

#include "AwaitTask.h"
#include "state/FilePreferenceStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace vesk;
using vesk::test::awaitTask;

namespace
{

// The marker keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QVERIFY returns from the function it stands in, so this helper has to return void. The bytes
// reach the disk when the file object goes out of scope, before the caller continues.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The files that damaged preference files were renamed to.
QStringList setAside(const QString &folder)
{
    // Folders are listed too, because a folder standing where the file belongs is renamed in the
    // same way.
    return QDir(folder).entryList({ QStringLiteral("preferences.json.unreadable-*") },
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// One value of each kind the store knows: a text, a list of texts and a boolean. The damage rows
// rely on its layout, as they change the first colon and the only 7.
const QByteArray goodFile = "{\"session\":\"{}\",\"fav_live\":[\"12\",\"7\"],\"accepted_disclaimer\":true}";

// With bytes the file opens but its content may be damaged. With the other two it cannot be opened
// as a file at all, whatever it holds.
enum class Damage { bytes, noPermission, folderInItsPlace };

#ifdef Q_OS_UNIX
struct stat statOf(const QString &path)
{
    // The keyword struct is needed because the function stat hides the type of the same name.
    // Starting from zero gives defined values if the call fails.
    struct stat info = {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info;
}
#endif

} // namespace

// Each test that touches the disk works in a temporary folder of its own. A restart is played by
// making a second FilePreferenceStore on the same folder, which knows only what the file holds.
// Changes are written in the background, so a test awaits written() before it looks at the file.
class TestPreferenceStore : public QObject
{
    Q_OBJECT

private slots:
    void valuesSurviveARestart()
    {
        QTemporaryDir dir;
        {
            // The inner scope ends the first store, so the values checked afterwards can only come
            // from the disk. The folder does not exist yet and is made by the write.
            FilePreferenceStore store(dir.path() + "/Vesk TV/Vesk TV");
            store.setText("session", "{\"user_type\":\"playlist\"}");
            store.setBoolean("accepted_disclaimer", true);
            store.setTexts("fav_live", { "12", "7" });
            // Set and removed before the write is awaited: the removal has to win, leaving no
            // value and not an empty text.
            store.setText("gone", "soon");
            store.remove("gone");
            awaitTask(store.written());
        }
        FilePreferenceStore store(dir.path() + "/Vesk TV/Vesk TV");
        QCOMPARE(store.text("session"), QString("{\"user_type\":\"playlist\"}"));
        QCOMPARE(store.boolean("accepted_disclaimer"), true);
        QCOMPARE(store.texts("fav_live"), QStringList({ "12", "7" }));
        QCOMPARE(store.text("gone"), std::nullopt);
        // A value is only read back as the type it was written as.
        QCOMPARE(store.boolean("session"), std::nullopt);
        QCOMPARE(store.text("fav_live"), std::nullopt);
        QCOMPARE(store.texts("accepted_disclaimer"), std::nullopt);
    }

    void fileKeepsKeysInOrderAsPlainJson()
    {
        QTemporaryDir dir;
        FilePreferenceStore store(dir.path());
        store.setText("session", "{}");
        store.setBoolean("accepted_disclaimer", true);
        store.setTexts("recent_live", { "3", "1" });
        // Changing a value keeps the key in its first place, so session still leads the file
        // below.
        store.setText("session", "{\"a\":1}");
        awaitTask(store.written());
        // A text that happens to be JSON is stored as a string with its quotes escaped, not as a
        // nested object.
        QCOMPARE(readFile(store.filePath()),
            QByteArray("{\"session\":\"{\\\"a\\\":1}\",\"accepted_disclaimer\":true,\"recent_live\":[\"3\",\"1\"]}"));
    }

    void unreadableFileReadsAsNothingAndIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("{\"session\": \"{\"");
        // This row and the next are valid JSON, but only an object can hold keys, so they read as
        // nothing too.
        QTest::newRow("array") << QByteArray("[\"session\"]");
        QTest::newRow("text") << QByteArray("\"session\"");
        QTest::newRow("cut off") << QByteArray("{\"accepted_disclaimer\":true,\"fav_li");
        // The length has to be given, because the text starts with a zero byte and would otherwise
        // count as empty.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
    }

    void unreadableFileReadsAsNothingAndIsLeftAlone()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(FilePreferenceStore::fileName);
        writeFile(path, content);
        {
            FilePreferenceStore store(dir.path());
            QCOMPARE(store.text("session"), std::nullopt);
            QCOMPARE(store.boolean("accepted_disclaimer"), std::nullopt);
            QCOMPARE(store.texts("fav_live"), std::nullopt);
            // Nothing was changed, so there is nothing to write. Reading alone must leave the
            // damaged bytes as they are.
            awaitTask(store.written());
        }
        QCOMPARE(readFile(path), content);

        FilePreferenceStore store(dir.path());
        store.setBoolean("accepted_disclaimer", true);
        awaitTask(store.written());
        // The first change starts a new file that holds this change alone.
        QCOMPARE(readFile(path), QByteArray("{\"accepted_disclaimer\":true}"));
    }

    void damagedFileIsSetAsideBeforeTheFirstWrite_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("couldNotRead");
        QTest::addColumn<QByteArray>("written"); // the file after one change

        QByteArray changedByte = goodFile;
        // The first colon follows "session". With a semicolon in its place the whole text no
        // longer parses, so not even the later keys are recovered.
        changedByte[changedByte.indexOf(':')] = ';';
        QByteArray noUtf8 = goodFile;
        // 0xff never occurs in UTF-8. The structure stays intact, so the values survive, and the
        // bad byte reads as the replacement character, EF BF BD in the expected file.
        noUtf8[noUtf8.indexOf('7')] = '\xff';
        const QByteArray onlyTheChange = "{\"fav_movies\":[\"3\"]}";

        // The missing byte is the closing brace, which is enough to make the whole object
        // unreadable.
        QTest::newRow("cut by one byte") << goodFile.chopped(1) << Damage::bytes << true << onlyTheChange;
        QTest::newRow("one byte changed") << changedByte << Damage::bytes << true << onlyTheChange;
        QTest::newRow("not an object") << QByteArray("[\"session\",\"fav_live\"]") << Damage::bytes << true
                                       << onlyTheChange;
        // What is still readable is kept as well as the original bytes.
        QTest::newRow("a byte that is no UTF-8")
            << noUtf8 << Damage::bytes << true
            << QByteArray("{\"session\":\"{}\",\"fav_live\":[\"12\",\"\xef\xbf\xbd\"],\"accepted_disclaimer\":true,"
                          "\"fav_movies\":[\"3\"]}");
        // The content is intact but cannot be seen, so the new file holds only the change while
        // the original is kept under its other name.
        QTest::newRow("unreadable (permissions)") << goodFile << Damage::noPermission << true << onlyTheChange;
        QTest::newRow("a folder in its place") << QByteArray() << Damage::folderInItsPlace << true << onlyTheChange;
        // A byte-order mark is no damage.
        QTest::newRow("byte-order mark")
            << "\xEF\xBB\xBF" + goodFile << Damage::bytes << false
            << QByteArray("{\"session\":\"{}\",\"fav_live\":[\"12\",\"7\"],\"accepted_disclaimer\":true,"
                          "\"fav_movies\":[\"3\"]}");
    }

    void damagedFileIsSetAsideBeforeTheFirstWrite()
    {
        QFETCH(QByteArray, content);
        QFETCH(Damage, damage);
        QFETCH(bool, couldNotRead);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(FilePreferenceStore::fileName);
        if (damage == Damage::folderInItsPlace) {
            QVERIFY(QDir(dir.path()).mkdir(FilePreferenceStore::fileName));
            // A file inside shows later that the folder was renamed with its content and not
            // emptied.
            writeFile(path + "/inside", "kept");
        } else {
            writeFile(path, content);
        }
        if (damage == Damage::noPermission) {
#ifdef Q_OS_UNIX
            // Permissions do not stop root from reading, so the file would open and this row would
            // test nothing.
            if (::geteuid() == 0)
                QSKIP("root reads any file");
#endif
            QVERIFY(QFile::setPermissions(path, QFile::Permissions()));
        }

        {
            FilePreferenceStore store(dir.path());
            QCOMPARE(store.couldNotRead(), couldNotRead);
            // Damaged bytes may still yield some values, as in the UTF-8 row, so only the cases
            // that could not be opened must read as empty.
            if (couldNotRead && damage != Damage::bytes)
                QCOMPARE(store.text("session"), std::nullopt);
            awaitTask(store.written());
            QVERIFY(setAside(dir.path()).isEmpty()); // nothing happens to the file until a change
            // This first change is what sets the damaged file aside and writes a new one under the
            // usual name.
            store.setTexts("fav_movies", { "3" });
            awaitTask(store.written());
        }

        const QStringList aside = setAside(dir.path());
        // The row with the byte-order mark reads normally, so its file is replaced without a copy
        // being kept.
        QCOMPARE(aside.size(), couldNotRead ? 1 : 0);
        if (couldNotRead) {
            const QString kept = dir.filePath(aside[0]);
            // The time is written with hyphens, since Windows allows no colon in a file name.
            QVERIFY(aside[0].contains(
                QRegularExpression("^preferences\\.json\\.unreadable-\\d{4}-\\d\\d-\\d\\dT\\d\\d-\\d\\d-\\d\\d$")));
            if (damage == Damage::folderInItsPlace) {
                QCOMPARE(readFile(kept + "/inside"), QByteArray("kept"));
            } else {
                // Renaming keeps the permissions, so the file from the permission row has to be
                // made readable before its bytes can be compared.
                QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner);
                QCOMPARE(readFile(kept), content);
            }
        }
        QCOMPARE(readFile(path), written);
        // A new store reads the replacement without complaint, so the next start does not set
        // aside another file.
        QVERIFY(!FilePreferenceStore(dir.path()).couldNotRead());
    }

    void aFileThatCouldNotBeOpenedIsReadAgainBeforeItIsReplaced()
    {
        // On Windows a virus scanner may hold the file while the application starts: it then reads as no
        // values, but its values are still there when the first change is written.
        QTemporaryDir dir;
        const QString path = dir.filePath(FilePreferenceStore::fileName);
        // A folder under the file's name stands in for a locked file, as it fails to open on any
        // system.
        QVERIFY(QDir(dir.path()).mkdir(FilePreferenceStore::fileName)); // cannot be opened
        FilePreferenceStore store(dir.path());
        QVERIFY(store.couldNotRead());
        QCOMPARE(store.texts("fav_live"), std::nullopt);

        QVERIFY(QDir(path).removeRecursively());
        writeFile(path, goodFile); // let go of
        // A new key, a changed key and a removed key, all made while the store does not know what
        // the file holds. The removal has to be remembered as a change too, or session would come
        // back from the file.
        store.setTexts("fav_movies", { "3" });
        store.setTexts("fav_live", { "1" });
        store.remove("session");
        awaitTask(store.written());
        // The file could be read on the second attempt, so it is merged and not treated as
        // damaged.
        QVERIFY(setAside(dir.path()).isEmpty());
        // Keys this run changed win; the others keep what the file held.
        QCOMPARE(
            readFile(path), QByteArray("{\"fav_live\":[\"1\"],\"accepted_disclaimer\":true,\"fav_movies\":[\"3\"]}"));

        // After the merge the store goes on as usual: this change replaces the true taken from the
        // file, and fav_movies is still there afterwards.
        store.setBoolean("accepted_disclaimer", false);
        awaitTask(store.written());
        QCOMPARE(FilePreferenceStore(dir.path()).texts("fav_movies"), QStringList { "3" });
        QCOMPARE(FilePreferenceStore(dir.path()).boolean("accepted_disclaimer"), false);
    }

    void aFailedWriteIsTriedAgainAndLogged()
    {
        // The messages are debug output of the category vesk.state, which has to be switched on
        // for them to appear.
        QLoggingCategory::setFilterRules(QStringLiteral("vesk.state.debug=true"));
        QTemporaryDir dir;
        const QString folder = dir.filePath("profile");
        // A plain file stands where the folder should be, so the folder cannot be created and
        // every try fails.
        writeFile(folder, "a file where the folder should be");
        FilePreferenceStore store(folder);
        store.setText("live_format", "ts");
        // Each call covers one message, and a message that never comes fails the test. Together
        // they ask for exactly this course: two failed tries that are repeated and a third that
        // gives up.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("could not write .* trying again"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("could not write .* trying again"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("could not write .* after 3 tries"));
        // The wait ends even though nothing could be written. A failing disk must not block the
        // caller forever.
        awaitTask(store.written());
        QLoggingCategory::setFilterRules(QString());

        // The value stays in memory and goes out with the next write.
        QVERIFY(QFile::remove(folder));
        // No value is set again here, so the store itself has to remember that a change is still
        // unwritten.
        awaitTask(store.written());
        QCOMPARE(FilePreferenceStore(folder).text("live_format"), QString("ts"));
    }

    void missingFolderIsCreatedOnTheFirstWrite()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Roaming/Vesk TV/Vesk TV");
        FilePreferenceStore store(folder);
        // Opening the store and waiting for it creates nothing on disk. The folder only appears
        // with the first change.
        awaitTask(store.written());
        QVERIFY(!QDir(folder).exists());
        store.setText("live_format", "ts");
        awaitTask(store.written());
        QCOMPARE(readFile(folder + "/preferences.json"), QByteArray("{\"live_format\":\"ts\"}"));
    }

    void listsWithOtherElementsKeepTextsAndIntegers()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath(FilePreferenceStore::fileName), "{\"fav_live\":[\"12\",7,null,1.5,true,\"x\"]}");
        FilePreferenceStore store(dir.path());
        // The integer 7 becomes the text "7", while null, 1.5 and true are left out. The rest
        // keeps its order, and the odd elements do not spoil the whole list.
        QCOMPARE(store.texts("fav_live"), QStringList({ "12", "7", "x" }));
    }

    void manyChangesLandInTheOrderTheyWereMade()
    {
        QTemporaryDir dir;
        FilePreferenceStore store(dir.path());
        // resume ends at 200. recent_live is set for even numbers, the last time at 200, so it has
        // a fresh value when it is removed below.
        for (int i = 0; i <= 200; ++i) {
            store.setText("resume", QString::number(i));
            if (i % 2 == 0)
                store.setTexts("recent_live", { QString::number(i) });
            if (i % 7 == 0)
                QCoreApplication::processEvents(); // lets some writes start while changes keep coming
        }
        // The removal is the last change. If an earlier write finished after a later one,
        // recent_live would be back in the file.
        store.remove("recent_live");
        awaitTask(store.written());

        FilePreferenceStore restarted(dir.path());
        QCOMPARE(restarted.text("resume"), QString("200"));
        QCOMPARE(restarted.texts("recent_live"), std::nullopt);
    }

    void pendingChangesAreWrittenWhenTheStoreCloses()
    {
        QTemporaryDir dir;
        {
            // The end of this scope destroys the store while its change is still waiting, so the
            // destructor has to write it out.
            FilePreferenceStore store(dir.path());
            store.setText("live_format", "m3u8"); // no event-loop turn before the store goes away
        }
        QCOMPARE(FilePreferenceStore(dir.path()).text("live_format"), QString("m3u8"));
    }

    void interruptedWriteLeavesTheLastCompleteFile()
    {
        QTemporaryDir dir;
        {
            FilePreferenceStore store(dir.path());
            store.setTexts("fav_live", { "1", "2" });
            awaitTask(store.written());
        }
        const QString path = dir.filePath(FilePreferenceStore::fileName);
        const QByteArray complete = readFile(path);

        // What a crash in the middle of the next write leaves behind: a half-written temporary file, and
        // a save that never reached its commit.
        const QByteArray next("{\"fav_live\":[\"1\",\"2\",\"3\"],\"resume\":\"{\\\"movie:1\\\":99}\"}");
        // The name imitates a temporary file beside the real one. The store must neither read it
        // nor stumble over it when it writes again.
        writeFile(path + ".Xk3p9a", next.left(next.size() / 2));
        {
            // A QSaveFile destroyed without commit() throws its data away and leaves the target
            // untouched.
            QSaveFile interrupted(path);
            QVERIFY(interrupted.open(QIODevice::WriteOnly));
            interrupted.write(next.left(next.size() / 2));
        }

        QCOMPARE(readFile(path), complete);
        FilePreferenceStore restarted(dir.path());
        QCOMPARE(restarted.texts("fav_live"), QStringList({ "1", "2" }));
        // Writing still works with the leftover file in the folder.
        restarted.setTexts("fav_live", { "1", "2", "3" });
        awaitTask(restarted.written());
        QCOMPARE(FilePreferenceStore(dir.path()).texts("fav_live"), QStringList({ "1", "2", "3" }));
    }

#ifdef Q_OS_UNIX
    void everyWriteReplacesTheFileWhole()
    {
        QTemporaryDir dir;
        FilePreferenceStore store(dir.path());
        store.setText("live_format", "ts");
        awaitTask(store.written());
        // The inode number identifies the file behind the name. Old and new file exist side by
        // side until the rename, so their numbers differ, while overwriting in place would keep
        // the number.
        const struct stat before = statOf(store.filePath());
        store.setText("live_format", "m3u8");
        awaitTask(store.written());
        const struct stat after = statOf(store.filePath());
        // A new file took the old one's name: the old content was never overwritten in place.
        QVERIFY(before.st_ino != after.st_ino);
    }

    void onlyTheOwnerMayReadTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(FilePreferenceStore::fileName);
        writeFile(path, "{}");
        // Qt's permission flags are hexadecimal digits for owner, user, group and other, so 0x6644
        // is read and write for the owner and read for everybody else.
        QFile::setPermissions(path, QFile::Permissions(0x6644)); // an older file readable by all
        FilePreferenceStore store(dir.path());
        store.setText("session", "{}");
        awaitTask(store.written());
        // The mask drops the file type and leaves the permission bits. 0600 shows that the write
        // did not take over the wider permissions of the file it replaced.
        QCOMPARE(statOf(path).st_mode & 0777, mode_t(0600));
    }
#endif

    void folderNamesAreCleaned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("plain") << "Vesk TV"
                               << "Vesk TV";
        // Nine characters that Windows reserves, each replaced by one underscore, so the length
        // stays the same.
        QTest::newRow("reserved characters") << "a<b>c:d\"e/f\\g|h?i*j"
                                             << "a_b_c_d_e_f_g_h_i_j";
        // Dots and blanks at the end, the tab included, are removed and not replaced.
        QTest::newRow("trailing dots and blanks") << "Vesk TV. . \t"
                                                  << "Vesk TV";
        QTest::newRow("leading blanks stay") << "  Vesk"
                                             << "  Vesk";
        // 300 characters are cut to 255.
        QTest::newRow("long") << QString(300, 'v') << QString(255, 'v');
    }

    void folderNamesAreCleaned()
    {
        QFETCH(QString, name);
        // QTEST compares with the column "clean" of the current row, so that column needs no
        // QFETCH.
        QTEST(PreferenceStore::cleanFolderName(name), "clean");
    }

    void defaultFolderIsThePerUserDataFolder()
    {
        // Test mode points the standard paths away from the real user's folders.
        QStandardPaths::setTestModeEnabled(true);
        // Both names are global to the application. They are put back before the first check,
        // because a failing check leaves the function at once.
        const QString organisation = QCoreApplication::organizationName();
        const QString application = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName("Vesk TV");
        QCoreApplication::setApplicationName("Vesk TV");
        const QString plain = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The colon and the question mark become underscores and the final dot is dropped, which
        // gives "Vesk_ TV_". The expected path is the plain one with its last 7 characters, "Vesk
        // TV", exchanged for that.
        QCoreApplication::setApplicationName("Vesk: TV?.");
        const QString cleaned = PreferenceStore::defaultFolder();
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);

        QVERIFY(plain.endsWith("/Vesk TV/Vesk TV"));
        QCOMPARE(cleaned, plain.chopped(QString("Vesk TV").size()) + "Vesk_ TV_");
    }
};

QTEST_GUILESS_MAIN(TestPreferenceStore)
#include "tst_preferencestore.moc"
