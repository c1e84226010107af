#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>

// Files of the real-world corpus in tests/data/corpus. A missing file fails the running test with its
// path; the caller then reads an empty text, which every reader under test takes without harm.
inline QByteArray readCorpusBytes(const QString &relativePath)
{
    QFile file(QStringLiteral(VESK_CORPUS_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("missing test file %1").arg(file.fileName())), __FILE__, __LINE__);
        return {};
    }
    return file.readAll();
}

// The playlists of the corpus; an empty or missing folder fails the running test with its path.
inline QStringList corpusPlaylists()
{
    const QDir folder(QStringLiteral(VESK_CORPUS_DIR "/m3u"));
    const QStringList files = folder.entryList({ QStringLiteral("*.m3u") }, QDir::Files);
    if (files.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("no playlists in %1").arg(folder.path())), __FILE__, __LINE__);
    return files;
}
