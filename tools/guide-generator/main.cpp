// guide-generator [--channels N] [--days D] [--per-day P] [--start YYYYMMDD] [--gzip] OUTPUT
// Writes an XMLTV guide of N channels (default 2200) with P programmes a day (default 40) for D days
// (default 14) from the given day (default: yesterday, UTC), as real feeds write them: a DOCTYPE, titles in
// two languages for some channels, descriptions of a few hundred characters, categories, episode numbers,
// icons, the odd HTML entity and offsets other than UTC. The same arguments give the same bytes. With
// --gzip the output is packed as gzip (level 6) on the way.

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <cstdarg>
#include <cstdio>
#include <zlib.h>

namespace
{

// xorshift64*: fixed sequence for a fixed seed.
class Random
{
public:
    // The seed must not be 0: shifts and xors turn a zero state into zero again, so next() would
    // return 0 for ever. main seeds with c * 7919 + 1, which is at least 1.
    explicit Random(quint64 seed)
        : m_state(seed)
    {
    }
    quint64 next()
    {
        // These three steps change the state itself; the multiplication below only scrambles the
        // returned value and is not fed back into the sequence.
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717ULL;
    }
    // The remainder is taken on the unsigned value, before the cast to int, so the result lies in
    // 0 to n - 1 and is not negative. n must be above 0.
    int below(int n) { return int(next() % quint64(n)); }

private:
    quint64 m_state;
};

// sentence() picks by std::size, so adding or removing a word changes what the same draws select,
// and with it the bytes written for given arguments. Words must start with a lower-case ASCII
// letter, since sentence() capitalises by arithmetic.
const char *const words[] = { "news", "world", "late", "night", "show", "garden", "history", "science", "match",
    "final", "league", "cook", "kitchen", "travel", "island", "mountain", "city", "river", "story", "family", "secret",
    "life", "wild", "ocean", "planet", "music", "live", "classic", "film", "drama", "crime", "detective", "comedy",
    "quiz", "morning", "weather", "market", "report", "special", "documentary" };
// main draws an index with below(10), so this list and that number have to change together.
const char *const categories[]
    = { "News", "Sport", "Movie", "Series", "Documentary", "Kids", "Music", "Entertainment", "Lifestyle", "Weather" };

// Gathers the small pieces main writes and passes them on in large blocks, to zlib or to stdio. At
// most one of the two handles is set, and the destructor closes it.
class Output
{
public:
    Output(const char *path, bool gzip)
    {
        if (gzip)
            m_gz = gzopen(path, "wb6");
        else
            m_file = std::fopen(path, "wb");
    }
    ~Output()
    {
        // The rest of the guide may still be in the buffer here, including the closing tag, so it
        // has to go out before the handle is closed.
        flush();
        if (m_gz)
            gzclose(m_gz);
        if (m_file)
            std::fclose(m_file);
    }
    bool isOpen() const { return m_gz || m_file; }
    void write(const QByteArray &bytes)
    {
        m_buffer += bytes;
        // Tested after appending, so the buffer may pass 1 MiB by the length of one piece before
        // it is emptied.
        if (m_buffer.size() > (1 << 20))
            flush();
    }

private:
    void flush()
    {
        if (m_gz)
            gzwrite(m_gz, m_buffer.constData(), unsigned(m_buffer.size()));
        else if (m_file)
            std::fwrite(m_buffer.constData(), 1, size_t(m_buffer.size()), m_file);
        m_buffer.clear();
    }
    gzFile m_gz = nullptr;
    FILE *m_file = nullptr;
    QByteArray m_buffer;
};

QByteArray format(const char *pattern, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, pattern);
    // vsnprintf returns the length the full text would have had, not what fitted. The clamp cuts
    // longer text at 511 bytes, leaving out the terminating zero, and turns a negative error
    // result into an empty array.
    const int length = std::vsnprintf(text, sizeof text, pattern, arguments);
    va_end(arguments);
    return QByteArray(text, qBound(0, length, int(sizeof text) - 1));
}

QByteArray sentence(Random &random, int words_)
{
    QByteArray text;
    for (int i = 0; i < words_; ++i) {
        QByteArray word = words[random.below(int(std::size(words)))];
        // Lower-case and upper-case ASCII letters lie 32 apart: 'n' (110) becomes 'N' (78).
        if (i == 0)
            word[0] = char(word[0] - 32);
        if (!text.isEmpty())
            text += ' ';
        text += word;
    }
    return text;
}

