#pragma once
// Unpacks a guide's bytes as they arrive: gzip (one member or several in a row), xz, or plain. What comes
// out is looked at again, so a gzip file sent with "Content-Encoding: gzip" (and so arriving still packed
// once) unpacks as well. Memory stays at a few buffers whatever the sizes.

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

namespace vesk
{

class GuideUnpacker
{
public:
    // Receives the unpacked bytes piece by piece; a piece is valid during the call only.
    using Output = std::function<void(QByteArrayView)>;

    explicit GuideUnpacker(Output output, int depth = 0);
    ~GuideUnpacker();
    GuideUnpacker(const GuideUnpacker &) = delete;
    GuideUnpacker &operator=(const GuideUnpacker &) = delete;

    void feed(QByteArrayView bytes);
    // No more bytes come.
    void finish();

    // The packed data was damaged or cut short; what came out before is kept.
    bool damaged() const;
    // What the outermost packing was: "gzip", "xz" or "plain" (empty before enough bytes came).
    QByteArray format() const { return m_format; }

private:
    class Codec;
    class Gzip;
    class Xz;

    void start(QByteArrayView head);
    void pass(QByteArrayView bytes);

    Output m_output;
    int m_depth;
    QByteArray m_head; // the first bytes, until the format is known
    QByteArray m_format;
    std::unique_ptr<Codec> m_codec;
    std::unique_ptr<GuideUnpacker> m_inner; // what the unpacked bytes are unpacked with in turn
};

} // namespace vesk
