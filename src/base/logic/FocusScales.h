#pragma once
// How much each kind of focus card grows while highlighted; one table so that all screens agree.

namespace vesk::ui::focusScale
{

inline constexpr double button = 1.05; // VButton
inline constexpr double headIcon = 1.08; // HeadIcon and the back control of SectionHeader
inline constexpr double bigTile = 1.025; // home screen, catalogue tiles
inline constexpr double smallTile = 1.04; // home screen, favourites / search / settings
inline constexpr double itemCard = 1.06; // list screens, favourites and search rows
inline constexpr double sidebarEntry = 1.0; // category entries of the list screens

// Duration of the grow and shrink.
inline constexpr int animationMs = 140;
// Duration of the scroll that centres a card that gained the keyboard focus.
inline constexpr int scrollMs = 160;

} // namespace vesk::ui::focusScale
