#pragma once
// The certificate and key of TestHttpServer's https mode: self-signed for 127.0.0.1, valid from 2000 to
// 2999, made for these tests only and trusted nowhere else. Nothing secret is protected by this key.

#include <QSslCertificate>
#include <QSslKey>

namespace vesk::test
{

QSslCertificate testCertificate();
QSslKey testPrivateKey();

// Lets every TLS connection of this test program trust testCertificate(), as if it were a public
// authority, so that https requests to a TestHttpServer succeed.
void trustTestCertificate();

} // namespace vesk::test
