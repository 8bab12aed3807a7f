// The check-up scene's own tools, on the check-up layout: the thermometer, the stethoscope and
// the blood-pressure cuff. Each drop calls its step of Forth_Script on "4th_Scene" (the syringe,
// which the surgery scene places too, is in patient_care/drag/).
#pragma once

#include "patient_care/drag/snapping_tools.h"

namespace patient_care {

// The thermometer: its working sound starts at the press and is never stopped by the tool.
class Thermater_Drag : public CheckupDragTool {
  MG_CLASS(Thermater_Drag, CheckupDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Ref<mg::SoundPlayer> tool_working_sound;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Thermater_Drag>& c) {
    DescribeHead(c);
    c.Field("tool_working_sound", &Thermater_Drag::tool_working_sound);
    DescribeTail(c);
  }

 protected:
  void PlayWorkingSound() override;
  void DropAction() override;
};

class StetoScop_Drag : public CheckupDragTool {
  MG_CLASS(StetoScop_Drag, CheckupDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<StetoScop_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

class Bp_Drag : public CheckupDragTool {
  MG_CLASS(Bp_Drag, CheckupDragTool)
 public:
  static mg::Vec2 setPosOnUP;
  mg::Vec2& PressPosition() override { return setPosOnUP; }
  static void Describe(mg::ClassBuilder<Bp_Drag>& c) { DescribeLayout(c); }

 protected:
  void DropAction() override;
};

}  // namespace patient_care
