/*
 * Unpacks a stream of bytes piece by piece, choosing gzip, xz or neither by how the data begins.
 * GuideUnpacker::feed() holds the data back until start() can choose. What a codec unpacks goes
 * through pass() into an inner GuideUnpacker, which makes the same choice again, so nested packing
 * is undone down to maxDepth, and the innermost one calls the output. finish() must follow the
 * last feed(), as it settles very short input and detects data cut short; only then is damaged()
 * conclusive. Bytes unpacked before the damage have been handed on by that time.
 */
#include "guide/GuideUnpacker.h"

#include "logging/Logging.h"

#include <lzma.h>
#include <zlib.h>

namespace vesk
{
namespace
{

constexpr qsizetype outputSize = 256 * 1024;
// Packing inside packing beyond this is not unpacked further.
constexpr int maxDepth = 2;
// The most an xz stream may ask for its dictionary: what "xz -9" needs, and far below the memory bound.
constexpr uint64_t xzMemoryLimit = uint64_t(80) << 20;

bool isGzip(QByteArrayView head)
{
    // The casts matter where char is signed: 0x8B would be negative there and never match.
    return head.size() >= 2 && uchar(head[0]) == 0x1F && uchar(head[1]) == 0x8B;
}

bool isXz(QByteArrayView head)
{
    // The literal is split because the 7 would otherwise be read as another hex digit of \xFD. The
    // length is given because the signature ends in a zero byte, which counts.
    return head.startsWith(QByteArrayView("\xFD"
                                          "7zXZ\0",
        6));
}

} // namespace

// One layer of packing, fed in pieces of any size. `out` receives a view of m_buffer, which the
// next round overwrites, so the receiver must use or copy the bytes before it returns. Once
// `damaged` is set it stays set.
class GuideUnpacker::Codec
{
public:
    virtual ~Codec() = default;
    virtual void feed(QByteArrayView bytes, const std::function<void(QByteArrayView)> &out) = 0;
    virtual void finish(const std::function<void(QByteArrayView)> &out) = 0;
    bool damaged = false;

protected:
    QByteArray m_buffer = QByteArray(outputSize, Qt::Uninitialized);
};

class GuideUnpacker::Gzip final : public Codec
{
public:
    Gzip()
    {
        m_stream = z_stream {};
        // 15 is the largest window zlib knows, and adding 16 makes it expect a gzip header and
        // trailer.
        m_ok = inflateInit2(&m_stream, 15 + 16) == Z_OK;
        damaged = !m_ok;
    }
    ~Gzip() override
    {
        if (m_ok)
            inflateEnd(&m_stream);
    }

    void feed(QByteArrayView bytes, const std::function<void(QByteArrayView)> &out) override
    {
        // After damage, or once something other than a member has followed a member, further input
        // is ignored.
        if (!m_ok || m_stopped)
            return;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
        m_stream.avail_in = uInt(bytes.size());
        bool full = false; // the last call filled the buffer: zlib may hold more output
        while ((m_stream.avail_in > 0 || full) && !m_stopped) {
            if (m_memberEnded) {
                // Nothing is left that could tell whether another member follows, so the decision
                // waits for the next feed().
                if (m_stream.avail_in == 0)
                    return;
                // Members follow one another (gzip's own concatenation); anything else after a member is
                // padding or junk and ends the data.
                if (uchar(*m_stream.next_in) != 0x1F) {
                    m_stopped = true;
                    return;
                }
                // The reset leaves next_in and avail_in alone, so decoding goes on in the middle
                // of the same input.
                inflateReset(&m_stream);
                m_memberEnded = false;
                m_inMember = true;
            }
            m_stream.next_out = reinterpret_cast<Bytef *>(m_buffer.data());
            m_stream.avail_out = uInt(m_buffer.size());
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            const qsizetype produced = m_buffer.size() - m_stream.avail_out;
            full = m_stream.avail_out == 0;
            if (produced > 0)
                out(QByteArrayView(m_buffer.constData(), produced));
            if (result == Z_STREAM_END) {
                m_memberEnded = true;
                m_inMember = false;
            } else if (result != Z_OK && result != Z_BUF_ERROR) {
                // Z_BUF_ERROR does not lead here: it only means that no progress was possible, as
                // when the extra round after a full buffer finds no more output.
                qCDebug(lcGuide) << "gzip data damaged:" << (m_stream.msg ? m_stream.msg : "");
                damaged = true;
                m_stopped = true;
            }
        }
    }

    void finish(const std::function<void(QByteArrayView)> &) override
    {
        // m_inMember is true from the start, so data without one complete member counts as
        // damaged. It is false after a member's end, so padding there does not.
        if (m_inMember && !m_stopped)
            damaged = true; // cut short inside a member
    }

private:
    z_stream m_stream;
    bool m_ok = false;
    bool m_inMember = true;
    bool m_memberEnded = false;
    bool m_stopped = false;
};

class GuideUnpacker::Xz final : public Codec
{
public:
    Xz()
    {
        // A stream that needs more memory than the limit makes lzma_code() fail in run() and
        // counts as damaged. With LZMA_CONCATENATED several streams may follow one another, and
        // LZMA_STREAM_END is reported only once LZMA_FINISH has said that no more input comes.
        m_ok = lzma_stream_decoder(&m_stream, xzMemoryLimit, LZMA_CONCATENATED) == LZMA_OK;
        damaged = !m_ok;
    }
    ~Xz() override { lzma_end(&m_stream); }

