/*
 * Keeps animation names and on-screen tutorial texts as compile-time constants. Being inline, each
 * has one definition however many sources include the header, so no .cpp file is needed.
 */
#pragma once
// The static texts shared by the trees, the tutorial hand and the lessons.
namespace game::StringContainer {

// These are pointers to literals: == on them compares addresses, so compare the characters
// instead, for example through std::string_view.
inline constexpr const char* TreeFallAnimName = "TreeFall";
inline constexpr const char* HandIdleAnimName = "Idle";
inline constexpr const char* HandMoveAroundAnimName = "MoveAround";
inline constexpr const char* HandMakeCableAnim = "MakeCable";
inline constexpr const char* HandChainsawAnim = "Chainsaw";
inline constexpr const char* HandFingerScaleAnim = "FingerScale";

// Whole phrases for the player to read, unlike the names above, so rewording one does not affect
// which animation is named.
inline constexpr const char* ZoomTutorialText = "Try to zoom in/zoom out";
inline constexpr const char* MoveAroundTutorialText = "Swipe to look around";
inline constexpr const char* AttachLineToHouseTutorialText = "Stretch a power line to the house";
inline constexpr const char* CutTreeTutorialText = "Cut down the trees to attach a power line";
inline constexpr const char* SelectChainsawTutorialText = "Select the chainsaw";
inline constexpr const char* SelectBluePoleTutorialText = "Switch to the blue power line mode";
inline constexpr const char* DragAcrossTheRiverTutorialText = "Stretch the line across the river";
inline constexpr const char* AttachYellowToBlueTutorialText = "Stretch a yellow line from a blue pole";
inline constexpr const char* SelectYellowPoleTutorialText = "Switch to the yellow power line mode";

}  // namespace game::StringContainer
