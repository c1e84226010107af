#pragma once
// Whether a downloaded installer carries a valid Authenticode signature, before the updater starts it.

#include <filesystem>
#include <string>
#include <string_view>

namespace vesk
{

struct SignatureCheck {
    bool trusted = false;
    // Why the file is refused, as a sentence for the user; empty when it is trusted.
    std::string reason;
};

// Verifies the file's signature with Windows (WinVerifyTrust, the generic Authenticode policy,
// revocation checked along the whole chain). Unsigned files, files changed after signing and
// signatures that Windows does not trust are refused. When expectedPublisher (UTF-8) is not empty,
// the signing certificate's name must also be exactly that. Off Windows nothing can be verified and
// every file is refused.
// Blocking: checking revocation may fetch lists from the network, so call it on a worker thread.
// Make the path from UTF-16 or UTF-8 text (QString::toStdU16String, std::u8string): a path made from a
// plain std::string is read in the Windows ANSI code page.
SignatureCheck checkInstallerSignature(const std::filesystem::path &file, std::string_view expectedPublisher = {});

} // namespace vesk
