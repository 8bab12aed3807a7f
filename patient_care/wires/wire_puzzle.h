// The wire puzzle: five coloured wires, each drawn from its start zone to its end zone across a
// panel. WireDrag on the touch area "wiresBase" handles all five; Wire_Tarvok on "66th_Scene"
// brings the panel in and, once every wire is joined, sends it away and brings the next button.
#pragma once

#include <vector>

#include "frame/templates/drag_core.h"
#include "platform/media.h"

namespace patient_care {

class WireDrag : public frame::DragTool {
  MG_CLASS(WireDrag, frame::DragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Ref<mg::SceneObject> Particles1;  // burst at the panel on a join
  mg::Ref<mg::SceneObject> Particles2;  // burst at a picked start zone and at a removed germ
  mg::Ref<mg::SceneObject> Particles4;  // second burst at the panel on a join
  std::vector<mg::Ref<mg::Polyline>> line;     // by colour index (five)
  std::vector<mg::Ref<mg::SceneObject>> germs;  // by colour index (five, any may be empty)

  mg::Vec2& PressPosition() override { return setPosOnUP; }
  int LineNumber() const { return line_number; }
  static void Describe(mg::ClassBuilder<WireDrag>& c);

 protected:
  void Press() override;
  void DragFrame() override;
  void Release() override;

 private:
  bool IsPanel() const;
  mg::Polyline* CurrentLine();
  void Pick(int colour, mg::Vec3 p);
  void Join(int colour);

  int line_number = 0;  // the colour of the line being drawn: the last one picked
};

class Wire_Tarvok : public mg::ObjectScript {
  MG_CLASS(Wire_Tarvok, mg::ObjectScript)
 public:
  mg::Ref<mg::SceneObject> wire_Dialog;  // the panel; carries a disabled Up
  mg::Ref<mg::SceneObject> wire_dialog_position;
  mg::Ref<mg::SceneObject> next_button;
  mg::Ref<mg::SceneObject> next_button_positon;

  void OnFirstFrame() override;
  // All five wires are joined: the panel goes, the next button comes.
  void Tool1();
  void AdsShow() {}
  static void Describe(mg::ClassBuilder<Wire_Tarvok>& c);
};

}  // namespace patient_care
