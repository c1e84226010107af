#pragma once
// What one load keeps at most of what a server or a playlist sends. The byte caps of the downloads bound
// what arrives; these bound what is kept of it, which grows with the number of entries and the length of
// their texts rather than with bytes: ten million one-character lines are 20 MB, and one 10 MB name costs
// seconds of layout on every screen that draws it. Chosen above the largest real catalogues, so that the
// worst body under each byte cap still fits in about a gigabyte.

#include <QString>
#include <string>
#include <string_view>

namespace vesk
{

// Entries of one catalogue (live channels, movies, series, episodes of a playlist, categories, the
// episodes of one series, guide entries); later ones are left out.
inline constexpr qsizetype maxCatalogueEntries = 500'000;
// Says in the log (sources' category) that a load left `leftOut` entries of `what` out; nothing for 0.
void logEntriesLeftOut(qsizetype leftOut, const char *what);
// A name (of an item, a category, a group) is cut to this many characters, the last of them "…".
inline constexpr qsizetype maxNameCharacters = 256;
// Any other text kept (a plot, a picture's address), likewise.
inline constexpr qsizetype maxTextCharacters = 4096;
// A playlist entry whose stream address is longer is left out: a cut address plays nothing.
inline constexpr qsizetype maxAddressBytes = 8192;

// `utf8` when it has at most `maxCharacters` characters (code points); otherwise its first
// `maxCharacters` - 1 characters and "…", written into `storage`.
std::string_view cutUtf8(std::string_view utf8, qsizetype maxCharacters, std::string &storage);

// The same for a text.
QString cutText(QString text, qsizetype maxCharacters);

} // namespace vesk
