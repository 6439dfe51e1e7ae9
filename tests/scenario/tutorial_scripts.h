#pragma once
// Maps 1 and 2 played from a fresh start as a player would, every lesson from its start to its end: the
// scripts the tutorial and feedback scenarios share.

#include <string>

namespace save_scenario {

// Map 1: the station at the origin, House1 at (-6, 0, 6) past the trees around (-3, 0, 3); House2 at
// (5, 0, 8) and House3 at (8, 0, 2); House4 at (11.5, 0, 6.5) in a hedge
// whose gap on the west side Tree9 at (9.6875, 0, 6.5) fills.
inline const char* const kMapOne = R"(
seconds 1
expect scene 1
expect state /tutorial/lesson "CameraMoveAroundTutorial"
expect state /tutorial/started false
tap UI/OrderPanel/BeginButton
seconds 2.1
dump
drag 360 640 to 460 640 frames 10
seconds 0.5
drag 460 640 to 360 640 frames 10
seconds 0.5
expect state /tutorial/lesson "CameraZoomTutorial"
seconds 1
dump
pinch 360 640 200 to 500 frames 10
frames 2
pinch 360 640 500 to 150 frames 10
frames 2
expect state /tutorial/lesson "PlacePoleTutorial"
seconds 1.1
dump
drag at world 0 0.75 0 to world 0 0 2.8 frames 20
expect state /tutorial/lesson "CutTreesTutorial"
drag at world 0 1 2.8 to world -1.6 0 5.2 frames 20
drag at world -1.6 1 5.2 to world -4.2 0 6.0 frames 20
drag at world -4.2 1 6.0 to world -6 0 6 frames 20
expect active UI/WinScreen true
tap UI/WinScreen/ContinueButton
seconds 1
tap UI/OrderPanel/BeginButton
seconds 2.1
drag at world 0 1 2.8 to world 2.8 0 2.4 frames 20
drag at world 2.8 1 2.4 to world 5.6 0 2.1 frames 20
drag at world 5.6 1 2.1 to world 7.5 0 2 frames 20
drag at world 0 1 2.8 to world 1.2 0 5.4 frames 20
drag at world 1.2 1 5.4 to world 3.4 0 7.4 frames 20
drag at world 3.4 1 7.4 to world 4.4 0 7.9 frames 20
expect active UI/WinScreen true
expect state /tutorial/started false
tap UI/WinScreen/ContinueButton
seconds 1.5
expect state /tutorial/started true
expect state /tutorial/hand false
tap UI/OrderPanel/BeginButton
seconds 2.1
dump
tap UI/ModePanel/Chainsaw/Button
frames 1
dump
press at world 9.6875 1.5 6.5
frames 1
release
frames 1
expect state /tutorial/lesson null
tap UI/ModePanel/Yellow/Button
drag at world 5.6 1 2.1 to world 8.0 0 3.8 frames 20
drag at world 8.0 1 3.8 to world 8.6 0 6.4 frames 20
drag at world 8.6 1 6.4 to world 11.3 0 6.4 frames 20
expect active UI/WinScreen true
tap UI/WinScreen/ContinueButton
seconds 1
expect scene 2
)";

// Map 2: the yellow station at the origin and House1 at (-7, 0, 5); the blue station at (4, 0, -2) and
// the blue House2 at (6, 0, 9) beyond the river (z 4.8 to 8); House3 at (9, 0, 4) and House4 at (12, 0, 1).
inline const char* const kMapTwoFirstOrders = R"(
expect state /tutorial/lesson "SelectBluePoleTutorial"
tap UI/OrderPanel/BeginButton
seconds 2.1
# The station stands low on the screen, under the gear button: swipe the map up a little first.
drag 300 700 to 300 780 frames 16
seconds 1
drag at world 0 1 0 to world -1.5 0 2.5 frames 20
drag at world -1.5 1 2.5 to world -3.8 0 4.2 frames 20
drag at world -3.8 1 4.2 to world -6.3 0 4.9 frames 20
expect active UI/WinScreen true
tap UI/WinScreen/ContinueButton
seconds 1.5
expect state /tutorial/started true
tap UI/OrderPanel/BeginButton
seconds 2.1
dump
tap UI/ModePanel/Blue/Button
frames 2
dump
expect state /camera/state "DefaultCameraState"
seconds 3
dump
drag 300 700 to 300 780 frames 16
seconds 1
drag at world 4 1 -2 to world 4.8 0 3.6 frames 20
drag at world 4.8 1 3.6 to world 6 0 8.6 frames 20
expect active UI/WinScreen true
frames 1
expect state /tutorial/lesson "SelectYellowTutorial"
)";

inline const char* const kMapTwoLastOrder = R"(
tap UI/OrderPanel/BeginButton
seconds 2.1
dump
tap UI/ModePanel/Yellow/Button
frames 2
dump
drag at world 4.8 1 3.6 to world 7.6 0 3.8 frames 20
drag at world 7.6 1 3.8 to world 8.6 0 4 frames 20
dump objects Tutorial/WayPoints/P0
drag at world 7.6 1 3.8 to world 10.2 0 2.4 frames 20
drag at world 10.2 1 2.4 to world 11.5 0 1.2 frames 20
expect active UI/WinScreen true
frames 1
expect state /tutorial/lesson null
expect state /tutorial/finishedCount 4
tap UI/WinScreen/ContinueButton
seconds 1
expect scene 3
)";

/// Both maps from a fresh start to map 3, each order in turn.
inline std::string MapsOneAndTwo() {
  return std::string(kMapOne) + "seconds 1\n" + kMapTwoFirstOrders +
         "seconds 0.5\ntap UI/WinScreen/ContinueButton\nseconds 1.5\n" + kMapTwoLastOrder;
}

}  // namespace save_scenario
