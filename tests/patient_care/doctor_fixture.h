// Shared set-up for the patient-care tests: the scene fixture of tests/support (a main camera
// of 72 px per world unit, centre (640, 360), square sprites, pointer helpers in world units,
// trace queries) with the patient-care classes registered.
#pragma once

#include <cstddef>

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

  // Attaches the controller C to its object and fills the template's fields: press and landing
  // burst templates, the marker template, the slots and the four edge containers.
  template <class C, size_t N>
  C* AttachController(mg::Engine& e, mg::SceneObject* on, mg::SceneObject* const (&slots)[N],
                      mg::SceneObject* const (&edges)[4]) {
    C* controller = e.AttachComponent<C>(on);
    controller->Particles2 = BurstTemplate("press_burst");
    controller->Particles3 = BurstTemplate("landing_burst");
    controller->tempObjectUse = e.CreateTemplate("marker");
    for (auto* s : slots) controller->Arrays.emplace_back(s);
    for (auto* edge : edges) controller->LeftRighUpDown.emplace_back(edge);
    return controller;
  }
};

}  // namespace doctortest
