// Set-up for the washing tests: the patient-care fixture with the washing classes, stand-ins for
// the controllers the finishers call by class name, and spot trees.
#pragma once

#include <string>
#include <vector>

#include "doctor_fixture.h"
#include "frame/templates/zone_drag.h"
#include "patient_care/washing/finishers.h"
#include "patient_care/washing/zone_drags.h"
#include "platform/physics2d.h"
#include "support/stand_in_controller.h"

namespace washtest {

using namespace frame;
using namespace patient_care;

// Stands in for a controller the finishers call by class name.
using StepRecorder = support::StandInController;

class WashingTest : public doctortest::DoctorTest {
 protected:
  std::vector<std::string> steps;  // controller steps reached, in order

  void SetUp() override {
    DoctorTest::SetUp();
    Shower_Drag::setPosOnUP = {};
    Soup_Drag::setPosOnUP = {};
    Cloth_Drag::setPosOnUP = {};
    Drag::setPosOnUP = {};
  }

  // A controller object carrying stand-ins for the washing and both cleaning controllers.
  mg::SceneObject* Controllers(mg::Engine& e, std::vector<StepRecorder*>* out = nullptr) {
    auto* obj = e.CreateObject("controllers");
    for (const char* name : {"Third_Scene", "Five_Scene", "Eight_Scirpt"}) {
      auto* r = static_cast<StepRecorder*>(e.AttachComponent(obj, StepRecorder::ClassNamed(name)));
      r->calls = &steps;
      if (out) out->push_back(r);
    }
    return obj;
  }

  // A parent of spots: each a 1 x 1 sprite with a 1 x 1 trigger box.
  mg::SceneObject* Spots(mg::Engine& e, const std::string& name, const std::vector<mg::Vec3>& at,
                         std::vector<mg::SceneObject*>* out = nullptr) {
    auto* parent = e.CreateObject(name);
    for (size_t i = 0; i < at.size(); ++i) {
      auto* spot = Drawn(e, name + std::to_string(i + 1), at[i], square, false, parent);
      auto* box = e.AttachComponent<mg::BoxShape2D>(spot);
      box->size = {1, 1};
      box->SetTrigger(true);
      if (out) out->push_back(spot);
    }
    return parent;
  }

  // A tool that touches spots: a 1 x 1 box on a kinematic body.
  mg::SceneObject* Toucher(mg::Engine& e, const std::string& name, mg::Vec3 at) {
    auto* tool = Drawn(e, name, at, square);
    e.AttachComponent<mg::BoxShape2D>(tool)->size = {1, 1};
    auto* body = e.AttachComponent<mg::Body2D>(tool);
    body->kinematic = true;
    body->gravityScale = 0;
    return tool;
  }

  static int ShapesIn(const mg::SceneObject* tree) {
    return static_cast<int>(tree->FindComponentsInTree<mg::Shape2D>().size());
  }

  // The counter lines a finisher wrote ("0", "1", ...), in order.
  std::vector<std::string> CounterLines() const {
    std::vector<std::string> out;
    for (auto& l : engine.GetLog().Lines())
      if (!l.error && !l.text.empty() && l.text.find_first_not_of("0123456789-") == std::string::npos)
        out.push_back(l.text);
    return out;
  }
};

}  // namespace washtest
