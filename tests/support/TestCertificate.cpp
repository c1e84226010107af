#include "TestCertificate.h"

#include <QSslConfiguration>

namespace vesk::test
{
namespace
{

constexpr const char *certificatePem = R"(-----BEGIN CERTIFICATE-----
MIIBeTCCAR6gAwIBAgIUJ798DFWCRfWN5ade2GlUGv8Ce84wCgYIKoZIzj0EAwIw
IDEeMBwGA1UEAwwVMTI3LjAuMC4xIHRlc3Qgc2VydmVyMCAXDTAwMDEwMTAwMDAw
MFoYDzI5OTkxMjMxMDAwMDAwWjAgMR4wHAYDVQQDDBUxMjcuMC4wLjEgdGVzdCBz
ZXJ2ZXIwWTATBgcqhkjOPQIBBggqhkjOPQMBBwNCAAQjwXEaHXPQZ5otjKr7cnHJ
pM5sruI+hCDQkyo0xdMOs5dpqFqGdwkaXn5Lt0YEcYO2PLRxJXom/ySy3lm1iVG7
ozQwMjAPBgNVHREECDAGhwR/AAABMA8GA1UdEwEB/wQFMAMBAf8wDgYDVR0PAQH/
BAQDAgKEMAoGCCqGSM49BAMCA0kAMEYCIQCbJtE28dMvsJ2zHErLr5TlZ0ZPb3O8
LHx7I5X0Lp0Q2wIhANNf3q3gF3eg7VqrwPTJ/E/WQoycb2VzlYoPzaXaOrM2
-----END CERTIFICATE-----
)";

constexpr const char *privateKeyPem = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQg6xftU3qG+0gZq8fv
6zpP97Z+DeEp4C0smSKR/moK/76hRANCAAQjwXEaHXPQZ5otjKr7cnHJpM5sruI+
hCDQkyo0xdMOs5dpqFqGdwkaXn5Lt0YEcYO2PLRxJXom/ySy3lm1iVG7
-----END PRIVATE KEY-----
)";

} // namespace

QSslCertificate testCertificate()
{
    return QSslCertificate(QByteArray(certificatePem), QSsl::Pem);
}

QSslKey testPrivateKey()
{
    return QSslKey(QByteArray(privateKeyPem), QSsl::Ec, QSsl::Pem);
}

void trustTestCertificate()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(testCertificate());
    QSslConfiguration::setDefaultConfiguration(configuration);
}

} // namespace vesk::test
