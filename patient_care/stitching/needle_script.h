// The stitching on "needle_position": seven stages, 3 s apart. Stage k (1 to 6) shows the wound
// sprite "Cut/k", bursts (at the wound for stage 1, at the needle after) and hops the needle to
// stitch point k; the seventh shows "Cut/7", bursts at the needle and hands over to the
// Six_Stitching on "6th_Scene". Timeline from Needle: stage k at 3k - 2 s, its hop from 3k - 1
// to 3k s, the end at 19 s.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/media.h"
#include "platform/script.h"

namespace patient_care {

class Needle_Script : public mg::ObjectScript {
  MG_CLASS(Needle_Script, mg::ObjectScript)
 public:
  static constexpr size_t kHopStages = 6;

  mg::Ref<mg::SceneObject> Needle_Object;      // the needle that hops, required
  std::vector<mg::Ref<mg::AtlasSprite>> needle;  // stitch points; stage k uses entry k - 1
  mg::Ref<mg::SceneObject> needle_positoin;    // set and holding sprites: the points come from it
  mg::Ref<mg::SceneObject> cut_image;          // the wound picture, required
  mg::Ref<mg::SceneObject> Particles;          // burst at every stage, optional

  float TimeAnimation() const { return time_animation; }

  void OnFirstFrame() override;
  // Starts the stitching (the needle drag's drop).
  void Needle();

  static void Describe(mg::ClassBuilder<Needle_Script>& c);

 private:
  template <int K>
  void Stage() {
    HopStage(K);
  }
  template <int K>
  void HopEnd() {
    AfterHop(K);
  }
  void HopStage(int k);
  void AfterHop(int k);
  void Needle_7();
  void ReportMissingPoints();
  void PlayNeedleAnimation();
  void ShowWound(int stage);
  void BurstAt(mg::Vec3 at);

  float time_animation = 1;  // seconds from the end of a hop to the next stage
  bool missingReported_ = false;
};

}  // namespace patient_care
