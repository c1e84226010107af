/*
 * Refuses every installer with a fixed reason, without looking at the file.
 */
#include "SignatureCheck.h"

namespace vesk
{

SignatureCheck checkInstallerSignature(const std::filesystem::path &, std::string_view)
{
    return { false, "Installer signatures can only be checked on Windows." };
}

} // namespace vesk
