#pragma once
// What real XMLTV feeds send, made into XML that a strict parser reads, piece by piece: anything before
// the document (junk, a byte-order mark, the declaration and the DOCTYPE, whose entities nobody loads) is
// dropped; a declared encoding other than UTF-8 is transcoded; malformed UTF-8 becomes U+FFFD; C0 control
// characters and references to them are dropped; a bare '&' or a '<' that starts no markup is escaped;
// HTML 4 named entities (&nbsp; &eacute; ...) become their characters. CDATA sections pass as they are.
// The output starts at the root element "<tv".

#include <QByteArray>
#include <QByteArrayView>

struct _xmlCharEncodingHandler;

namespace vesk
{

class XmltvFilter
{
public:
    XmltvFilter();
    ~XmltvFilter();
    XmltvFilter(const XmltvFilter &) = delete;
    XmltvFilter &operator=(const XmltvFilter &) = delete;

    // Appends the cleaned form of `bytes` to `out`. A sequence cut by the end of `bytes` (a UTF-8
    // character, an entity) waits for the next call.
    void feed(QByteArrayView bytes, QByteArray &out);
    // The input has ended: what still waits is written as it stands (cleaned).
    void finish(QByteArray &out);

    // The root element has begun.
    bool inDocument() const { return m_stage == Stage::body || m_stage == Stage::cdata; }
    // The encoding the declaration named, in lower case; empty for none.
    const QByteArray &declaredEncoding() const { return m_encoding; }

private:
    enum class Stage { head, prolog, body, cdata };

    void head(bool last, QByteArray &out);
    void afterHead(QByteArrayView bytes, bool last, QByteArray &out);
    void prolog(QByteArrayView bytes, bool last, QByteArray &out);
    void body(QByteArrayView bytes, bool last, QByteArray &out);
    void chooseEncoding(QByteArrayView declaration);
    void transcode(QByteArrayView bytes, bool last, QByteArray &out);

    Stage m_stage = Stage::head;
    QByteArray m_carry; // bytes waiting for what follows them
    QByteArray m_joined; // m_carry and the next piece, when something waits
    QByteArray m_transcoded;
    QByteArray m_encoding;
    _xmlCharEncodingHandler *m_decoder = nullptr;
    QByteArray m_undecoded; // bytes of a multi-byte encoding cut by the end of a piece
};

} // namespace vesk
