// Scene-list positions the code itself tests (the shipped list is in docs/scenes.md, and a data
// test checks that these positions hold the controllers named here).
#pragma once

namespace frame::scene_list {

// The check-up scene: "4th_Scene" carries Forth_Script. The syringe reports to it only here.
inline constexpr int kCheckup = 1;
// The surgery scene: "5th_Scene" carries Five. The syringe and Soof_Drag report to it only here.
inline constexpr int kSurgery = 2;
// The stitching scene: "6th_Scene" carries Six_Stitching. Soof_Drag reports to it only here.
inline constexpr int kStitching = 6;

}  // namespace frame::scene_list
