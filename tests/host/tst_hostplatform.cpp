// The host's platform-neutral rules: how command-line arguments become UTF-8 and which title bar
// look the Windows app-mode value asks for.

#include "host/desktop/CommandLine.h"
#include "host/desktop/TitleBarTheme.h"

#include <QTest>

#include <optional>

using vesk::host::maxArgumentUnits;
using vesk::host::TitleBarLook;

// Runs tables of inputs and expected results through utf8FromUtf16Argument and titleBarLookFor.
// Each slot ending in _data fills a table, and Qt Test then runs the slot of the same name once
// per row, so the column names and types in the two must agree. Both types declared here serve as
// columns, which QTest::addColumn allows only for types known to the metatype system. No GUI
// application is created, so no display is needed.
Q_DECLARE_METATYPE(std::optional<std::uint32_t>)
Q_DECLARE_METATYPE(TitleBarLook)

namespace
{

// Joins raw UTF-16 code units without checking them, so that a row can hold a lone or misplaced
// surrogate.
QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (char16_t unit : list)
        text += QChar(unit);
    return text;
}

} // namespace

class tst_HostPlatform : public QObject
{
    Q_OBJECT

private slots:
    void convertsArgument_data();
    void convertsArgument();
    void choosesTitleBarLook_data();
    void choosesTitleBarLook();
};

void tst_HostPlatform::convertsArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("utf8");

    // Most long rows follow this constant; those of 40000 units exercise the cut only while the
    // limit is below that.
    const int limit = int(maxArgumentUnits);
    const QString pair = units({ 0xD83D, 0xDCFA }); // U+1F4FA TELEVISION

    QTest::newRow("empty") << QString() << QByteArray();
    QTest::newRow("ascii") << QStringLiteral("--start=live") << QByteArray("--start=live");
    QTest::newRow("latin, cjk and euro sign") << QStringView(u"Z\u00FCrich \u6771\u4EAC \u20AC").toString()
                                              << QByteArray("Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC \xE2\x82\xAC");
    // 0x7F is the last one-byte value; 0x80 becomes C2 80, 0x7FF becomes DF BF and 0x800 becomes
    // E0 A0 80.
    QTest::newRow("one-, two- and three-byte limits")
        << units({ 0x7F, 0x80, 0x7FF, 0x800 }) << QByteArray("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80");
    QTest::newRow("neighbours of the surrogate range")
        << units({ 0xD7FF, 0xE000, 0xFFFF }) << QByteArray("\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF");
    // The pair combines as 0x10000 + (0x3D << 10) + 0xFA = 0x1F4FA, which takes four bytes.
    QTest::newRow("surrogate pair") << QStringLiteral("tv-") + pair + QStringLiteral(".m3u")
                                    << QByteArray("tv-\xF0\x9F\x93\xBA.m3u");
    QTest::newRow("lowest code point of a pair") << units({ 0xD800, 0xDC00 }) << QByteArray("\xF0\x90\x80\x80");
    QTest::newRow("highest code point") << units({ 0xDBFF, 0xDFFF }) << QByteArray("\xF4\x8F\xBF\xBF");
    // One unpaired surrogate empties the whole result; the valid letters around it are not kept.
    QTest::newRow("unpaired high surrogate inside") << units({ u'a', 0xD83D, u'b' }) << QByteArray();
    QTest::newRow("unpaired high surrogate at the end") << units({ u'a', u'b', 0xD83D }) << QByteArray();
    QTest::newRow("unpaired low surrogate") << units({ u'a', 0xDCFA, u'b' }) << QByteArray();
    QTest::newRow("pair in the wrong order") << units({ 0xDCFA, 0xD83D }) << QByteArray();
    // The first unit is followed by another high surrogate, so it is unpaired although the last
    // two units form a valid pair.
    QTest::newRow("two high surrogates") << units({ 0xD83D, 0xD83D, 0xDCFA }) << QByteArray();

    QTest::newRow("exactly the limit") << QString(limit, u'x') << QByteArray(limit, 'x');
    QTest::newRow("40000 units cut at the limit") << QString(40000, u'x') << QByteArray(limit, 'x');
    // U+00E9 takes two bytes, so the expected result is twice the limit in bytes.
    QTest::newRow("cut counts units, not bytes")
        << QString(40000, QChar(0x00E9)) << QByteArray("\xC3\xA9").repeated(limit);
    QTest::newRow("bad unit beyond the limit is never read")
        << QString(limit, u'x') + units({ 0xDCFA }) << QByteArray(limit, 'x');
    // The high surrogate is the last unit inside the limit and its partner falls outside. A half
    // left by the cut is dropped, unlike an unpaired one in the input, which empties the result.
    QTest::newRow("pair split by the limit keeps what comes before")
        << QString(limit - 1, u'x') + pair + QStringLiteral("yy") << QByteArray(limit - 1, 'x');
    QTest::newRow("unpaired surrogate before the limit still empties")
        << units({ 0xD83D }) + QString(40000, u'x') << QByteArray();
}

void tst_HostPlatform::convertsArgument()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, utf8);

    // The view points into argument's own buffer, so argument must stay alive and unchanged while
    // it is used.
    const std::u16string_view view(reinterpret_cast<const char16_t *>(argument.utf16()), std::size_t(argument.size()));
    const std::string converted = vesk::host::utf8FromUtf16Argument(view);

    QCOMPARE(QByteArray::fromStdString(converted), utf8);
}

void tst_HostPlatform::choosesTitleBarLook_data()
{
    QTest::addColumn<std::optional<std::uint32_t>>("appsUseLightTheme");
    QTest::addColumn<TitleBarLook>("look");

    QTest::newRow("dark apps") << std::optional<std::uint32_t>(0) << TitleBarLook::dark;
    QTest::newRow("light apps") << std::optional<std::uint32_t>(1) << TitleBarLook::light;
    QTest::newRow("any other number is light") << std::optional<std::uint32_t>(2) << TitleBarLook::light;
    QTest::newRow("all bits set is light") << std::optional<std::uint32_t>(0xFFFFFFFFu) << TitleBarLook::light;
    // An empty optional is a different case from 0, which means dark.
    QTest::newRow("no readable value leaves the window alone")
        << std::optional<std::uint32_t>() << TitleBarLook::unchanged;
}

void tst_HostPlatform::choosesTitleBarLook()
{
    QFETCH(std::optional<std::uint32_t>, appsUseLightTheme);
    QFETCH(TitleBarLook, look);

    QCOMPARE(vesk::host::titleBarLookFor(appsUseLightTheme), look);
}

QTEST_GUILESS_MAIN(tst_HostPlatform)
#include "tst_hostplatform.moc"
