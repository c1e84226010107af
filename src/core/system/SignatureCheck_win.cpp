/*
 * Asks WinVerifyTrust about an installer's signature and turns the answer into a SignatureCheck. A
 * failed status goes through reasonFor to become a sentence; after a success, signerName reads the
 * signer from the verification state and its name is compared with the expected publisher, if one
 * is given. That state lives from the verify call to the close call, so the name must be read
 * between them.
 */
#include "SignatureCheck.h"

#include <cstdio>
#include <windows.h>

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace vesk
{

namespace
{

std::string reasonFor(LONG status)
{
    switch (status) {
    case TRUST_E_NOSIGNATURE:
    case TRUST_E_SUBJECT_FORM_UNKNOWN:
    case TRUST_E_PROVIDER_UNKNOWN:
        return "The installer is not signed.";
    case TRUST_E_BAD_DIGEST:
        return "The installer was changed after it was signed.";
    case CERT_E_EXPIRED:
        return "The installer's signing certificate has expired.";
    case CERT_E_REVOKED:
        return "The installer's signing certificate has been revoked.";
    case CERT_E_REVOCATION_FAILURE:
    case CRYPT_E_REVOCATION_OFFLINE:
        return "Windows could not check whether the installer's signing certificate was revoked.";
    case CERT_E_UNTRUSTEDROOT:
    case CERT_E_CHAINING:
    case TRUST_E_EXPLICIT_DISTRUST:
    case TRUST_E_SUBJECT_NOT_TRUSTED:
    case CRYPT_E_SECURITY_SETTINGS:
        return "The installer's signature is not trusted.";
    // Other codes are shown in hexadecimal so that they can be looked up; the cast gives %08lX the
    // unsigned type it expects.
    default: {
        char text[96];
        std::snprintf(text, sizeof text, "The installer's signature could not be verified (error 0x%08lX).",
            static_cast<unsigned long>(status));
        return text;
    }
    }
}

std::wstring utf16(std::string_view text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(std::size_t(length > 0 ? length : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), length);
    return out;
}

// The simple display name of the certificate that signed the file, from a successful verification.
std::wstring signerName(HANDLE stateData)
{
    // Everything reached here belongs to the verification state, so the name is copied out before
    // that is closed. A step that finds nothing leaves the next pointer null, and the name comes
    // back empty.
    CRYPT_PROVIDER_DATA *provider = WTHelperProvDataFromStateData(stateData);
    CRYPT_PROVIDER_SGNR *signer = provider ? WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0) : nullptr;
    CRYPT_PROVIDER_CERT *certificate = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
    if (!certificate || !certificate->pCert)
        return {};
    const DWORD length = CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
    std::wstring name(length, L'\0');
    CertGetNameStringW(certificate->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, name.data(), length);
    // The length counts the terminating zero.
    name.resize(length > 0 ? length - 1 : 0);
    return name;
}

} // namespace

SignatureCheck checkInstallerSignature(const std::filesystem::path &file, std::string_view expectedPublisher)
{
    WINTRUST_FILE_INFO fileInfo = {};
    fileInfo.cbStruct = sizeof fileInfo;
    // Only the pointer is stored, so file must stay alive through both WinVerifyTrust calls.
    fileInfo.pcwszFilePath = file.c_str();

    WINTRUST_DATA data = {};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &fileInfo;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    data.dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT;

    GUID policy = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    // INVALID_HANDLE_VALUE as the window: there is no one to ask, Windows must decide alone.
    const auto noUser = static_cast<HWND>(INVALID_HANDLE_VALUE);
    const LONG status = WinVerifyTrust(noUser, &policy, &data);

    SignatureCheck result;
    // The publisher comparison is exact, including case, and runs only after a successful
    // verification; with an empty expectedPublisher the signer's name is not looked at.
    if (status != ERROR_SUCCESS)
        result.reason = reasonFor(status);
    else if (!expectedPublisher.empty() && signerName(data.hWVTStateData) != utf16(expectedPublisher))
        result.reason = "The installer is signed by someone else.";
    else
        result.trusted = true;

    // Verification keeps state (the signer's chain) until it is closed.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    // Reached on refusal as well as success, because the verify call may leave state in data
    // either way; the same policy and data go back in.
    WinVerifyTrust(noUser, &policy, &data);
    return result;
}

} // namespace vesk
