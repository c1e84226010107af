// The lenient readers and the JSON reader's tolerance of what real servers send.

#include "models/Json.h"
#include "models/Text.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vesk;

// Checks how JSON text is parsed, repaired and read, and how blanks are trimmed from texts. Qt
// Test runs a slot ending in _data first to fill a table, then runs the slot of the same name
// without the suffix once per row; QFETCH takes the columns by name, so names and types must match
// in both. The parsing cases go through parseJson and read members with _s, _i and _d as text,
// integer and real. repairedJson is also called directly, to pin down the exact bytes of the
// repaired copy. The slots share no state, so each can run alone.
class TestJsonReaders : public QObject
{
    Q_OBJECT

private:
    // Reads member "v" of {"v": <json>}; an empty text leaves the member absent.
    static JsonDocument documentWith(const QByteArray &json)
    {
        const QByteArray text = json.isEmpty() ? QByteArray("{}") : "{\"v\":" + json + "}";
        auto doc = parseJson(text);
        // A broken fixture is a mistake in the table, not a test result, so qFatal ends the whole
        // run and the dereference below is never reached without a document.
        if (!doc)
            qFatal("fixture is no JSON: %s", text.constData());
        return std::move(*doc);
    }

private slots:
    void readers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("real");

        // An absent member and a null read alike: empty text and zero, with no error for the
        // caller to handle.
        QTest::newRow("absent") << QByteArray() << "" << 0LL << 0.0;
        QTest::newRow("null") << QByteArray("null") << "" << 0LL << 0.0;
        QTest::newRow("integer") << QByteArray("12") << "12" << 12LL << 12.0;
        QTest::newRow("negative integer") << QByteArray("-7") << "-7" << -7LL << -7.0;
        QTest::newRow("integer text") << QByteArray("\"12\"") << "12" << 12LL << 12.0;
        QTest::newRow("padded integer text") << QByteArray("\" 12 \"") << " 12 " << 12LL << 12.0;
        // The blanks here are U+00A0 and U+3000. The number readers skip them, while the text
        // reader hands them back untouched.
        QTest::newRow("no-break spaces around") << QByteArray("\"\u00a012\u3000\"") << "\u00a012\u3000" << 12LL << 12.0;
        QTest::newRow("plus sign") << QByteArray("\"+5\"") << "+5" << 5LL << 5.0;
        // A real is not cut down to an integer, even when its fraction is zero: 12.0 gives 0 from
        // _i and 12.0 from _d. The text also keeps the ".0".
        QTest::newRow("real without fraction") << QByteArray("12.0") << "12.0" << 0LL << 12.0;
        QTest::newRow("real") << QByteArray("7.5") << "7.5" << 0LL << 7.5;
        QTest::newRow("real text") << QByteArray("\"8.25\"") << "8.25" << 0LL << 8.25;
        // Hexadecimal counts for _i only: 0x1F is 1 * 16 + 15 = 31, while _d reads the same text
        // as 0.
        QTest::newRow("hex text") << QByteArray("\"0x1F\"") << "0x1F" << 31LL << 0.0;
        QTest::newRow("negative hex text") << QByteArray("\"-0x1F\"") << "-0x1F" << -31LL << 0.0;
        QTest::newRow("upper-case hex prefix") << QByteArray("\"0X1F\"") << "0X1F" << 31LL << 0.0;
        QTest::newRow("exponent text") << QByteArray("\"1e3\"") << "1e3" << 0LL << 1000.0;
        QTest::newRow("empty text") << QByteArray("\"\"") << "" << 0LL << 0.0;
        QTest::newRow("words") << QByteArray("\"abc\"") << "abc" << 0LL << 0.0;
        QTest::newRow("double sign") << QByteArray("\"--5\"") << "--5" << 0LL << 0.0;
        QTest::newRow("true") << QByteArray("true") << "true" << 0LL << 0.0;
        QTest::newRow("false") << QByteArray("false") << "false" << 0LL << 0.0;
        QTest::newRow("int64 max") << QByteArray("9223372036854775807") << "9223372036854775807"
                                   << std::numeric_limits<qint64>::max() << 9223372036854775807.0;
        // One past the largest qint64 neither wraps nor clamps; _i gives 0, while _d still gives
        // the value as a real.
        QTest::newRow("int64 max text plus one")
            << QByteArray("\"9223372036854775808\"") << "9223372036854775808" << 0LL << 9223372036854775808.0;
        QTest::newRow("uint64 beyond int64")
            << QByteArray("18446744073709551615") << "18446744073709551615" << 0LL << 18446744073709551615.0;
        // The number fits no 64-bit integer, so its text is that of a double in exponent form, not
        // the original digits. The last digit differs between the two expectations because the
        // text must match exactly, whereas QCOMPARE allows doubles a small relative difference.
        QTest::newRow("beyond 64 bits reads as real")
            << QByteArray("123456789012345678901234") << "1.2345678901234569e+23" << 0LL << 1.2345678901234568e+23;
        QTest::newRow("negative beyond 64 bits")
            << QByteArray("-123456789012345678901234") << "-1.2345678901234569e+23" << 0LL << -1.2345678901234568e+23;
        // This row and the next three fix where the text form changes: 1e20 and 0.000001 are still
        // written plainly, 1e21 and 1.5e-7 with an exponent.
        QTest::newRow("large real") << QByteArray("1e21") << "1e+21" << 0LL << 1e21;
        QTest::newRow("largest plain real") << QByteArray("1e20") << "100000000000000000000.0" << 0LL << 1e20;
        QTest::newRow("small real") << QByteArray("1.5e-7") << "1.5e-7" << 0LL << 1.5e-7;
        QTest::newRow("smallest plain real") << QByteArray("0.000001") << "0.000001" << 0LL << 0.000001;
        // Overflow reads as 0, not as infinity.
        QTest::newRow("overflowing real text") << QByteArray("\"1e999\"") << "1e999" << 0LL << 0.0;
        QTest::newRow("array") << QByteArray("[1, \"a\"]") << "[1,\"a\"]" << 0LL << 0.0;
        QTest::newRow("object") << QByteArray("{\"a\": 1}") << "{\"a\":1}" << 0LL << 0.0;
    }

    void readers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QFETCH(qint64, integer);
        QFETCH(double, real);

        const JsonDocument doc = documentWith(json);
        // simdjson values point into the parsed document, so doc has to be a named local that
        // outlives value.
        const JsonValue value = doc.root().get_object()["v"];
        QCOMPARE(_s(value), text);
        QCOMPARE(_i(value), integer);
        QCOMPARE(_d(value), real);
    }

    // The byte C3 announces a two-byte character, but 28 is a plain "(" and cannot continue it.
    // Only C3 is replaced and the bracket survives; the number after the text still reads.
    void invalidUtf8IsReplacedNotRefused()
    {
        const QByteArray text("{\"name\":\"caf\xc3\x28 \xff\",\"n\":3}");
        const auto doc = parseJson(text);
        QVERIFY(doc.has_value());
        const JsonObject object = doc->root().get_object();
        QCOMPARE(_s(object["name"]), QString::fromUtf8("caf\xef\xbf\xbd( \xef\xbf\xbd"));
        QCOMPARE(_i(object["n"]), 3);
    }

    // Every malformed byte inside a text becomes one U+FFFD, exactly as QString::fromUtf8 reads it.
    void malformedUtf8ReadsAsQtReadsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cut sequence before ASCII") << QByteArray("\xe2\x82\x41");
        QTest::newRow("cut sequence at the end") << QByteArray("ab\xe2\x82");
        // These bytes would encode U+D800, a surrogate, which UTF-8 does not allow.
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80");
        QTest::newRow("overlong") << QByteArray("\xe0\x80\x80\xc0\xaf");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
        // U+FFFE is a noncharacter but validly encoded, so only the FF after it is replaced.
        QTest::newRow("noncharacter is kept") << QByteArray("\xef\xbf\xbe\xff");
        QTest::newRow("lone continuations") << QByteArray("\x80\x80x");
        QTest::newRow("five-byte form") << QByteArray("\xf8\x88\x80\x80\x80");
        QTest::newRow("Latin-1 name") << QByteArray("Caf\xe9 Cr\xe8me \xf0\x9f\x98\x80");
        // The fixed seed yields the same rows on every run, so a failing row can be repeated.
        QRandomGenerator generator(14);
        for (int round = 0; round < 20; ++round) {
            QByteArray random;
            for (int i = 0; i < 200; ++i) {
                // The upper bound is exclusive, giving bytes 0x20 to 0xFF. Leaving out control
                // characters, quotes and backslashes keeps the bytes a single JSON text, so
                // malformed UTF-8 is the only thing wrong with it.
                const char c = char(generator.bounded(0x20, 0x100));
                if (c != '"' && c != '\\')
                    random += c;
            }
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(round))) << random;
        }
    }

    void malformedUtf8ReadsAsQtReadsIt()
    {
        QFETCH(QByteArray, bytes);
        // The oversized integer behind the text makes one document need both repairs, and shows
        // that reading resumes correctly after the replaced bytes.
        const QByteArray text = "{\"v\":\"" + bytes + "\",\"n\":123456789012345678901234}";
        const auto doc = parseJson(text);
        QVERIFY(doc.has_value());
        QCOMPARE(_s(doc->root().get_object()["v"]), QString::fromUtf8(bytes));
        QCOMPARE(_d(doc->root().get_object()["n"]), 1.2345678901234568e+23);
    }

    void repairedJson_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("repaired"); // empty: no copy is made
        QTest::newRow("nothing to repair") << QByteArray("[{\"a\":\"\xc3\xa9\"},1,-2.5e3,true,null]") << QByteArray();
        QTest::newRow("malformed byte") << QByteArray("[\"a\xff\"]") << QByteArray("[\"a\xef\xbf\xbd\"]");
        // The escaped quote does not end the text, so the E9 behind it still counts as inside and
        // is replaced.
        QTest::newRow("escaped quote before a malformed byte")
            << QByteArray("{\"k\":\"\\\"\xe9\"}") << QByteArray("{\"k\":\"\\\"\xef\xbf\xbd\"}");
        // Appending ".0" turns an integer too big for 64 bits into a real. The 1.5 and the digits
        // within quotes stay as they are.
        QTest::newRow("big integers")
            << QByteArray("[123456789012345678901234,-99999999999999999999,1.5,\"99999999999999999999\"]")
            << QByteArray("[123456789012345678901234.0,-99999999999999999999.0,1.5,\"99999999999999999999\"]");
        QTest::newRow("byte-order mark kept")
            << QByteArray("\xef\xbb\xbf[\"\xe9\"]") << QByteArray("\xef\xbb\xbf[\"\xef\xbf\xbd\"]");
        // This row and the next two hold malformed bytes, yet expect no copy: replacing them would
        // still not give JSON.
        QTest::newRow("HTML page") << QByteArray("<html><body>caf\xe9</body></html>") << QByteArray();
        QTest::newRow("garbage") << QByteArray(100000, '\x9c') << QByteArray();
        QTest::newRow("malformed byte outside texts") << QByteArray("[1,\xff]") << QByteArray();
        QTest::newRow("raw control characters in a text")
            << QByteArray("[\"a\tb\x01\nc\x1f\"]") << QByteArray("[\"a\\u0009b\\u0001\\u000ac\\u001f\"]");
        // Both escapes are six characters long, so this repair leaves the length unchanged.
        QTest::newRow("lone high surrogate") << QByteArray("[\"a\\ud800b\"]") << QByteArray("[\"a\\ufffdb\"]");
        QTest::newRow("lone low surrogate") << QByteArray("[\"\\udc00\"]") << QByteArray("[\"\\ufffd\"]");
        QTest::newRow("high surrogate before another escape")
            << QByteArray("[\"\\ud83d\\u0041\"]") << QByteArray("[\"\\ufffd\\u0041\"]");
        // The 1e400 is there to force a copy; without something to repair there would be no result
        // in which to see the pair and the plain escape unchanged.
        QTest::newRow("surrogate pair kept") << QByteArray("[\"\\ud83d\\ude00\",\"\\u00e9\",1e400]")
                                             << QByteArray("[\"\\ud83d\\ude00\",\"\\u00e9\",null]");
        QTest::newRow("backslash that starts no escape")
            << QByteArray("[\"C:\\Users\\x\",\"\\u12\"]") << QByteArray("[\"C:\\\\Users\\\\x\",\"\\\\u12\"]");
        // A double ends near 1.8e308. Larger values become null, while the next row shows that one
        // too small becomes 0.
        QTest::newRow("real beyond a double") << QByteArray("[1e400,-1.5E+999,2]") << QByteArray("[null,null,2]");
        QTest::newRow("real below a double") << QByteArray("[1e-400,3]") << QByteArray("[0,3]");
        // The whole run of characters up to the comma becomes one null, so 1-2 does not turn into
        // two values and the array keeps its six entries.
        QTest::newRow("malformed numbers")
            << QByteArray("[01,1.,-,2e,1-2,5]") << QByteArray("[null,null,null,null,null,5]");
    }

    void repairedJson()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, repaired);
        // The vesk:: prefix is needed, since the plain name would find this slot instead of the
        // function under test.
        const std::optional<QByteArray> result = vesk::repairedJson(text);
        QCOMPARE(result.has_value(), !repaired.isEmpty());
        if (!result)
            return;
        QCOMPARE(*result, repaired);
        // simdjson may read up to SIMDJSON_PADDING bytes past the end of its input, so the copy
        // must own that much spare room behind its text.
        QVERIFY(result->capacity() - result->size() >= qsizetype(simdjson::SIMDJSON_PADDING));
    }

    // One bad value in a listing costs that value: every record is still there, and only the field
    // that held the bad value reads as missing.
    void badValueCostsOneValue_data()
    {
        QTest::addColumn<QByteArray>("bad");
        QTest::addColumn<QString>("name"); // how the bad name reads
        QTest::newRow("raw control character") << QByteArray("\"Ne\x07ws\"") << QString::fromUtf8("Ne\x07ws");
        QTest::newRow("lone surrogate") << QByteArray("\"News \\ud800\"") << QString::fromUtf8("News \xef\xbf\xbd");
        // The number is replaced by null, which reads as an empty text; QCOMPARE treats a null
        // QString and an empty one as equal.
        QTest::newRow("real beyond a double") << QByteArray("1e400") << QString();
        QTest::newRow("malformed number") << QByteArray("-") << QString();
    }

    void badValueCostsOneValue()
    {
        QFETCH(QByteArray, bad);
        QFETCH(QString, name);
        // The bad value stands in a field nobody reads, and in the name of the second record.
        const QByteArray text = "[{\"stream_id\":1,\"name\":\"One\",\"unused\":" + bad
            + "},{\"stream_id\":2,\"name\":" + bad + "},{\"stream_id\":3,\"name\":\"Three\"}]";
        const auto doc = parseJson(text);
        QVERIFY(doc.has_value());
        const simdjson::dom::array records = doc->root().get_array().value();
        QCOMPARE(records.size(), size_t(3));
        QCOMPARE(_i(records.at(0)["stream_id"]), 1);
        QCOMPARE(_s(records.at(0)["name"]), QStringLiteral("One"));
        QCOMPARE(_s(records.at(1)["name"]), name);
        // Reading the third record shows that the damage in the second did not shift or swallow
        // what follows.
        QCOMPARE(_i(records.at(2)["stream_id"]), 3);
    }

    // The same 24 digits stand once in quotes and once bare: the first must keep every digit, the
    // second becomes a real.
    void bigIntegerInsideTextIsLeftAlone()
    {
        const auto doc = parseJson("{\"id\":\"123456789012345678901234\",\"big\":123456789012345678901234}");
        QVERIFY(doc.has_value());
        QCOMPARE(_s(doc->root().get_object()["id"]), QStringLiteral("123456789012345678901234"));
        QCOMPARE(_d(doc->root().get_object()["big"]), 1.2345678901234568e+23);
    }

    // Parsing where the text lies (no copy) reads exactly the text, whatever follows it in memory.
    void inPlaceParseStopsAtTheEnd()
    {
        const QByteArray memory = "[1,\"a\"]" + QByteArray(" ,{]\"xx") + QByteArray(100, '\x9c');
        // The first 7 bytes are exactly [1,"a"]; the bytes behind them would break the JSON if
        // they were read as part of it.
        const QByteArrayView text(memory.constData(), 7);
        // The second argument tells how many bytes of the same buffer lie behind the view, here
        // enough for simdjson to read past the end without a copy.
        const auto doc = parseJson(text, memory.size() - text.size());
        QVERIFY(doc.has_value());
        QCOMPARE(QString::fromStdString(simdjson::minify(doc->root())), QStringLiteral("[1,\"a\"]"));
        // With 9 bytes the view also takes in the blank and the comma, and the parse must fail:
        // the end is respected in both directions.
        QVERIFY(!parseJson(QByteArrayView(memory.constData(), 9), memory.size() - 9).has_value());
    }

    void notJson_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("html") << QByteArray("<html><body>Not here</body></html>");
        QTest::newRow("truncated") << QByteArray("[{\"stream_id\":1,\"name\":\"A\"},{\"stream_");
        QTest::newRow("garbage") << QByteArray(100000, '\x9c');
        QTest::newRow("HTML with malformed UTF-8") << QByteArray("<html><body>caf\xe9</body></html>");
        // The malformed bytes in quotes could be repaired, but those after the closing quote could
        // not, and the array is never closed.
        QTest::newRow("array of garbage") << "[\"" + QByteArray(1000, '\xff') + "\"" + QByteArray(1000, '\x9c');
    }

    void notJson()
    {
        QFETCH(QByteArray, text);
        QVERIFY(!parseJson(text).has_value());
    }

    void trimming_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << " \t\r\nA B\n"
                               << "A B";
        // Stripped here are U+FEFF, U+00A0 and U+2003 in front, and U+3000 and U+2028 behind.
        QTest::newRow("unicode spaces and BOM")
            << QString::fromUtf8("\xef\xbb\xbf\xc2\xa0\xe2\x80\x83News\xe3\x80\x80\xe2\x80\xa8") << "News";
        // U+200B is not treated as a blank, despite its name.
        QTest::newRow("zero-width space stays")
            << QString::fromUtf8("\xe2\x80\x8bX") << QString::fromUtf8("\xe2\x80\x8bX");
        QTest::newRow("only blanks") << QString::fromUtf8(" \xc2\xa0 ") << "";
        // The letter ends in bytes of the same range as those of the U+200A behind it, so trimming
        // from the end must go by whole characters, not single bytes.
        QTest::newRow("four-byte letters kept")
            << QString::fromUtf8(" \xf0\x9f\x8e\xac\xe2\x80\x8a") << QString::fromUtf8("\xf0\x9f\x8e\xac");
    }

    // Both the text and its UTF-8 form.
    void trimming()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(trimmed(text), expected);
        const QByteArray utf8 = text.toUtf8();
        // The result is a view, so the UTF-8 bytes are held in a named local until the comparison
        // is done.
        const std::string_view kept = trimmedUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
        QCOMPARE(QString::fromUtf8(kept.data(), qsizetype(kept.size())), expected);
    }

    void trimmingMalformedUtf8KeepsIt()
    {
        // E2 80 and C2 are the first bytes of several encoded blanks but are cut short here, so
        // they are kept; only the leading ASCII space goes.
        QCOMPARE(trimmedUtf8(std::string_view(" \xe2\x80 A \xc2")), std::string_view("\xe2\x80 A \xc2"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestJsonReaders)
#include "tst_jsonreaders.moc"
