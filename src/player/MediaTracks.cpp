/*
 * Builds the display texts for tracks and picture shapes. label() joins language, title and
 * format, taking the format from codecName() and channelsName(); nextAspect() steps through the
 * modes that aspectName() puts into words. Nothing is kept between calls except the constant table
 * of codec names.
 */
#include "player/MediaTracks.h"

#include "models/Languages.h"

#include <QHash>

namespace vesk::MediaTracks
{

QString codecName(const QString &codec)
{
    // Built on the first call and shared afterwards. The lookup is case-sensitive and the keys are
    // lower case.
    static const QHash<QString, QString> names = {
        { QStringLiteral("ac3"), QStringLiteral("AC-3") },
        { QStringLiteral("eac3"), QStringLiteral("E-AC-3") },
        { QStringLiteral("aac"), QStringLiteral("AAC") },
        { QStringLiteral("mp2"), QStringLiteral("MP2") },
        { QStringLiteral("mp3"), QStringLiteral("MP3") },
        { QStringLiteral("opus"), QStringLiteral("Opus") },
        { QStringLiteral("vorbis"), QStringLiteral("Vorbis") },
        { QStringLiteral("flac"), QStringLiteral("FLAC") },
        { QStringLiteral("dts"), QStringLiteral("DTS") },
        { QStringLiteral("truehd"), QStringLiteral("TrueHD") },
        { QStringLiteral("h264"), QStringLiteral("H.264") },
        { QStringLiteral("hevc"), QStringLiteral("HEVC") },
        { QStringLiteral("mpeg2video"), QStringLiteral("MPEG-2") },
        { QStringLiteral("mpeg4"), QStringLiteral("MPEG-4") },
        { QStringLiteral("vp9"), QStringLiteral("VP9") },
        { QStringLiteral("av1"), QStringLiteral("AV1") },
        { QStringLiteral("subrip"), QStringLiteral("SRT") },
        { QStringLiteral("ass"), QStringLiteral("ASS") },
        { QStringLiteral("mov_text"), QStringLiteral("Timed text") },
        { QStringLiteral("webvtt"), QStringLiteral("WebVTT") },
        { QStringLiteral("dvb_subtitle"), QStringLiteral("DVB") },
        { QStringLiteral("dvb_teletext"), QStringLiteral("Teletext") },
        { QStringLiteral("dvd_subtitle"), QStringLiteral("DVD") },
        { QStringLiteral("hdmv_pgs_subtitle"), QStringLiteral("PGS") },
    };
    // PCM has many variants, such as pcm_s16le, so the prefix decides instead of one table entry
    // for each.
    if (codec.startsWith(QLatin1String("pcm_")))
        return QStringLiteral("PCM");
    return names.value(codec, codec.toUpper());
}

QString channelsName(int channels)
{
    switch (channels) {
    case 0:
        return {};
    case 1:
        return QStringLiteral("mono");
    case 2:
        return QStringLiteral("stereo");
    case 6:
        return QStringLiteral("5.1");
    case 8:
        return QStringLiteral("7.1");
    default:
        return QStringLiteral("%1 ch").arg(channels);
    }
}

QString label(const MediaTrack &track, int ordinal)
{
    QStringList parts;
    const QString language = Languages::nameOf(track.language);
    if (!language.isEmpty())
        parts.append(language);
    // A title that only repeats the language says nothing more.
    const QString title = track.title.simplified();
    // The title is simplified before this test, so one made only of spaces counts as empty, and "
    // english " still matches "English".
    if (!title.isEmpty() && title.compare(language, Qt::CaseInsensitive) != 0)
        parts.append(title);
    // Tested before the format is added, so a track with nothing but a codec reads "Track 2 ·
    // AC-3" and not just "AC-3".
    if (parts.isEmpty())
        parts.append(QStringLiteral("Track %1").arg(ordinal));
    QStringList format;
    if (!track.codec.isEmpty())
        format.append(codecName(track.codec));
    // Without the test for 0, channelsName() would add an empty text and the join would leave a
    // space after the codec.
    if (track.kind == MediaTrack::Kind::audio && track.channels > 0)
        format.append(channelsName(track.channels));
    if (!format.isEmpty())
        parts.append(format.join(u' '));
    return parts.join(QStringLiteral(" · "));
}

QString aspectName(Aspect aspect)
{
    // There is no default label, so compilers can warn when a new mode has no case. Automatic,
    // like a value outside the enum, ends at the last return.
    switch (aspect) {
    case Aspect::wide:
        return QStringLiteral("16:9");
    case Aspect::standard:
        return QStringLiteral("4:3");
    case Aspect::fill:
        return QStringLiteral("Fill");
    case Aspect::automatic:
        break;
    }
    return QStringLiteral("Automatic");
}

Aspect nextAspect(Aspect aspect)
{
    // Each mode must be returned by exactly one step, or the cycle would skip it or never get back
    // to automatic.
    switch (aspect) {
    case Aspect::automatic:
        return Aspect::wide;
    case Aspect::wide:
        return Aspect::standard;
    case Aspect::standard:
        return Aspect::fill;
    case Aspect::fill:
        break;
    }
    return Aspect::automatic;
}

} // namespace vesk::MediaTracks