// Shifts the instant by the offset and prints it as if it were UTC, which gives the local wall
// clock. For 12:00 UTC and -300 minutes that is 07:00 followed by " -0500", still the same
// instant.
QByteArray stamp(qint64 seconds, int offsetMinutes)
{
    const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds + offsetMinutes * 60, Qt::UTC);
    const int hours = offsetMinutes / 60;
    const int minutes = offsetMinutes % 60;
    // The sign comes from the whole offset and not from the hours, because -30 minutes gives 0
    // hours and would otherwise lose its minus.
    return local.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1()
        + format(" %c%02d%02d", offsetMinutes < 0 ? '-' : '+', qAbs(hours), qAbs(minutes));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int channels = 2200, days = 14, perDay = 40;
    bool gzip = false;
    QDate start = QDate::currentDate().addDays(-1);
    QString output;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // value() gives an empty string past the end of the list. An option without its value thus
        // becomes 0 or an invalid date, which the check after the loop turns into the usage text.
        const QString value = arguments.value(i + 1);
        if (a == u"--channels")
            channels = value.toInt(), ++i;
        else if (a == u"--days")
            days = value.toInt(), ++i;
        else if (a == u"--per-day")
            perDay = value.toInt(), ++i;
        else if (a == u"--start")
            start = QDate::fromString(value, QStringLiteral("yyyyMMdd")), ++i;
        else if (a == u"--gzip")
            gzip = true;
        else
            output = a;
    }
    // Also guards the division by perDay further down.
    if (output.isEmpty() || channels <= 0 || days <= 0 || perDay <= 0 || !start.isValid()) {
        std::fputs("usage: guide-generator [--channels N] [--days D] [--per-day P] [--start YYYYMMDD] [--gzip] "
                   "OUTPUT\n",
            stderr);
        return 2;
    }
    Output out(output.toLocal8Bit().constData(), gzip);
    if (!out.isOpen()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tv SYSTEM \"xmltv.dtd\">\n"
              "<tv generator-info-name=\"vesk guide-generator\">\n");
    for (int c = 0; c < channels; ++c) {
        out.write(format("  <channel id=\"ch%d.gen\">\n    <display-name lang=\"en\">Channel %d</display-name>\n"
                         "    <display-name>CH %d HD</display-name>\n"
                         "    <icon src=\"http://logos.example/ch%d.png\"/>\n  </channel>\n",
            c, c, c, c));
    }
    const qint64 first = start.startOfDay(Qt::UTC).toSecsSinceEpoch();
    // With 40 a day a programme lasts 86400 / 40 = 2160 seconds, or 36 minutes. Each stop time is
    // the next start time, so a channel has no gaps.
    const qint64 step = 86400 / perDay;
    // Channel by channel, as most generators write them.
    for (int c = 0; c < channels; ++c) {
        // Each channel has its own sequence, seeded by its index. Asking for more channels leaves
        // the programmes of the earlier ones unchanged.
        Random random(quint64(c) * 7919 + 1);
        // Channels 0, 5 and 10 get +0100, 7 and 14 get -0500, and the others UTC. Channel 35
        // divides by both and gets +0100, as the first test wins.
        const int offset = (c % 5 == 0) ? 60 : (c % 7 == 0 ? -300 : 0);
        const bool twoLanguages = c % 3 == 0;
        // Widened before multiplying, so a large product of days and programmes does not overflow
        // int.
        for (qint64 p = 0; p < qint64(days) * perDay; ++p) {
            const qint64 begin = first + p * step;
            QByteArray programme = "  <programme start=\"" + stamp(begin, offset) + "\" stop=\""
                + stamp(begin + step, offset) + "\" channel=\"ch" + QByteArray::number(c) + ".gen\">\n";
            // Two to four words. The draws from here on share one sequence, so an added or moved
            // draw changes the texts that follow it in this channel.
            const QByteArray title = sentence(random, 2 + random.below(3));
            programme += "    <title lang=\"en\">" + title + "</title>\n";
            if (twoLanguages)
                programme += "    <title lang=\"de\">" + title + " (de)</title>\n";
            programme += "    <sub-title lang=\"en\">" + sentence(random, 3) + "</sub-title>\n";
            QByteArray desc = sentence(random, 30 + random.below(90));
            // About one description in ten. XML predefines &amp; but not &nbsp; or &hellip;, so a
            // reader has to cope with names it may not know.
            if (random.below(10) == 0)
                desc += " &amp; more&nbsp;&hellip;";
            programme += "    <desc lang=\"en\">" + desc + ".</desc>\n";
            programme += "    <category lang=\"en\">" + QByteArray(categories[random.below(10)]) + "</category>\n";
            // xmltv_ns counts from zero: "2.5." means season 3, episode 6.
            if (random.below(2) == 0)
                programme += format(
                    "    <episode-num system=\"xmltv_ns\">%d.%d.</episode-num>\n", random.below(9), random.below(24));
            if (random.below(4) == 0)
                programme += "    <icon src=\"http://pictures.example/p" + QByteArray::number(random.next() % 100000)
                    + ".jpg\"/>\n";
            programme += "  </programme>\n";
            out.write(programme);
        }
    }
    out.write("</tv>\n");
    return 0;
}
