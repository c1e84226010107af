#pragma once
// The kind of a catalogue: live channels, movies or series. Everything that exists once per catalogue
// (the loaded lists, the favourites, what each load derives) is asked for by kind.

#include <QObject>
#include <array>

namespace vesk
{

namespace CatalogueKind
{
Q_NAMESPACE

enum Kind { Live, Movies, Series };
Q_ENUM_NS(Kind)

} // namespace CatalogueKind

using Kind = CatalogueKind::Kind;

// Every kind, in their order.
inline constexpr std::array<Kind, 3> allKinds = { Kind::Live, Kind::Movies, Kind::Series };

} // namespace vesk