    void feed(QByteArrayView bytes, const std::function<void(QByteArrayView)> &out) override
    {
        m_stream.next_in = reinterpret_cast<const uint8_t *>(bytes.data());
        m_stream.avail_in = size_t(bytes.size());
        run(LZMA_RUN, out);
    }

    void finish(const std::function<void(QByteArrayView)> &out) override
    {
        m_stream.next_in = nullptr;
        m_stream.avail_in = 0;
        run(LZMA_FINISH, out);
        // Input that was cut short never reaches LZMA_STREAM_END, and run() can return from it
        // without having seen an error.
        if (!m_ended)
            damaged = true;
    }

private:
    void run(lzma_action action, const std::function<void(QByteArrayView)> &out)
    {
        if (!m_ok || m_stopped)
            return;
        for (;;) {
            m_stream.next_out = reinterpret_cast<uint8_t *>(m_buffer.data());
            m_stream.avail_out = size_t(m_buffer.size());
            const lzma_ret result = lzma_code(&m_stream, action);
            const qsizetype produced = m_buffer.size() - qsizetype(m_stream.avail_out);
            if (produced > 0)
                out(QByteArrayView(m_buffer.constData(), produced));
            if (result == LZMA_STREAM_END) {
                m_ended = true;
                m_stopped = true;
                return;
            }
            if (result != LZMA_OK) {
                if (action == LZMA_RUN || result != LZMA_BUF_ERROR)
                    qCDebug(lcGuide) << "xz data damaged:" << int(result);
                damaged = true;
                m_stopped = true;
                return;
            }
            // Room left in the buffer shows that the decoder holds no more output for now. While
            // feeding, the call is done when the input is used up as well; while finishing, when a
            // round produced nothing. A full buffer always leads to another round.
            if (m_stream.avail_out > 0 && (action == LZMA_RUN ? m_stream.avail_in == 0 : produced == 0))
                return;
        }
    }

    lzma_stream m_stream = LZMA_STREAM_INIT;
    bool m_ok = false;
    bool m_ended = false;
    bool m_stopped = false;
};

GuideUnpacker::GuideUnpacker(Output output, int depth)
    : m_output(std::move(output))
    , m_depth(depth)
{
}

GuideUnpacker::~GuideUnpacker() = default;

void GuideUnpacker::pass(QByteArrayView bytes)
{
    if (m_inner)
        m_inner->feed(bytes);
    else
        m_output(bytes);
}

void GuideUnpacker::start(QByteArrayView head)
{
    // Depths 0 and 1 unpack, while at depth 2 packed data is handed on as it is. This bounds the
    // chain of unpackers and their buffers.
    if (isGzip(head) && m_depth < maxDepth)
        m_codec = std::make_unique<Gzip>();
    else if (isXz(head) && m_depth < maxDepth)
        m_codec = std::make_unique<Xz>();
    // Never empty from here on, which tells feed() and finish() that the choice has been made.
    m_format = m_codec ? (isGzip(head) ? "gzip" : "xz") : "plain";
    if (m_codec)
        m_inner = std::make_unique<GuideUnpacker>(m_output, m_depth + 1);
}

void GuideUnpacker::feed(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_format.isEmpty()) {
        m_head.append(bytes);
        // Six bytes are the length of the xz signature, the longer of the two.
        if (m_head.size() < 6)
            return;
        start(m_head);
        // start() has set m_format, so the nested call skips this branch and sends the held bytes
        // on their way.
        const QByteArray head = std::exchange(m_head, QByteArray());
        feed(head);
        return;
    }
    if (m_codec)
        m_codec->feed(bytes, [this](QByteArrayView out) { pass(out); });
    else
        m_output(bytes);
}

void GuideUnpacker::finish()
{
    if (m_format.isEmpty()) {
        // Fewer than six bytes arrived in all, and the choice is made on those; two are enough for
        // gzip. Empty input becomes plain and outputs nothing.
        start(m_head);
        const QByteArray head = std::exchange(m_head, QByteArray());
        feed(head);
    }
    // The codec goes first, since finishing it can still push bytes into the inner unpacker, which
    // must have them all before it is finished itself.
    if (m_codec)
        m_codec->finish([this](QByteArrayView out) { pass(out); });
    if (m_inner)
        m_inner->finish();
}

bool GuideUnpacker::damaged() const
{
    // Damage at any depth counts, as each inner unpacker asks the next.
    return (m_codec && m_codec->damaged) || (m_inner && m_inner->damaged());
}

} // namespace vesk
