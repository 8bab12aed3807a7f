// Shared set-up for the patient-care tests: the scene fixture of tests/support (a main camera
// of 72 px per world unit, centre (640, 360), square sprites, pointer helpers in world units,
// trace queries) with the patient-care classes registered.
#pragma once

#include "patient_care/register.h"
#include "support/scene_fixture.h"

namespace doctortest {

using namespace frame;
using namespace patient_care;
using support::ExpectNear;
using support::kDt;

class DoctorTest : public support::SceneTest {
 protected:
  explicit DoctorTest(mg::EngineConfig config = {}) : SceneTest(config) {}

  void SetUp() override {
    SceneTest::SetUp();
    RegisterPatientCareClasses();
  }
};

}  // namespace doctortest
